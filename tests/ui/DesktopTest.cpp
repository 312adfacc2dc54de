// The program on the Linux desktop. The build is installed into a prefix of the test's own, as a
// user installs it, and the freedesktop tools, pointed at that prefix, find its launcher, its two
// document types (by name and, renamed, by their first bytes) and its icons; a document opened
// with xdg-open under an X server of the test's own starts the program on it or reaches the copy
// that runs; and the uninstaller takes it all away again.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ProcessFixture.h"
#include "core/FileTypes1.h"
#include "support/BuildPaths.h"
#include "support/XServer.h"

namespace {

namespace fs = std::filesystem;
using lqtest::ChildProcess;
using lqtest::Finished;
using lqtest::onPath;
using lqtest::runToEnd;
using lqtest::waitFor;
using lqtest::XServer;

const std::string kBuildDir = lqtest::kBuildFolder;
const std::string kCMake = lqtest::kCMakeProgram;

constexpr char kDocumentType[] = "application/x-leafquill-document";
constexpr char kOldDocumentType[] = "application/x-leafquill-old-document";
constexpr char kDesktopEntry[] = "leafquillpro.desktop";
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// The first int32 of a document file: its version, little-endian.
std::string versionBytes(std::uint32_t version) {
  std::string b;
  for (int i = 0; i < 4; ++i) b += static_cast<char>((version >> (8 * i)) & 0xFF);
  return b;
}

// Width and height of a PNG file from its header; 0 x 0 when it is none.
std::pair<int, int> pngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be32 = [&h](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {be32(16), be32(20)};
}

// The value of a key of a desktop entry; empty when it has none.
std::string entryValue(const std::string& entry, const std::string& key) {
  const std::string line = "\n" + key + "=";
  const std::size_t at = entry.find(line);
  if (at == std::string::npos) return {};
  const std::size_t from = at + line.size();
  return entry.substr(from, entry.find('\n', from) - from);
}

std::string trimmed(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

std::string lowercase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class DesktopTest : public ProcessTest {
 protected:
  void TearDown() override {
    // The program a launcher started is no child of the test's: end every process that runs the
    // program installed here.
    for (pid_t pid : installedProgramProcesses()) ::kill(pid, SIGKILL);
    ProcessTest::TearDown();
  }

  // Installs the build into root, as the README tells a user to: stripped.
  Finished installInto(const std::string& where) const {
    return runToEnd(kCMake, {"--install", kBuildDir, "--prefix", where, "--strip"});
  }
  void install() {
    const Finished done = installInto(root);
    ASSERT_EQ(done.status, 0) << done.output;
  }
  std::string share(const std::string& below = {}) const {
    return root + "/share" + (below.empty() ? "" : "/" + below);
  }
  std::string installedProgram() const { return root + "/bin/leafquillpro"; }
  // Every file and folder below `folder`, sorted.
  static std::vector<std::string> leftBelow(const std::string& folder) {
    std::vector<std::string> left;
    for (const auto& f : fs::recursive_directory_iterator(folder)) left.push_back(f.path());
    std::sort(left.begin(), left.end());
    return left;
  }

  // What the freedesktop tools and the programs they start see: the prefix as the user's data
  // folder, no system data folder, and no desktop session, so xdg-utils take the road every
  // desktop shares (its own MIME database and the desktop entries).
  std::vector<std::string> desktopEnvironment() const {
    std::vector<std::string> env = childEnvironment();
    env.insert(env.end(), {"XDG_DATA_HOME=" + share(), "XDG_DATA_DIRS=" + noSystemData.path(),
                           "XDG_CURRENT_DESKTOP=", "XDG_SESSION_DESKTOP=", "DESKTOP_SESSION=", "KDE_FULL_SESSION=",
                           "KDE_SESSION_VERSION=", "GNOME_DESKTOP_SESSION_ID=", "MATE_DESKTOP_SESSION_ID=",
                           "WAYLAND_DISPLAY=", "DISPLAY=", "LQ_RESOURCES_DIR="});
    return env;
  }
  // A freedesktop tool run in that environment, which must succeed; what it printed.
  std::string tool(const std::string& name, const std::vector<std::string>& args,
                   const std::vector<std::string>& more = {}) const {
    const std::string program = onPath(name);
    if (program.empty()) {
      ADD_FAILURE() << name << " is missing: scripts/deps installs it";
      return {};
    }
    std::vector<std::string> env = desktopEnvironment();
    env.insert(env.end(), more.begin(), more.end());
    const Finished done = runToEnd(program, args, env);
    EXPECT_EQ(done.status, 0) << name << " failed: " << done.output;
    return trimmed(done.output);
  }
  std::string filetype(const std::string& file) const { return tool("xdg-mime", {"query", "filetype", file}); }

  // Every running process whose program is the one installed here.
  std::vector<pid_t> installedProgramProcesses() const {
    std::vector<pid_t> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
      const std::string name = e.path().filename().string();
      if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
      const fs::path exe = fs::read_symlink(e.path() / "exe", ec);
      if (!ec && exe.string().rfind(installedProgram(), 0) == 0) found.push_back(std::stoi(name));
    }
    return found;
  }

  lqtest::TempFolder prefix, noSystemData;
  std::string root = prefix.path();  // the install's prefix
};

TEST_F(DesktopTest, InstalledLauncherTypesAndIconsAreFoundByTheDesktopTools) {
  install();

  // The launcher validates, starts the installed program with the one document it is given, and
  // offers itself for both document types.
  const std::string entry = share("applications/") + kDesktopEntry;
  EXPECT_EQ(tool("desktop-file-validate", {entry}), "");
  const std::string text = readFile(entry);
  EXPECT_EQ(entryValue(text, "Exec"), installedProgram() + " %f");
  EXPECT_EQ(entryValue(text, "Icon"), "leafquillpro");
  EXPECT_EQ(entryValue(text, "MimeType"), std::string(kDocumentType) + ";" + kOldDocumentType + ";");
  EXPECT_EQ(::access(installedProgram().c_str(), X_OK), 0);
  // The program installed is stripped of the build's debug information. Its size alone does not
  // tell: under the sanitizers the code outweighs the debug information of a line-table build.
  const auto hasDebugInformation = [this](const std::string& program) {
    return tool("readelf", {"-S", "-W", program}).find(".debug_info") != std::string::npos;
  };
  EXPECT_TRUE(hasDebugInformation(lqtest::kProgramFile));
  EXPECT_FALSE(hasDebugInformation(installedProgram())) << "the program installed is not stripped";

  // The types carry the program's own names and extensions for them.
  const std::string types = readFile(share("mime/packages/leafquillpro.xml"));
  for (const lq::FileType* t : {&FileTypes1::LQDoc(), &FileTypes1::LQ7Doc()}) {
    SCOPED_TRACE(t->name);
    EXPECT_NE(types.find("<comment>" + t->name + "</comment>"), std::string::npos);
    EXPECT_NE(types.find("<glob pattern=\"*." + lowercase(t->extensions) + "\"/>"), std::string::npos);
  }

  // A document is known by its name, whatever its case, and renamed by its first bytes.
  const std::string books = writebooks("Acme.LQ8");
  fs::copy_file(books, path("Acme books"));
  writeFile(path("Old.LQ7"), versionBytes(700) + std::string(64, '\0'));
  fs::copy_file(path("Old.LQ7"), path("old books"));
  writeFile(path("shouting.lq8"), versionBytes(800));
  writeFile(path("Letter"), "Dear Sir, " + versionBytes(800));
  const struct {
    std::string file, type;
  } cases[] = {
      {"Acme.LQ8", kDocumentType},   {"Acme books", kDocumentType},   {"shouting.lq8", kDocumentType},
      {"Old.LQ7", kOldDocumentType}, {"old books", kOldDocumentType},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(filetype(path(c.file)), c.type);
  }
  const std::string letter = filetype(path("Letter"));
  EXPECT_NE(letter, kDocumentType);
  EXPECT_NE(letter, kOldDocumentType);

  // The launcher is what opens both types.
  EXPECT_EQ(tool("xdg-mime", {"query", "default", kDocumentType}), kDesktopEntry);
  EXPECT_EQ(tool("xdg-mime", {"query", "default", kOldDocumentType}), kDesktopEntry);

  // The program's and the documents' icons at every size, each a picture of that size, and
  // scalable.
  const std::string hicolor = share("icons/hicolor/");
  for (int size : kIconSizes) {
    const std::string folder = hicolor + std::to_string(size) + "x" + std::to_string(size);
    for (const std::string& icon :
         {folder + "/apps/leafquillpro.png", folder + "/mimetypes/application-x-leafquill-document.png"}) {
      SCOPED_TRACE(icon);
      EXPECT_EQ(pngSize(icon), std::make_pair(size, size));
    }
  }
  for (const std::string& icon : {hicolor + "scalable/apps/leafquillpro.svg",
                                  hicolor + "scalable/mimetypes/application-x-leafquill-document.svg"}) {
    SCOPED_TRACE(icon);
    EXPECT_EQ(readFile(icon).rfind("<svg ", 0), 0u);
  }
}

TEST_F(DesktopTest, UninstallerTakesAwayWhatTheInstallPutInPlaceAndNothingElse) {
  install();
  writeFile(share("applications/someone-else.desktop"), "[Desktop Entry]\nType=Application\nName=Else\nExec=true\n");
  writeFile(share("mime/packages/someone-else.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"application/x-someone-else\"><comment>Else</comment><glob pattern=\"*.else\"/>"
            "</mime-type>\n</mime-info>\n");
  const std::string books = writebooks("Acme.LQ8");
  ASSERT_EQ(filetype(books), kDocumentType);

  tool("sh", {share("leafquillpro/uninstall")});

  EXPECT_FALSE(fs::exists(installedProgram()));
  EXPECT_FALSE(fs::exists(share("leafquillpro")));
  EXPECT_FALSE(fs::exists(share("applications/") + kDesktopEntry));
  EXPECT_FALSE(fs::exists(share("mime/packages/leafquillpro.xml")));
  // The folders the install made go where they are empty; those another program's launcher and
  // type were put in since stay, with them and the caches that know them.
  EXPECT_FALSE(fs::exists(share("icons")));
  EXPECT_TRUE(fs::exists(share("applications/someone-else.desktop")));
  EXPECT_TRUE(fs::exists(share("mime/packages/someone-else.xml")));
  // The desktop forgets the types and the launcher at once.
  EXPECT_NE(filetype(books), kDocumentType);
  EXPECT_EQ(tool("xdg-mime", {"query", "default", kDocumentType}), "");
}

// As a file manager opens a document: xdg-open finds the launcher through the type and starts the
// program on it; a second document opened so reaches the copy that runs, which has a document open
// already and so refuses it with the beep.
TEST_F(DesktopTest, XdgOpenStartsTheProgramOnTheDocumentAndHandsTheNextToTheCopyThatRuns) {
  XServer x(path("xvfb-output"));
  if (x.display().empty()) GTEST_SKIP() << "no X server could be started (Xvfb is missing or failed)";
  install();
  const std::string startupWMClass = entryValue(readFile(share("applications/") + kDesktopEntry), "StartupWMClass");
  const std::string books = writebooks("Acme.LQ8"), other = writebooks("Other.LQ8"), log = path("program.log");
  std::vector<std::string> env = desktopEnvironment();
  // The program runs in test mode, so the test can read its beeps from the log file.
  env.insert(env.end(), {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb", "LQ_TEST_MODE=1", "LQ_TEST_LOG=" + log});
  const std::string xdgOpen = onPath("xdg-open"), xdotool = onPath("xdotool"), xprop = onPath("xprop");
  ASSERT_FALSE(xdgOpen.empty() || xdotool.empty() || xprop.empty())
      << "scripts/deps installs xdg-utils, xdotool, x11-utils";
  auto x11 = [&](const std::string& program, const std::vector<std::string>& args) {
    return runToEnd(program, args, env);
  };

  // The launcher waits for the program it started, as a file manager does not.
  ChildProcess opener(xdgOpen, {books}, {}, env);
  std::string window;
  ASSERT_TRUE(waitFor([&] {
    const Finished found = x11(xdotool, {"search", "--name", "\\(Acme\\.LQ8\\)$"});
    window = found.output.substr(0, found.output.find('\n'));
    return found.status == 0 && !window.empty();
  })) << "no window shows the document; the program's log:\n"
      << readFile(log) << "\nXvfb printed:\n"
      << readFile(path("xvfb-output"));
  const std::string title = trimmed(x11(xdotool, {"getwindowname", window}).output);
  EXPECT_EQ(title.substr(title.size() - std::string("  (Acme.LQ8)").size()), "  (Acme.LQ8)");
  EXPECT_TRUE(openElsewhere(books));
  ASSERT_EQ(installedProgramProcesses().size(), 1u);

  // The desktop finds the window's launcher by the window's class, and shows the program's icon.
  const std::string wmClass = x11(xprop, {"-id", window, "-notype", "WM_CLASS"}).output;
  EXPECT_NE(wmClass.find("\"" + startupWMClass + "\""), std::string::npos) << wmClass;
  const std::string icon = x11(xprop, {"-id", window, "-notype", "-len", "8", "_NET_WM_ICON"}).output;
  EXPECT_EQ(icon.rfind("_NET_WM_ICON = ", 0), 0u) << icon;  // set only for a window that has an icon

  // The second document reaches the copy that runs, which beeps and keeps the first.
  ChildProcess second(xdgOpen, {other}, {}, env);
  EXPECT_EQ(second.wait(), 0);
  EXPECT_TRUE(waitFor([&] { return readFile(log).find("Beep\n") != std::string::npos; })) << readFile(log);
  EXPECT_FALSE(openElsewhere(other));
  EXPECT_EQ(trimmed(x11(xdotool, {"getwindowname", window}).output), title);
  EXPECT_EQ(installedProgramProcesses().size(), 1u) << "the second start ended";

  // Ended as the desktop ends it, the program closes the document, and the launcher returns.
  for (pid_t pid : installedProgramProcesses()) ::kill(pid, SIGTERM);
  EXPECT_EQ(opener.wait(), 0);
  EXPECT_FALSE(openElsewhere(books));
}

// A prefix holding every character the launcher's Exec quotes or escapes, a tab, a bracket (which
// CMake's lists take apart) and letters beyond ASCII: the launcher starts the program there on a
// document as GLib's desktops start it, and the uninstaller takes every file and folder away again.
TEST_F(DesktopTest, AnOddPrefixIsNamedRightByTheLauncherAndTheUninstaller) {
  root = prefix.path() + "/Odd [x] $HOME `id` \"q\" 'a' #1 (b) ~c caf\xc3\xa9\td &|<>*?=";
  install();
  const std::string entry = share("applications/") + kDesktopEntry;
  EXPECT_EQ(tool("desktop-file-validate", {entry}), "");
  const std::string books = writebooks("Acme.LQ8");
  tool("gio", {"launch", entry, books});
  EXPECT_TRUE(waitFor([&] { return openElsewhere(books); })) << readFile(entry);
  EXPECT_EQ(installedProgramProcesses().size(), 1u);
  for (pid_t pid : installedProgramProcesses()) ::kill(pid, SIGTERM);
  ASSERT_TRUE(waitFor([&] { return installedProgramProcesses().empty(); }));

  tool("sh", {share("leafquillpro/uninstall")});
  EXPECT_FALSE(fs::exists(installedProgram()));
  EXPECT_FALSE(fs::exists(share("leafquillpro")));
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_FALSE(fs::exists(share("mime/packages/leafquillpro.xml")));
  // The prefix is as it was before, not there: the folders the install made, the prefix among them,
  // and the caches the desktop tools wrote there go too.
  EXPECT_EQ(leftBelow(prefix.path()), std::vector<std::string>{});
}

// Installed a second time, as after a rebuild, the first install's folders are still the install's
// to take away: one uninstall leaves the prefix as it was before the first, whether the install
// made the prefix or found it with a folder of the user's in it.
TEST_F(DesktopTest, UninstallAfterInstallingTwiceLeavesThePrefixAsItWasBeforeTheFirst) {
  for (const bool prefixWasThere : {false, true}) {
    SCOPED_TRACE(prefixWasThere ? "a prefix with a folder of the user's" : "a prefix that was not there");
    root = prefix.path() + (prefixWasThere ? "/there" : "/new");
    std::vector<std::string> before;
    if (prefixWasThere) {
      fs::create_directories(root + "/bin");
      before = leftBelow(root);
    }
    install();
    install();
    ASSERT_TRUE(fs::exists(installedProgram()));
    tool("sh", {share("leafquillpro/uninstall")});
    EXPECT_EQ(fs::exists(root), prefixWasThere);
    if (prefixWasThere) {
      EXPECT_EQ(leftBelow(root), before);
    }
  }
}

// A prefix that CMake's install, the uninstaller's list of files or a desktop entry cannot hold is
// refused with the reason, before anything is put in place.
TEST_F(DesktopTest, APrefixThatCannotBeNamedIsRefusedBeforeAnythingIsInstalled) {
  const struct {
    std::string name, reason;
  } cases[] = {
      {"50%", "holds \"%\""},
      {"a\\b", "holds \"\\\""},
      {"a;b", "holds \";\""},
      {"a\x01"
       "b",
       "control character"},
      {"a\nb", "control character"},
      {"caf\xe9", "not UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const Finished done = installInto(prefix.file(c.name));
    EXPECT_NE(done.status, 0);
    std::string said;  // as one line: CMake breaks its messages into lines of its own
    for (char ch : done.output)
      if (!std::isspace(static_cast<unsigned char>(ch)) || (!said.empty() && said.back() != ' '))
        said += std::isspace(static_cast<unsigned char>(ch)) ? ' ' : ch;
    EXPECT_NE(said.find("cannot be installed into"), std::string::npos) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_EQ(lqtest::namesIn(prefix.path()), std::vector<std::string>{}) << "nothing is installed";
  }
}

}  // namespace
