#pragma once
#include <string>

namespace pf {

// What a print job is called ("Acme Books 2009 Monthly List March 2009": the document's name and
// the print-out's) and the folder a print to a file goes to (the document's; the home folder when
// empty). The printer's queue and a PDF's title show the name.
struct PrintJob {
  std::string name;
  std::string folder;
  bool operator==(const PrintJob&) const = default;
};

}  // namespace pf
