#pragma once
// The words of a printed PDF with their boxes, page by page, as poppler's pdftotext reads them
// back, for tests of printed output.
#include <string>
#include <vector>

namespace pdftest {

struct Word {
  std::string text;
  double xMin, yMin, xMax, yMax;
};
struct Page {
  double width = 0, height = 0;
  std::vector<Word> words;  // in reading order
};

std::vector<Page> pagesOf(const std::string& pdfPath);
// The first word of the page with that text, or nullptr.
const Word* findWord(const Page& page, const std::string& text);

// What a command writes to its standard output (poppler's pdfinfo, say).
std::string commandOutput(const std::string& command);

}  // namespace pdftest
