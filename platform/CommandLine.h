#pragma once
// The program's command line as the program reads it, once Qt has taken its own options out
// (Application::initQt, which shows Qt nothing after "--"). Arguments are bytes, as the file
// system names files: none is ever decoded as text on its way to a document's path.
#include <optional>
#include <string>
#include <string_view>

namespace pf::detail {

struct CommandLine {
  // The first document named: a path, or the path of a local file URL as some launchers pass it;
  // empty when none is named.
  std::string document;
  // The first argument before "--" that begins with "-" (but is not "-" alone): no option this
  // program knows, since Qt has taken its own. Empty when there is none.
  std::string unknownOption;
};

// Reads argv[1] .. argv[argc - 1]: "--" ends the options, so every argument after it is a
// document, whatever it begins with; an empty argument names nothing.
CommandLine readCommandLine(int argc, char** argv);

// The path a local file URL names, its %-escapes turned back into the bytes they stand for
// ("file:///tmp/caf%E9.LQ8" names "/tmp/caf\xE9.LQ8"); nothing for text that is no such URL (a
// plain path, another scheme, another host than "localhost").
std::optional<std::string> localFileOfUrl(std::string_view text);

// The path absolute, as seen from the working folder; byte for byte as given otherwise.
std::string absolutePath(const std::string& path);

// The message for an unknown option, naming it.
std::string unknownOptionMessage(const std::string& option);

}  // namespace pf::detail
