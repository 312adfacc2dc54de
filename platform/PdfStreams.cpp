#include "platform/PdfStreams.h"

#include <QFont>
#include <QRawFont>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

namespace {

// zlib's level for the streams the program writes: a listing's pages pack well at it, at a cost
// well below that of drawing them.
constexpr int kPacking = 6;

// Appends `bytes` packed with zlib's deflate to out; false where zlib could not. zlib's window and
// its table of where strings fall are made as large as the bytes need, up to its usual 32 KB: a
// page's lines are mostly far fewer, and setting up the whole of both costs more than packing them.
// Its blocks are kept large enough for the bytes to go in one, whose code is worked out only once.
bool appendDeflated(QByteArray& out, std::string_view bytes, int level = kPacking) {
  int bits = 9;
  while (bits < MAX_WBITS && (std::size_t{1} << bits) < bytes.size()) ++bits;
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, bits, std::min(bits - 6, 8), Z_DEFAULT_STRATEGY) != Z_OK) return false;
  const qsizetype start = out.size();
  const uLong bound = deflateBound(&z, static_cast<uLong>(bytes.size()));
  out.resize(start + static_cast<qsizetype>(bound));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data() + start);
  z.avail_out = static_cast<uInt>(bound);
  const bool whole = deflate(&z, Z_FINISH) == Z_STREAM_END;
  out.resize(start + static_cast<qsizetype>(z.total_out));
  deflateEnd(&z);
  return whole;
}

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

// A number as a PDF writes one: fixed notation, to `places` decimals at most.
void put(std::string& out, double v, int places = 3) {
  static constexpr std::array<double, 8> kPowers = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7};
  const double k = kPowers[static_cast<std::size_t>(std::clamp(places, 0, 7))];
  v = std::round(v * k) / k;
  if (v == 0) v = 0;  // no "-0"
  char buf[48];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  out.append(buf, r.ptr);
}

void putInt(std::string& out, long long v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Reading the file Qt's PDF writer wrote: its cross-reference table, its trailer, and the plain
// objects (dictionaries without streams) of its pages and fonts.
struct WrittenPdf {
  const QByteArray& bytes;
  std::vector<qsizetype> offsets;  // by object number
  qsizetype xref = -1;
  QByteArray root, info;  // "n 0 R"

  explicit WrittenPdf(const QByteArray& b) : bytes(b) {}

  static std::optional<long long> number(const QByteArray& s, qsizetype& at) {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\n' || s[at] == '\r')) ++at;
    const qsizetype start = at;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
    if (at == start || at - start > 12) return std::nullopt;
    return std::stoll(std::string(s.constData() + start, static_cast<std::size_t>(at - start)));
  }

  bool read() {
    qsizetype at = bytes.lastIndexOf("startxref");
    if (at < 0) return false;
    at += 9;
    const std::optional<long long> x = number(bytes, at);
    if (!x || *x <= 0 || *x >= bytes.size() || bytes.mid(static_cast<qsizetype>(*x), 5) != "xref\n") return false;
    xref = static_cast<qsizetype>(*x);
    at = xref + 5;
    const std::optional<long long> first = number(bytes, at);
    const std::optional<long long> count = number(bytes, at);
    if (!first || *first != 0 || !count || *count <= 0 || *count > 10000000) return false;
    while (at < bytes.size() && bytes[at] != '\n') ++at;
    ++at;
    if (at + *count * 20 > bytes.size()) return false;
    offsets.resize(static_cast<std::size_t>(*count), -1);
    for (long long i = 0; i < *count; ++i) {
      const qsizetype entry = at + static_cast<qsizetype>(i) * 20;
      if (bytes[entry + 17] != 'n') continue;
      qsizetype p = entry;
      const std::optional<long long> offset = number(bytes, p);
      if (!offset || *offset >= bytes.size()) return false;
      offsets[static_cast<std::size_t>(i)] = static_cast<qsizetype>(*offset);
    }
    const qsizetype trailer = bytes.indexOf("trailer", at + *count * 20);
    if (trailer < 0) return false;
    const QByteArray tail = bytes.mid(trailer);
    root = reference(tail, "/Root");
    info = reference(tail, "/Info");
    return !root.isEmpty();
  }

  // "n 0 R" after key in text, or empty.
  static QByteArray reference(const QByteArray& text, const char* key) {
    qsizetype at = text.indexOf(key);
    if (at < 0) return {};
    at += static_cast<qsizetype>(std::strlen(key));
    const std::optional<long long> n = number(text, at);
    if (!n || text.mid(at, 4) != " 0 R") return {};
    return QByteArray::number(*n) + " 0 R";
  }
  static long long objectOf(const QByteArray& ref) { return ref.left(ref.indexOf(' ')).toLongLong(); }

  // Where object n's body starts, after its "n 0 obj" line; -1 where it is not in the file.
  qsizetype bodyOf(long long n) const {
    if (n <= 0 || n >= static_cast<long long>(offsets.size()) || offsets[static_cast<std::size_t>(n)] < 0) return -1;
    const qsizetype start = bytes.indexOf("obj\n", offsets[static_cast<std::size_t>(n)]);
    return start < 0 ? -1 : start + 4;
  }
  // A plain object's body, up to its "endobj".
  QByteArray object(long long n) const {
    const qsizetype start = bodyOf(n);
    const qsizetype end = start < 0 ? -1 : bytes.indexOf("endobj", start);
    if (end < 0) return {};
    return bytes.mid(start, end - start);
  }
  // The data of a stream object written unpacked.
  QByteArray plainStream(long long n) const {
    const QByteArray head = object(n);
    const qsizetype open = head.indexOf("stream\n");
    qsizetype at = head.indexOf("/Length");
    if (open < 0 || at < 0 || head.left(open).contains("/Filter")) return {};
    at += 7;
    const std::optional<long long> length = number(head, at);
    if (!length || head.mid(at, 4) == " 0 R" || open + 7 + *length > head.size()) return {};
    return head.mid(open + 7, static_cast<qsizetype>(*length));
  }

  // The pages in their order.
  std::vector<long long> pages() const {
    const QByteArray catalog = object(objectOf(root));
    const QByteArray pagesRef = reference(catalog, "/Pages");
    if (pagesRef.isEmpty()) return {};
    const QByteArray tree = object(objectOf(pagesRef));
    const qsizetype open = tree.indexOf('[', tree.indexOf("/Kids"));
    const qsizetype close = tree.indexOf(']', open);
    if (open < 0 || close < 0) return {};
    std::vector<long long> out;
    const QByteArray kids = tree.mid(open + 1, close - open - 1);
    qsizetype at = 0;
    while (true) {
      const std::optional<long long> n = number(kids, at);
      if (!n) break;
      out.push_back(*n);
      at = kids.indexOf('R', at);
      if (at < 0) break;
      ++at;
    }
    return out;
  }
};

// One of the fonts Qt embedded: its object, the codes of the characters its glyphs stand for (from
// its ToUnicode map) and the width they all share.
struct WrittenFont {
  long long object = 0;
  std::map<char16_t, unsigned> codes;
  int width = 0;
};

// The hexadecimal number of "<...>" at `at` in text, moving past it.
std::optional<unsigned> hexAt(const QByteArray& text, qsizetype& at) {
  at = text.indexOf('<', at);
  const qsizetype close = text.indexOf('>', at);
  if (at < 0 || close < 0 || close - at > 9) return std::nullopt;
  bool ok = false;
  const unsigned v = text.mid(at + 1, close - at - 1).toUInt(&ok, 16);
  at = close + 1;
  return ok ? std::optional<unsigned>(v) : std::nullopt;
}

// The character each code stands for, from a ToUnicode map as Qt writes one (ranges of codes,
// each to one character or to a list of them); codes for more than one character are left out.
std::map<char16_t, unsigned> codesOf(const QByteArray& map) {
  std::map<char16_t, unsigned> out;
  qsizetype at = map.indexOf("beginbfrange");
  const qsizetype end = map.indexOf("endbfrange");
  while (at >= 0 && end > at) {
    const std::optional<unsigned> first = hexAt(map, at);
    if (!first || at > end) break;
    const std::optional<unsigned> last = hexAt(map, at);
    if (!last || *last < *first || *last - *first > 0xFFFF) break;
    while (at < end && map[at] == ' ') ++at;
    if (map[at] == '[') {
      for (unsigned code = *first; code <= *last; ++code) {
        const qsizetype before = at;
        const std::optional<unsigned> c = hexAt(map, at);
        if (!c) return out;
        if (at - before <= 7 && *c <= 0xFFFF) out.emplace(static_cast<char16_t>(*c), code);
      }
      at = map.indexOf(']', at);
    } else {
      const std::optional<unsigned> c = hexAt(map, at);
      if (!c || *c > 0xFFFF) break;
      for (unsigned code = *first; code <= *last; ++code) out.emplace(static_cast<char16_t>(*c + code - *first), code);
    }
  }
  return out;
}

// The font Qt embedded for a face, by the face's PostScript name as Qt writes it: the family
// without its spaces, then "-" and the style, which a regular face may leave out.
std::optional<WrittenFont> writtenFont(const WrittenPdf& pdf, const QString& family, const QString& style) {
  QByteArray name = family.toLatin1();
  name.replace(' ', "");
  QByteArray styled = style.toLatin1();
  styled.replace(' ', "");
  const QByteArray names[] = {"/BaseFont /" + name + '-' + styled + '\n', "/BaseFont /" + name + '\n'};
  const bool regular = styled == "Regular" || styled == "Book" || styled == "Roman" || styled == "Normal";
  for (std::size_t n = 1; n < pdf.offsets.size(); ++n) {
    const qsizetype body = pdf.bodyOf(static_cast<long long>(n));
    if (body < 0 || !QByteArrayView(pdf.bytes).sliced(body).startsWith("<< /Type /Font\n/Subtype /Type0\n")) continue;
    const QByteArray font = pdf.object(static_cast<long long>(n));
    if (!font.contains(names[0]) && !(regular && font.contains(names[1]))) continue;
    const QByteArray descendant = WrittenPdf::reference(font, "/DescendantFonts [");
    const QByteArray cid = pdf.object(WrittenPdf::objectOf(descendant));
    qsizetype at = cid.indexOf("/DW ");
    if (descendant.isEmpty() || at < 0 || cid.contains("/W ")) return std::nullopt;
    at += 4;
    const std::optional<long long> width = WrittenPdf::number(cid, at);
    WrittenFont f{static_cast<long long>(n),
                  codesOf(pdf.plainStream(WrittenPdf::objectOf(WrittenPdf::reference(font, "/ToUnicode")))),
                  static_cast<int>(width.value_or(0))};
    if (!width || f.codes.empty()) return std::nullopt;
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
  faces_.push_back(std::move(f));
  return static_cast<int>(faces_.size() - 1);
}

void PdfText::newPage() { pages_.emplace_back(); }

bool PdfText::writes(int font) const {
  return font >= 0 && !pages_.empty() && static_cast<std::size_t>(font) < pages_.back().qtFaces.size() &&
         pages_.back().qtFaces[static_cast<std::size_t>(font)];
}

bool PdfText::write(int font, const QString& text, QPointF at, double size, double advance, std::uint32_t rgb) {
  if (!writes(font) || !(size > 0)) return false;
  const Face& f = *faces_[static_cast<std::size_t>(font)];
  for (const QChar ch : text) {
    const unsigned char code = codeOfChar(ch.unicode());
    if (!code || (ch != u' ' && !f.drawn[code])) return false;
  }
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
  // Each object the update holds, by number, with its text.
  std::map<long long, QByteArray> update;
  long long next = static_cast<long long>(written.offsets.size());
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
    if (std::optional<WrittenFont> f = writtenFont(written, face.family, face.style)) {
      Written w{f->object, {}, true, f->width};
      bool whole = true;
      for (const char16_t c : face.drawnList) {
        if (c == u' ') continue;
        const auto found = f->codes.find(c);
        if (found == f->codes.end()) {
          whole = false;
          break;
        }
        w.codes[codeOfChar(c)] = found->second;
      }
      if (whole) {
        fonts[i] = w;
        continue;
      }
    }
    for (unsigned c = 0; c < 256; ++c) fonts[i].codes[c] = c;
    fonts[i].object = next++;
    update[fonts[i].object] = QByteArray("<<\n/Type /Font\n/Subtype /Type1\n/BaseFont /") +
                              (face.bold ? "Courier-Bold" : "Courier") + "\n/Encoding /WinAnsiEncoding\n>>\n";
  }
  // Qt writes the map from each embedded font's codes to characters unpacked; the file is written
  // again anyway, so they are packed, at zlib's fastest level, which packs such a map nearly as well.
  for (std::size_t n = 1; n < written.offsets.size(); ++n) {
    const qsizetype body = written.bodyOf(static_cast<long long>(n));
    if (body < 0 || !QByteArrayView(pdf).sliced(body).startsWith("<< /Type /Font\n/Subtype /Type0\n")) continue;
    const long long map =
        WrittenPdf::objectOf(WrittenPdf::reference(written.object(static_cast<long long>(n)), "/ToUnicode"));
    const QByteArray plain = written.plainStream(map);
    QByteArray packed;
    if (plain.isEmpty() ||
        !appendDeflated(packed, std::string_view(plain.constData(), static_cast<std::size_t>(plain.size())),
                        Z_BEST_SPEED) ||
        packed.size() >= plain.size())
      continue;
    update[map] = "<< /Length " + QByteArray::number(packed.size()) + " /Filter /FlateDecode >>\nstream\n" + packed +
                  "\nendstream\n";
  }
  // Where the printable area's top left stands on the page, whose origin is its bottom left.
  const QRectF area = layout.paintRect(QPageLayout::Point);
  std::string content;
  long long save = 0;  // the stream that saves the graphics state before Qt's content
  for (std::size_t k = 0; k < pages_.size(); ++k) {
    const std::vector<Line>& lines = pages_[k].lines;
    if (lines.empty()) continue;
    const QByteArray pageObject = written.object(kids[k]);
    const qsizetype contentsAt = pageObject.indexOf("/Contents ");
    const QByteArray contents = WrittenPdf::reference(pageObject, "/Contents");
    const QByteArray resourcesRef = WrittenPdf::reference(pageObject, "/Resources");
    QByteArray resources = written.object(WrittenPdf::objectOf(resourcesRef));
    const qsizetype fontsAt = resources.indexOf("/Font <<");
    if (contentsAt < 0 || contents.isEmpty() || pageObject.mid(contentsAt + 10, contents.size()) != contents ||
        resourcesRef.isEmpty() || fontsAt < 0)
      return false;
    std::vector<bool> onPage(faces_.size());
    for (const Line& line : lines) onPage[static_cast<std::size_t>(line.face)] = true;
    // A font is named as Qt names its own, by its object; the page's resources are written again
    // only where they lack one.
    QByteArray names;
    for (std::size_t i = 0; i < onPage.size(); ++i) {
      const QByteArray n = QByteArray::number(fonts[i].object);
      if (onPage[i] && !resources.contains("/F" + n + ' ' + n + " 0 R")) names += "\n/F" + n + ' ' + n + " 0 R";
    }
    if (!names.isEmpty()) {
      resources.insert(fontsAt + 8, names);
      update[WrittenPdf::objectOf(resourcesRef)] = resources;
    }
    // The page's content is Qt's, between a save and a restore (it leaves its own coordinates behind
    // it), then its lines, placed from the printable area's top left, one string a line: the blanks
    // between its words are moves, as Qt's own text has them. Qt's stream stays as it was written,
    // in a list of streams that a PDF reads as one: a save shared by every page, Qt's, the lines.
    if (!save) {
      save = next++;
      update[save] = "<<\n/Length 2\n>>\nstream\nq\n\nendstream\n";
    }
    const long long ownStream = next++;
    update[kids[k]] = pageObject.left(contentsAt) + "/Contents [" + QByteArray::number(save) + " 0 R " + contents +
                      ' ' + QByteArray::number(ownStream) + " 0 R]" + pageObject.mid(contentsAt + 10 + contents.size());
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
    QByteArray body;
    if (!appendDeflated(body, content)) return false;
    update[ownStream] = "<<\n/Length " + QByteArray::number(body.size()) + "\n/Filter /FlateDecode\n>>\nstream\n" +
                        body + "\nendstream\n";
  }
  // The file again, each object Qt wrote as it was or as it now stands, then the new ones, so what
  // the lines replace is not kept beside them.
  std::vector<std::pair<qsizetype, long long>> order;
  for (std::size_t n = 1; n < written.offsets.size(); ++n)
    if (written.offsets[n] >= 0) order.emplace_back(written.offsets[n], static_cast<long long>(n));
  std::sort(order.begin(), order.end());
  if (order.empty()) return false;
  QByteArray out;
  out.reserve(pdf.size() + static_cast<qsizetype>(content.size()));
  out.append(pdf.constData(), order.front().first);
  std::vector<qsizetype> at(static_cast<std::size_t>(next), -1);
  const auto object = [&out, &at](long long n, const QByteArray& text) {
    at[static_cast<std::size_t>(n)] = out.size();
    out += QByteArray::number(n) + " 0 obj\n" + text + "endobj\n";
  };
  // Qt gives each stream's length an object of its own; as the file is written again, the length
  // goes into the stream's dictionary and its object is left out. By the stream's object: where the
  // reference to its length ends in Qt's file, and the length.
  struct Length {
    qsizetype end;
    long long value;
  };
  std::map<long long, Length> lengths;
  std::vector<bool> leftOut(static_cast<std::size_t>(next));
  for (const auto& [offset, n] : order) {
    if (update.count(n)) continue;
    const QByteArray head = QByteArray::number(n) + " 0 obj\n<<\n/Length ";
    if (!QByteArrayView(pdf).sliced(offset).startsWith(head)) continue;
    qsizetype end = offset + head.size();
    const std::optional<long long> m = WrittenPdf::number(pdf, end);
    if (!m || *m <= 0 || *m >= next || update.count(*m) || pdf.mid(end, 5) != " 0 R\n") continue;
    const QByteArray value = written.object(*m);
    qsizetype v = 0;
    const std::optional<long long> length = WrittenPdf::number(value, v);
    if (!length || !value.mid(v).trimmed().isEmpty()) continue;
    lengths[n] = Length{end + 4, *length};
    leftOut[static_cast<std::size_t>(*m)] = true;
  }
  for (std::size_t k = 0; k < order.size(); ++k) {
    const auto [offset, n] = order[k];
    if (const auto changed = update.find(n); changed != update.end()) {
      object(n, changed->second);
      update.erase(changed);
      continue;
    }
    if (leftOut[static_cast<std::size_t>(n)]) continue;
    qsizetype from = offset;
    const qsizetype end = k + 1 < order.size() ? order[k + 1].first : written.xref;
    at[static_cast<std::size_t>(n)] = out.size();
    if (const auto length = lengths.find(n); length != lengths.end()) {
      out += QByteArray::number(n) + " 0 obj\n<<\n/Length " + QByteArray::number(length->second.value);
      from = length->second.end;
    }
    out.append(pdf.constData() + from, end - from);
  }
  for (const auto& [n, text] : update) object(n, text);
  const qsizetype xref = out.size();
  out += "xref\n0 " + QByteArray::number(next) + "\n0000000000 65535 f \n";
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
  out += "trailer\n<<\n/Size " + QByteArray::number(next) + "\n/Root " + written.root +
         (written.info.isEmpty() ? QByteArray() : "\n/Info " + written.info) + "\n>>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  pdf = std::move(out);
  return true;
}

}  // namespace pf
