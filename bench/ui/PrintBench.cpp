// Each print road to a PDF file with the full document open: the monthly list of March, the bottom
// line of the year, the accounts listing of March, the mileage listing of March, the search report
// of the whole year, one check with its stubs, one invoice, the blank forms (a transactions entry
// form, an interim expense form, the yearbook of the document) and the old mileage form. A road's
// job is timed whole, from its page-setup dialog to the finished file; the figure is the time of
// one printed page (the job's time over its pages), with the job's pages and whole time beside it.
// Each job is one counted action, so scripts/count-instructions gives a road's instructions whole.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/DocumentCommands.h"
#include "bench/ui/OpenBooks.h"
#include "checks/CheckWindow.h"
#include "core/LQM.h"
#include "core/ReportBottomLine.h"
#include "forms/FormPrinting.h"
#include "invoices/InvoiceWindow.h"
#include "mileage/MileageOutput.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "reports/AccountReports.h"
#include "reports/BottomLineWindow.h"
#include "reports/ReportsWindow.h"

namespace {

using lqbench::books;
using lqbench::settle;

void timePrintRoad(benchmark::State& state, const std::function<void()>& road) {
  int pages = 0;
  double jobms = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pages = lqbench::printToPdf([&road] { lqbench::counted(road); });
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (pages <= 0) {
      state.SkipWithError("nothing was printed");
      return;
    }
    jobms = ms;
    state.SetIterationTime(ms / 1000.0 / pages);
  }
  state.SetLabel(std::to_string(pages) + " pages, job " + std::to_string(static_cast<int>(jobms + 0.5)) + " ms");
}

// A road a window's Print button takes: the window as the user left it, printed, then closed.
void timePrintButton(benchmark::State& state, pf::Window& w, pf::PushButton& print) {
  settle();
  timePrintRoad(state, [&print] { print.push(); });
  w.close();
  settle();
}

// Each job is printed a few times whole. Its figure is per page, so were the library to repeat it
// until the figures add up to its minimum time, a long job (the year's search report, hundreds of
// pages) would be printed hundreds of times over.
#define PRINT_ROAD_BENCHMARK(f) BENCHMARK(f)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond)

void BM_PrintMonthlyList(benchmark::State& state) {
  books();
  timePrintRoad(state, [] { LQM::printmonthlylist(); });
}
PRINT_ROAD_BENCHMARK(BM_PrintMonthlyList);

void BM_PrintBottomLine(benchmark::State& state) {
  books();
  LQM::ChartSums temp{};
  LQM::figurebottomlinetotals(0, temp);
  timePrintRoad(state, [] { LQM::bottomlineprint(0); });
  LQM::figuretotalstodate(LQM::period);
}
PRINT_ROAD_BENCHMARK(BM_PrintBottomLine);

void BM_PrintAccountsListing(benchmark::State& state) {
  books();
  LQM::adperiod = LQM::period;
  timePrintRoad(state, [] { LQM::accountsprint(); });
}
PRINT_ROAD_BENCHMARK(BM_PrintAccountsListing);

void BM_PrintMileageListing(benchmark::State& state) {
  books();
  timePrintRoad(state, [] { LQM::mileageprint(LQM::period); });
}
PRINT_ROAD_BENCHMARK(BM_PrintMileageListing);

void BM_PrintSearchReport(benchmark::State& state) {
  books();
  LQM::showreportswindow();
  ReportsWindow* w = ReportsWindow::Instance();
  w->GenerateButton->push();
  timePrintButton(state, *w, *w->PrintButton);
}
PRINT_ROAD_BENCHMARK(BM_PrintSearchReport);

void BM_PrintCheck(benchmark::State& state) {
  books();
  LQM::showcheckwindow();
  CheckWindow* w = CheckWindow::Instance();
  w->DateText->setText("March 15, 2009");
  w->PayeeText->setText("Henderson Hardware and Supply Co.");
  w->AddressLine1Text->setText("1200 Maple Street, Suite 4");
  w->AddressLine2Text->setText("Riverside, ON  K1A 0B1");
  w->AmountText->setText("12345.67");
  timePrintButton(state, *w, *w->PrintButton);
}
PRINT_ROAD_BENCHMARK(BM_PrintCheck);

void BM_PrintInvoice(benchmark::State& state) {
  books();
  LQM::showinvoicewindow();
  InvoiceWindow* w = InvoiceWindow::Instance();
  w->DateText->setText("March 15, 2009");
  w->InvoiceNumberText->setText("1041");
  w->BillTo1Text->setText("Henderson Hardware and Supply Co.");
  for (int k = 0; k < 10; ++k) {
    w->DescriptionText[k]->setText("Consulting, Henderson Hardware project, week " + std::to_string(k + 1));
    w->AmountText[k]->setText(std::to_string(1200 + 35 * k) + ".50");
  }
  timePrintButton(state, *w, *w->PrintButton);
}
PRINT_ROAD_BENCHMARK(BM_PrintInvoice);

void BM_PrintTransactionForm(benchmark::State& state) {
  books();
  timePrintRoad(state, [] { LQM::printthetransactionform(false); });
}
PRINT_ROAD_BENCHMARK(BM_PrintTransactionForm);

void BM_PrintInterimExpenseForm(benchmark::State& state) {
  books();
  timePrintRoad(state, [] { LQM::printoldinterimform(1); });
}
PRINT_ROAD_BENCHMARK(BM_PrintInterimExpenseForm);

void BM_PrintYearbook(benchmark::State& state) {
  books();
  timePrintRoad(state, [] { LQM::printthefullyearforms(false, true); });
}
PRINT_ROAD_BENCHMARK(BM_PrintYearbook);

void BM_PrintOldMileageForm(benchmark::State& state) {
  books();
  timePrintRoad(state, [] { LQM::printoldmileageform(); });
}
PRINT_ROAD_BENCHMARK(BM_PrintOldMileageForm);

}  // namespace
