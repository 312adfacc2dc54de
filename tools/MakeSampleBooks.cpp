// Writes a full year of sample books, for a newcomer to open and see every window filled: the company
// the benchmarks work on (bench/support/FullDocument.h), with a thousand entries in each month, a
// mileage log and saved checks. Run by scripts/run --sample:
//   makesamplebooks <folder>   writes "Sample Books 2009.LQ8" into the folder (made where it is
//                              missing), or "Sample Books 2009 2.LQ8" and so on where that name is
//                              taken, so nothing there is written over; prints the path written.
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "bench/support/FullDocument.h"
#include "core/FileReading.h"

int main(int argc, char** argv) {
  // An option asked for (--help) is not a folder to make.
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  try {
    const std::string folder = std::filesystem::absolute(argv[1]).string();
    std::filesystem::create_directories(folder);
    std::string path;
    for (int n = 1;; ++n) {
      path = lq::childPath(folder, "Sample Books 2009" + (n > 1 ? " " + std::to_string(n) : "") + ".LQ8");
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0) break;
    }
    lqbench::writeFullYear(path);
    std::printf("%s\n", path.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "The sample books could not be written: %s\n", e.what());
    return 1;
  }
}
