#include "platform/PrintTest.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace pf::printtest {
namespace {

struct State {
  std::deque<PageSetupAnswer> pageSetup;
  std::deque<std::optional<std::string>> print;
  std::vector<std::string> log;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

bool active() {
  const char* v = std::getenv("LQ_TEST_MODE");
  return v && std::string(v) == "1";
}

void answerPageSetup(bool ok, std::optional<bool> landscape) { state().pageSetup.push_back({ok, landscape}); }
void answerPrint(std::optional<std::string> pdfPath) { state().print.push_back(std::move(pdfPath)); }

const std::vector<std::string>& log() { return state().log; }
void clearLog() { state().log.clear(); }
void logLine(const std::string& line) { state().log.push_back(line); }

void fail(const std::string& what) {
  std::fprintf(stderr, "test mode: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

PageSetupAnswer takePageSetupAnswer() {
  if (state().pageSetup.empty()) fail("page-setup dialog shown without a scripted answer");
  PageSetupAnswer a = state().pageSetup.front();
  state().pageSetup.pop_front();
  return a;
}

std::optional<std::string> takePrintAnswer() {
  if (state().print.empty()) fail("print dialog shown without a scripted answer");
  std::optional<std::string> a = std::move(state().print.front());
  state().print.pop_front();
  return a;
}

}  // namespace pf::printtest
