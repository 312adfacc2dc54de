#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "platform/Application.h"
#include "platform/MenuItem.h"
#include "platform/PrintTest.h"
#include "platform/Printing.h"
#include "platform/PushButton.h"
#include "platform/TestProbe.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "support/PrintDoubles.h"
#include "support/TempFolder.h"
#include "support/UiTest.h"
#include "tests/core/CommaLocale.h"

namespace {

using Kind = pf::MenuItem::Kind;

struct Bar : pf::MenuBar {
  Bar() {
    auto* file = append("FileMenu", "&File");
    file->append("FileNew", "New...", "Cmd+N");
    file->append("FileClose", "Close", "Cmd+W");
    file->append("Sep1", "-");
    file->append("FileQuit", "&Quit", "Cmd+Q", Kind::Quit);
    auto* edit = append("EditMenu", "&Edit");
    edit->append("EditUndo", "&Undo", "Cmd+Z");
    edit->append("EditCut", "Cu&t", "Cmd+X");
    edit->append("EditCopy", "&Copy", "Cmd+C");
    edit->append("EditPaste", "&Paste", "Cmd+V");
    edit->append("EditClear", "&Delete");
    edit->append("EditSelectAll", "Select &All", "Cmd+A");
    edit->append("AboutMenuItem", "About...", "", Kind::About);
    auto* util = append("UtilityMenu", "Utility");
    auto* sort = util->append("SortItem", "Sort by");
    sort->append("SortByDateItem", "Date", "Cmd+Control+1");
    util->append("FindItem", "Find...", "F");
    auto* month = append("MonthMenu", "Month");
    month->append("Month1", "January", "Cmd+1");
  }
};

class App : public pf::Application {
 public:
  App() {
    setMenuBar(&bar);
    for (const char* name : {"FileNew", "FileClose", "SortByDateItem", "FindItem", "Month1", "AboutMenuItem"})
      addMenuHandler(name, [this, name] {
        log.push_back(name);
        return true;
      });
  }
  Bar bar;
  bool docOpen = false;
  bool handleErrors = true;
  int enablingRuns = 0;
  std::vector<std::string> dimmed;  // turned off by the program's rule
  std::vector<std::string> log;

 protected:
  void Event_Open() override { log.push_back("app.Open"); }
  void Event_Close() override { log.push_back("app.Close"); }
  void Event_OpenDocument(const std::string& path) override {
    log.push_back("OpenDocument " + path);
    quit();
  }
  void Event_EnableMenuItems() override {
    ++enablingRuns;
    // The program's rule: New only without a document, Find only with one.
    bar.item("FileNew")->setEnabled(!docOpen);
    bar.item("FindItem")->setEnabled(docOpen);
    for (const auto& name : dimmed) bar.item(name)->setEnabled(false);
  }
  bool Event_UnhandledException(const pf::RuntimeError& e) override {
    log.push_back("Unhandled " + e.name());
    return handleErrors;
  }
};

class DocWindow : public pf::Window {
 public:
  explicit DocWindow(std::vector<std::string>* log = nullptr) : log_(log) {
    setBounds(40, 40, 400, 300);
    field = make<pf::TextField>(10, 10, 200, 22);
    second = make<pf::TextField>(10, 40, 200, 22);
    button = make<pf::PushButton>("Go", 10, 80, 80, 20);
  }
  pf::TextField *field, *second;
  pf::PushButton* button;

 protected:
  void Event_Close() override {
    if (log_) log_->push_back("window.Close");
  }

 private:
  std::vector<std::string>* log_;
};

using ApplicationTest = UiTest;

TEST_F(ApplicationTest, ShortcutRunsItsCommandOnlyWhenTheEnablingPassLeavesItEnabled) {
  App app;
  auto& w = *new DocWindow;
  w.show();
  w.field->setFocus();

  app.docOpen = true;
  pf::test::pressKey(w, "Cmd+N");
  EXPECT_TRUE(app.log.empty());
  EXPECT_EQ(app.enablingRuns, 1);
  EXPECT_EQ(w.field->text(), "");  // the shortcut never reaches the field

  app.docOpen = false;
  pf::test::pressKey(w, "Cmd+N");
  pf::test::pressKey(w, "F");  // a bare key is not a shortcut without Command
  pf::test::pressKey(w, "Cmd+F");
  EXPECT_EQ(app.log, (std::vector<std::string>{"FileNew"}));
  EXPECT_EQ(w.field->text(), "F");

  app.docOpen = true;
  pf::test::pressKey(w, "Cmd+F");  // "F" in the bar means Command-F
  pf::test::pressKey(w, "Cmd+Control+1");
  pf::test::pressKey(w, "Cmd+1");
  EXPECT_EQ(app.log, (std::vector<std::string>{"FileNew", "FindItem", "SortByDateItem", "Month1"}));
}

TEST_F(ApplicationTest, OpeningAMenuRunsTheEnablingPassAndShowsTheModel) {
  App app;
  (new DocWindow)->show();
  app.docOpen = true;
  app.bar.item("FileClose")->setCaption("Close Window");
  auto shown = pf::test::openMenu("FileMenu");
  EXPECT_EQ(app.enablingRuns, 1);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].name, "FileNew");
  EXPECT_EQ(shown[0].text, "New...\tCtrl+N");
  EXPECT_FALSE(shown[0].enabled);
  EXPECT_EQ(shown[1].text, "Close Window\tCtrl+W");
  EXPECT_TRUE(shown[1].enabled);
  EXPECT_TRUE(shown[2].separator);
  EXPECT_TRUE(pf::test::clickMenuItem("FileNew"));  // disabled: nothing runs
  EXPECT_TRUE(pf::test::clickMenuItem("FileClose"));
  EXPECT_EQ(app.log, std::vector<std::string>{"FileClose"});
  auto utility = pf::test::openMenu("UtilityMenu");
  ASSERT_EQ(utility.size(), 2u);
  EXPECT_TRUE(utility[0].submenu);
  EXPECT_EQ(utility[0].name, "SortItem");
  EXPECT_TRUE(pf::test::clickMenuItem("SortByDateItem"));
  EXPECT_EQ(app.log.back(), "SortByDateItem");
}

// A submenu whose items the rule switched all off is off itself, whichever items they are, so it
// never opens onto nothing to choose; the next pass that switches one on again brings it back.
// The menus on the bar open whatever they hold.
TEST_F(ApplicationTest, ASubmenuWhoseItemsAreAllOffIsOffItself) {
  App app;
  (new DocWindow)->show();
  auto sortShown = [] {
    for (const auto& item : pf::test::openMenu("UtilityMenu"))
      if (item.name == "SortItem") return item.enabled;
    ADD_FAILURE() << "no Sort submenu";
    return false;
  };
  EXPECT_TRUE(sortShown());
  app.dimmed = {"SortByDateItem", "Month1"};
  EXPECT_FALSE(sortShown());
  EXPECT_FALSE(app.bar.item("SortItem")->enabled());
  EXPECT_TRUE(app.bar.item("MonthMenu")->enabled()) << "a menu on the bar with nothing on still opens";
  EXPECT_FALSE(app.chooseMenuItem("SortByDateItem"));
  app.dimmed.clear();
  EXPECT_TRUE(sortShown());
  EXPECT_TRUE(app.chooseMenuItem("SortByDateItem"));
}

TEST_F(ApplicationTest, ChoosingAnItemRunsTheEnablingPassFirst) {
  App app;
  app.docOpen = true;
  EXPECT_FALSE(app.chooseMenuItem("FileNew"));
  EXPECT_TRUE(app.chooseMenuItem("FindItem"));
  EXPECT_FALSE(app.chooseMenuItem("NoSuchItem"));
  EXPECT_FALSE(app.chooseMenuItem("Sep1"));
  EXPECT_EQ(app.log, (std::vector<std::string>{"FindItem"}));
  EXPECT_EQ(app.enablingRuns, 2);
  // Automatic enabling: items with a handler are on before the program's rule runs, Edit commands
  // only when the focused field allows them.
  EXPECT_TRUE(app.bar.item("AboutMenuItem")->enabled());
  EXPECT_TRUE(app.bar.item("FileQuit")->enabled());
  EXPECT_FALSE(app.bar.item("EditCopy")->enabled());
}

// An item whose menu or submenu is turned off or hidden cannot be chosen from the bar, so neither
// its shortcut nor a choice by name runs it, even while the item itself is enabled.
TEST_F(ApplicationTest, ItemsOfATurnedOffOrHiddenMenuNeverRun) {
  App app;
  auto& w = *new DocWindow;
  w.show();
  struct Case {
    const char* dim;
    const char* hide;
    const char* item;
    const char* keys;
  };
  const Case cases[] = {
      {"SortItem", nullptr, "SortByDateItem", "Cmd+Control+1"},     // a submenu
      {"UtilityMenu", nullptr, "SortByDateItem", "Cmd+Control+1"},  // the menu above a submenu
      {"MonthMenu", nullptr, "Month1", "Cmd+1"},
      {nullptr, "SortItem", "SortByDateItem", "Cmd+Control+1"},
      {nullptr, "MonthMenu", "Month1", "Cmd+1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    app.dimmed.clear();
    if (c.dim) app.dimmed.push_back(c.dim);
    if (c.hide) app.bar.item(c.hide)->setVisible(false);
    pf::test::pressKey(w, c.keys);
    EXPECT_FALSE(app.chooseMenuItem(c.item));
    EXPECT_TRUE(app.bar.item(c.item)->enabled());
    EXPECT_TRUE(app.log.empty());
    if (c.hide) app.bar.item(c.hide)->setVisible(true);
  }
  app.dimmed.clear();
  pf::test::pressKey(w, "Cmd+Control+1");
  EXPECT_TRUE(app.chooseMenuItem("Month1"));
  EXPECT_EQ(app.log, (std::vector<std::string>{"SortByDateItem", "Month1"}));
}

TEST_F(ApplicationTest, ItemsAreFoundByNameThroughTheWholeBar) {
  Bar bar;
  ASSERT_NE(bar.item("SortByDateItem"), nullptr);
  EXPECT_EQ(bar.item("SortByDateItem")->parent(), bar.item("SortItem"));
  EXPECT_EQ(bar.item("FileQuit")->kind(), Kind::Quit);
  EXPECT_EQ(bar.item("MonthMenu")->child(0)->name(), "Month1");
  EXPECT_EQ(bar.item("MonthMenu")->child(1), nullptr);
  EXPECT_EQ(bar.item("Nothing"), nullptr);
  EXPECT_TRUE(bar.item("Sep1")->isSeparator());
}

TEST(Shortcuts, NotationIsNormalised) {
  const std::pair<const char*, const char*> cases[] = {
      {"Cmd+N", "Ctrl+N"},
      {"N", "Ctrl+N"},
      {"Cmd+n", "Ctrl+N"},
      {"Cmd+Control+1", "Ctrl+Alt+1"},
      {"Cmd+Shift+S", "Ctrl+Shift+S"},
      {"Cmd+-", "Ctrl+-"},
      {"Cmd+=", "Ctrl+="},
      {"Cmd++", "Ctrl++"},
      {"", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(pf::normalizeShortcut(in), out) << in;
}

TEST_F(ApplicationTest, EditCommandsActOnTheFocusedTextField) {
  App app;
  auto& w = *new DocWindow;
  w.show();
  pf::test::activate(w);
  w.field->setText("hello");
  w.field->setFocus();
  EXPECT_TRUE(app.chooseMenuItem("EditSelectAll"));
  EXPECT_EQ(w.field->selLength(), 5);
  app.enableMenuItems();
  EXPECT_TRUE(app.bar.item("EditCopy")->enabled());
  EXPECT_TRUE(app.chooseMenuItem("EditCopy"));
  w.second->setFocus();
  EXPECT_TRUE(app.chooseMenuItem("EditPaste"));
  EXPECT_EQ(w.second->text(), "hello");
  EXPECT_TRUE(app.chooseMenuItem("EditUndo"));
  EXPECT_EQ(w.second->text(), "");
  w.button->setFocus();  // no text field in focus: nothing to act on
  EXPECT_FALSE(app.chooseMenuItem("EditSelectAll"));
}

TEST_F(ApplicationTest, QuitClosesEveryWindowBeforeTheApplicationsCloseEvent) {
  App app;
  app.start();
  (new DocWindow(&app.log))->show();
  (new DocWindow(&app.log))->open();  // hidden windows close too
  EXPECT_TRUE(app.chooseMenuItem("FileQuit"));
  EXPECT_EQ(app.log, (std::vector<std::string>{"app.Open", "window.Close", "window.Close", "app.Close"}));
  EXPECT_TRUE(pf::Window::all().empty());
  app.quit();  // once only
  EXPECT_EQ(app.log.size(), 4u);
}

TEST_F(ApplicationTest, QuitAskedForInAHandlerWaitsUntilTheHandlerReturns) {
  App app;
  app.start();
  auto* w = new DocWindow(&app.log);
  w->show();
  w->button->Action = [&] {
    app.quit();
    app.log.push_back(w->isClosed() ? "closed too early" : "handler goes on");
  };
  w->button->push();
  EXPECT_EQ(app.log, (std::vector<std::string>{"app.Open", "handler goes on", "window.Close", "app.Close"}));
}

// A quit while no event loop runs (during start-up, or in a test that drives the program without its
// loop) ends no loop started after it: a dialog shown later still waits for its answer.
TEST_F(ApplicationTest, AQuitOutsideTheEventLoopLeavesLaterDialogsWaitingForTheirAnswer) {
  {
    App app;
    app.start();
    app.quit();
    ASSERT_TRUE(app.hasQuit());
  }
  lqtest::TempFolder dir;
  lqtest::drivePrintDialog({});
  pf::test::answerSaveChooser(dir.file("after.pdf"));
  pf::PageSetup setup;
  EXPECT_NE(pf::showPrintDialog(setup, {"Report", dir.path()}), nullptr);
}

TEST_F(ApplicationTest, SizeLimitsApplyToTheClientAreaUnderTheBar) {
  App app;
  auto* w = new DocWindow;
  w->setMinimumSize(300, 200);
  w->setBounds(10, 30, 100, 100);
  EXPECT_EQ(w->width(), 300);
  EXPECT_EQ(w->height(), 200);
  w->setMaximumSize(600, 400);
  w->setBounds(10, 30, 900, 900);
  EXPECT_EQ(w->width(), 600);
  EXPECT_EQ(w->height(), 400);
  w->setResizable(false);
  w->setBounds(10, 30, 450, 250);  // the program still sizes it
  EXPECT_EQ(w->width(), 450);
  EXPECT_EQ(w->height(), 250);
}

TEST_F(ApplicationTest, AWindowsCloseEventMayQuitTheProgram) {
  App app;
  app.start();
  (new DocWindow(&app.log))->open();
  (new DocWindow(&app.log))->open();
  // Closing the document fails and ends the program from inside the window's Close event.
  struct Quitter : DocWindow {
    using DocWindow::DocWindow;
    void Event_Close() override {
      DocWindow::Event_Close();
      pf::Application::current()->quit();
    }
  };
  auto* q = new Quitter(&app.log);
  q->open();
  q->close();
  EXPECT_EQ(app.log,
            (std::vector<std::string>{"app.Open", "window.Close", "window.Close", "window.Close", "app.Close"}));
  EXPECT_TRUE(pf::Window::all().empty());
  EXPECT_EQ(pf::Application::shortVersion(), "8.0.0");
}

TEST_F(ApplicationTest, MenuHostCarriesTheBarWhileNoDocumentWindowIsVisible) {
  App app;
  EXPECT_FALSE(app.menuHostVisible());
  app.start();
  EXPECT_TRUE(app.menuHostVisible());
  auto titles = pf::test::visibleWindowTitles();
  EXPECT_NE(std::find(titles.begin(), titles.end(), "LeafQuill\u2122 Pro"), titles.end());
  // Centred on the screen like every window nobody placed, not in its corner.
  const pf::test::Rect host = pf::test::menuHostArea(), screen = pf::test::screenArea();
  EXPECT_NEAR(host.left + host.width / 2, screen.left + screen.width / 2, 4);
  EXPECT_NEAR(host.top + host.height / 2, screen.top + screen.height / 2, 4);
  auto* w = new DocWindow;
  EXPECT_TRUE(app.menuHostVisible());  // created hidden
  w->show();
  EXPECT_FALSE(app.menuHostVisible());
  auto* dialog = new pf::Window(pf::Window::Frame::MovableModal);
  dialog->show();
  EXPECT_FALSE(app.menuHostVisible());
  w->close();
  EXPECT_TRUE(app.menuHostVisible());  // a dialog alone does not carry the bar
  dialog->close();
}

// Closing the menu host is the Quit command: the program must not run on with no window left.
TEST_F(ApplicationTest, ClosingTheMenuHostQuitsWhenQuitMayRun) {
  App app;
  app.start();
  (new DocWindow(&app.log))->open();  // hidden, so the host shows
  ASSERT_TRUE(app.menuHostVisible());
  app.dimmed.push_back("FileQuit");  // as while a dialog is in front
  pf::test::clickMenuHostCloseBox();
  EXPECT_FALSE(app.hasQuit());
  EXPECT_TRUE(app.menuHostVisible());
  app.dimmed.clear();
  pf::test::clickMenuHostCloseBox();
  EXPECT_TRUE(app.hasQuit());
  EXPECT_FALSE(app.menuHostVisible());
  EXPECT_EQ(app.log, (std::vector<std::string>{"app.Open", "window.Close", "app.Close"}));
}

TEST_F(ApplicationTest, DocumentWindowsCarryTheBarAndKeepTheirClientArea) {
  App app;
  auto* w = new DocWindow;
  w->setBounds(30, 40, 500, 320);
  w->show();
  EXPECT_FALSE(pf::test::openMenu("FileMenu").empty());
  EXPECT_EQ(w->height(), 320);
  EXPECT_EQ(pf::test::grab(*w).height, 320);
}

TEST_F(ApplicationTest, DocumentPathOnTheCommandLineArrivesAfterStartUp) {
  App app;
  char prog[] = "leafquillpro", doc[] = "/tmp/books.LQ8";
  char* argv[] = {prog, doc, nullptr};
  EXPECT_EQ(app.run(2, argv), 0);
  EXPECT_EQ(app.log, (std::vector<std::string>{"app.Open", "OpenDocument /tmp/books.LQ8", "app.Close"}));
}

// Every way an error escapes a handler reaches the unhandled-exception event with its kind's name.
TEST_F(ApplicationTest, ExceptionsEscapingHandlersReachUnhandledExceptionByKind) {
  struct Case {
    const char* expected;
    std::function<void()> thrower;
  };
  const Case cases[] = {
      {"IOException", [] { throw pf::RuntimeError(pf::ErrorKind::IO, "disk"); }},
      {"OutOfMemoryException", [] { throw std::bad_alloc(); }},
      {"OutOfBoundsException", [] { throw lq::OutOfBoundsException("slot 1000"); }},
      {"OutOfBoundsException", [] { (void)std::vector<int>{}.at(3); }},
      {"NilObjectException", [] { throw lq::NilObjectException("no window"); }},
      {"IllegalCastException", [] { throw std::bad_cast(); }},
      {"Unknown", [] { throw std::runtime_error("other"); }},
      {"Unknown", [] { throw 42; }},
  };
  App app;
  auto& w = *new DocWindow;
  for (const Case& c : cases) {
    app.log.clear();
    w.button->Action = c.thrower;
    w.button->push();
    app.addMenuHandler("FileClose", [&c]() -> bool {
      c.thrower();
      return true;
    });
    app.chooseMenuItem("FileClose");
    w.field->TextChange = c.thrower;
    w.field->setText(w.field->text() + "x");
    EXPECT_EQ(app.log, std::vector<std::string>(3, std::string("Unhandled ") + c.expected));
  }
  w.field->TextChange = nullptr;
  // The program goes on afterwards.
  w.button->Action = [&] { app.log.push_back("still running"); };
  w.button->push();
  EXPECT_EQ(app.log.back(), "still running");
}

TEST_F(ApplicationTest, ErrorNamesFollowTheirKinds) {
  EXPECT_STREQ(pf::errorKindName(pf::ErrorKind::NilObject), "NilObjectException");
  EXPECT_STREQ(pf::errorKindName(pf::ErrorKind::RegistryAccessError), "RegistryAccessErrorException");
  EXPECT_STREQ(pf::errorKindName(pf::ErrorKind::XMLReader), "XMLReaderException");
  EXPECT_STREQ(pf::errorKindName(pf::ErrorKind::Unknown), "Unknown");
}

// Qt's application object adopts the desktop's C locale, whose decimal point may be ",". After the
// layer has set Qt up, numbers are read and written with "." again.
TEST(ApplicationLocale, NumbersKeepTheirPointUnderADesktopLocaleWithAComma) {
  testlocale::CommaDecimalPoint comma;  // where Qt's start-up leaves the C library on such a desktop
  if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be built";
  int argc = 1;
  char name[] = "leafquillpro";
  char* argv[] = {name, nullptr};
  pf::Application::initQt(argc, argv);
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  EXPECT_EQ(std::strtod("12.50", nullptr), 12.5);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", 1234.5);
  EXPECT_STREQ(buf, "1234.50");
}

}  // namespace
