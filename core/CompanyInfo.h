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
inline constexpr std::string_view kTaxRateMessage =
    "Error: The tax rate field must be a decimal number between 0.0 and 1.0. For example, enter '0.05' for a "
    "5% tax. Please correct.";

// The dialog's fields as texts and check boxes.
struct CompanyInfoFields {
  std::string compname, tax1name, tax2name, tax1rate, tax2rate;
  bool showgross = false, hidetta = false;
};

// The fields as df holds them: texts as stored, each rate in the default text form of a number,
// each box on exactly when its byte is 1.
CompanyInfoFields companyinfofields(const BigDataFork& df);

// A rate typed as a fraction: a blank text is 0 (no tax); otherwise the whole text must be one
// finite number from 0 to 1, both included. Anything else (a rate below 0 or above 1, text that is
// no number or only starts with one, a number beyond a double) is nothing.
std::optional<double> readtaxrate(std::string_view text);

// Why a Save was refused, in the order the checks run: the first failing one is reported.
enum class CompanyInfoRefusal { None, EmptyName, TaxRate1, TaxRate2 };
// The message box text of a refusal; empty for None.
std::string_view companyinforefusalmessage(CompanyInfoRefusal r);

// Checks f (an empty company name, then rate 1, then rate 2) and, when all pass, stores every field
// into df: names converted to what the record can hold (a blank name kept as typed, tax names
// possibly empty), rates as read, each flag 1 or 0. A refusal stores nothing.
CompanyInfoRefusal storecompanyinfo(BigDataFork& df, const CompanyInfoFields& f);

}  // namespace LQM
