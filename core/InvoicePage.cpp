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

  auto data = [&page](const std::string& text, double x, double y) { page.data.push_back({text, x, y, false}); };
  auto caption = [&page](const std::string& text, double x, double y) { page.captions.push_back({text, x, y, false}); };
  data(f.date, 395, 70);
  data(f.invoicenumber, 395, 90);
  data(f.customernumber, 395, 110);
  data(f.salesperson, 10, 317);
  data(f.shippedvia, 140, 317);
  data(f.terms, 290, 317);
  for (std::size_t i = 0; i < 4; ++i) data(f.billto[i], 10, 195 + 15.0 * static_cast<double>(i));
  for (std::size_t i = 0; i < 4; ++i) data(f.shipto[i], 295, 195 + 15.0 * static_cast<double>(i));
  for (std::size_t i = 0; i < kInvoiceLines; ++i) {
    const double y = 410 + 15.0 * static_cast<double>(i);
    data(f.lines[i], 10, y);
    page.data.push_back({f.amounts[i], R - 5, y, true});
  }
  data(f.totalline, 10, 630);
  page.data.push_back({f.totalamount, R - 5, 630, true});

  caption(f.datetitle, 294, 71);
  caption(f.invoicenumbertitle, 294, 91);
  caption(f.customernumbertitle, 294, 111);
  caption(f.billtotitle, 10, 162);
  caption(f.shiptotitle, 295, 162);
  caption(f.salespersontitle, 10, 286);
  caption(f.shippedviatitle, 137, 286);
  caption(f.termstitle, 290, 286);
  caption(f.descriptiontitle, 10, 360);

  page.doctype = {f.doctype, R - 10, 37, true};
  return page;
}

}  // namespace LQM
