#include "platform/PdfStreams.h"

#include <QFont>
#include <QRawFont>

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

namespace {

// Appends bytes packed with DEFLATE, in zlib's format as a PDF reads it, at level (0 to 12), to out;
// false where they could not be. libdeflate packs the few kilobytes of a page's lines or a font's
// map, which it takes whole, in less work than zlib at the same level (two thirds of it for a
// listing's page) and into no more bytes. Setting up its packer for a level costs a third of packing
// a small form's lines, so each thread keeps the packer of each level it has used.
bool appendPacked(QByteArray& out, std::string_view bytes, int level) {
  struct Free {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
  };
  thread_local std::array<std::unique_ptr<libdeflate_compressor, Free>, 13> packers;  // by level
  if (level < 0 || level >= static_cast<int>(packers.size())) return false;
  std::unique_ptr<libdeflate_compressor, Free>& packer = packers[static_cast<std::size_t>(level)];
  if (!packer) packer.reset(libdeflate_alloc_compressor(level));
  if (!packer) return false;
  const qsizetype start = out.size();
  const std::size_t bound = libdeflate_zlib_compress_bound(packer.get(), bytes.size());
  out.resize(start + static_cast<qsizetype>(bound));
  const std::size_t packed =
      libdeflate_zlib_compress(packer.get(), bytes.data(), bytes.size(), out.data() + start, bound);
  out.resize(start + static_cast<qsizetype>(packed));
  return packed > 0;
}

// The level of a page's lines: a listing's pages pack well at it, at a cost well below that of
// drawing them (at libdeflate's level 7 a page of a month's list is smaller than at zlib's 6, which
// costs half as much again).
constexpr int kLinesPacking = 7;
// The level of a font's map from codes to characters, which the fastest level packs nearly as well.
constexpr int kMapPacking = 1;

// The characters of WinAnsiEncoding's codes 128 to 159, where it differs from Latin-1 (0: none).
constexpr std::array<char16_t, 32> kWinAnsiHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code of a character in WinAnsiEncoding, or 0 where it has none.
unsigned char codeOfChar(char16_t c) {
  if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < kWinAnsiHigh.size(); ++i)
    if (kWinAnsiHigh[i] == c && c) return static_cast<unsigned char>(128 + i);
  return 0;
}

// A whole number, into a std::string or a QByteArray.
template <class Text>
void putInt(Text& out, long long v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr - buf);
}

// A number as a PDF writes one: fixed notation, to `places` decimals at most (no trailing zeros).
// It is written from the whole number of its last decimals, which a page's numbers all fit.
void put(std::string& out, double v, int places = 3) {
  static constexpr std::array<long long, 8> kPowers = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
  places = std::clamp(places, 0, 7);
  const long long k = kPowers[static_cast<std::size_t>(places)];
  const double scaled = std::round(v * static_cast<double>(k));
  if (!(std::abs(scaled) < 1e15)) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::isfinite(scaled) ? scaled / static_cast<double>(k) : 0.0,
                                 std::chars_format::fixed);
    out.append(buf, r.ptr);
    return;
  }
  long long q = static_cast<long long>(scaled);
  if (q < 0) {
    out += '-';
    q = -q;
  }
  putInt(out, q / k);
  long long fraction = q % k;
  if (!fraction) return;
  char digits[8];
  for (int i = places - 1; i >= 0; --i, fraction /= 10) digits[i] = static_cast<char>('0' + fraction % 10);
  int length = places;
  while (digits[length - 1] == '0') --length;
  out += '.';
  out.append(digits, static_cast<std::size_t>(length));
}

// Reading the file Qt's PDF writer wrote: its cross-reference table, its trailer, and the plain
// objects (dictionaries without streams) of its pages and fonts. Everything read is a view into the
// file's bytes, which are copied only as the file is written again.
constexpr std::size_t kNotInFile = std::string_view::npos;

// The number of digits at `at` in text, after blanks, moving past it.
std::optional<long long> numberAt(std::string_view text, std::size_t& at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r')) ++at;
  const std::size_t start = at;
  long long v = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    if (at - start == 12) return std::nullopt;
    v = v * 10 + (text[at] - '0');
  }
  if (at == start) return std::nullopt;
  return v;
}

// The object "n 0 R" after key in text refers to, or 0.
long long referenceAfter(std::string_view text, std::string_view key) {
  std::size_t at = text.find(key);
  if (at == kNotInFile) return 0;
  at += key.size();
  const std::optional<long long> n = numberAt(text, at);
  if (!n || text.substr(at, 4) != " 0 R") return 0;
  return *n;
}

struct WrittenPdf {
  std::string_view bytes;
  std::vector<std::size_t> offsets;  // by object number; kNotInFile for one that is not
  std::size_t xref = 0;
  long long root = 0, info = 0;

  explicit WrittenPdf(const QByteArray& b) : bytes(b.constData(), static_cast<std::size_t>(b.size())) {}

  bool read() {
    std::size_t at = bytes.rfind("startxref");
    if (at == kNotInFile) return false;
    at += 9;
    const std::optional<long long> x = numberAt(bytes, at);
    if (!x || *x <= 0 || static_cast<std::size_t>(*x) >= bytes.size() ||
        bytes.substr(static_cast<std::size_t>(*x), 5) != "xref\n")
      return false;
    xref = static_cast<std::size_t>(*x);
    at = xref + 5;
    const std::optional<long long> first = numberAt(bytes, at);
    const std::optional<long long> count = numberAt(bytes, at);
    if (!first || *first != 0 || !count || *count <= 0 || *count > 10000000) return false;
    at = bytes.find('\n', at);
    if (at == kNotInFile) return false;
    ++at;
    const auto entries = static_cast<std::size_t>(*count);
    if (at + entries * 20 > bytes.size()) return false;
    offsets.assign(entries, kNotInFile);
    for (std::size_t i = 0; i < entries; ++i) {
      std::size_t entry = at + i * 20;
      if (bytes[entry + 17] != 'n') continue;
      const std::optional<long long> offset = numberAt(bytes, entry);
      if (!offset || static_cast<std::size_t>(*offset) >= bytes.size()) return false;
      offsets[i] = static_cast<std::size_t>(*offset);
    }
    const std::size_t trailer = bytes.find("trailer", at + entries * 20);
    if (trailer == kNotInFile) return false;
    const std::string_view tail = bytes.substr(trailer);
    root = referenceAfter(tail, "/Root");
    info = referenceAfter(tail, "/Info");
    return root > 0;
  }

  // Where object n's body starts, after its "n 0 obj" line; kNotInFile where it is not in the file.
  std::size_t bodyOf(long long n) const {
    if (n <= 0 || n >= static_cast<long long>(offsets.size())) return kNotInFile;
    const std::size_t offset = offsets[static_cast<std::size_t>(n)];
    if (offset == kNotInFile) return kNotInFile;
    const std::size_t start = bytes.find("obj\n", offset);
    return start == kNotInFile ? kNotInFile : start + 4;
  }
  // A plain object's body, up to its "endobj"; empty where it is not in the file.
  std::string_view object(long long n) const {
    const std::size_t start = bodyOf(n);
    const std::size_t end = start == kNotInFile ? kNotInFile : bytes.find("endobj", start);
    if (end == kNotInFile) return {};
    return bytes.substr(start, end - start);
  }
  // The data of a stream object written unpacked; empty where it is not one.
  std::string_view plainStream(long long n) const {
    const std::size_t start = bodyOf(n);
    const std::size_t open = start == kNotInFile ? kNotInFile : bytes.find("stream\n", start);
    if (open == kNotInFile) return {};
    const std::string_view head = bytes.substr(start, open - start);
    std::size_t at = head.find("/Length");
    if (at == kNotInFile || head.find("/Filter") != kNotInFile) return {};
    at += 7;
    const std::optional<long long> length = numberAt(head, at);
    if (!length || head.substr(at, 4) == " 0 R" || open + 7 + static_cast<std::size_t>(*length) > bytes.size())
      return {};
    return bytes.substr(open + 7, static_cast<std::size_t>(*length));
  }

  // The pages in their order.
  std::vector<long long> pages() const {
    const std::string_view tree = object(referenceAfter(object(root), "/Pages"));
    const std::size_t kids = tree.find("/Kids");
    const std::size_t open = kids == kNotInFile ? kNotInFile : tree.find('[', kids);
    const std::size_t close = open == kNotInFile ? kNotInFile : tree.find(']', open);
    if (close == kNotInFile) return {};
    const std::string_view list = tree.substr(open + 1, close - open - 1);
    std::vector<long long> out;
    std::size_t at = 0;
    while (const std::optional<long long> n = numberAt(list, at)) {
      out.push_back(*n);
      at = list.find('R', at);
      if (at == kNotInFile) break;
      ++at;
    }
    return out;
  }

  // The fonts Qt embedded (Type0 fonts, whose dictionaries Qt opens alike), by object and dictionary.
  std::vector<std::pair<long long, std::string_view>> embeddedFonts() const {
    static constexpr std::string_view kType0 = "<< /Type /Font\n/Subtype /Type0\n";
    std::vector<std::pair<long long, std::string_view>> out;
    for (std::size_t n = 1; n < offsets.size(); ++n) {
      const std::size_t body = bodyOf(static_cast<long long>(n));
      if (body == kNotInFile || bytes.substr(body, kType0.size()) != kType0) continue;
      out.emplace_back(static_cast<long long>(n), object(static_cast<long long>(n)));
    }
    return out;
  }
};

constexpr unsigned kNoCode = ~0u;

// One of the fonts Qt embedded: its object, the font's code of each character by the character's
// code in WinAnsiEncoding (from its ToUnicode map; kNoCode: none) and the width they all share.
struct WrittenFont {
  long long object = 0;
  std::array<unsigned, 256> codes;
  int width = 0;
};

// The hexadecimal number of "<...>" at or after `at` in text, moving past it.
std::optional<unsigned> hexAt(std::string_view text, std::size_t& at) {
  at = text.find('<', at);
  const std::size_t close = at == kNotInFile ? kNotInFile : text.find('>', at);
  if (close == kNotInFile || close - at > 9 || close - at < 2) return std::nullopt;
  unsigned v = 0;
  for (std::size_t i = at + 1; i < close; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
    if (digit < 0) return std::nullopt;
    v = v * 16 + static_cast<unsigned>(digit);
  }
  at = close + 1;
  return v;
}

// The font's code of each character in WinAnsiEncoding, from a ToUnicode map as Qt writes one
// (ranges of codes, each to one character or to a list of them); codes for more than one character
// are left out, and a character of several codes keeps its first.
std::array<unsigned, 256> codesOf(std::string_view map) {
  std::array<unsigned, 256> out;
  out.fill(kNoCode);
  const auto take = [&out](unsigned c, unsigned code) {
    if (c > 0xFFFF) return;
    const unsigned char byte = codeOfChar(static_cast<char16_t>(c));
    if (byte && out[byte] == kNoCode) out[byte] = code;
  };
  std::size_t at = map.find("beginbfrange");
  const std::size_t end = map.find("endbfrange");
  while (at != kNotInFile && end != kNotInFile && end > at) {
    const std::optional<unsigned> first = hexAt(map, at);
    if (!first || at > end) break;
    const std::optional<unsigned> last = hexAt(map, at);
    if (!last || *last < *first || *last > 0xFFFF) break;  // two-byte codes, as Qt writes them
    while (at < end && map[at] == ' ') ++at;
    if (map[at] == '[') {
      for (unsigned code = *first; code <= *last; ++code) {
        const std::size_t before = at;
        const std::optional<unsigned> c = hexAt(map, at);
        if (!c) return out;
        if (at - before <= 7) take(*c, code);
      }
      at = map.find(']', at);
    } else {
      const std::optional<unsigned> c = hexAt(map, at);
      if (!c || *c > 0xFFFF) break;
      for (unsigned code = *first; code <= *last; ++code) take(*c + code - *first, code);
    }
  }
  return out;
}

// The font Qt embedded for a face, by the face's PostScript name as Qt writes it: the family
// without its spaces, then "-" and the style, which a regular face may leave out.
std::optional<WrittenFont> writtenFont(const WrittenPdf& pdf,
                                       const std::vector<std::pair<long long, std::string_view>>& fonts,
                                       const QString& family, const QString& style) {
  std::string name = family.toStdString();
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  std::string styled = style.toStdString();
  styled.erase(std::remove(styled.begin(), styled.end(), ' '), styled.end());
  const std::string names[] = {"/BaseFont /" + name + '-' + styled + '\n', "/BaseFont /" + name + '\n'};
  const bool regular = styled == "Regular" || styled == "Book" || styled == "Roman" || styled == "Normal";
  for (const auto& [n, font] : fonts) {
    if (font.find(names[0]) == kNotInFile && !(regular && font.find(names[1]) != kNotInFile)) continue;
    const std::string_view cid = pdf.object(referenceAfter(font, "/DescendantFonts ["));
    std::size_t at = cid.find("/DW ");
    if (cid.empty() || at == kNotInFile || cid.find("/W ") != kNotInFile) return std::nullopt;
    at += 4;
    const std::optional<long long> width = numberAt(cid, at);
    WrittenFont f{n, codesOf(pdf.plainStream(referenceAfter(font, "/ToUnicode"))), static_cast<int>(width.value_or(0))};
    if (!width || std::all_of(f.codes.begin(), f.codes.end(), [](unsigned code) { return code == kNoCode; }))
      return std::nullopt;
    return f;
  }
  return std::nullopt;
}

}  // namespace

struct PdfText::Face {
  QString family, style;
  bool bold = false;
  // The characters Qt has drawn in the face, whose glyphs its embedded font therefore holds: by
  // their code in WinAnsiEncoding (the only ones a line is written in), and in the order first drawn.
  std::array<bool, 256> drawn{};
  std::vector<char16_t> drawnList;
};

struct PdfText::Line {
  int face;
  double size, x, y, advance;
  std::uint32_t rgb;
  QString text;
};

struct PdfText::Page {
  std::vector<Line> lines;
  std::vector<bool> qtFaces;  // by face, whether Qt drew a line of it
};

PdfText::PdfText() = default;
PdfText::~PdfText() = default;

int PdfText::fontFor(const QRawFont& face) {
  for (std::size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i]->family == face.familyName() && faces_[i]->style == face.styleName()) return static_cast<int>(i);
  auto f = std::make_unique<Face>();
  f->family = face.familyName();
  f->style = face.styleName();
  f->bold = face.weight() >= QFont::DemiBold;
  f->drawnList.reserve(f->drawn.size());
  faces_.push_back(std::move(f));
  return static_cast<int>(faces_.size() - 1);
}

void PdfText::newPage() { pages_.emplace_back(); }

bool PdfText::writes(int font, const QString& text) const {
  if (font < 0 || pages_.empty() || static_cast<std::size_t>(font) >= pages_.back().qtFaces.size() ||
      !pages_.back().qtFaces[static_cast<std::size_t>(font)])
    return false;
  const Face& f = *faces_[static_cast<std::size_t>(font)];
  for (const QChar ch : text) {
    const unsigned char code = codeOfChar(ch.unicode());
    if (!code || (ch != u' ' && !f.drawn[code])) return false;
  }
  return true;
}

bool PdfText::write(int font, const QString& text, QPointF at, double size, double advance, std::uint32_t rgb) {
  if (!(size > 0)) return false;
  pages_.back().lines.push_back(Line{font, size, at.x(), at.y(), advance, rgb & 0xFFFFFF, text});
  return true;
}

void PdfText::drawnByQt(int font, const QString& text) {
  if (font < 0 || static_cast<std::size_t>(font) >= faces_.size()) return;
  if (pages_.empty()) newPage();
  Page& page = pages_.back();
  if (page.qtFaces.size() <= static_cast<std::size_t>(font)) page.qtFaces.resize(faces_.size());
  page.qtFaces[static_cast<std::size_t>(font)] = true;
  // Qt embeds the glyphs of the characters it drew in the face's font.
  Face& f = *faces_[static_cast<std::size_t>(font)];
  for (const QChar ch : text)
    if (const unsigned char code = codeOfChar(ch.unicode()); code && !f.drawn[code]) {
      f.drawn[code] = true;
      f.drawnList.push_back(ch.unicode());
    }
}

bool PdfText::empty() const {
  return std::all_of(pages_.begin(), pages_.end(), [](const Page& p) { return p.lines.empty(); });
}

bool PdfText::addTo(QByteArray& pdf, const QPageLayout& layout) const {
  if (empty()) return true;
  WrittenPdf written(pdf);
  if (!written.read()) return false;
  const std::vector<long long> kids = written.pages();
  if (kids.size() < pages_.size()) return false;
  // What the file holds again by object number: an object Qt wrote as it stands where its text here
  // is null, else this text; and the new objects after Qt's.
  std::vector<QByteArray> update(written.offsets.size());
  const auto add = [&update](QByteArray text) {
    update.push_back(std::move(text));
    return static_cast<long long>(update.size() - 1);
  };
  const std::vector<std::pair<long long, std::string_view>> embedded = written.embeddedFonts();
  // Each face's font: the one Qt embedded for it, else the standard Courier a PDF viewer always
  // has, whose widths a fixed-pitch face shares, in WinAnsiEncoding.
  struct Written {
    long long object = 0;
    std::array<unsigned, 256> codes{};  // by the character's code in WinAnsiEncoding
    bool twoBytes = false;
    int width = 600;
  };
  std::vector<Written> fonts(faces_.size());
  std::vector<bool> used(faces_.size());
  for (const Page& page : pages_)
    for (const Line& line : page.lines) used[static_cast<std::size_t>(line.face)] = true;
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    if (!used[i]) continue;
    const Face& face = *faces_[i];
    if (const std::optional<WrittenFont> f = writtenFont(written, embedded, face.family, face.style)) {
      Written w{f->object, {}, true, f->width};
      bool whole = true;
      for (const char16_t c : face.drawnList) {
        if (c == u' ') continue;
        const unsigned char code = codeOfChar(c);
        if (f->codes[code] == kNoCode) {
          whole = false;
          break;
        }
        w.codes[code] = f->codes[code];
      }
      if (whole) {
        fonts[i] = w;
        continue;
      }
    }
    for (unsigned c = 0; c < 256; ++c) fonts[i].codes[c] = c;
    fonts[i].object = add(QByteArray("<<\n/Type /Font\n/Subtype /Type1\n/BaseFont /") +
                          (face.bold ? "Courier-Bold" : "Courier") + "\n/Encoding /WinAnsiEncoding\n>>\n");
  }
  // A stream object's text with its data packed.
  QByteArray packed;
  const auto packedStream = [&packed] {
    QByteArray text;
    text.reserve(packed.size() + 64);
    text += "<<\n/Length ";
    putInt(text, packed.size());
    text += "\n/Filter /FlateDecode\n>>\nstream\n";
    text += packed;
    text += "\nendstream\n";
    return text;
  };
  // Qt writes the map from each embedded font's codes to characters unpacked; the file is written
  // again anyway, so they are packed.
  for (const auto& [n, font] : embedded) {
    const long long map = referenceAfter(font, "/ToUnicode");
    const std::string_view plain = written.plainStream(map);
    packed.resize(0);
    if (plain.empty() || !appendPacked(packed, plain, kMapPacking) ||
        packed.size() >= static_cast<qsizetype>(plain.size()))
      continue;
    update[static_cast<std::size_t>(map)] = packedStream();
  }
  // Where the printable area's top left stands on the page, whose origin is its bottom left.
  const QRectF area = layout.paintRect(QPageLayout::Point);
  std::string content;
  long long save = 0;  // the stream that saves the graphics state before Qt's content
  for (std::size_t k = 0; k < pages_.size(); ++k) {
    const std::vector<Line>& lines = pages_[k].lines;
    if (lines.empty()) continue;
    const std::string_view pageObject = written.object(kids[k]);
    // The page's one content stream, "/Contents n 0 R".
    const std::size_t contentsAt = pageObject.find("/Contents ");
    std::size_t contentsEnd = contentsAt == kNotInFile ? kNotInFile : contentsAt + 10;
    const std::optional<long long> contents =
        contentsEnd < pageObject.size() && pageObject[contentsEnd] >= '0' && pageObject[contentsEnd] <= '9'
            ? numberAt(pageObject, contentsEnd)
            : std::nullopt;
    const long long resourcesRef = referenceAfter(pageObject, "/Resources");
    const std::string_view resources = written.object(resourcesRef);
    const std::size_t fontsAt = resources.find("/Font <<");
    if (!contents || pageObject.substr(contentsEnd, 4) != " 0 R" || fontsAt == kNotInFile) return false;
    contentsEnd += 4;
    std::vector<bool> onPage(faces_.size());
    for (const Line& line : lines) onPage[static_cast<std::size_t>(line.face)] = true;
    // A font is named as Qt names its own, by its object; the page's resources are written again
    // only where they lack one.
    std::string names;
    for (std::size_t i = 0; i < onPage.size(); ++i) {
      if (!onPage[i]) continue;
      std::string name = "/F";
      putInt(name, fonts[i].object);
      name += ' ';
      putInt(name, fonts[i].object);
      name += " 0 R";
      if (resources.find(name) == kNotInFile) names += '\n' + name;
    }
    if (!names.empty()) {
      QByteArray& text = update[static_cast<std::size_t>(resourcesRef)];
      text.reserve(static_cast<qsizetype>(resources.size() + names.size()));
      text.append(resources.data(), static_cast<qsizetype>(fontsAt + 8));
      text.append(names.data(), static_cast<qsizetype>(names.size()));
      text.append(resources.data() + fontsAt + 8, static_cast<qsizetype>(resources.size() - fontsAt - 8));
    }
    // The page's content is Qt's, between a save and a restore (it leaves its own coordinates behind
    // it), then its lines, placed from the printable area's top left, one string a line: the blanks
    // between its words are moves, as Qt's own text has them. Qt's stream stays as it was written,
    // in a list of streams that a PDF reads as one: a save shared by every page, Qt's, the lines.
    if (!save) save = add("<<\n/Length 2\n>>\nstream\nq\n\nendstream\n");
    const long long ownStream = add({});
    QByteArray& page = update[static_cast<std::size_t>(kids[k])];
    page.append(pageObject.data(), static_cast<qsizetype>(contentsAt));
    page += "/Contents [";
    putInt(page, save);
    page += " 0 R ";
    putInt(page, *contents);
    page += " 0 R ";
    putInt(page, ownStream);
    page += " 0 R]";
    page.append(pageObject.data() + contentsEnd, static_cast<qsizetype>(pageObject.size() - contentsEnd));
    content.assign("\nQ\nq 1 0 0 1 ");
    put(content, area.left());
    content += ' ';
    put(content, layout.fullRect(QPageLayout::Point).height() - area.top());
    content += " cm BT\n";
    int font = -1;
    double spacing = 0;
    std::uint32_t rgb = ~0u;
    for (const Line& line : lines) {
      const Written& f = fonts[static_cast<std::size_t>(line.face)];
      if (line.rgb != rgb) {
        rgb = line.rgb;
        put(content, ((rgb >> 16) & 0xFF) / 255.0);
        content += ' ';
        put(content, ((rgb >> 8) & 0xFF) / 255.0);
        content += ' ';
        put(content, (rgb & 0xFF) / 255.0);
        content += " rg\n";
      }
      if (line.face != font) {
        font = line.face;
        content += "/F";
        putInt(content, f.object);
        content += " 1 Tf\n";
      }
      // Each character advances as far as the program measured it, which the face's hinting may
      // have made a little other than its width.
      const double pitch = line.advance / line.size;
      const double wanted = pitch - f.width / 1000.0;
      if (std::abs(wanted - spacing) > 1e-7) {
        spacing = wanted;
        put(content, spacing, 7);
        content += " Tc\n";
      }
      put(content, line.size);
      content += " 0 0 ";
      put(content, line.size);
      content += ' ';
      put(content, line.x);
      content += ' ';
      put(content, -line.y);
      content += " Tm[";
      int blanks = 0;
      bool open = false;
      const auto byte = [&content](unsigned b) {
        // A literal string holds any byte but these, which it would read otherwise.
        if (b == '(' || b == ')' || b == '\\' || b == '\r') {
          content += '\\';
          if (b == '\r') b = 'r';
        }
        content += static_cast<char>(b);
      };
      for (const QChar ch : line.text) {
        if (ch == u' ') {
          if (open) content += ')';
          open = false;
          ++blanks;
          continue;
        }
        if (blanks) {
          put(content, -blanks * pitch * 1000);
          blanks = 0;
        }
        if (!open) content += '(';
        open = true;
        const unsigned code = f.codes[codeOfChar(ch.unicode())];
        if (f.twoBytes) byte(code >> 8);
        byte(code & 0xFF);
      }
      if (open) content += ')';
      content += "]TJ\n";
    }
    content += "ET Q\n";
    packed.resize(0);
    if (!appendPacked(packed, content, kLinesPacking)) return false;
    update[static_cast<std::size_t>(ownStream)] = packedStream();
  }
  // The file again, each object Qt wrote as it was or as it now stands, then the new ones, so what
  // the lines replace is not kept beside them.
  std::vector<std::pair<std::size_t, long long>> order;
  for (std::size_t n = 1; n < written.offsets.size(); ++n)
    if (written.offsets[n] != kNotInFile) order.emplace_back(written.offsets[n], static_cast<long long>(n));
  std::sort(order.begin(), order.end());
  if (order.empty()) return false;
  const auto next = static_cast<long long>(update.size());
  // Qt gives each stream's length an object of its own; as the file is written again, the length
  // goes into the stream's dictionary and its object is left out. By the stream's object: where the
  // reference to its length ends in Qt's file (0: the stream keeps it), and the length.
  struct Length {
    std::size_t end = 0;
    long long value = 0;
  };
  std::vector<Length> lengths(update.size());
  std::vector<bool> leftOut(update.size());
  const std::string_view bytes = written.bytes;
  for (const auto& [offset, n] : order) {
    if (!update[static_cast<std::size_t>(n)].isNull()) continue;
    static constexpr std::string_view kHead = " 0 obj\n<<\n/Length ";
    std::size_t end = offset;
    const std::optional<long long> self = numberAt(bytes, end);
    if (!self || *self != n || bytes.substr(end, kHead.size()) != kHead) continue;
    end += kHead.size();
    const std::optional<long long> m = numberAt(bytes, end);
    if (!m || *m <= 0 || *m >= next || !update[static_cast<std::size_t>(*m)].isNull() ||
        bytes.substr(end, 5) != " 0 R\n")
      continue;
    const std::string_view value = written.object(*m);
    std::size_t v = 0;
    const std::optional<long long> length = numberAt(value, v);
    if (!length || value.find_first_not_of(" \n\r", v) != kNotInFile) continue;
    lengths[static_cast<std::size_t>(n)] = Length{end + 4, *length};
    leftOut[static_cast<std::size_t>(*m)] = true;
  }
  QByteArray out;
  out.reserve(pdf.size() + static_cast<qsizetype>(content.size()));
  out.append(pdf.constData(), static_cast<qsizetype>(order.front().first));
  std::vector<qsizetype> at(update.size(), -1);
  const auto object = [&out, &at](long long n, const QByteArray& text) {
    at[static_cast<std::size_t>(n)] = out.size();
    putInt(out, n);
    out += " 0 obj\n";
    out += text;
    out += "endobj\n";
  };
  for (std::size_t k = 0; k < order.size(); ++k) {
    const auto [offset, n] = order[k];
    const auto i = static_cast<std::size_t>(n);
    if (!update[i].isNull()) {
      object(n, update[i]);
      continue;
    }
    if (leftOut[i]) continue;
    std::size_t from = offset;
    const std::size_t end = k + 1 < order.size() ? order[k + 1].first : written.xref;
    at[i] = out.size();
    if (lengths[i].end) {
      putInt(out, n);
      out += " 0 obj\n<<\n/Length ";
      putInt(out, lengths[i].value);
      from = lengths[i].end;
    }
    out.append(pdf.constData() + from, static_cast<qsizetype>(end - from));
  }
  for (std::size_t n = written.offsets.size(); n < update.size(); ++n) object(static_cast<long long>(n), update[n]);
  const qsizetype xref = out.size();
  out += "xref\n0 ";
  putInt(out, next);
  out += "\n0000000000 65535 f \n";
  // Each entry is 20 bytes: the object's offset in ten digits, or a free entry.
  for (std::size_t n = 1; n < at.size(); ++n) {
    char entry[] = "0000000000 00000 n \n";
    if (at[n] < 0) {
      entry[15] = '1';
      entry[17] = 'f';
    } else {
      for (qsizetype v = at[n], i = 9; v > 0 && i >= 0; v /= 10, --i) entry[i] = static_cast<char>('0' + v % 10);
    }
    out.append(entry, 20);
  }
  out += "trailer\n<<\n/Size ";
  putInt(out, next);
  out += "\n/Root ";
  putInt(out, written.root);
  out += " 0 R";
  if (written.info) {
    out += "\n/Info ";
    putInt(out, written.info);
    out += " 0 R";
  }
  out += "\n>>\nstartxref\n";
  putInt(out, xref);
  out += "\n%%EOF\n";
  pdf = std::move(out);
  return true;
}

}  // namespace pf
