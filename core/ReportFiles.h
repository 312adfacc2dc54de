#pragma once
// The file road every report shares: a save chooser for plain text, a refusal of the open
// document's own file, and an atomic write of the report's lines.
#include <string>
#include <vector>

namespace LQM {

// True when path names the open document's file: the same file name, or the same real path
// (a link to the document counts as the document).
bool isdocumentfile(const std::string& path);

enum class ReportFileResult { Written, Cancelled, DocumentFile, WriteFailed };

// Asks for a plain-text file with the given title, prompt and suggested name. Cancel writes
// nothing and is silent. The open document's own file is refused with a beep. Otherwise the text
// is written all at once: a failed write beeps, shows a message that names the file and says why
// (a full disk, a folder the user may not write in, ...), and leaves no half file (an existing
// file of that name stays as it was).
ReportFileResult savereporttext(const std::string& title, const std::string& prompt, const std::string& suggestedname,
                                const std::string& text);
// The same for a report made of lines, each written followed by a line end.
ReportFileResult savereportfile(const std::string& title, const std::string& prompt, const std::string& suggestedname,
                                const std::vector<std::string>& lines);

}  // namespace LQM
