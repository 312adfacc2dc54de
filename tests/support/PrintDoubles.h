#pragma once
// What a test puts in the place of the user at the toolkit's print dialog, and of a printer: the
// platform's test mode (platform/PrintTest.h) takes them in for the next print.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PrintSystem.h"

namespace lqtest {

// What the user does in the print dialog itself, shown as it is to a user: the destination picked
// (as its list names it; the dialog's own first choice when none), the paper and the orientation
// picked in its properties, the copies and the pages asked for, the pages in reverse, and a file
// name typed into its output-file field where it shows one that takes typing. The dialog is then
// confirmed.
struct PrintDialogChoices {
  std::optional<std::string> destination;
  std::optional<std::string> typedFile;
  std::optional<std::string> paper;  // as the properties' list names it ("A5", "Legal")
  std::optional<bool> landscape;
  int copies = 1;
  bool collate = true;
  std::optional<std::pair<int, int>> pages;  // first and last
  bool reverse = false;
};
// The next print dialog is the toolkit's own, driven with these choices.
void drivePrintDialog(PrintDialogChoices choices);
// Whether the last driven dialog took the name typed into it (it showed an editable file field).
bool typedFileTaken();

// A printing system that takes a job, or refuses it for the reason given, and then reports the job's
// states in turn (the last one from then on; printed when none is given), keeping what it was handed.
struct ScriptedPrintSystem : pf::PrintSystem {
  std::string refusal;
  std::vector<JobState> states;
  struct Job {
    std::string queue, title, pdf;
    Options options;
  };
  std::vector<Job> handed;
  std::vector<int> asked;  // the jobs whose state was asked, in turn
  Handed handOver(const std::string& queue, const std::string& title, std::string_view pdf,
                  const Options& options) override;
  JobState jobState(const std::string& queue, int job) override;
};
// The next print dialog answers OK for the printer `queue` of a scripted printing system.
std::shared_ptr<ScriptedPrintSystem> answerPrintOnPrinter(const std::string& queue);
// The next print dialog answers OK for a printer whose printing system takes the job and then holds
// it, as CUPS does when the printer cannot be reached.
std::shared_ptr<ScriptedPrintSystem> answerPrintOnFailingPrinter();

}  // namespace lqtest
