#pragma once
// Commands of the shell that are neither a window of their own nor a document command: the two web
// pages of the File menu and Show/Hide Tax Fields.
#include <cstdint>
#include <string>

namespace pf {
class Window;
}

namespace LQM {

// The local pages in the Resources folder that the web-page commands open.
inline constexpr const char* kAuthorsWebPage = "leafquillpro-home.html";
inline constexpr const char* kTutorialWebPage = "leafquillpro-tutorial.html";

// Opens the page of that file name in the Resources folder in the user's browser; a page that
// cannot be handed over is the system's affair, so nothing is reported.
void openwebpage(const std::string& page);

// The shrink flag after Show/Hide Tax Fields: 1 (shrunk comments, tax columns shown) becomes 0,
// any other value 1. Plays the rising sound when the comments grow back and the falling one when
// they shrink, each at volume 50 when sound effects are on.
std::uint8_t switchshrinkflag(std::uint8_t flag);

// Show/Hide Tax Fields for the window in front: with the main window, its list switches between
// full and shrunk comments and the result is true (the preferences are to be written now); with
// the search window, its report switches the same way and the result is false; with any other
// window, or none, nothing happens and the result is false.
bool showhidetaxfields(const pf::Window* front);

}  // namespace LQM
