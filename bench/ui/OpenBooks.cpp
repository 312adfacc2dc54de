/*
 * Starts the program once on a full-year document and gives the benchmarks their means to drive,
 * settle and print it. The first call of books() does the building, so main() prepares the test
 * process before a benchmark can make that call. Later calls share the same program, document and
 * folder.
 */
#include "bench/ui/OpenBooks.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/DocumentCommands.h"
#include "core/LQM.h"
#include "core/Prefs.h"
#include "platform/PrintTest.h"
#include "platform/TestMode.h"
#include "platform/Window.h"

namespace lqbench {

OpenBooks::OpenBooks() {
  // The clock is set before the program starts and the document is opened, so both see March 2009.
  pf::test::setClock(lq::DateTime{2009, 3, 15, 10, 0, 0});
  char arg0[] = "leafquillpro";
  char* argv[] = {arg0, nullptr};
  int argc = 1;
  app = startLeafQuill(argc, argv);
  // Only the main window: the help shown at start is not what these benchmarks time.
  for (pf::Window* w : pf::Window::all())
    if (!dynamic_cast<MonthlyWindow*>(w)) w->close();
  document = writeFullYear(folder);
  LQM::opendocumentfile(document);
  settle();
}

void OpenBooks::reopen() {
  main()->close();
  settle();
  // The events of this opening are left queued, so a caller can time the first paint with its own
  // settle().
  LQM::opendocumentfile(document);
}

OpenBooks& books() {
  static OpenBooks b;
  return b;
}

void settle() { pf::test::processEvents(); }

void counted(const std::function<void()>& action) { action(); }

int printToPdf(const std::function<void()>& road) {
  const std::string pdf = books().folder.file("print.pdf");
  pf::printtest::reset();
  pf::printtest::answerPageSetup(true);
  pf::printtest::answerPrint(pdf);
  // Emptied so that the page count below can't come from an earlier job.
  pf::test::clearLog();
  road();
  int pages = 0;
  // A line that doesn't match leaves pages alone: "Print: done, 12 pages" gives 12, and with no
  // such line the result stays 0.
  for (const std::string& line : pf::test::logLines()) std::sscanf(line.c_str(), "Print: done, %d pages", &pages);
  // With LQ_KEEP_PRINTS naming a folder, the last print of each road is kept there to be compared.
  if (const char* keep = std::getenv("LQ_KEEP_PRINTS"); keep && pages > 0)
    std::filesystem::copy_file(pdf, std::string(keep) + "/print.pdf",
                               std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(pdf);
  return pages;
}

}  // namespace lqbench

int main(int argc, char** argv) {
  pf::test::initProcess(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  lqbench::books().main()->close();
  return 0;
}
