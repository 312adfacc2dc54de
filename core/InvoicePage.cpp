#include "core/InvoicePage.h"

namespace LQM {

InvoicePage invoicepage(const InvoiceForm& f, const BigDataFork& df, double W, double H) {
  const double L = 2, T = 2, R = W - 2, B = H - 2;
  const ShadingColours c = shadingcolours(df);
  InvoicePage page;
  page.overall = {L, T, R - L, B - T, c[kOverall]};
  page.areas = {{
      {L + 285, T + 50, R - L - 285, 75, c[kDateArea]},
      {L, T + 140, R - L, 30, c[kBillToTitle]},
      {L, T + 170, R - L, 80, c[kBillToInfo]},
      {L, T + 265, 130, 30, c[kSalespersonTitle]},
      {L, T + 295, 130, 30, c[kSalespersonInfo]},
      {L + 130, T + 265, 150, 30, c[kShippedViaTitle]},
      {L + 130, T + 295, 150, 30, c[kShippedViaInfo]},
      {L + 280, T + 265, R - L - 280, 30, c[kTermsTitle]},
      {L + 280, T + 295, R - L - 280, 30, c[kTermsInfo]},
      {L, T + 340, R - L, B - T - 340, c[kDescription]},
  }};

  const InvoiceCompanyInfo company = invoicecompanyinfo(df);
  page.companybox = {L, T, kCompanyBoxWidth, kCompanyBoxHeight,
                     companyboxcolour(df.compbackcolorindex(), company.customcolor)};
  for (std::size_t i = 0; i < page.companylines.size(); ++i)
    page.companylines[i] = {company.lines[i], L, T + kCompanyLineBaselines[i], false};
  if (company.uselogo) page.logoname = company.logoname;

  // The areas' edges a text must keep inside: the column lines of the salesperson, shipped-via
  // and terms row, the ship-to column, the date area's value column and the right border.
  const double salesright = L + 130, shippedright = L + 280, shiptocolumn = 295, datevalues = 395;
  // The areas, numbered as in page.areas.
  enum Area { kDate, kBillToTitle, kBillTo, kSalesTitle, kSales, kShippedTitle, kShipped, kTermsTitle, kTerms, kItems };
  auto data = [&page](const std::string& text, double x, double y, double edge, int area) {
    page.data.push_back({text, x, y, false, edge, -1, area});
  };
  auto caption = [&page](const std::string& text, double x, double y, double edge, int area) {
    page.captions.push_back({text, x, y, false, edge, -1, area});
  };
  // A line at 10 and the amount that hangs from R on the same baseline, which the line ends before.
  auto amountline = [&page, L, R](const std::string& text, const std::string& amount, double y) {
    const int amountat = static_cast<int>(page.data.size()) + 1;
    page.data.push_back({text, 10, y, false, R, amountat, kItems});
    page.data.push_back({amount, R - 5, y, true, L, -1, kItems});
  };
  data(f.date, datevalues, 70, R, kDate);
  data(f.invoicenumber, datevalues, 90, R, kDate);
  data(f.customernumber, datevalues, 110, R, kDate);
  data(f.salesperson, 10, 317, salesright, kSales);
  data(f.shippedvia, 140, 317, shippedright, kShipped);
  data(f.terms, 290, 317, R, kTerms);
  for (std::size_t i = 0; i < 4; ++i) data(f.billto[i], 10, 195 + 15.0 * static_cast<double>(i), shiptocolumn, kBillTo);
  for (std::size_t i = 0; i < 4; ++i) data(f.shipto[i], shiptocolumn, 195 + 15.0 * static_cast<double>(i), R, kBillTo);
  for (std::size_t i = 0; i < kInvoiceLines; ++i)
    amountline(f.lines[i], f.amounts[i], 410 + 15.0 * static_cast<double>(i));
  amountline(f.totalline, f.totalamount, 630);

  caption(f.datetitle, 294, 71, datevalues, kDate);
  caption(f.invoicenumbertitle, 294, 91, datevalues, kDate);
  caption(f.customernumbertitle, 294, 111, datevalues, kDate);
  caption(f.billtotitle, 10, 162, shiptocolumn, kBillToTitle);
  caption(f.shiptotitle, shiptocolumn, 162, R, kBillToTitle);
  caption(f.salespersontitle, 10, 286, salesright, kSalesTitle);
  // The salesperson, shipped-via and terms captions head their columns as one row, read across:
  // they take one size, as the captions of one area do.
  caption(f.shippedviatitle, 137, 286, shippedright, kSalesTitle);
  caption(f.termstitle, 290, 286, R, kSalesTitle);
  caption(f.descriptiontitle, 10, 360, R, kItems);

  // Right of the company box, above the date area.
  page.doctype = {f.doctype, R - 10, 37, true, L + kCompanyBoxWidth};
  return page;
}

}  // namespace LQM
