#pragma once
// Test mode: dialogs that would wait for a person take scripted answers instead, everything they
// show is logged, modal windows run a test-supplied driver, and the clock, key state, random
// numbers and font list can be injected. Anything that would wait with no scripted answer fails
// the test at once (it prints what was asked and aborts) rather than hanging.
//
// Active when the environment has LQ_TEST_MODE=1 or a test main calls setActive(true).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Host.h"

namespace pf {
class Window;

// What the key state reports (see System.h).
struct KeyState {
  bool option = false;
  bool shift = false;
  bool command = false;
  bool leftArrow = false;
  bool rightArrow = false;
};

namespace test {

bool active();
void setActive(bool on);

// Forgets every scripted answer, the log, the beep count and every injected value.
void reset();

// The log of every text shown and every dialog asked, one line each ("MsgBox: ...").
void log(const std::string& line);
const std::vector<std::string>& logLines();
void clearLog();
// Prints what went wrong (and the end of the log) and aborts the process.
[[noreturn]] void fail(const std::string& what);

// Scripted answers, used first-in first-out.
void answerMessageBox(int count = 1);  // acknowledges the next message boxes with OK
void answerQuestion(lq::Host::Answer a);
void answerOpenChooser(std::optional<std::string> path);  // nullopt cancels
void answerSaveChooser(std::optional<std::string> path);
void answerColor(std::optional<std::uint32_t> rgb);  // nullopt cancels
// The next modal window runs this driver (once it is shown); it must close the window.
void onModal(std::function<void(Window&)> driver);
// Drives every modal window for which no one-shot driver is queued; empty to switch off.
void setModalDriver(std::function<void(Window&)> driver);
// Scripted answers nobody asked for, one line each; empty when all were used.
std::vector<std::string> unusedAnswers();

int beeps();

// Injected values; nullopt / empty goes back to the real one.
void setClock(std::optional<lq::DateTime> now);
void setKeyState(std::optional<KeyState> keys);
void setRandomSource(std::function<double()> source);
void setFontList(std::optional<std::vector<std::string>> fonts);

// For the layer itself: the next scripted answer of each kind, failing the test when none is left.
void takeMessageBox(const std::string& text);
lq::Host::Answer takeQuestion(const std::string& text);
std::optional<std::string> takeOpenChooser(const std::string& title);
std::optional<std::string> takeSaveChooser(const std::string& title, const std::string& suggestedName);
std::optional<std::uint32_t> takeColor(std::uint32_t initial);
void runModalDriver(Window& w);
void countBeep();
std::optional<lq::DateTime> clock();
std::optional<KeyState> keyState();
const std::function<double()>& randomSource();
std::optional<std::vector<std::string>> fontList();

// Sets up a test process: private HOME and config folders, offscreen Qt when no platform is set,
// test mode on, and the application object Qt needs. Called by the tests' main before any test.
void initProcess(int& argc, char** argv);

}  // namespace test
}  // namespace pf
