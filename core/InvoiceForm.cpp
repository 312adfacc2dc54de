/*
 * Moves the invoice form between memory and the document's template slots, and works out the
 * numbers and totals shown on it. One walk over the fields, eachfield, drives both loading and
 * storing. Saving shifts the older templates through the callbacks of invoiceslots, fills slot 0
 * and then may update the last invoice number, the kind of value nextinvoicenumber counts on from.
 * Adding amounts and applying a shortcut work on the form's texts without touching the document.
 */
#include "core/InvoiceForm.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "core/EntryDialog.h"
#include "core/LQMDocument.h"
#include "core/Money.h"
#include "core/TextHelpers.h"

namespace LQM {

namespace {

// Each text of the form with its template field, in the order the form is loaded and saved.
template <class Slot, class Form, class Fn>
void eachfield(Slot slot, Form& f, Fn fn) {
  // A text added to InvoiceForm needs its line here, or it is neither loaded nor stored. Form is
  // deduced as const when storing, so fn then gets read-only texts.
  fn(slot.invoicedate(), f.date);
  fn(slot.invoicenumber(), f.invoicenumber);
  fn(slot.customernumber(), f.customernumber);
  fn(slot.billto1(), f.billto[0]);
  fn(slot.billto2(), f.billto[1]);
  fn(slot.billto3(), f.billto[2]);
  fn(slot.billto4(), f.billto[3]);
  fn(slot.shipto1(), f.shipto[0]);
  fn(slot.shipto2(), f.shipto[1]);
  fn(slot.shipto3(), f.shipto[2]);
  fn(slot.shipto4(), f.shipto[3]);
  fn(slot.salesman(), f.salesperson);
  fn(slot.shippedvia(), f.shippedvia);
  fn(slot.terms(), f.terms);
  for (int i = 0; i < kInvoiceLines; ++i) {
    fn(slot.line(i), f.lines[static_cast<std::size_t>(i)]);
    fn(slot.linetotals(i), f.amounts[static_cast<std::size_t>(i)]);
  }
  fn(slot.totalline(), f.totalline);
  fn(slot.totallinetotal(), f.totalamount);
  fn(slot.p_docname(), f.doctype);
  fn(slot.p_datename(), f.datetitle);
  fn(slot.p_invoicenumbername(), f.invoicenumbertitle);
  fn(slot.p_customernumbername(), f.customernumbertitle);
  fn(slot.p_billtoname(), f.billtotitle);
  fn(slot.p_shiptoname(), f.shiptotitle);
  fn(slot.p_salesmanname(), f.salespersontitle);
  fn(slot.p_shippedvianame(), f.shippedviatitle);
  fn(slot.p_termsname(), f.termstitle);
  fn(slot.p_descriptionname(), f.descriptiontitle);
}

// An invoice number longer than this is the date-and-time number, never a last invoice number.
constexpr std::size_t kLongestInvoiceNumber = 13;

}  // namespace

// Row 10 of applyhandyshortcut takes its default captions from here too, so a change of wording
// reaches both.
InvoiceForm emptyinvoiceform() {
  InvoiceForm f;
  f.totalline = "Amount Due:";
  f.doctype = "INVOICE";
  f.datetitle = "Date:";
  f.invoicenumbertitle = "Invoice#:";
  f.customernumbertitle = "Customer#:";
  f.billtotitle = "Bill To:";
  f.shiptotitle = "Ship To:";
  f.salespersontitle = "Salesperson:";
  f.shippedviatitle = "Shipped Via:";
  f.termstitle = "Terms:";
  f.descriptiontitle = "Description:";
  return f;
}

InvoiceForm invoiceform(const BigDataFork& df, std::int32_t n) {
  InvoiceForm f;
  // domydef turns the stored text into the form's text, and domyencoding in storeinvoiceform turns
  // it back; the two must stay a pair.
  eachfield(df.invoices(n), f, [](auto field, std::string& text) { text = domydef(field.Get()); });
  return f;
}

void storeinvoiceform(BigDataFork& df, std::int32_t n, const InvoiceForm& f) {
  eachfield(df.invoices(n), f, [](auto field, const std::string& text) { field.Set(domyencoding(text)); });
}

// The callbacks hold df by reference, so the returned store must not outlive the document.
SavedFormSlots invoiceslots(BigDataFork& df) {
  SavedFormSlots s;
  s.count = [&df] { return df.numinvoices().get(); };
  s.setcount = [&df](std::int32_t n) { df.numinvoices() = n; };
  s.copyslot = [&df](std::int32_t from, std::int32_t to) { df.setinvoices(to, df.invoices(from)); };
  s.clearslot = [&df](std::int32_t n) { clearoneinvoice(df, n); };
  return s;
}

void saveinvoicetemplate(BigDataFork& df, const InvoiceForm& f) {
  // Room is made before the write; in the other order the new form would overwrite template 0
  // before it had moved on.
  makeroomforsavedform(invoiceslots(df));
  storeinvoiceform(df, 0, f);
  // "1041" sets the last number to 1041, while "INV-7" leaves it as it was. There is no comparison
  // with the old value, so a smaller number replaces a larger one.
  if (charcount(f.invoicenumber) <= kLongestInvoiceNumber)
    if (auto v = invoicenumbervalue(f.invoicenumber)) df.lastinvoicenumber() = *v;
}

std::int32_t deleteinvoicetemplate(BigDataFork& df, std::int32_t inum) {
  return deletesavedform(invoiceslots(df), inum);
}

std::vector<std::string> invoicechooserrows(const BigDataFork& df) {
  std::vector<std::string> labels;
  // The stored count is clamped for this loop only, so that it asks for no slot out of range; a
  // negative count gives no labels.
  const std::int32_t count = std::clamp(df.numinvoices().get(), 0, kSavedFormSlots);
  for (std::int32_t n = 0; n < count; ++n) labels.push_back(domydef(df.invoices(n).billto1().Get()));
  return savedformchooserrows(labels, "(Empty BillTo Line#1 in Template)");
}

std::optional<std::int32_t> invoicenumbervalue(std::string_view text) {
  // The shape an invoice number has been read in: a sign (a plus too) right before the first digit, no
  // blank around it, its last character a digit or the point.
  std::size_t first = 0;
  // A plus is cut off, while a minus stays for the reader and only moves the digit test one place
  // on. "+-5" is refused, because after the plus the first character is not a digit.
  if (text.starts_with('+'))
    text.remove_prefix(1);
  else if (text.starts_with('-'))
    first = 1;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // The size test comes first, so that empty text or a lone "-" never reaches text[first]. "1041."
  // passes this test, " 1041" does not.
  if (text.size() <= first || !digit(text[first]) || !(digit(text.back()) || text.back() == '.')) return std::nullopt;
  const std::optional<std::int64_t> v = lq::readWholeNumber(text, {.negatives = true, .dropFraction = true});
  // The value is read in 64 bits, so the limits can be checked before narrowing: 2147483647 is
  // taken, 2147483648 gives nothing.
  if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

// After 2147483647 this gives "2147483648", which invoicenumbervalue refuses, so saving a form
// with it leaves the last number unchanged.
std::string nextinvoicenumber(std::int32_t last) { return std::to_string(static_cast<std::int64_t>(last) + 1); }

// Zero padding keeps the places fixed: 5 March 2024, 09:07:02 gives "20240305090702". At 14
// characters it is over kLongestInvoiceNumber, so saving the form does not make it the last
// invoice number.
std::string datetimeinvoicenumber(const lq::DateTime& d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return buf;
}

InvoiceTotal addinvoiceamounts(const std::array<std::string, kInvoiceLines>& amounts) {
  const lq::NumberSeparators locale = lq::host().numberSeparators();
  std::int64_t total = 0;
  std::string decimal, group;
  bool mixed = false;
  for (int i = 0; i < kInvoiceLines; ++i) {
    const std::string& text = amounts[static_cast<std::size_t>(i)];
    const lq::FigureReading r = lq::readTypedFigure(text, lq::kSignedMoneyFigure);
    // Tested before ok(), so that a label is skipped instead of ending the sum with a message.
    if (r.refusal == lq::FigureReading::Refusal::NoNumber) continue;  // a label
    if (!r.ok()) {
      const std::string line = "The amount on line " + std::to_string(i + 1);
      return {i, lq::typedFigureMessage(line, text, r, lq::kSignedMoneyFigure), {}};
    }
    if (r.cents() < -lq::kMaxTypedCents || r.cents() > lq::kMaxTypedCents)
      return {i, outofrangemessage("The amount on line " + std::to_string(i + 1), text), {}};
    // Whole cents keep the sum exact, and thirteen amounts of at most 999999.99 come to no more
    // than 12999999.87, far within 64 bits.
    total += r.cents();
    if (!r.decimal.empty()) {
      // Only amounts with a decimal separator count: "12" and "1.50" leave the point in use, while
      // "1.50" and "2,50" set mixed, which stays set for the remaining lines.
      mixed = mixed || (!decimal.empty() && decimal != r.decimal);
      decimal = r.decimal;
    }
    // The first grouping sign found is kept, even if a later line uses another.
    if (group.empty()) group = r.group;
  }
  // The total is stored in the document's Western European text: a locale separator it cannot
  // hold ("\u066B" under Arabic) gives way to the one the document keeps, with which such lines are typed.
  if (decimal.empty() || mixed) decimal = lq::heldSeparators(locale).decimal;
  // Grouping is dropped when its sign equals the decimal separator, since a total like "1.200.50"
  // would be ambiguous.
  return {-1, {}, lq::groupedCentsText(total, decimal, group == decimal ? std::string() : group)};
}

// A row's position is the number that applyhandyshortcut acts on, so the two must change together.
std::vector<std::string> handyshortcutrows() {
  return {"Click for Handy Shortcuts", "Create an Invoice",       "Create an Estimate",
          "Create a Statement",        "Create a Proposal",       "Create a Quote",
          "Create a Receipt",          "Create a Purchase Order", "Copy 'Bill To:' to 'Ship To:'",
          "Clear All Data Fields",     "Set Default Field Names"};
}

void applyhandyshortcut(std::int32_t row, InvoiceForm& f) {
  struct Preset {
    const char* numbertitle;
    const char* doctype;
  };
  static constexpr Preset kPresets[] = {{"Invoice#:", "INVOICE"},
                                        {"Estimate#:", "ESTIMATE"},
                                        {"Statement#:", "STATEMENT"},
                                        {"Proposal#:", "PROPOSAL"},
                                        {"Quote#:", "QUOTE"},
                                        {"Receipt#:", "RECEIPT"},
                                        {"Purch. Order#:", "PURCHASE ORDER"}};
  // Row 0 is the menu's heading, hence the shift by one: row 3 takes kPresets[2], "Statement#:"
  // and "STATEMENT". Rows outside 1 to 10 match no branch and change nothing.
  if (row >= 1 && row <= 7) {
    f.invoicenumbertitle = kPresets[row - 1].numbertitle;
    f.doctype = kPresets[row - 1].doctype;
  } else if (row == 8) {
    f.shipto = f.billto;
  } else if (row == 9) {
    // Clears 41 of the 52 texts in this branch; the total line's label and the ten captions stay.
    for (std::string* data :
         {&f.date, &f.invoicenumber, &f.customernumber, &f.salesperson, &f.shippedvia, &f.terms, &f.totalamount})
      data->clear();
    for (auto* group : {&f.billto, &f.shipto})
      for (std::string& line : *group) line.clear();
    for (auto* group : {&f.lines, &f.amounts})
      for (std::string& line : *group) line.clear();
  } else if (row == 10) {
    // Copied text by text, because assigning the whole empty form would also wipe what the user
    // has typed.
    const InvoiceForm empty = emptyinvoiceform();
    f.doctype = empty.doctype;
    f.datetitle = empty.datetitle;
    f.invoicenumbertitle = empty.invoicenumbertitle;
    f.customernumbertitle = empty.customernumbertitle;
    f.billtotitle = empty.billtotitle;
    f.shiptotitle = empty.shiptotitle;
    f.salespersontitle = empty.salespersontitle;
    f.shippedviatitle = empty.shippedviatitle;
    f.termstitle = empty.termstitle;
    f.descriptiontitle = empty.descriptiontitle;
    f.totalline = empty.totalline;
  }
}

}  // namespace LQM
