#pragma once
// An open document with a current period for tests of the ledger's dialogs: the ledger
// fixture's document, entries and recorded list hooks, but with the platform's own host kept, so
// beeps, message boxes and questions go through the test mode.
#include "core/Host.h"
#include "support/UiTest.h"
#include "tests/core/LedgerFixture.h"

namespace uitest {
// Remembers the host installed when the fixture is made and puts it back when it goes: the
// document fixture installs a scripted host of its own for the core tests.
struct KeepHost {
  lq::Host* kept = &lq::host();
  ~KeepHost() { lq::setHost(kept); }
};
}  // namespace uitest

class LedgerDialogTest : private uitest::KeepHost, public LedgerTest {
 protected:
  void SetUp() override {
    uitest::setUp();
    LedgerTest::SetUp();
    lq::setHost(kept);
    LQM::thefindtext.clear();
  }
  void TearDown() override {
    uitest::tearDown();
    LedgerTest::TearDown();
  }
};
