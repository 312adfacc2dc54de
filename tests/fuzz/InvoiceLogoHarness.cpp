// The invoice's company picture: the name stored in the document, turned into the file to draw.
#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "core/BigDataFork.h"
#include "core/InvoiceCompany.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"

namespace lqfuzz {
namespace {

namespace fs = std::filesystem;

// The program's folder with one picture in it, and beside it a picture the name must not reach,
// also through a link inside the folder.
const std::string& programFolder() {
  static const std::string folder = [] {
    const std::string dir = filePath("program");
    fs::create_directories(dir);
    writeFile(dir + "/Logo.jpg", "\xFF\xD8\xFF");
    writeFile(filePath("Outside.jpg"), "\xFF\xD8\xFF");
    std::error_code ignored;
    fs::create_symlink("../Outside.jpg", dir + "/Link.jpg", ignored);
    fs::create_directories(dir + "/Folder.jpg", ignored);
    return fs::canonical(dir).string();
  }();
  return folder;
}

void findLogo(std::string_view input) {
  startInput();
  LQM::mydf.complogofilename().Set(std::string(input));
  const std::string name = LQM::mydf.complogofilename().Get();
  const auto path = LQM::customlogopath(name, programFolder());
  if (!path) return;
  check(name.find('/') == std::string::npos, "a picture name is a plain file name");
  std::error_code ec;
  check(fs::path(*path).parent_path() == fs::path(programFolder()), "the picture lies in the program's folder");
  check(fs::is_regular_file(*path, ec), "the picture is a regular file");
}

const Register logoName{{"logoname", 256,
                         [] {
                           return std::vector<std::string>{"Logo", "Link",   "Folder",  "../Outside", ".",
                                                           "..",   "Logo\n", "Missing", "Lo/go",      ""};
                         },
                         findLogo}};

}  // namespace
}  // namespace lqfuzz
