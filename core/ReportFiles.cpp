/*
 * Asks where a report should go and writes it as one string; savereportfile only joins its lines
 * and leaves the choosing, writing and error messages to savereporttext.
 */
#include "core/ReportFiles.h"

#include "core/FileReading.h"
#include "core/FileTypes1.h"
#include "core/FileWriter.h"
#include "core/Host.h"
#include "core/LQMDocument.h"

namespace LQM {

ReportFileResult savereporttext(const std::string& title, const std::string& prompt, const std::string& suggestedname,
                                const std::string& text) {
  auto chosen = lq::host().chooseSaveFile(title, prompt, suggestedname, FileTypes1::Text());
  if (!chosen) return ReportFileResult::Cancelled;
  // Declared in the condition so that the reason filled in by the write is still there for the
  // message and the result.
  if (lq::WriteFailure failure; !lq::writeFileWhole(*chosen, text, &failure)) {
    // The beep alone is easily missed, and says nothing of why.
    lq::host().beep();
    lq::host().messageBox("The file \"" + *chosen + "\" cannot be written: " + writeFailureReason(failure) + ".");
    return failure.target == lq::TargetTrouble::OpenDocument ? ReportFileResult::DocumentFile
                                                             : ReportFileResult::WriteFailed;
  }
  return ReportFileResult::Written;
}

ReportFileResult savereportfile(const std::string& title, const std::string& prompt, const std::string& suggestedname,
                                const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    // The last line gets its line end too, and an empty list of lines gives an empty text, which
    // is still offered for saving.
    text += '\n';
  }
  return savereporttext(title, prompt, suggestedname, text);
}

}  // namespace LQM
