// What a user waits on in the windows, with the full document open at March (1000 entries): the
// open to the main window, filling its list, its first paint, a month change, a sort through the
// menu (with its fsynced save), importing a month through the menu, opening and closing the reports
// window and a search of the whole year in it, typing and pasting an amount into an entry. Each action includes the
// repaints it causes, and is the one call of lqbench::counted in its round, which scripts/count-instructions counts.
#include <benchmark/benchmark.h>

#include <array>
#include <functional>

#include "app/DocumentCommands.h"
#include "bench/ui/OpenBooks.h"
#include "core/Calendar.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Ledger.h"
#include "entry/EnterWindow.h"
#include "invoices/InvoiceWindow.h"
#include "ledger/MonthlyWindow.h"
#include "platform/TestMode.h"
#include "platform/Window.h"
#include "reports/ReportsWindow.h"

namespace {

using lqbench::books;
using lqbench::counted;
using lqbench::settle;

// Open: the file read and validated, the main window made, filled and shown at the month.
void BM_OpenToMainWindow(benchmark::State& state) {
  books();
  for (auto _ : state) {
    state.PauseTiming();
    books().main()->close();
    settle();
    state.ResumeTiming();
    counted([] {
      LQM::opendocumentfile(books().document);
      settle();
    });
  }
}
BENCHMARK(BM_OpenToMainWindow)->Unit(benchmark::kMillisecond);

// The list of the shown month built again from the document, as every edit of the month does.
void BM_FillMainList(benchmark::State& state) {
  books();
  for (auto _ : state) {
    counted([] {
      LQM::generatethelist(-1);
      settle();
    });
  }
}
BENCHMARK(BM_FillMainList)->Unit(benchmark::kMillisecond);

// The first paint of a main window just opened on the document, drawn offscreen.
void BM_FirstPaintOfMainWindow(benchmark::State& state) {
  books();
  for (auto _ : state) {
    state.PauseTiming();
    books().reopen();
    state.ResumeTiming();
    counted(settle);
  }
}
BENCHMARK(BM_FirstPaintOfMainWindow)->Unit(benchmark::kMillisecond);

// The Month menu: March and April in turn.
void BM_MonthChange(benchmark::State& state) {
  books();
  int n = 0;
  for (auto _ : state) {
    counted([&n] {
      books().app->chooseMenuItem(++n % 2 ? "Month4" : "Month3");
      settle();
    });
  }
  books().app->chooseMenuItem("Month3");
  settle();
}
BENCHMARK(BM_MonthChange)->Unit(benchmark::kMillisecond);

// The Sort menu on the month of 1000 entries, its save included; the month is put back unsorted
// before each. state.range(0) is the key: 1 date, 2 comment, 3 payment type, 4 account, 5 amount, 6 type.
void BM_SortMonthThroughMenu(benchmark::State& state) {
  static constexpr std::array<const char*, 7> kItems = {"",
                                                        "SortByDateItem",
                                                        "SortByCommentItem",
                                                        "SortByChecknumItem",
                                                        "SortByAccountItem",
                                                        "SortByAmountItem",
                                                        "SortByTypeItem"};
  books();
  const BigDataFork unsorted = LQM::mydf;
  for (auto _ : state) {
    state.PauseTiming();
    LQM::mydf = unsorted;
    state.ResumeTiming();
    counted([&state] {
      books().app->chooseMenuItem(kItems[static_cast<std::size_t>(state.range(0))]);
      settle();
    });
  }
  LQM::mydf = unsorted;
  (void)LQM::saveeverything();
  LQM::generatethelist(-1);
}
BENCHMARK(BM_SortMonthThroughMenu)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// File > Import Monthly List... of March's 1000 entries, exported before, into March emptied: the
// file read, the entries taken, the main list filled and the document saved, with the message
// that says how many lines came in.
void BM_ImportMonthThroughMenu(benchmark::State& state) {
  books();
  const BigDataFork before = LQM::mydf;
  const std::string file = books().folder.file("march.txt");
  pf::test::answerSaveChooser(file);
  LQM::exportmonthlylist();
  for (auto _ : state) {
    state.PauseTiming();
    LQM::deleteallitemsinperiod();
    settle();
    pf::test::answerOpenChooser(file);
    pf::test::answerMessageBox();
    state.ResumeTiming();
    counted([] {
      books().app->chooseMenuItem("FileImportMonthlyList");
      settle();
    });
  }
  LQM::mydf = before;
  (void)LQM::saveeverything();
  LQM::doperiodchange(false);
  settle();
}
BENCHMARK(BM_ImportMonthThroughMenu)->Unit(benchmark::kMillisecond);

// Utility > Reports and Transactions Search... and the window's close box: the window made, laid
// out, shown and painted, then closed with its placement stored.
void BM_OpenAndCloseReportsWindow(benchmark::State& state) {
  books();
  for (auto _ : state) {
    counted([] {
      books().app->chooseMenuItem("ReportsItem");
      settle();
      ReportsWindow::Instance()->close();
      settle();
    });
  }
}
BENCHMARK(BM_OpenAndCloseReportsWindow)->Unit(benchmark::kMillisecond);

// The reports window's Generate over the whole year: 12,000 entries found, ordered and listed.
void BM_SearchWholeYearInReportsWindow(benchmark::State& state) {
  books();
  LQM::showreportswindow();
  ReportsWindow* w = ReportsWindow::Instance();
  settle();
  for (auto _ : state) {
    counted([w] {
      w->GenerateButton->push();
      settle();
    });
  }
  w->close();
  settle();
}
BENCHMARK(BM_SearchWholeYearInReportsWindow)->Unit(benchmark::kMillisecond);

// Opening a window and closing it again from the Utility menu: the invoice window, laid out, its
// Tab order and texts fitted, placed and painted; and the company dialog, a modal one.
void BM_OpenInvoiceWindow(benchmark::State& state) {
  books();
  auto openAndClose = [] {
    books().app->chooseMenuItem("InvoiceItem");
    settle();
    pf::closeIfOpen<InvoiceWindow>();
    settle();
  };
  openAndClose();  // what only the first window of its kind loads
  for (auto _ : state) counted(openAndClose);
}
BENCHMARK(BM_OpenInvoiceWindow)->Unit(benchmark::kMillisecond);

void BM_OpenCompanyDialog(benchmark::State& state) {
  books();
  pf::test::setModalDriver([](pf::Window& w) {
    settle();
    w.close();
  });
  books().app->chooseMenuItem("CompanyAndTaxItem");
  settle();
  for (auto _ : state) {
    counted([] {
      books().app->chooseMenuItem("CompanyAndTaxItem");
      settle();
    });
  }
  pf::test::setModalDriver({});
}
BENCHMARK(BM_OpenCompanyDialog)->Unit(benchmark::kMillisecond);

// The entry dialog opened on the month's first item, as Modify Item does (the month is full, so
// Enter New Item is not offered), a modal one with its fields and choosers.
void BM_OpenEntryDialog(benchmark::State& state) {
  books();
  pf::test::setModalDriver([](pf::Window& w) {
    settle();
    w.close();
  });
  auto open = [] {
    LQM::openentrywindow(true, 0);
    settle();
  };
  open();  // what only the first dialog of its kind loads
  for (auto _ : state) counted(open);
  pf::test::setModalDriver({});
}
BENCHMARK(BM_OpenEntryDialog)->Unit(benchmark::kMillisecond);

// Typing an amount into an entry's Item Amount key by key, and pasting one with its currency code: each
// key and the paste judged as the field's rules say.
void enterAmount(benchmark::State& state, const std::function<void(pf::TextField&)>& give) {
  books();
  pf::test::setModalDriver([&](pf::Window& w) {
    auto& d = dynamic_cast<EnterWindow&>(w);
    pf::test::activate(d);
    settle();
    for (auto _ : state) {
      d.AmountText->setText("");
      counted([&] {
        give(*d.AmountText);
        settle();
      });
    }
    d.CancelButton->push();
  });
  books().main()->MonthlyList->setListIndex(0);  // every month is full: the first entry's is modified
  books().main()->ModifyItemButton->push();
  pf::test::setModalDriver({});
}

void BM_TypeEntryAmount(benchmark::State& state) {
  enterAmount(state, [](pf::TextField& f) { pf::test::typeText(f, "1,234.56"); });
}
BENCHMARK(BM_TypeEntryAmount)->Unit(benchmark::kMillisecond);

void BM_PasteEntryAmount(benchmark::State& state) {
  pf::test::setClipboardText("USD 1,234.56");
  enterAmount(state, [](pf::TextField& f) { pf::test::pressKey(f, "Cmd+V"); });
}
BENCHMARK(BM_PasteEntryAmount)->Unit(benchmark::kMillisecond);

}  // namespace
