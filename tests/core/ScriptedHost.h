#pragma once
// A host for core tests: counts beeps, logs messages, questions and sounds, answers questions
// from a queue (Cancel when empty), tells a fixed time and records quit. It installs itself
// while it lives.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/Host.h"

class ScriptedHost : public lq::Host {
 public:
  int beeps = 0;
  int quits = 0;
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::deque<Answer> answers;
  std::vector<std::pair<std::string, int>> sounds;
  lq::DateTime clock{2010, 3, 15, 12, 0, 0};

  ScriptedHost() { lq::setHost(this); }
  ~ScriptedHost() override { lq::setHost(nullptr); }

  void beep() override { ++beeps; }
  void messageBox(const std::string& text) override { messages.push_back(text); }
  Answer yesNoCancel(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return Answer::Cancel;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> chooseOpenFile(const std::string&, const lq::FileType&) override { return {}; }
  std::optional<std::string> chooseSaveFile(const std::string&, const std::string&, const std::string&,
                                            const lq::FileType&) override {
    return {};
  }
  void playSound(const std::string& name, int volume) override { sounds.emplace_back(name, volume); }
  lq::DateTime now() override { return clock; }
  void quit() override { ++quits; }
};
