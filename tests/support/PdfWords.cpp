/*
 * Runs poppler's command-line tools and turns pdftotext's boxed output into pages of words that
 * tests can search. pagesOf gets the markup through commandOutput, and findWord then looks in one
 * of its pages.
 */
#include "support/PdfWords.h"

#include <cstdio>
#include <regex>

namespace pdftest {

// The exit status is dropped: a command that cannot be started or prints nothing gives an empty
// string.
std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

std::vector<Page> pagesOf(const std::string& pdfPath) {
  const std::string xml = commandOutput("pdftotext -bbox '" + pdfPath + "' - 2>/dev/null");
  std::vector<Page> pages;
  static const std::regex item(
      R"re(<page width="([-\d.]+)" height="([-\d.]+)">|<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  // Matches come in document order, so a word belongs to the page matched last. Groups 1 and 2 are
  // set for a page, 3 to 7 for a word.
  for (std::sregex_iterator it(xml.begin(), xml.end(), item), end; it != end; ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) {
      pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
    } else if (!pages.empty()) {
      pages.back().words.push_back({m[7], std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6])});
    }
  }
  return pages;
}

// The pointer leads into page.words, so it lasts only as long as that vector is left unchanged.
const Word* findWord(const Page& page, const std::string& text) {
  for (const Word& w : page.words)
    if (w.text == text) return &w;
  return nullptr;
}

}  // namespace pdftest
