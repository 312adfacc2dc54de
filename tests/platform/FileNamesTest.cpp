// File names as the file system gives them, in bytes: read from the command line ("--" ending the
// options), made absolute for the copy that runs, and shown readably where they are not UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/TestProbe.h"
#include "platform/Window.h"
#include "support/Environment.h"
#include "support/TempFolder.h"
#include "support/UiTest.h"

namespace {

using pf::detail::readCommandLine;

pf::detail::CommandLine commandLine(std::vector<std::string> args) {
  args.insert(args.begin(), "leafquillpro");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return readCommandLine(static_cast<int>(args.size()), argv.data());
}

// The document comes back absolute from the working folder, as the copy that runs needs it; Qt's own
// options (with their values) pass, as do --help and --version.
TEST(CommandLine, DoubleDashEndsTheOptionsAndAnyOtherDashArgumentIsAnUnknownOption) {
  lqtest::TempFolder folder;
  lqtest::ScopedWorkingFolder here(folder.path());
  const std::string cwd = folder.path() + "/";
  const struct {
    std::vector<std::string> args;
    std::string document, unknownOption;
    bool help = false, version = false;
  } cases[] = {
      {{}, "", ""},
      {{"books.LQ8"}, cwd + "books.LQ8", ""},
      {{"--", "-dash.lq8"}, cwd + "-dash.lq8", ""},
      {{"--", "--"}, cwd + "--", ""},
      {{"-dash.lq8"}, "", "-dash.lq8"},
      {{"--bogus", "books.LQ8"}, cwd + "books.LQ8", "--bogus"},
      {{"books.LQ8", "-x", "--", "-y"}, cwd + "books.LQ8", "-x"},
      {{"-"}, cwd + "-", ""},
      {{"", "books.LQ8", "other.LQ8"}, cwd + "books.LQ8", ""},
      {{"caf\xe9.lq8"}, cwd + "caf\xe9.lq8", ""},
      {{"/tmp/a.LQ8"}, "/tmp/a.LQ8", ""},
      {{"file:///tmp/caf%E9%20books.lq8"}, "/tmp/caf\xe9 books.lq8", ""},
      {{"--", "file://localhost/tmp/-a.LQ8"}, "/tmp/-a.LQ8", ""},
      {{"-style", "fusion", "-reverse", "--platform=xcb", "books.LQ8"}, cwd + "books.LQ8", ""},
      {{"-style=fusion", "-reverse=1"}, "", "-reverse=1"},
      {{"--help"}, "", "", true},
      {{"--version", "books.LQ8"}, cwd + "books.LQ8", "", false, true},
      {{"-help"}, "", "-help"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    const pf::detail::CommandLine line = commandLine(c.args);
    EXPECT_EQ(line.document, c.document);
    EXPECT_EQ(line.unknownOption, c.unknownOption);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
    EXPECT_EQ(line.refusal, "");
  }
}

// A file URL names one file: an escape that would cut the name short (%00) or make a folder of
// part of it (%2F) is refused, never decoded into another name.
TEST(CommandLine, OnlyALocalFileUrlIsTakenApart) {
  const struct {
    std::string text;
    std::optional<std::string> path;
    std::string refusal;
  } cases[] = {
      {"file:///home/me/Acme%20Books.LQ8", "/home/me/Acme Books.LQ8", ""},
      {"FILE:/home/me/a.LQ8", "/home/me/a.LQ8", ""},
      {"file://LocalHost/a%e9%", "/a\xe9%", ""},
      {"file:///a%zz%4", "/a%zz%4", ""},
      {"file://server/share/a.LQ8", std::nullopt, ""},
      {"file://", std::nullopt, ""},
      {"http://example.com/a.LQ8", std::nullopt, ""},
      {"/home/me/a%20b.LQ8", std::nullopt, ""},
      {"file:///tmp/a%00b.LQ8", std::nullopt, "holds %00, a zero byte no file name can hold"},
      {"file:///tmp/a%2Fb.LQ8", std::nullopt, "holds %2F, a \"/\" written as an escape, which no file name can hold"},
      {"file:///tmp/a%2fb.LQ8", std::nullopt, "holds %2F, a \"/\" written as an escape, which no file name can hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const pf::detail::UrlPath url = pf::detail::localFileOfUrl(c.text);
    EXPECT_EQ(url.path, c.path);
    EXPECT_EQ(url.refusal, c.refusal);
  }
}

TEST(CommandLine, ARelativeNameIsMadeAbsoluteByteForByte) {
  lqtest::TempFolder folder;
  lqtest::ScopedWorkingFolder here(folder.path());
  EXPECT_EQ(pf::detail::absolutePath("caf\xe9.lq8"), folder.path() + "/caf\xe9.lq8");
  EXPECT_EQ(pf::detail::absolutePath("../x/b.LQ8"), folder.path() + "/../x/b.LQ8");
  EXPECT_EQ(pf::detail::absolutePath("/tmp/caf\xe9.lq8"), "/tmp/caf\xe9.lq8");
  EXPECT_EQ(pf::detail::absolutePath(""), "");
}

using ShownNamesTest = UiTest;

// A byte that is no part of valid UTF-8 shows as its value, never as a replacement character that
// would make two names look alike; valid text shows as it is.
TEST_F(ShownNamesTest, BytesThatAreNoUtf8ShowAsTheirValues) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {"caf\xe9.lq8", "caf\\xE9.lq8"},
      {"caf\xc3\xa9.lq8", "caf\xc3\xa9.lq8"},
      {"\xc3\xa9\xe9\xff", "\xc3\xa9\\xE9\\xFF"},
      {"cut \xe2\x82", "cut \\xE2\\x82"},
      {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
  };
  pf::Window w;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const std::string message = "\"" + c.name + "\" cannot be found.";
    EXPECT_EQ(pf::test::messageBoxFacts(message, false).text, "\"" + c.shown + "\" cannot be found.");
    w.setTitle(c.name);
    EXPECT_EQ(w.title(), c.shown);
  }
}

}  // namespace
