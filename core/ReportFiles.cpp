#include "core/ReportFiles.h"

#include <cerrno>
#include <cstring>

#include "core/FileTypes1.h"
#include "core/FileUtil.h"
#include "core/Host.h"
#include "core/LQMDocument.h"

namespace LQM {

namespace {

// Why a file could not be written, in the words a user acts on.
std::string writeFailureReason(int code) {
  if (lq::isDiskFull(code)) return "the disk is full";
  switch (code) {
    case EACCES:
    case EPERM: return "you do not have permission to write it there";
    case EROFS: return "the disk is read-only";
    case ENOENT:
    case ENOTDIR: return "its folder does not exist";
    case EISDIR: return "it is a folder";
    case ENAMETOOLONG: return "its name is too long";
    default: return std::strerror(code);
  }
}

}  // namespace

bool isdocumentfile(const std::string& path) {
  if (thedocfolderitem.empty()) return false;
  return lq::fileName(path) == lq::fileName(thedocfolderitem) ||
         lq::canonicalPath(path) == lq::canonicalPath(thedocfolderitem);
}

ReportFileResult savereporttext(const std::string& title, const std::string& prompt, const std::string& suggestedname,
                                const std::string& text) {
  auto chosen = lq::host().chooseSaveFile(title, prompt, suggestedname, FileTypes1::Text());
  if (!chosen) return ReportFileResult::Cancelled;
  if (isdocumentfile(*chosen)) {
    lq::host().beep();
    return ReportFileResult::DocumentFile;
  }
  if (lq::WriteFailure failure; !lq::writeFileAtomically(*chosen, text, &failure)) {
    // The beep alone is easily missed, and says nothing of why.
    lq::host().beep();
    lq::host().messageBox("The file \"" + *chosen + "\" cannot be written: " + writeFailureReason(failure.code) + ".");
    return ReportFileResult::WriteFailed;
  }
  return ReportFileResult::Written;
}

ReportFileResult savereportfile(const std::string& title, const std::string& prompt, const std::string& suggestedname,
                                const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return savereporttext(title, prompt, suggestedname, text);
}

}  // namespace LQM
