/*
 * Keeps one process-wide record of what a test has scripted and what the program has shown, so
 * dialogs can be answered without a user. A test queues answers beforehand; when the program would
 * show a box, chooser, picker or modal window, the matching take function logs it and removes the
 * oldest answer. If none is left, the process is aborted with the end of the log. Overrides such
 * as the clock, fonts and locales are stored and handed back as set. Palette and font changes go
 * straight to Qt, with the original kept aside until the reset.
 */
#include "platform/TestMode.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QPalette>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <string>

#include "platform/Guard.h"

namespace pf::test {

namespace {

// Everything a reset throws away in one assignment. A new field needs a default member value that
// suits the start of a test, since that value is what the reset brings back.
struct State {
  bool active = false;
  std::vector<std::string> log;
  // A plain count, since a message box has no choice to script.
  int messageBoxes = 0;
  std::deque<std::optional<lq::Host::Answer>> questions;  // nullopt: Return
  // Here an empty entry means the chooser is cancelled, unlike in the questions, where it means
  // Return.
  std::deque<std::optional<std::string>> openChoosers, saveChoosers;
  std::deque<std::optional<std::uint32_t>> colors;
  // Each of these serves one modal window, first in first out; the single driver below serves
  // whenever this queue is empty.
  std::deque<std::function<void(Window&)>> modalDrivers;
  std::function<void(Window&)> modalDriver;
  int beeps = 0;
  std::optional<lq::DateTime> clock;
  std::optional<std::chrono::milliseconds> timerInterval;
  std::optional<KeyState> keys;
  std::function<double()> random;
  std::optional<std::vector<std::string>> fonts;
  std::optional<std::vector<std::string>> fixedPitchFonts;
  bool browserStarts = true;
  // Unlike the other optional overrides, the two locales start with a value, so a reset goes back
  // to US English and not to an empty setting.
  std::optional<std::string> paperLocale = "en_US.UTF-8";
  std::optional<std::string> numberLocale = "en_US.UTF-8";
  std::optional<std::string> selection;
};

State& st() {
  // The environment is read once, on the first call, and only the exact value "1" switches test
  // mode on. A later setActive overrides it, and a reset does not read it again.
  static State s = [] {
    State init;
    const char* env = std::getenv("LQ_TEST_MODE");
    init.active = env && std::string(env) == "1";
    return init;
  }();
  return s;
}

// The palette the process started with, kept while a test's own is in force.
std::optional<QPalette>& startPalette() {
  static std::optional<QPalette> p;
  return p;
}

// Every widget takes the palette at once, as it would have by the time a desktop's change of theme
// shows (the change reaches widgets through posted events).
void applyPalette(const QPalette& p) {
  QApplication::setPalette(p);
  // The null receiver means the events of every object, but just of this type, so other posted
  // events stay queued.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
}

const char* answerName(lq::Host::Answer a) {
  switch (a) {
    case lq::Host::Answer::Yes: return "Yes";
    case lq::Host::Answer::No: return "No";
    default: return "Cancel";
  }
}

}  // namespace

bool active() { return st().active; }
void setActive(bool on) { st().active = on; }

namespace {
// The application's font before a test changed it.
std::optional<QFont>& platformFont() {
  static std::optional<QFont> font;
  return font;
}
}  // namespace

void setDesktopFontSize(double points) {
  // Saved on the first call alone. Each size is then applied to that saved font, so setting 12 and
  // later 18 gives the original font at 18, and the reset can still restore it.
  if (!platformFont()) platformFont() = QApplication::font();
  QFont f = *platformFont();
  f.setPointSizeF(points);
  QApplication::setFont(f);
}

void resetTestModeState() {
  if (platformFont()) {
    QApplication::setFont(*platformFont());
    platformFont().reset();
  }
  // A fresh State has active off, so the flag is carried across the assignment; otherwise the
  // first reset would end test mode. Answers still queued are lost here, so unused ones must be
  // asked for beforehand.
  bool on = st().active;
  st() = State{};
  st().active = on;
  if (QApplication::instance()) QApplication::clipboard()->clear();
  // Undoes setHighlight as well, as both keep the starting palette in the same place.
  setPalette(std::nullopt);
}

void log(const std::string& line) {
  // The file below is opened to append and closed again for each line, so what was logged is
  // already written if the process aborts later.
  st().log.push_back(line);
  // A program a test starts as a separate process tells the test what it showed through a file.
  if (const char* file = std::getenv("LQ_TEST_LOG"); file && *file) std::ofstream(file, std::ios::app) << line << '\n';
}
const std::vector<std::string>& logLines() { return st().log; }
void clearLog() { st().log.clear(); }

// Does not return, which the take functions rely on: they read the front of their queue straight
// after the check for an empty one.
void fail(const std::string& what) {
  std::fprintf(stderr, "\n*** test mode: %s\n", what.c_str());
  const auto& l = st().log;
  // At most the last 20 lines: with 25 logged it starts at index 5, with 12 at 0. The comparison
  // comes first because the unsigned subtraction would wrap round on a short log.
  std::size_t from = l.size() > 20 ? l.size() - 20 : 0;
  if (from < l.size()) std::fprintf(stderr, "*** last lines of the test log:\n");
  for (std::size_t i = from; i < l.size(); ++i) std::fprintf(stderr, "    %s\n", l[i].c_str());
  std::fflush(stderr);
  std::abort();
}

// Calls add up: 2 and then 1 allow three boxes.
void answerMessageBox(int count) { st().messageBoxes += count; }
void answerQuestion(lq::Host::Answer a) { st().questions.push_back(a); }
void answerQuestionWithReturn() { st().questions.push_back(std::nullopt); }
void answerOpenChooser(std::optional<std::string> path) { st().openChoosers.push_back(std::move(path)); }
void answerSaveChooser(std::optional<std::string> path) { st().saveChoosers.push_back(std::move(path)); }
void answerColor(std::optional<std::uint32_t> rgb) { st().colors.push_back(rgb); }
void onModal(std::function<void(Window&)> driver) { st().modalDrivers.push_back(std::move(driver)); }
void setModalDriver(std::function<void(Window&)> driver) { st().modalDriver = std::move(driver); }
void setBrowserStarts(bool starts) { st().browserStarts = starts; }
bool browserStarts() { return st().browserStarts; }

// Looks without taking anything, so it can be called repeatedly. The standing modal driver is not
// listed, as it is not used up.
std::vector<std::string> unusedTestModeAnswers() {
  std::vector<std::string> out;
  const State& s = st();
  if (s.messageBoxes > 0) out.push_back(std::to_string(s.messageBoxes) + " message box answer(s)");
  for (auto a : s.questions) out.push_back(std::string("question answer ") + (a ? answerName(*a) : "Return"));
  for (auto& p : s.openChoosers) out.push_back("open chooser answer " + p.value_or("(cancel)"));
  for (auto& p : s.saveChoosers) out.push_back("save chooser answer " + p.value_or("(cancel)"));
  if (!s.colors.empty()) out.push_back(std::to_string(s.colors.size()) + " colour answer(s)");
  if (!s.modalDrivers.empty()) out.push_back(std::to_string(s.modalDrivers.size()) + " modal driver(s)");
  return out;
}

int beeps() { return st().beeps; }

void setClock(std::optional<lq::DateTime> now) { st().clock = now; }
void setTimerInterval(std::optional<std::chrono::milliseconds> interval) { st().timerInterval = interval; }
void setKeyState(std::optional<KeyState> keys) { st().keys = keys; }
void setRandomSource(std::function<double()> source) { st().random = std::move(source); }
void setFontList(std::optional<std::vector<std::string>> fonts) { st().fonts = std::move(fonts); }
void setFixedPitchFonts(std::optional<std::vector<std::string>> fonts) { st().fixedPitchFonts = std::move(fonts); }
void setPaperLocale(std::optional<std::string> locale) { st().paperLocale = std::move(locale); }
void setNumberLocale(std::optional<std::string> locale) { st().numberLocale = std::move(locale); }
void setSelectionText(std::optional<std::string> text) { st().selection = std::move(text); }

void setPalette(std::optional<Palette> colours) {
  // Without an application there is no palette to save or restore, so the call does nothing; a
  // reset may therefore run before Qt starts.
  if (!QApplication::instance()) return;
  std::optional<QPalette>& start = startPalette();
  if (!colours) {
    if (start) applyPalette(*start);
    // Forgotten after the restore, so the next change saves the palette in force at that time.
    start.reset();
    return;
  }
  if (!start) start = QApplication::palette();
  // The top byte is dropped and the colour is opaque: 0xFF336699 gives red 33, green 66, blue 99.
  auto colour = [](std::uint32_t rgb) { return QColor::fromRgb(rgb & 0xFFFFFFu); };
  // Buttons, frames and shades are worked out from the window's colour, as a theme's would be.
  QPalette p(colour(colours->window), colour(colours->window));
  p.setColor(QPalette::WindowText, colour(colours->windowText));
  p.setColor(QPalette::ButtonText, colour(colours->windowText));
  p.setColor(QPalette::Base, colour(colours->base));
  p.setColor(QPalette::AlternateBase, colour(colours->base));
  p.setColor(QPalette::Text, colour(colours->text));
  applyPalette(p);
}

void setHighlight(std::uint32_t active, std::optional<std::uint32_t> inactive) {
  if (!QApplication::instance()) return;
  std::optional<QPalette>& start = startPalette();
  if (!start) start = QApplication::palette();
  // Built on the current palette, so colours set earlier by setPalette stay. The other way round,
  // setPalette builds a new palette and drops a highlight set before it.
  QPalette p = QApplication::palette();
  // Sets the colour for all groups, so it must come before the inactive one, which would otherwise
  // be overwritten. With no inactive colour given, both look the same.
  p.setColor(QPalette::Highlight, QColor::fromRgb(active & 0xFFFFFFu));
  if (inactive) p.setColor(QPalette::Inactive, QPalette::Highlight, QColor::fromRgb(*inactive & 0xFFFFFFu));
  applyPalette(p);
}

void takeMessageBox(const std::string& text) {
  // Logged before the check, so that on a failure the box itself is the last line printed.
  log("MsgBox: " + text);
  if (st().messageBoxes <= 0) fail("message box with no scripted answer: \"" + text + "\"");
  --st().messageBoxes;
}

lq::Host::Answer takeQuestion(const std::string& text, lq::Host::Answer onReturn) {
  log("Question: " + text);
  auto& q = st().questions;
  if (q.empty()) fail("question with no scripted answer: \"" + text + "\"");
  // An entry queued by answerQuestionWithReturn is empty and becomes the caller's onReturn, so the
  // log names the answer that really took effect.
  const auto a = q.front().value_or(onReturn);
  q.pop_front();
  log(std::string("Answer: ") + answerName(a));
  return a;
}

std::optional<std::string> takeOpenChooser(const std::string& title) {
  log("Open chooser: " + title);
  auto& q = st().openChoosers;
  if (q.empty()) fail("open chooser with no scripted answer: \"" + title + "\"");
  auto a = q.front();
  q.pop_front();
  return a;
}

std::optional<std::string> takeSaveChooser(const std::string& title, const std::string& suggestedName) {
  log("Save chooser: " + title + " [" + suggestedName + "]");
  auto& q = st().saveChoosers;
  if (q.empty()) fail("save chooser with no scripted answer: \"" + title + "\"");
  auto a = q.front();
  q.pop_front();
  return a;
}

std::optional<std::uint32_t> takeColor(std::uint32_t initial) {
  char buf[16];
  // Six hex digits with leading zeros, so 0x80FF logs as 0080FF; the mask keeps a top byte from
  // lengthening it.
  std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(initial & 0xFFFFFF));
  log(std::string("Color picker: ") + buf);
  auto& q = st().colors;
  if (q.empty()) fail("colour picker with no scripted answer");
  auto a = q.front();
  q.pop_front();
  return a;
}

void runModalDriver(Window& w, const std::string& title) {
  log("Modal: " + title);
  std::function<void(Window&)> driver;
  if (!st().modalDrivers.empty()) {
    // Taken off the queue before it runs, because a driver may itself open a modal window, which
    // must then get the next entry.
    driver = std::move(st().modalDrivers.front());
    st().modalDrivers.pop_front();
  } else {
    // Copied, so it stays for later windows and the running driver may replace it through
    // setModalDriver.
    driver = st().modalDriver;
  }
  if (!driver) fail("modal window \"" + title + "\" shown with no driver");
  guarded([&] { driver(w); });
}

void countBeep() {
  ++st().beeps;
  log("Beep");
}

std::optional<lq::DateTime> clock() { return st().clock; }
std::optional<std::chrono::milliseconds> timerInterval() { return st().timerInterval; }
std::optional<KeyState> keyState() { return st().keys; }
// Returns a reference to the stored function, which is empty when no source is set; a later
// setRandomSource or reset changes what the reference shows.
const std::function<double()>& randomSource() { return st().random; }
std::optional<std::vector<std::string>> fontList() { return st().fonts; }
std::optional<std::vector<std::string>> fixedPitchFonts() { return st().fixedPitchFonts; }
std::optional<std::string> paperLocale() { return st().paperLocale; }
std::optional<std::string> numberLocale() { return st().numberLocale; }
std::optional<std::string> selectionText() { return st().selection; }

}  // namespace pf::test
