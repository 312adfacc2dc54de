#pragma once
// The fuzz harnesses: one for every reader of bytes from outside the program. Each takes one
// input, runs the reader on it the way the program does and checks what it can about the result.
// Built with clang and libFuzzer (LQ_FUZZ) each harness is a fuzzer of its own; otherwise the
// replay test runs every harness over its seeds and its checked-in corpus.
//
// A harness reports a broken property through fail(): a fuzzer stops on it with the input saved,
// the replay test fails the case and goes on.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Host.h"

namespace lqfuzz {

struct Harness {
  std::string name;
  // The largest input worth trying (the fuzzer's -max_len).
  std::size_t maxLength;
  // Inputs made by the program's own writers, the start of the fuzzer's corpus.
  std::function<std::vector<std::string>()> seeds;
  std::function<void(std::string_view input)> run;
};

// Every harness, in the order they registered.
std::vector<Harness>& harnesses();
const Harness* findHarness(std::string_view name);

// Registers a harness; each harness file defines one as a namespace-scope object.
struct Register {
  explicit Register(Harness h);
};

// What a broken property does: by default it prints and aborts (a fuzzer then keeps the input);
// the replay test's handler records it. An empty handler brings the default back.
using FailureHandler = std::function<void(const std::string& what)>;
void setFailureHandler(FailureHandler handler);
void fail(const std::string& what);
inline void check(bool holds, const char* what) {
  if (!holds) fail(what);
}

// A host with no user: beeps and messages are counted, every question is cancelled, and each
// chooser takes the next scripted answer (a cancel when there is none).
class QuietHost : public lq::Host {
 public:
  int beeps = 0;
  std::vector<std::string> messages;
  std::deque<std::optional<std::string>> chooserAnswers;

  void beep() override { ++beeps; }
  void messageBox(const std::string& text) override { messages.push_back(text); }
  Answer yesNoCancel(const std::string&, Answer) override { return Answer::Cancel; }
  std::optional<std::string> chooseOpenFile(const std::string&, const lq::FileType&) override { return next(); }
  std::optional<std::string> chooseSaveFile(const std::string&, const std::string&, const std::string&,
                                            const lq::FileType&) override {
    return next();
  }
  void playSound(const std::string&, int) override {}
  lq::DateTime now() override { return {2009, 6, 15, 10, 0, 0}; }
  void quit() override {}
  bool told(std::string_view text) const;

 private:
  std::optional<std::string> next();
};

// The harnesses' common state, set back before every input: a quiet host installed, the module's
// document state as a fresh process has it, the preferences at their defaults, and a private
// folder (also the preferences and state folders) whose files the harnesses use. Saves skip
// waiting for the disk, which no check here needs and which would slow the fuzzer down a hundredfold.
QuietHost& startInput();
// A file in the private folder.
std::string filePath(const std::string& name);
// Writes bytes to the file at path, replacing it.
void writeFile(const std::string& path, std::string_view bytes);

// The open document walked through as a user would: every period made current with its list
// rows, its exchange lines, its totals rebuilt and its accounts listing, with the checks that
// every read document must pass (counts and rates in range, each period's entries packed and
// readable).
void walkEveryPeriod();
// The checks on a document record that the reader accepted.
void checkAcceptedDocument();

}  // namespace lqfuzz
