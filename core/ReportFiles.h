#pragma once
// The file road every report shares: a save chooser for plain text and an atomic write of the
// report's lines, which the writer's gate keeps off the open document's own file.
#include <string>
#include <vector>

namespace LQM {

enum class ReportFileResult { Written, Cancelled, DocumentFile, WriteFailed };

// Asks for a plain-text file with the given title, prompt and suggested name. Cancel writes
// nothing and is silent. Otherwise the text is written all at once: a failed write (the open
// document's own file, refused as DocumentFile, among them) beeps, shows a message that names the file and says why
// (a full disk, a folder the user may not write in, ...), and leaves no half file (an existing
// file of that name stays as it was).
ReportFileResult savereporttext(const std::string& title, const std::string& prompt, const std::string& suggestedname,
                                const std::string& text);
// The same for a report made of lines, each written followed by a line end.
ReportFileResult savereportfile(const std::string& title, const std::string& prompt, const std::string& suggestedname,
                                const std::vector<std::string>& lines);

}  // namespace LQM
