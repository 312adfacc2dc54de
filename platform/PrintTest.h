#pragma once
// Scripted answers and a log for printing and sounds while the program runs under test
// (LQ_TEST_MODE=1): the page-setup and print dialogs take their answers from here instead of
// showing, a confirmed print job writes a PDF to the path the test gave, and every sound played
// is logged with its name and volume.
#include <optional>
#include <string>
#include <vector>

namespace pf::printtest {

bool active();  // LQ_TEST_MODE=1

// The next page-setup dialog answers OK (true) or Cancel (false); when landscape is given the
// "user" also picks that orientation before confirming.
void answerPageSetup(bool ok, std::optional<bool> landscape = std::nullopt);
// The next print dialog answers OK and prints into the PDF at pdfPath, or Cancel when empty.
void answerPrint(std::optional<std::string> pdfPath);

// Lines logged by the dialogs, print jobs and sounds, oldest first.
const std::vector<std::string>& log();
void clearLog();
void logLine(const std::string& line);

// A dialog asked without a scripted answer: the test fails at once rather than hang.
[[noreturn]] void fail(const std::string& what);

// Used by the dialogs: the next scripted answer, failing the test when none is left.
struct PageSetupAnswer {
  bool ok;
  std::optional<bool> landscape;
};
PageSetupAnswer takePageSetupAnswer();
std::optional<std::string> takePrintAnswer();

}  // namespace pf::printtest
