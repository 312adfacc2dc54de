#pragma once
// The company settings of the open document as the company and tax dialog shows and stores them:
// the company name, the names and rates of the two taxes and the two tax display options.
// Everything is checked before anything is stored, so a refused Save leaves the record as it was.
#include <optional>
#include <string>
#include <string_view>

#include "core/BigDataFork.h"

namespace LQM {

inline constexpr std::string_view kEmptyCompanyNameMessage =
    "Error: The Company Name field cannot be empty. Please correct.";
// The message of a rate out of 0 to 1, naming the rate (1 or 2) and the text typed, its figures written
// with the user's decimal separator ("rates run from 0 to 1. For 5 %, enter '0,05'." under German); hint,
// where given, says what to type in place of the example.
std::string taxratemessage(int which, std::string_view text, std::string_view hint = {});
// The dialog's instruction for the rates, its examples written so too ("0,05", "0,0875").
std::string taxrateshelp();

// The dialog's fields as texts and check boxes.
struct CompanyInfoFields {
  std::string compname, tax1name, tax2name, tax1rate, tax2rate;
  bool showgross = false, hidetta = false;
};

// The fields as df holds them: texts as stored, each rate as the shortest decimal that is the rate
// stored, with the user's decimal separator ("0.0875", "0,19"), each box on exactly when its byte is 1.
CompanyInfoFields companyinfofields(const BigDataFork& df);

// A rate typed as a fraction in the user's locale ("0.19", "0,19" under German), or as the percentage
// it is ("19 %" is 0.19): a blank text is 0 (no tax); otherwise the whole text must be one rate from 0
// to 1, both included. Anything else (a rate above 1, such as "19" for 19 %, text that is not one
// rate) is nothing.
std::optional<double> readtaxrate(std::string_view text);

// Why a Save was refused, in the order the checks run: the first failing one is reported.
enum class CompanyInfoRefusal { None, EmptyName, TaxRate1, TaxRate2 };
// The message box text of a refusal of f; empty for None. A rate that is not one rate is named with
// why and how rates are written; one out of 0 to 1 gets taxratemessage, and where the digits typed are
// plainly a percentage (above 1, at most 100, not grouped, with at most four decimals and no "%"), what
// to type for it ("For 19 %, enter '0.19'.", "For 7,125 %, enter '0,07125'." under German). A hint never
// offers a rate the user did not write.
std::string companyinforefusalmessage(CompanyInfoRefusal r, const CompanyInfoFields& f);

// The first rate of f (1 or 2) that reads exactly 1 and was written without "%": 100 %, which the
// user more likely meant as 1 %; the dialog asks before it stores it. Nothing when neither does, or
// when f is refused anyway.
std::optional<int> rateofone(const CompanyInfoFields& f);
// The question asked of it.
std::string rateofonequestion(int which);

// Checks f (an empty company name, then rate 1, then rate 2) and, when all pass, stores every field
// into df: names converted to what the record can hold (a blank name kept as typed, tax names
// possibly empty), rates as read, each flag 1 or 0. A refusal stores nothing.
CompanyInfoRefusal storecompanyinfo(BigDataFork& df, const CompanyInfoFields& f);

}  // namespace LQM
