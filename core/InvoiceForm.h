#pragma once
// The invoice form and its saved templates: the 52 texts of the form, how they go into and come
// out of a template slot of the document, Save as Template and Delete, the invoice number the
// "#" button proposes and the one Save remembers, the Add button's total, and the handy
// shortcuts. The invoice window only carries these texts between its fields and here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigDataFork.h"
#include "core/Host.h"
#include "core/SavedForms.h"

namespace LQM {

inline constexpr int kInvoiceLines = 13;

// The texts of the form as the window shows them (UTF-8); each fits its template field.
struct InvoiceForm {
  std::string date, invoicenumber, customernumber;
  std::array<std::string, 4> billto, shipto;
  std::string salesperson, shippedvia, terms;
  std::array<std::string, kInvoiceLines> lines, amounts;
  std::string totalline, totalamount;
  // The captions, the document type first.
  std::string doctype, datetitle, invoicenumbertitle, customernumbertitle, billtotitle, shiptotitle, salespersontitle,
      shippedviatitle, termstitle, descriptiontitle;
  bool operator==(const InvoiceForm&) const = default;
};

// The empty template: every text empty, the total line "Amount Due:" and the default captions
// ("INVOICE", "Date:", "Invoice#:", ...).
InvoiceForm emptyinvoiceform();
// The form held by template slot n of df (0 to 49; any other n raises the out-of-bounds error
// before anything is read).
InvoiceForm invoiceform(const BigDataFork& df, std::int32_t n);
// Writes the form's 52 texts into slot n; its reserved fields keep their bytes.
void storeinvoiceform(BigDataFork& df, std::int32_t n, const InvoiceForm& f);

// The invoice templates of df as a saved-form store.
SavedFormSlots invoiceslots(BigDataFork& df);
// Save as Template, up to the write: the form becomes template 0 (the others move one place on,
// the 50th is dropped) and, when its invoice number is shorter than 14 characters and reads as a
// number (invoicenumbervalue), that number becomes the last invoice number.
void saveinvoicetemplate(BigDataFork& df, const InvoiceForm& f);
// Delete of template inum, up to the write; returns the template to show next (deletesavedform).
std::int32_t deleteinvoicetemplate(BigDataFork& df, std::int32_t inum);
// The chooser's rows: each template by its first Bill To line, newest first.
std::vector<std::string> invoicechooserrows(const BigDataFork& df);

// The value an invoice number text gives the last invoice number: a plain decimal number with an
// optional sign and an optional fraction, which is dropped ("1041.7" gives 1041), within the int32
// range, read by lq::readWholeNumber. Nothing for any other text (empty, blanks, letters, a prefix,
// grouped digits, out of range).
std::optional<std::int32_t> invoicenumbervalue(std::string_view text);
// The "#" button's proposal: the last number plus one, counted in 64 bits so that the largest
// number still gets a larger one.
std::string nextinvoicenumber(std::int32_t last);
// The "#" button's number with the Option key held: the date and time as 14 digits, YYYYMMDDhhmmss.
std::string datetimeinvoicenumber(const lq::DateTime& d);

// The Add button: each of the 13 amounts read as its line shows it, one amount in the user's locale
// (the host's) to the cent, a currency sign or code beside it included ("$1,200.00", "12 €"); a line
// that holds no number (a label such as "Included" or "N/C", or nothing) counts 0. The total is the
// exact sum, "-######0.00" written with the decimal separator the lines use (the locale's where they
// use none or differ) and grouped in thousands as they are. Or the first line refused, with the message
// that says why: one that is not one amount or could be read as two, or has more than two decimals,
// is named with why and how to write it; one out of -999999.99 .. 999999.99 gets outofrangemessage.
struct InvoiceTotal {
  std::int32_t refusedline = -1;  // 0..12 when an amount was refused; the total is then empty
  std::string message;
  std::string total;
};
InvoiceTotal addinvoiceamounts(const std::array<std::string, kInvoiceLines>& amounts);

// The handy-shortcuts menu: its rows, and what choosing row r does to the form (row 0 nothing).
std::vector<std::string> handyshortcutrows();
void applyhandyshortcut(std::int32_t row, InvoiceForm& f);

// The Save as Template confirmation and the Delete question.
inline constexpr const char* kInvoiceSavedMessage = "The current form has been saved as a template for later use.";
inline constexpr const char* kInvoiceDeleteQuestion = "Are you sure you wish to delete this invoice?";

}  // namespace LQM
