#pragma once
// Long work that shows its progress: a print of many pages counts them in a dialog with a Cancel
// button, and the program's windows keep painting meanwhile. The dialog is modal for the whole
// program, so nothing can be changed or closed half-way through the work; a quit asked for
// meanwhile (the desktop ending the session) waits until the work has ended.
//
// A short job shows nothing and costs nothing beyond reading the clock at each step: the dialog
// only comes once the work has run for kShowAfterMs and is not about to end. In test mode it comes
// only where a test scripted a cancel (PrintTest.h), and then logs each page it counts.
#include <memory>
#include <string>

#include "platform/Guard.h"

namespace pf {

class Progress {
 public:
  // How long work runs before its progress shows.
  static constexpr int kShowAfterMs = 500;

  // Work on what `name` names (a print job's name) begins now.
  explicit Progress(std::string name);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // The number of pages the work takes, once it is known (0: not known).
  void setTotal(int pages);
  // Page `page` (1 the first) has begun. False once the user has cancelled the work.
  bool step(int page);
  // The work goes on without a new page: the windows paint once the progress shows. Before the
  // first page (measuring what the pages will hold), `done` of `of` parts of that are done (of 0:
  // not counted). False once the user has cancelled the work.
  bool keepUp(int done = 0, int of = 0);

 private:
  struct Shown;
  void show();
  // First made and last gone: a quit waits until the work, its dialog included, has ended.
  detail::GuardHold hold_;
  std::string name_;
  int total_ = 0;
  int page_ = 0;
  bool cancelled_ = false;
  long long started_;  // the clock when the work began, in milliseconds
  std::unique_ptr<Shown> shown_;
};

}  // namespace pf
