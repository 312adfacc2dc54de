/*
 * Sorts the program's arguments into its own switches, Qt's options, the first unknown option and
 * one document. readCommandLine walks them once, asks optionKind about each dash argument, and
 * passes the document through localFileOfUrl and then absolutePath. Nothing is printed here:
 * refusals and the unknown option come back in the CommandLine, and the message functions return
 * text. The two option tables serve both the parsing and the usage text, so an option added there
 * reaches both.
 */
#include "platform/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "core/TextFormat.h"

namespace pf::detail {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Qt's own options, which it takes out of the command line once it starts (QGuiApplication and
// QApplication): those followed by a value, as "-style fusion" or "-style=fusion", and flags.
constexpr std::array<std::string_view, 11> kQtValueOptions = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "style",
    "stylesheet"};
constexpr std::array<std::string_view, 5> kQtFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// How a dash argument is read: this program's, Qt's (with the next argument as its value, or not),
// or none known.
enum class OptionKind { Help, Version, QtFlag, QtValue, QtValueNext, Unknown };
// Expects a dash followed by at least one more character, as readCommandLine ensures. Qt's names
// match after one dash or two, but help and version need both: "-help" is Unknown. A flag given a
// value, as "-reverse=1", is Unknown too.
OptionKind optionKind(std::string_view arg) {
  if (arg == "--help") return OptionKind::Help;
  if (arg == "--version") return OptionKind::Version;
  std::string_view name = arg.substr(arg.substr(0, 2) == "--" ? 2 : 1);
  const std::size_t equals = name.find('=');
  const bool valueGiven = equals != std::string_view::npos;
  name = name.substr(0, equals);
  auto among = [name](const auto& names) { return std::find(names.begin(), names.end(), name) != names.end(); };
  if (among(kQtValueOptions)) return valueGiven ? OptionKind::QtValue : OptionKind::QtValueNext;
  if (!valueGiven && among(kQtFlags)) return OptionKind::QtFlag;
  return OptionKind::Unknown;
}

}  // namespace

UrlPath localFileOfUrl(std::string_view text) {
  if (!lq::StartsWithNoCase(text, "file:")) return {};
  std::string_view rest = text.substr(5);
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return {};
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && !lq::SameNoCase(host, "localhost")) return {};
    rest.remove_prefix(slash);
  }
  if (rest.empty() || rest.front() != '/') return {};
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // A percent sign without two hex digits after it stays as it is, and a decoded byte is not
    // looked at again: "%2541" becomes "%41", not "A".
    const int high = rest[i] == '%' && i + 2 < rest.size() ? hexDigit(rest[i + 1]) : -1;
    const int low = high >= 0 ? hexDigit(rest[i + 2]) : -1;
    if (low >= 0) {
      const int byte = high * 16 + low;
      // Decoded, either would name another file than the URL: the name cut short at the zero byte,
      // or a folder where the URL has none.
      if (byte == 0) return {{}, "holds %00, a zero byte no file name can hold"};
      if (byte == '/') return {{}, "holds %2F, a \"/\" written as an escape, which no file name can hold"};
      path += static_cast<char>(byte);
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return {path, {}};
}

CommandLine readCommandLine(int argc, char** argv) {
  CommandLine line;
  bool optionsEnded = false, documentNamed = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (arg.empty()) continue;
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      switch (optionKind(arg)) {
        case OptionKind::Help: line.help = true; break;
        case OptionKind::Version: line.version = true; break;
        // The next argument is the option's value and is skipped, lest it be taken for the
        // document: in "-style fusion a.txt" the document is a.txt.
        case OptionKind::QtValueNext: ++i; break;
        case OptionKind::QtFlag:
        case OptionKind::QtValue: break;
        case OptionKind::Unknown:
          if (line.unknownOption.empty()) line.unknownOption = arg;
          break;
      }
    } else if (!documentNamed) {
      // Set before the URL is read, so a refused first document still counts and later ones are
      // ignored.
      documentNamed = true;
      UrlPath url = localFileOfUrl(arg);
      if (!url.refusal.empty())
        line.refusal = "leafquillpro: the file URL \"" + std::string(arg) + "\" " + url.refusal;
      else
        line.document = absolutePath(url.path.value_or(std::string(arg)));
    }
  }
  return line;
}

std::string absolutePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::vector<char> folder(4096);
  // A folder name too long for the buffer doubles it, 4096 to 8192 and on; after any other failure
  // the path is returned relative, as given.
  while (!::getcwd(folder.data(), folder.size())) {
    if (errno != ERANGE) return path;
    folder.resize(folder.size() * 2);
  }
  const std::string here = folder.data();
  // In the root folder the name already ends in a slash, so "a" gives "/a", not "//a".
  return here + (here.back() == '/' ? "" : "/") + path;
}

std::string unknownOptionMessage(const std::string& option) {
  return "leafquillpro: unknown option \"" + option + "\"; a document whose name begins with \"-\" follows \"--\"" +
         " (leafquillpro --help lists the options)";
}

std::string usageText() {
  std::string text =
      "Usage: leafquillpro [OPTION]... [--] [DOCUMENT]\n"
      "Starts LeafQuill Pro, opening DOCUMENT (a path or a file:// URL) where one is named; a copy\n"
      "already running for this user and display is handed the document instead.\n"
      "\n"
      "  --help     show this text and end\n"
      "  --version  show the program's version and end\n"
      "  --         end the options: what follows is a document, even one whose name begins with \"-\"\n"
      "\n"
      "The toolkit's own options are passed on to it:\n";
  for (std::string_view o : kQtValueOptions) text += "  -" + std::string(o) + " VALUE\n";
  for (std::string_view o : kQtFlags) text += "  -" + std::string(o) + "\n";
  return text;
}

}  // namespace pf::detail
