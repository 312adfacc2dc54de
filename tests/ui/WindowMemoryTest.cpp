// A window opened and closed gives back all it took: what the program holds through new, over many
// opens and closes of every window, stays where the first few left it.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "checks/CheckWindow.h"
#include "entry/ChooseAccount.h"
#include "entry/CustomizeCommentsWindow.h"
#include "entry/CustomizePaymentWindow.h"
#include "entry/EnterWindow.h"
#include "entry/RecurWindow.h"
#include "forms/PrintInterimDialog.h"
#include "invoices/InvoiceInfoDialog.h"
#include "invoices/InvoiceShadingDialog.h"
#include "invoices/InvoiceWindow.h"
#include "ledger/FindWindow.h"
#include "mileage/MileageDialog.h"
#include "mileage/MileageSettingsDialog.h"
#include "prefs/AboutWindow.h"
#include "prefs/CustomizeColorsDialog.h"
#include "prefs/HelpWindow.h"
#include "prefs/PrefDangerWindow.h"
#include "prefs/PrefWindow.h"
#include "reports/BottomLineWindow.h"
#include "reports/ReportsWindow.h"
#include "setup/AccountsWindow.h"
#include "setup/CompanyInfoDialog.h"
#include "setup/ConfigureAccountWindow.h"
#include "setup/NewImportWindow.h"
#include "setup/NewWindow.h"
#include "support/LiveAllocations.h"
#include "tests/ui/UtilityFixture.h"

namespace {

using WindowMemoryTest = UtilityTest;

// Shows a new window of the class, lets it paint, and closes it, as the user does.
template <class T>
void openAndClose() {
  T* w = T::Instance();
  w->show();
  pf::test::processEvents();
  w->close();
  pf::test::processEvents();
}

struct Kind {
  const char* name;
  void (*cycle)();
};
const Kind kWindows[] = {
    {"ReportsWindow", openAndClose<ReportsWindow>},
    {"BottomLineWindow", openAndClose<BottomLineWindow>},
    {"MileageDialog", openAndClose<MileageDialog>},
    {"MileageSettingsDialog", openAndClose<MileageSettingsDialog>},
    {"AccountsWindow", openAndClose<AccountsWindow>},
    {"ConfigureAccountWindow", openAndClose<ConfigureAccountWindow>},
    {"CompanyInfoDialog", openAndClose<CompanyInfoDialog>},
    {"InvoiceWindow", openAndClose<InvoiceWindow>},
    {"InvoiceInfoDialog", openAndClose<InvoiceInfoDialog>},
    {"InvoiceShadingDialog", openAndClose<InvoiceShadingDialog>},
    {"CheckWindow", openAndClose<CheckWindow>},
    {"CustomizeCommentsWindow", openAndClose<CustomizeCommentsWindow>},
    {"CustomizePaymentWindow", openAndClose<CustomizePaymentWindow>},
    {"CustomizeColorsDialog", openAndClose<CustomizeColorsDialog>},
    {"PrefWindow", openAndClose<PrefWindow>},
    {"PrefDangerWindow", openAndClose<PrefDangerWindow>},
    {"HelpWindow", openAndClose<HelpWindow>},
    {"AboutWindow", openAndClose<AboutWindow>},
    {"FindWindow", openAndClose<FindWindow>},
    {"EnterWindow", openAndClose<EnterWindow>},
    {"RecurWindow", openAndClose<RecurWindow>},
    {"ChooseAccount", openAndClose<ChooseAccount>},
    {"NewWindow", openAndClose<NewWindow>},
    {"NewImportWindow", openAndClose<NewImportWindow>},
    {"PrintInterimDialog", openAndClose<PrintInterimDialog>},
};

// The bytes new handed out for one open and close of the window and delete did not have back: the
// least any of a few runs of them kept, per open and close. A window that keeps something keeps it
// every time; what one window's first run finds of the windows before it (the containers Qt sizes
// for the most widgets there ever were, say) is settled in the next.
double keptPerOpening(const Kind& k) {
  constexpr int kRuns = 3, kOpenings = 10;
  double least = std::numeric_limits<double>::max();
  for (int run = 0; run < kRuns; ++run) {
    pf::test::clearLog();
    const long long before = lqtest::liveNewBytes();
    for (int i = 0; i < kOpenings; ++i) k.cycle();
    pf::test::clearLog();
    least = std::min(least, static_cast<double>(lqtest::liveNewBytes() - before) / kOpenings);
  }
  return least;
}

TEST_F(WindowMemoryTest, EveryWindowGivesBackWhatItTookWhenItCloses) {
  if (!lqtest::countsNewBytes()) GTEST_SKIP() << "the address sanitizer keeps the heap itself";
  // The first openings fill what Qt and the program keep for the whole run (fonts, styles, the
  // resources' pictures).
  for (int i = 0; i < 10; ++i)
    for (const Kind& k : kWindows) k.cycle();
  // A window whose controls' accessibility interfaces stayed behind kept a hundred bytes and more
  // each time (most windows thousands); one whose menu bar stayed listed, 16 to 24.
  for (const Kind& k : kWindows) EXPECT_LT(keptPerOpening(k), 8) << k.name;
}

}  // namespace
