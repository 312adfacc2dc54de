#pragma once
// The program as a user has it for the window and print benchmarks: started as main() starts it,
// offscreen in the platform's test mode (printing goes to PDF files, the clock says 15 March
// 2009), with the full document open in the main window at March. Made once for the whole run.
#include <functional>
#include <memory>
#include <string>

#include "app/LeafQuillProV8.h"
#include "bench/support/FullDocument.h"
#include "ledger/MonthlyWindow.h"

namespace lqbench {

struct OpenBooks {
  OpenBooks();
  BenchFolder folder;
  std::string document;
  std::unique_ptr<LeafQuillProV8> app;
  MonthlyWindow* main() const { return MonthlyWindow::Instance(); }
  // Opens the document afresh in a new main window, as Open does.
  void reopen();
};
OpenBooks& books();

// Lets the queued events run: the repaints an action asked for are part of what the user waits on.
void settle();

// Runs one timed action. Never inlined, so callgrind can collect and dump each action alone
// (scripts/count-instructions).
[[gnu::noinline]] void counted(const std::function<void()>& action);

// A print job of `road` answered with OK at the page setup and print dialogs into a PDF in the
// bench folder, which is removed afterwards. Returns the pages printed (0 when nothing printed).
int printToPdf(const std::function<void()>& road);

}  // namespace lqbench
