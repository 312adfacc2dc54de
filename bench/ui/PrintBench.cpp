// Each print road to a PDF file with the full document open: the monthly list of March, the bottom
// line of the year, the accounts listing of March, the mileage listing of March, the search report
// of the whole year and one check with its stubs. A road's job is timed whole, from its page-setup
// dialog to the finished file; the figure is the time of one printed page (the job's time over its
// pages), with the job's pages and whole time beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/DocumentCommands.h"
#include "bench/ui/OpenBooks.h"
#include "checks/CheckWindow.h"
#include "core/LQM.h"
#include "core/ReportBottomLine.h"
#include "mileage/MileageOutput.h"
#include "platform/TextField.h"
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
    pages = lqbench::printToPdf(road);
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

void BM_PrintMonthlyList(benchmark::State& state) {
  books();
  timePrintRoad(state, [] { LQM::printmonthlylist(); });
}
BENCHMARK(BM_PrintMonthlyList)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PrintBottomLine(benchmark::State& state) {
  books();
  LQM::ChartSums temp{};
  LQM::figurebottomlinetotals(0, temp);
  timePrintRoad(state, [] { LQM::bottomlineprint(0); });
  LQM::figuretotalstodate(LQM::period);
}
BENCHMARK(BM_PrintBottomLine)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PrintAccountsListing(benchmark::State& state) {
  books();
  LQM::adperiod = LQM::period;
  timePrintRoad(state, [] { LQM::accountsprint(); });
}
BENCHMARK(BM_PrintAccountsListing)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PrintMileageListing(benchmark::State& state) {
  books();
  timePrintRoad(state, [] { LQM::mileageprint(LQM::period); });
}
BENCHMARK(BM_PrintMileageListing)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PrintSearchReport(benchmark::State& state) {
  books();
  LQM::showreportswindow();
  ReportsWindow* w = ReportsWindow::Instance();
  w->GenerateButton->push();
  settle();
  timePrintRoad(state, [w] { w->PrintButton->push(); });
  w->close();
  settle();
}
BENCHMARK(BM_PrintSearchReport)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PrintCheck(benchmark::State& state) {
  books();
  LQM::showcheckwindow();
  CheckWindow* w = CheckWindow::Instance();
  w->DateText->setText("March 15, 2009");
  w->PayeeText->setText("Henderson Hardware and Supply Co.");
  w->AddressLine1Text->setText("1200 Maple Street, Suite 4");
  w->AddressLine2Text->setText("Riverside, ON  K1A 0B1");
  w->AmountText->setText("12345.67");
  settle();
  timePrintRoad(state, [w] { w->PrintButton->push(); });
  w->close();
  settle();
}
BENCHMARK(BM_PrintCheck)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
