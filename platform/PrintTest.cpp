/*
 * Keeps what a test scripts for the print dialogs until they take it, and records what they were
 * shown. Everything lives in one State: the answer functions fill it, the take functions empty it
 * as they read, and reset clears it between tests. Answers in a queue come out in the order they
 * were scripted.
 */
#include "platform/PrintTest.h"

#include <deque>
#include <utility>

#include "platform/TestMode.h"

namespace pf::printtest {
namespace {

// The deques hold one entry for each coming dialog or progress. The optionals and the system
// pointer hold one value, so setting one again replaces it.
struct State {
  std::deque<PageSetupAnswer> pageSetup;
  std::deque<std::optional<std::string>> print;
  std::optional<PrintJob> lastJob;
  std::optional<bool> pageSetupLandscape;
  std::deque<ProgressCancel> cancels;
  std::deque<DialogDriver> driven;
  std::optional<Printer> printer;
  std::shared_ptr<PrintSystem> system;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void answerPageSetup(bool ok, std::optional<bool> landscape, std::optional<std::string> settings) {
  state().pageSetup.push_back({ok, landscape, std::move(settings)});
}
void answerPrint(std::optional<std::string> pdfPath) { state().print.push_back(std::move(pdfPath)); }

void drivePrintDialog(DialogDriver driver) { state().driven.push_back(std::move(driver)); }

void answerPrintOn(std::string queue, std::shared_ptr<PrintSystem> system) {
  // A present string makes this an OK rather than a Cancel; the destination is in the printer
  // slot, to be taken along with this answer.
  state().print.push_back(std::string());
  state().printer = Printer{std::move(queue), std::move(system)};
}

// An empty function tells the dialog that it is not driven, which is no failure.
DialogDriver takeDrivenDialog() {
  if (state().driven.empty()) return nullptr;
  DialogDriver d = std::move(state().driven.front());
  state().driven.pop_front();
  return d;
}

// The exchange empties the slot, so a printer named for one print does not carry over to the next.
std::optional<Printer> takePrinter() { return std::exchange(state().printer, std::nullopt); }
void printThrough(std::shared_ptr<PrintSystem> system) { state().system = std::move(system); }
std::shared_ptr<PrintSystem> takePrintSystem() { return std::exchange(state().system, nullptr); }

void cancelAtPage(int page, std::function<void()> meanwhile) {
  state().cancels.push_back({page, std::move(meanwhile)});
}

void reset() { state() = State{}; }

// Reads without taking, so asking changes nothing. A scripted Cancel is listed as "print answer
// (cancel)".
std::vector<std::string> unusedAnswers() {
  std::vector<std::string> out;
  for (const PageSetupAnswer& a : state().pageSetup)
    out.push_back(a.ok ? "page setup answer OK" : "page setup answer Cancel");
  for (const auto& p : state().print) out.push_back("print answer " + p.value_or("(cancel)"));
  for (std::size_t i = 0; i < state().driven.size(); ++i) out.push_back("driven print dialog");
  for (const ProgressCancel& c : state().cancels) out.push_back("cancel at page " + std::to_string(c.page));
  return out;
}

PageSetupAnswer takePageSetupAnswer() {
  // The front of an empty deque is undefined, so the lines below rely on test::fail not returning.
  if (state().pageSetup.empty()) test::fail("page-setup dialog shown without a scripted answer");
  PageSetupAnswer a = state().pageSetup.front();
  state().pageSetup.pop_front();
  return a;
}

std::optional<std::string> takePrintAnswer() {
  if (state().print.empty()) test::fail("print dialog shown without a scripted answer");
  std::optional<std::string> a = std::move(state().print.front());
  state().print.pop_front();
  return a;
}

// A print without a scripted cancel is ordinary, so an empty queue gives nullopt here instead of
// failing the test.
std::optional<ProgressCancel> takeProgressCancel() {
  if (state().cancels.empty()) return std::nullopt;
  ProgressCancel c = std::move(state().cancels.front());
  state().cancels.pop_front();
  return c;
}

// These records are overwritten by each showing and stay after being read, until reset.
void shownJob(const PrintJob& job) { state().lastJob = job; }
void shownPageSetup(bool landscape) { state().pageSetupLandscape = landscape; }
std::optional<bool> lastPageSetupLandscape() { return state().pageSetupLandscape; }
std::optional<PrintJob> lastPrintJob() { return state().lastJob; }

}  // namespace pf::printtest
