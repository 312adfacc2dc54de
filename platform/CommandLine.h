#pragma once
// The program's command line as the program reads it: before Qt starts (so that a slip is named
// with or without a display) and again once Qt has taken its own options out (Application::initQt,
// which shows Qt nothing after "--"). Arguments are bytes, as the file system names files: none is
// ever decoded as text on its way to a document's path.
#include <optional>
#include <string>
#include <string_view>

namespace pf::detail {

struct CommandLine {
  // The first document named: a path, or the path of a local file URL as some launchers pass it,
  // made absolute from the working folder; empty when none is named.
  std::string document;
  // The first argument before "--" that begins with "-" (but is not "-" alone) and is neither this
  // program's option nor one of Qt's. Empty when there is none.
  std::string unknownOption;
  // Why the document named cannot be taken (a file URL no file name can stand for); empty when it can.
  std::string refusal;
  bool help = false, version = false;  // --help, --version
};

// Reads argv[1] .. argv[argc - 1]: "--" ends the options, so every argument after it is a
// document, whatever it begins with; an empty argument names nothing.
CommandLine readCommandLine(int argc, char** argv);

// What a local file URL names: its path, its %-escapes turned back into the bytes they stand for
// ("file:///tmp/caf%E9.LQ8" names "/tmp/caf\xE9.LQ8"), or why no file name can be what it holds
// (%00, a zero byte; %2F, a "/" that is no folder's end). No path and no refusal for text that is
// no such URL (a plain path, another scheme, another host than "localhost").
struct UrlPath {
  std::optional<std::string> path;
  std::string refusal;
};
UrlPath localFileOfUrl(std::string_view text);

// The path absolute, as seen from the working folder; byte for byte as given otherwise.
std::string absolutePath(const std::string& path);

// The message for an unknown option, naming it.
std::string unknownOptionMessage(const std::string& option);

// What --help prints: how to start the program, its own options and the toolkit's it passes on.
std::string usageText();

}  // namespace pf::detail
