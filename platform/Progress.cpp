#include "platform/Progress.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

#include "platform/PrintTest.h"
#include "platform/QtSupport.h"
#include "platform/TestMode.h"
#include "platform/Window.h"

namespace pf {

namespace {
long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

struct Progress::Shown {
  QPointer<QProgressDialog> dialog;
  std::optional<printtest::ProgressCancel> cancel;  // scripted in test mode
  int counted = 0;                                  // the last page the dialog counted
  ~Shown() { delete dialog.data(); }
};

Progress::Progress(std::string name) : name_(std::move(name)), started_(nowMs()) {
  if (!test::active()) return;
  if (std::optional<printtest::ProgressCancel> cancel = printtest::takeProgressCancel()) {
    show();
    shown_->cancel = std::move(cancel);
  }
}

Progress::~Progress() = default;

void Progress::setTotal(int pages) { total_ = std::max(0, pages); }

bool Progress::step(int page) {
  page_ = page;
  return keepUp();
}

void Progress::show() {
  shown_ = std::make_unique<Shown>();
  // Transient for the window the work was asked from; modal for the whole program, so nothing is
  // changed, closed or asked again under it while the windows keep painting.
  auto* d = new QProgressDialog(detail::dialogOwner());
  shown_->dialog = d;
  d->setWindowTitle(qs(name_));
  d->setWindowModality(Qt::ApplicationModal);
  d->setAutoClose(false);
  d->setAutoReset(false);
  d->setMinimumDuration(0);
  d->setCancelButtonText(QStringLiteral("Cancel"));
  d->setLabelText(QStringLiteral("Preparing the pages\u2026"));
  d->setRange(0, 0);
  // Wide enough for the title bar to show the job's name.
  const QFontMetrics fm = d->fontMetrics();
  d->resize(std::max(d->sizeHint().width(), fm.horizontalAdvance(d->windowTitle()) + 24 * fm.averageCharWidth()),
            d->sizeHint().height());
  d->show();
}

bool Progress::keepUp(int done, int of) {
  if (cancelled_) return false;
  if (!shown_) {
    // A job nearly done by the time the dialog would come is left to end without it.
    const long long ran = nowMs() - started_;
    const int done = page_ - 1;
    const bool endingSoon = total_ > 0 && done > 0 && ran * (total_ - done) / done < kShowAfterMs;
    if (test::active() || ran < kShowAfterMs || endingSoon) return true;
    show();
  }
  QProgressDialog& d = *shown_->dialog;
  if (page_ == 0 && of > 0) {
    d.setRange(0, of);
    d.setValue(std::min(done, of));
  }
  if (page_ > 0 && page_ != shown_->counted) {
    shown_->counted = page_;
    const QString n = QString::number(page_);
    d.setLabelText(total_ > 0 ? QStringLiteral("Printing page %1 of %2\u2026").arg(n).arg(total_)
                              : QStringLiteral("Printing page %1\u2026").arg(n));
    if (total_ > 0) {
      d.setRange(0, total_);
      d.setValue(std::min(page_ - 1, total_));
    }
    if (test::active())
      test::log("Progress: page " + std::to_string(page_) + (total_ > 0 ? " of " + std::to_string(total_) : ""));
  }
  QCoreApplication::processEvents();
  if (shown_->cancel && page_ >= shown_->cancel->page) {
    if (shown_->cancel->meanwhile) shown_->cancel->meanwhile();
    shown_->cancel.reset();
    if (auto* cancel = d.findChild<QPushButton*>()) cancel->click();
  }
  cancelled_ = d.wasCanceled();
  if (cancelled_ && test::active()) test::log("Progress: cancelled");
  return !cancelled_;
}

}  // namespace pf
