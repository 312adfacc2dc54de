#pragma once
// A scripted host for core tests: logs messages and questions, counts beeps and quits, answers
// choosers and questions from queues, and gives a fixed clock. An unscripted chooser or question
// fails the test and answers as a cancel.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/Host.h"

namespace lqtest {

class FakeHost : public lq::Host {
 public:
  struct Chooser {
    bool save = false;
    std::string title, prompt, suggestedName;
    lq::FileType type;
  };

  int beeps = 0;
  int quits = 0;
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::vector<Chooser> choosers;
  std::vector<std::pair<std::string, int>> sounds;
  std::deque<std::optional<std::string>> chooserAnswers;  // nullopt = the user cancels
  std::deque<Answer> questionAnswers;
  std::vector<Answer> questionDefaults;  // each question's default button, in order
  lq::DateTime clock{2009, 6, 15, 10, 0, 0};
  lq::NumberSeparators locale = lq::kProgramSeparators;  // the user's, as the core reads typed figures

  FakeHost() { lq::setHost(this); }
  ~FakeHost() override { lq::setHost(nullptr); }
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  void beep() override { ++beeps; }
  void messageBox(const std::string& text) override { messages.push_back(text); }
  Answer yesNoCancel(const std::string& text, Answer onReturn) override {
    questions.push_back(text);
    questionDefaults.push_back(onReturn);
    if (questionAnswers.empty()) {
      ADD_FAILURE() << "unscripted question: " << text;
      return Answer::Cancel;
    }
    Answer a = questionAnswers.front();
    questionAnswers.pop_front();
    return a;
  }
  std::optional<std::string> chooseOpenFile(const std::string& title, const lq::FileType& type) override {
    choosers.push_back({false, title, "", "", type});
    return nextChoice(title);
  }
  std::optional<std::string> chooseSaveFile(const std::string& title, const std::string& prompt,
                                            const std::string& suggestedName, const lq::FileType& type) override {
    choosers.push_back({true, title, prompt, suggestedName, type});
    return nextChoice(title);
  }
  void playSound(const std::string& name, int volume) override { sounds.emplace_back(name, volume); }
  lq::DateTime now() override { return clock; }
  lq::NumberSeparators numberSeparators() override { return locale; }
  void quit() override { ++quits; }

 private:
  std::optional<std::string> nextChoice(const std::string& title) {
    if (chooserAnswers.empty()) {
      ADD_FAILURE() << "unscripted chooser: " << title;
      return std::nullopt;
    }
    auto a = chooserAnswers.front();
    chooserAnswers.pop_front();
    return a;
  }
};

}  // namespace lqtest
