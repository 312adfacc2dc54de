/*
 * Holds the constant data a new document starts from, with no code that runs. Position carries the
 * meaning: a chart name's index is its row number, so inserting or removing a name in the middle
 * shifts every later row. The array sizes are fixed by the header; too many values fail to
 * compile, but too few silently leave empty texts or zeros at the end. The texts are views of
 * string literals, so they stay valid for the whole run.
 */
#include "core/DefaultTables.h"

namespace lq::defaults {

// Indexed by the month number itself, so 3 gives "March" with nothing subtracted.
const std::array<std::string_view, 13> kMonthNames = {"Oops",    "January",  "February", "March",  "April",
                                                      "May",     "June",     "July",     "August", "September",
                                                      "October", "November", "December"};

// clang-format off
const std::array<std::string_view, 108> kAccountNames = {
    "DEDUCTIBLE EXP ACCTS",  // 0
    "Accounting Fees",
    "Advertising Fees",
    "Bank Fees",
    "Car Expenses",
    "Commissions",  // 5
    "Computer Expenses",
    "Electricity",
    "Entertainment",
    "Heat",
    "Insurance",  // 10
    "Interest",
    "Legal Fees",
    "Licenses",
    "Merchandise",
    "Misc. Expenses",  // 15
    "Office Supplies",
    "Online Expenses",
    "Postage/Shipping",
    "Rent/Mortgage",
    "Repairs",  // 20
    "Supplies",
    "Telephone",
    "Trade Dues, Fees",
    "Traveling Expenses",
    "Wages",  // 25
    "Water",
    "", "", "",                  // 27-29
    "", "", "", "", "", "", "", "", "", "",  // 30-39
    "", "", "", "", "", "", "", "", "", "",  // 40-49
    "",                      // 50
    "DEDUCTIBLE  SUBTOTAL",  // 51
    "----------",
    "NON-DEDUCT EXP ACCTS",
    "Personal Expenses",
    "", "", "", "", "", "", "", "", "",  // 55-63
    "NON-DEDUCT  SUBTOTAL",              // 64
    "TOTAL  OF  EXPENSES",
    "----------",
    "TAXABLE INCOME ACCTS",
    "Sales Income",
    "Bank Interest Income",  // 69
    "Other Taxable Income",
    "", "", "", "", "", "", "",  // 71-77
    "TAXABLE INCOME TOTAL",      // 78
    "----------",
    "NON-TAX INCOME ACCTS",  // 80
    "Personal Investments",
    "", "", "", "", "", "", "", "", "",  // 82-90
    "NON-TAX INCOME TOTAL",              // 91
    "TOTAL INCOME",
    "----------",
    "TAXABLE PROFIT/LOSS",
    "----------",  // 95
    "Tax:1-Taxes-Taken-In",
    "Tax:1-Taxes-Paid-Out",
    "----------",
    "Tax:2-Taxes-Taken-In",
    "Tax:2-Taxes-Paid-Out",  // 100
    "----------",
    "Mileage Cost (Bus.)",
    "Mileage Cost (Cha.)",
    "Mileage Cost (Med.)",
    "Total Mileage Cost",  // 105
    "----------",
    "ReservedForFutureUse",  // 107
};
// clang-format on

const std::array<std::array<std::int32_t, 13>, 2> kDayTable = {{
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
}};

// The order is kept by hand and is not strictly alphabetical: "MasterCard" stands before "M/C".
// The 21 texts fit the 50 payment type slots that the conversion fills in a document's record.
const std::array<std::string_view, 21> kPaymentTypes = {
    "AMEX",  "ATM",    "Auto",   "Automatic",  "Bank Xfer", "Cash",     "CC",
    "Check", "Check#", "Chk#",   "CreditCard", "DebitCard", "Discover", "MasterCard",
    "M/C",   "Online", "PayPal", "Rec#",       "Transfer",  "VISA",     "Xfer"};

// Unlike the month names, this table has no spare element 0: period 1 is element 0, 0xCC6666 (red
// CC, green 66, blue 66), and using period 12 as an index would read past the end.
const std::array<std::int32_t, 12> kMonthColors = {0xCC6666, 0xCC99CC, 0x99FFFF, 0x99FF99, 0x999933, 0xFFCC33,
                                                   0xFF9900, 0x6699CC, 0x33CC99, 0xFF6699, 0xFF3333, 0x00CC33};

}  // namespace lq::defaults
