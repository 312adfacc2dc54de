// The program on a real X display with a real window manager (openbox on a private Xvfb), driven as
// a user drives it: a dialog the window manager minimises comes back when the user activates the
// program's window, and the window manager's close button on a dialog or message box takes the
// dialog's Escape road, so the program is never left blocked by a window nobody can see or close.
// A dialog or message box over the main window shows its content on the screen as soon as it is
// there, as the X server's own pixels tell.
// Under a French keyboard layout, Ctrl with the keys of the top row is the month and tax shortcut of
// the key's place, though that layout types "&", "é" ... there and the digits only with Shift.
// Skipped, saying why, where the display server, the window manager or the X tools are missing.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessFixture.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/Prefs.h"
#include "support/XServer.h"

namespace {

using lqtest::ChildProcess;
using lqtest::onPath;

using lqtest::waitFor;

// A rectangle of the screen, in pixels from its top left.
struct ScreenArea {
  int left = 0, top = 0, width = 0, height = 0;
};

// The screen's pixels, 0xRRGGBB, row by row.
struct Screen {
  int width = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool holds(const ScreenArea& a) const {
    return width > 0 && a.width > 0 && a.height > 0 && a.left >= 0 && a.top >= 0 && a.left + a.width <= width &&
           static_cast<std::size_t>(a.top + a.height) * width <= pixels.size();
  }
};

// A connection to an X server for reading its pixels and windows' places; no screen when it fails.
struct XcbConnection {
  explicit XcbConnection(const std::string& display) : c(xcb_connect(display.c_str(), nullptr)) {
    if (xcb_connection_has_error(c)) return;
    setup = xcb_get_setup(c);
    screen = xcb_setup_roots_iterator(setup).data;
  }
  ~XcbConnection() { xcb_disconnect(c); }
  XcbConnection(const XcbConnection&) = delete;
  XcbConnection& operator=(const XcbConnection&) = delete;
  xcb_connection_t* c;
  const xcb_setup_t* setup = nullptr;
  xcb_screen_t* screen = nullptr;
};
// A reply of libxcb, which the caller frees.
template <class T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// How much of an area of the screen is black (as an X server leaves a window nobody paints) and how
// much shows what lay there before (as a window with no background of its own shows while it is not
// painted), each from 0 to 1. A dialog painted over the program's windows has little of either.
struct Coverage {
  double black = 1, unchanged = 1;
};
Coverage coverage(const Screen& before, const Screen& now, const ScreenArea& area) {
  if (!before.holds(area) || !now.holds(area) || before.width != now.width) return {};
  long black = 0, unchanged = 0;
  for (int y = area.top; y < area.top + area.height; ++y)
    for (int x = area.left; x < area.left + area.width; ++x) {
      black += now.at(x, y) == 0;
      unchanged += now.at(x, y) == before.at(x, y);
    }
  const double all = static_cast<double>(area.width) * area.height;
  return {black / all, unchanged / all};
}

// Xvfb on a display number of its own choosing, openbox on it, and the X tools run against it.
class Desktop {
 public:
  explicit Desktop(const lqtest::TempFolder& folder, const std::string& screen = "1280x800x24")
      : folder_(folder), server_(folder.file("xvfb-output"), screen) {}

  // The display and its window manager, up and running; false, with what went wrong in why(), when
  // either did not come up.
  bool start() {
    if (server_.display().empty()) return fail("Xvfb did not come up");
    wm_ = std::make_unique<ChildProcess>(onPath("openbox"), std::vector<std::string>{"--sm-disable"}, folder_.path(),
                                         environment({"HOME=" + folder_.path()}), folder_.file("openbox-output"));
    // The window manager announces itself on the root window once it manages the screen; a loaded
    // machine may take some seconds to start it.
    if (!waitFor([&] {
          return !wm_->running() ||
                 run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos;
        }) ||
        !wm_->running())
      return fail(wm_->running() ? "openbox did not announce itself" : "openbox ended");
    return true;
  }
  const std::string& why() const { return why_; }

  // NAME=VALUE entries for a program on this display.
  std::vector<std::string> environment(std::vector<std::string> more = {}) const {
    more.push_back("DISPLAY=" + server_.display());
    return more;
  }

  // What an X tool prints.
  std::string run(const std::string& tool, const std::vector<std::string>& args) const {
    return lqtest::runToEnd(onPath(tool), args, environment()).output;
  }

  // The managed windows by title, from the window manager's own list.
  std::map<std::string, unsigned long> windows() const {
    std::map<std::string, unsigned long> out;
    std::istringstream lines(run("wmctrl", {"-l"}));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string id, desktop, host, title;
      fields >> id >> desktop >> host;
      std::getline(fields >> std::ws, title);
      if (id.rfind("0x", 0) == 0) out[title] = std::stoul(id, nullptr, 16);
    }
    return out;
  }
  // The window of that title, once the window manager has it (0: none came).
  unsigned long waitForWindow(const std::string& title) const {
    unsigned long id = 0;
    waitFor([&] {
      const auto all = windows();
      const auto it = all.find(title);
      return it != all.end() && (id = it->second) != 0;
    });
    return id;
  }
  // The window whose title holds that text, once the window manager has it (0: none came).
  unsigned long waitForTitleWith(const std::string& part) const {
    unsigned long id = 0;
    waitFor([&] {
      for (const auto& [title, window] : windows())
        if (title.find(part) != std::string::npos) id = window;
      return id != 0;
    });
    return id;
  }
  bool gone(const std::string& title) const {
    return waitFor([&] { return windows().count(title) == 0; });
  }

  std::string property(unsigned long window, const std::string& name) const {
    return run("xprop", {"-id", hex(window), name});
  }
  // The window the window manager keeps this one above and with (WM_TRANSIENT_FOR), 0 for none.
  unsigned long transientFor(unsigned long window) const {
    const std::string p = property(window, "WM_TRANSIENT_FOR");
    const std::size_t at = p.find("0x");
    return at == std::string::npos ? 0 : std::stoul(p.substr(at), nullptr, 16);
  }
  bool minimized(unsigned long window) const {
    return property(window, "WM_STATE").find("Iconic") != std::string::npos;
  }
  // Shown on the screen: mapped, and in the normal state.
  bool onScreen(unsigned long window) const {
    return run("xwininfo", {"-id", hex(window)}).find("IsViewable") != std::string::npos &&
           property(window, "WM_STATE").find("Normal") != std::string::npos;
  }

  // The window manager acts: activates (as a click on the window or its task bar entry), closes (as
  // the close button of its title bar) and minimises (as its minimise button).
  void activate(unsigned long window) const { run("wmctrl", {"-i", "-a", hex(window)}); }
  void close(unsigned long window) const { run("wmctrl", {"-i", "-c", hex(window)}); }
  void minimize(unsigned long window) const { run("xdotool", {"windowminimize", hex(window)}); }
  // The user presses keys at the window that has the keyboard: by their names ("ctrl+n"), by the
  // place of a key on the keyboard (its X keycode, whatever the layout types there) with modifiers
  // held ("ctrl"), or types a text as the layout has it typed, Shift and all.
  void key(const std::string& keys) const { run("xdotool", {"key", keys}); }
  void keyAt(const std::string& modifiers, unsigned keycode) const {
    key((modifiers.empty() ? "" : modifiers + "+") + std::to_string(keycode));
  }
  void type(const std::string& text) const { run("xdotool", {"type", text}); }
  unsigned long activeWindow() const {
    const std::string out = run("xdotool", {"getactivewindow"});
    return !out.empty() && std::isdigit(static_cast<unsigned char>(out[0])) ? std::stoul(out) : 0;
  }

  // What the screen shows, as the X server holds it: the root window's pixels, read in one request.
  // They are read from the root and never through a window on it, since the server leaves the
  // covered parts of a window undefined (a reader that takes a dialog's area from the window beneath
  // sees black there). Empty when the server cannot be reached.
  Screen screen() const {
    Screen out;
    XcbConnection x(server_.display());
    if (!x.screen) return out;
    const std::uint16_t width = x.screen->width_in_pixels, height = x.screen->height_in_pixels;
    XcbReply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(
            x.c, xcb_get_image(x.c, XCB_IMAGE_FORMAT_Z_PIXMAP, x.screen->root, 0, 0, width, height, ~0u), nullptr),
        &std::free);
    // A 24-bit TrueColor screen, four bytes a pixel, blue first, as Xvfb keeps it on this machine.
    const std::size_t pixels = std::size_t{width} * height;
    if (!image || image->depth != 24 || x.setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST ||
        static_cast<std::size_t>(xcb_get_image_data_length(image.get())) != pixels * 4)
      return out;
    out.width = width;
    out.pixels.resize(pixels);
    std::memcpy(out.pixels.data(), xcb_get_image_data(image.get()), pixels * 4);
    for (std::uint32_t& p : out.pixels) p &= 0xffffff;
    return out;
  }
  // Where a window's client area lies on the screen now (empty when the window is not there).
  ScreenArea clientArea(unsigned long window) const {
    XcbConnection x(server_.display());
    if (!x.screen) return {};
    const auto id = static_cast<xcb_window_t>(window);
    XcbReply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, id), nullptr),
                                            &std::free);
    XcbReply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(x.c, xcb_translate_coordinates(x.c, id, x.screen->root, 0, 0), nullptr),
        &std::free);
    if (!size || !at) return {};
    return {at->dst_x, at->dst_y, size->width, size->height};
  }

  // Where a window lies on the screen with the window manager's frame around it (empty when the
  // window is not there or the window manager has not framed it).
  ScreenArea framedArea(unsigned long window) const {
    const std::string p = property(window, "_NET_FRAME_EXTENTS");
    int left = 0, right = 0, top = 0, bottom = 0;
    const std::size_t at = p.find('=');
    if (at == std::string::npos ||
        std::sscanf(p.c_str() + at + 1, " %d, %d, %d, %d", &left, &right, &top, &bottom) != 4)
      return {};
    const ScreenArea client = clientArea(window);
    if (client.width == 0) return {};
    return {client.left - left, client.top - top, client.width + left + right, client.height + top + bottom};
  }

  static std::string hex(unsigned long window) {
    std::ostringstream s;
    s << "0x" << std::hex << window;
    return s.str();
  }

 private:
  std::string printed(const std::string& name) const {
    return lq::readWholeFile(folder_.file(name), 64000).value_or("(nothing)");
  }
  bool fail(const std::string& what) {
    why_ = what + "\nXvfb printed:\n" + printed("xvfb-output") + "\nopenbox printed:\n" + printed("openbox-output");
    return false;
  }

  const lqtest::TempFolder& folder_;
  lqtest::XServer server_;
  std::unique_ptr<ChildProcess> wm_;  // made after the server and so ended before it
  std::string why_;
};

class WindowManagerTest : public ProcessTest {
 protected:
  void SetUp() override {
    ProcessTest::SetUp();
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "wmctrl", "xprop", "xwininfo"})
      if (onPath(tool).empty()) GTEST_SKIP() << tool << " is not installed (scripts/deps installs it)";
    // Servers starting side by side (other tests run their own) may race for a display number, or a
    // loaded machine start one too slowly: a fresh server and window manager then come up,
    // while the test's time limit leaves room to say why none did.
    std::string why;
    const auto lastTry = std::chrono::steady_clock::now() + std::chrono::seconds(25) * lqtest::timeScale();
    for (int attempt = 1; !desktop && attempt <= 3 && (attempt == 1 || std::chrono::steady_clock::now() < lastTry);
         ++attempt) {
      auto tried = std::make_unique<Desktop>(folder, screen);
      if (tried->start())
        desktop = std::move(tried);
      else
        why += "attempt " + std::to_string(attempt) + ": " + tried->why() + "\n";
    }
    ASSERT_TRUE(desktop) << why;
  }
  void TearDown() override {
    desktop.reset();
    ProcessTest::TearDown();
  }

  // The program on the display, outside test mode: the dialogs wait for the user there. Locale
  // variables given replace the test's own; `more` adds variables of its own (a scale).
  std::unique_ptr<ChildProcess> programOnDisplay(const std::vector<std::string>& args,
                                                 const std::vector<std::string>& locale = {},
                                                 const std::vector<std::string>& more = {}) {
    std::vector<std::string> env;
    for (const std::string& e : childEnvironment())
      if (locale.empty() || !(e.starts_with("LC_") || e.starts_with("LANG=") || e.starts_with("LANGUAGE=")))
        env.push_back(e);
    for (const std::string& e : locale) env.push_back(e);
    for (const std::string& e : more) env.push_back(e);
    for (const std::string& e : desktop->environment({"QT_QPA_PLATFORM=xcb", "LQ_TEST_MODE=0"})) env.push_back(e);
    return std::make_unique<ChildProcess>(kProgram, args, dir, env, path("program-output"));
  }

  // Preferences for the children in which the help window stays closed at start, so the small window
  // that carries the menus is all the user has of the program until a document opens.
  void noHelpAtStart() {
    ThePrefsStruct prefs = LQM::ps;  // the defaults
    prefs.setShowHelpAtStart(0);
    writeFile(lq::childPath(config.path(), "LeafQuillPro8Prefs"), prefs.StringValue(true));
  }

  // The X server's screen, as Xvfb takes it.
  std::string screen = "1280x800x24";
  std::unique_ptr<Desktop> desktop;
};

TEST_F(WindowManagerTest, AMinimisedDialogComesBackAndTheTitleBarCloseTakesTheEscapeRoad) {
  noHelpAtStart();
  // A document the program refuses, with a message, as it starts.
  writeFile(path("random.LQ8"), std::string(1600000, '\x5a'));
  auto running = programOnDisplay({path("random.LQ8")});

  // The message box: the close button of its title bar answers OK, and the program goes on.
  const unsigned long box = desktop->waitForWindow("LeafQuill Pro");
  ASSERT_NE(box, 0u) << "the refusal's message box came";
  desktop->close(box);
  ASSERT_TRUE(desktop->gone("LeafQuill Pro"));
  const unsigned long host = desktop->waitForWindow("LeafQuill\u2122 Pro");
  ASSERT_NE(host, 0u) << "the menu host came once the message was answered";

  // File > New... from the menu host.
  desktop->activate(host);
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == host; }));
  desktop->key("ctrl+n");
  const unsigned long dialog = desktop->waitForWindow("Create a New Set of Books...");
  ASSERT_NE(dialog, 0u);
  EXPECT_EQ(desktop->transientFor(dialog), host) << "the dialog belongs to the window it was opened from";
  // A dialog window, offered neither minimise nor maximise by the program (the Motif hints say
  // which functions a window has; openbox offers its own set all the same).
  EXPECT_NE(desktop->property(dialog, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos);
  const std::string motif = desktop->property(dialog, "_MOTIF_WM_HINTS");
  std::istringstream hints(motif.substr(motif.find('=') + 1));
  unsigned long flags = 0, functions = 0;
  char comma = 0;
  hints >> std::hex >> flags >> comma >> functions;
  constexpr unsigned long kFunctionsGiven = 1, kMinimize = 8, kMaximize = 16;
  EXPECT_TRUE(flags & kFunctionsGiven);
  EXPECT_FALSE(functions & (kMinimize | kMaximize)) << std::hex << functions;

  // Minimised through the window manager anyway, then the user activates the program's window: the
  // dialog is on screen again, in front.
  desktop->minimize(dialog);
  ASSERT_TRUE(waitFor([&] { return desktop->minimized(dialog); }));
  desktop->activate(host);
  EXPECT_TRUE(waitFor([&] { return desktop->onScreen(dialog); })) << "the minimised dialog came back";
  EXPECT_TRUE(waitFor([&] { return desktop->activeWindow() == dialog; }));

  // The close button of its title bar is its Cancel: the dialog goes, the program is free again.
  desktop->close(dialog);
  ASSERT_TRUE(desktop->gone("Create a New Set of Books...")) << "the title bar's close button closed the dialog";
  desktop->activate(host);
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == host; }));
  desktop->key("ctrl+q");
  EXPECT_EQ(running->wait(), 0) << "Quit ran from the menu host";
}

TEST_F(WindowManagerTest, ADialogAndAMessageBoxOverTheMainWindowShowTheirContentAtOnce) {
  noHelpAtStart();
  auto running = programOnDisplay({writebooks("Acme.LQ8")});
  const unsigned long main = desktop->waitForTitleWith("2009");
  ASSERT_NE(main, 0u) << "the books opened";

  // A window opened over the main window shows what it holds as soon as it is on screen, with
  // nothing done to it: not moved, clicked or typed into. Read from the X server's own pixels,
  // its client area is neither black nor what lay there before.
  const auto opensPainted = [&](const std::string& title, const std::function<void()>& open) {
    SCOPED_TRACE(title);
    desktop->activate(main);
    ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == main; }));
    Screen before;
    ASSERT_TRUE(waitFor([&] {
      before = desktop->screen();
      return coverage(before, before, desktop->clientArea(main)).black < 0.1;
    })) << "the main window is on screen";
    open();
    const unsigned long window = desktop->waitForWindow(title);
    ASSERT_NE(window, 0u);
    Coverage seen;
    // A window that never paints fails at any limit; one that paints late on a busy machine is
    // waited for as long as any other step.
    EXPECT_TRUE(waitFor([&] {
      seen = coverage(before, desktop->screen(), desktop->clientArea(window));
      return seen.black < 0.1 && seen.unchanged < 0.5;
    })) << "of its client area "
        << seen.black << " is black and " << seen.unchanged << " as it was before";
    desktop->key("Escape");
    EXPECT_TRUE(desktop->gone(title));
  };
  ASSERT_NO_FATAL_FAILURE(opensPainted("Enter New Expense or Income Item Dialog", [&] { desktop->key("e"); }));
  // Restore Default Window Positions..., the last command of the Utility menu while books are open,
  // asks first; Escape answers Cancel.
  ASSERT_NO_FATAL_FAILURE(opensPainted("LeafQuill Pro", [&] {
    desktop->key("alt+u");
    desktop->key("Up");
    desktop->key("Return");
  }));

  desktop->activate(main);
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == main; }));
  desktop->key("ctrl+q");
  EXPECT_EQ(running->wait(), 0);
}

TEST_F(WindowManagerTest, CtrlWithTheTopRowsKeysSwitchesMonthsAndWorksOutTaxOnAFrenchKeyboard) {
  if (onPath("setxkbmap").empty()) GTEST_SKIP() << "setxkbmap is not installed (scripts/deps installs it)";
  // Set while the window manager holds the display, so the server keeps it (an X server with no
  // client left starts afresh, its keyboard with it).
  desktop->run("setxkbmap", {"fr"});
  ASSERT_NE(desktop->run("setxkbmap", {"-query"}).find("fr"), std::string::npos) << "the layout is French";
  noHelpAtStart();
  LQM::initadf(LQM::mydf);
  LQM::mydf.fiscalyear() = 2009;
  LQM::mydf.compname().Set("Acme");
  LQM::mydf.thetax1rate() = 0.05;
  LQM::thedocfolderitem = path("Acme.LQ8");
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  auto running = programOnDisplay({path("Acme.LQ8")});
  // The X keycodes of the top row's keys, which type "&", "é" and "à" here.
  constexpr unsigned kOneKey = 10, kTwoKey = 11, kZeroKey = 19;

  const unsigned long main = desktop->waitForTitleWith("December 2009");  // today lies past 2009
  ASSERT_NE(main, 0u) << "the books opened at their last month";
  desktop->activate(main);
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == main; }));
  for (auto [keycode, month] :
       {std::pair{kOneKey, "January 2009"}, std::pair{kTwoKey, "February 2009"}, std::pair{kZeroKey, "October 2009"}}) {
    SCOPED_TRACE(month);
    desktop->keyAt("ctrl", keycode);
    EXPECT_EQ(desktop->waitForTitleWith(month), main);
  }
  // Shift types the digit on this layout: Ctrl+Shift with the key is the same shortcut.
  desktop->keyAt("ctrl+shift", kTwoKey);
  EXPECT_EQ(desktop->waitForTitleWith("February 2009"), main);

  // A new entry of 100.00: Ctrl with the "1" key in its amount works out the first tax, and the
  // entry is saved with it.
  desktop->key("e");
  const unsigned long entry = desktop->waitForWindow("Enter New Expense or Income Item Dialog");
  ASSERT_NE(entry, 0u);
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == entry; }));
  desktop->type("5");  // the day; then past the comment and the payment type to the account
  for (int i = 0; i < 3; ++i) desktop->key("Tab");
  desktop->type("7");
  desktop->key("Tab");
  desktop->type("100");
  desktop->keyAt("ctrl", kOneKey);
  desktop->key("Return");
  ASSERT_TRUE(desktop->gone("Enter New Expense or Income Item Dialog"));
  BigDataFork saved;
  ASSERT_TRUE(waitFor([&] {
    saved.StringValue(true, readFile(path("Acme.LQ8")));
    return saved.stuff(LQM::getstuffindex(2, 0)).thetype() != 0;
  })) << "the entry reached the document";
  const auto added = saved.stuff(LQM::getstuffindex(2, 0));
  EXPECT_EQ(added.theday(), 5);
  EXPECT_EQ(added.theaccount(), 7);
  EXPECT_EQ(added.theamount(), 10000);
  EXPECT_EQ(added.thetax1(), 500) << "Ctrl with the 1 key worked out Tax#1";
  desktop->key("ctrl+q");
  EXPECT_EQ(running->wait(), 0);
}

// On a French keyboard every digit of the top row takes Shift: typing 1, the comma and 5 (or 9, the
// comma and 5) into a whole-number field leaves the whole number, the Shift before the 5 ending
// nothing. The day of a new entry, the recur count and a font size are typed so, each with real key
// events, and each is stored as the whole number. Recur is clicked while the count's note shows, and
// the one click is Recur's. Then on a US keyboard, a Shift tapped between "." and 5 changes nothing.
TEST_F(WindowManagerTest, AFractionTypedOnAFrenchKeyboardLeavesEachWholeNumberFieldAtItsWholePart) {
  if (onPath("setxkbmap").empty()) GTEST_SKIP() << "setxkbmap is not installed (scripts/deps installs it)";
  desktop->run("setxkbmap", {"fr"});
  ASSERT_NE(desktop->run("setxkbmap", {"-query"}).find("fr"), std::string::npos) << "the layout is French";
  noHelpAtStart();
  LQM::initadf(LQM::mydf);
  LQM::mydf.fiscalyear() = 2009;
  LQM::mydf.compname().Set("Acme");
  LQM::thedocfolderitem = path("Acme.LQ8");
  ASSERT_EQ(LQM::saveeverything(), LQM::Saved::Written);
  // A French user: the comma is the decimal separator.
  auto running = programOnDisplay({path("Acme.LQ8")}, {"LANG=fr_FR.UTF-8"});
  // The X keycodes of the keys that type "&", "(" and "ç" here, "1", "5" and "9" with Shift, and
  // of the comma's key, where a US keyboard has "m".
  constexpr unsigned kOneKey = 10, kFiveKey = 14, kNineKey = 18, kCommaKey = 58;
  const auto typeFraction = [&](unsigned wholeKey) {
    desktop->keyAt("shift", wholeKey);
    desktop->keyAt("", kCommaKey);
    desktop->keyAt("shift", kFiveKey);
  };
  const auto saved = [&](const std::function<bool(const BigDataFork&)>& holds) {
    BigDataFork df;
    return waitFor([&] {
      df.StringValue(true, readFile(path("Acme.LQ8")));
      return holds(df);
    });
  };

  const unsigned long main = desktop->waitForTitleWith("December 2009");
  ASSERT_NE(main, 0u);
  desktop->activate(main);
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == main; }));
  desktop->keyAt("ctrl", kOneKey);
  ASSERT_EQ(desktop->waitForTitleWith("January 2009"), main);

  // The day of a new entry.
  desktop->key("e");
  const unsigned long entry = desktop->waitForWindow("Enter New Expense or Income Item Dialog");
  ASSERT_NE(entry, 0u);
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == entry; }));
  typeFraction(kOneKey);
  for (int i = 0; i < 3; ++i) desktop->key("Tab");
  desktop->type("7");
  desktop->key("Tab");
  desktop->type("100");
  desktop->key("Return");
  ASSERT_TRUE(desktop->gone("Enter New Expense or Income Item Dialog"));
  EXPECT_TRUE(saved([](const BigDataFork& df) { return df.stuff(LQM::getstuffindex(1, 0)).thetype() != 0; }));
  BigDataFork df;
  df.StringValue(true, readFile(path("Acme.LQ8")));
  EXPECT_EQ(df.stuff(LQM::getstuffindex(1, 0)).theday(), 1);

  // The recur count of the new entry, which the add left selected; then one click on Recur.
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == main; }));
  desktop->key("r");
  const unsigned long recur = desktop->waitForWindow("Recur Selected Item Dialog");
  ASSERT_NE(recur, 0u);
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == recur; }));
  typeFraction(kOneKey);
  desktop->run("xdotool", {"mousemove", "--window", Desktop::hex(recur), "540", "188", "click", "1"});
  EXPECT_TRUE(desktop->gone("Recur Selected Item Dialog")) << "the first click was Recur's";
  EXPECT_TRUE(saved([](const BigDataFork& df) { return df.stuff(LQM::getstuffindex(2, 0)).thetype() != 0; }))
      << "February has the copy";
  df.StringValue(true, readFile(path("Acme.LQ8")));
  EXPECT_EQ(df.stuff(LQM::getstuffindex(3, 0)).thetype(), 0) << "one month only: the count was 1";

  // A font size, in the font dialog the preferences open with Shift+F.
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == main; }));
  desktop->key("alt+e");
  desktop->key("Up");  // Preferences..., the menu's last item
  desktop->key("Return");
  const unsigned long prefs = desktop->waitForWindow("Preferences Dialog");
  ASSERT_NE(prefs, 0u);
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == prefs; }));
  desktop->key("shift+f");
  const unsigned long fonts = desktop->waitForWindow("Dangerous Font Preferences Dialog");
  ASSERT_NE(fonts, 0u);
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == fonts; }));
  // The dialog opens on its first size field, the main list's, which is typed over.
  desktop->key("ctrl+a");
  typeFraction(kNineKey);
  desktop->key("Return");
  const unsigned long restart = desktop->waitForWindow("LeafQuill Pro");  // the program must start again
  ASSERT_NE(restart, 0u);
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == restart; }));
  desktop->key("Return");
  ASSERT_TRUE(desktop->gone("Dangerous Font Preferences Dialog"));
  ThePrefsStruct written;
  EXPECT_TRUE(waitFor([&] {
    written.StringValue(true, readFile(lq::childPath(config.path(), "LeafQuillPro8Prefs")));
    return written.MonthlyListFontSize() == 9;
  })) << "the size stored: "
      << written.MonthlyListFontSize();
  desktop->activate(main);
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == main; }));

  // On a US keyboard, Shift tapped between the point and the 5 ends nothing either.
  desktop->run("setxkbmap", {"us"});
  desktop->key("e");
  ASSERT_NE(desktop->waitForWindow("Enter New Expense or Income Item Dialog"), 0u);
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() != main; }));
  desktop->type("2.");
  desktop->key("shift");
  desktop->type("5");
  for (int i = 0; i < 3; ++i) desktop->key("Tab");
  desktop->type("7");
  desktop->key("Tab");
  desktop->type("100");
  desktop->key("Return");
  ASSERT_TRUE(desktop->gone("Enter New Expense or Income Item Dialog"));
  EXPECT_TRUE(saved([](const BigDataFork& df) { return df.stuff(LQM::getstuffindex(1, 1)).thetype() != 0; }));
  df.StringValue(true, readFile(path("Acme.LQ8")));
  EXPECT_EQ(df.stuff(LQM::getstuffindex(1, 1)).theday(), 2);

  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == main; }));
  desktop->key("ctrl+q");
  EXPECT_EQ(running->wait(), 0);
}

// A session on a 1920 x 1080 screen left the entry and accounts dialogs at its far bottom right.
// Opened again on a smaller screen under a window manager, each is moved the least it can: into the
// screen's bottom right corner, its frame wholly on the screen (not at the screen's top left, nor a
// device pixel past its edge under a scale of 150 %). The screens: 1024 x 768, and 1920 x 1080 at
// 150 %, which the program sees as 1280 x 720.
struct SmallerScreen {
  const char* size;    // as Xvfb takes it
  int width, height;   // in device pixels
  const char* scale;   // QT_SCALE_FACTOR, or empty
  int shortOfTheEdge;  // how far a frame moved the least may end short of the edge, in device pixels
};

void PrintTo(const SmallerScreen& s, std::ostream* out) { *out << s.size << (*s.scale ? " at " : "") << s.scale; }

class SmallerScreenTest : public WindowManagerTest, public testing::WithParamInterface<SmallerScreen> {
 protected:
  SmallerScreenTest() { screen = GetParam().size; }
};

TEST_P(SmallerScreenTest, APlacementOffALargerScreenMovesTheLeastItCan) {
  const SmallerScreen& on = GetParam();
  ThePrefsStruct prefs = LQM::ps;  // the defaults
  prefs.setShowHelpAtStart(0);
  prefs.setPlacement(lq::PrefWindow::EnterWindow, {1210, 570, 700, 500});
  prefs.setPlacement(lq::PrefWindow::AccountsWindow, {960, 370, 950, 700});
  writeFile(lq::childPath(config.path(), "LeafQuillPro8Prefs"), prefs.StringValue(true));
  auto running = programOnDisplay(
      {writebooks("Acme.LQ8")}, {},
      *on.scale ? std::vector<std::string>{std::string("QT_SCALE_FACTOR=") + on.scale} : std::vector<std::string>{});
  const unsigned long main = desktop->waitForTitleWith("2009");
  ASSERT_NE(main, 0u) << "the books opened";
  // The main window, at its own place, as wholly on the screen.
  ScreenArea framed;
  auto onTheScreen = [&] {
    return framed.width > 0 && framed.left >= 0 && framed.top >= 0 && framed.left + framed.width <= on.width &&
           framed.top + framed.height <= on.height;
  };
  EXPECT_TRUE(waitFor([&] {
    framed = desktop->framedArea(main);
    return onTheScreen();
  })) << "the main window framed at "
      << framed.left << "," << framed.top << " " << framed.width << " x " << framed.height;

  for (const auto& [keys, title] :
       {std::pair{"e", "Enter New Expense or Income Item Dialog"}, std::pair{"ctrl+k", "Accounts Dialog - "}}) {
    SCOPED_TRACE(title);
    desktop->activate(main);
    ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == main; }));
    desktop->key(keys);
    const unsigned long dialog = desktop->waitForTitleWith(title);
    ASSERT_NE(dialog, 0u);
    auto inTheCorner = [&] {
      return onTheScreen() && framed.left + framed.width >= on.width - on.shortOfTheEdge &&
             framed.top + framed.height >= on.height - on.shortOfTheEdge;
    };
    EXPECT_TRUE(waitFor([&] {
      framed = desktop->framedArea(dialog);
      return inTheCorner();
    })) << "framed at "
        << framed.left << "," << framed.top << " " << framed.width << " x " << framed.height;
    desktop->key("Escape");
    ASSERT_TRUE(waitFor([&] { return !desktop->onScreen(dialog); }));
  }
  desktop->activate(main);
  ASSERT_TRUE(waitFor([&] { return desktop->activeWindow() == main; }));
  desktop->key("ctrl+q");
  EXPECT_EQ(running->wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallerScreenTest,
                         testing::Values(SmallerScreen{"1024x768x24", 1024, 768, "", 0},
                                         SmallerScreen{"1920x1080x24", 1920, 1080, "1.5", 3}));

}  // namespace
