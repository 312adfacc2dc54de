#pragma once
// What the shell's utility commands share with the windows: the local web pages opened in the
// user's browser, and the shrink switch of Show/Hide Tax Fields.
#include <cstdint>
#include <string>

namespace LQM {

// The local pages in the Resources folder that the web-page commands open.
inline constexpr const char* kAuthorsWebPage = "leafquillpro-home.html";
inline constexpr const char* kTutorialWebPage = "leafquillpro-tutorial.html";

// Opens the page of that file name in the Resources folder in the user's browser. When no browser
// can be started, a message names the page's file, so the user can open it by other means; it
// may come after the command has returned, once the desktop's opener has given up.
void openwebpage(const std::string& page);
// That message for the page's file.
std::string webPageFailedMessage(const std::string& file);

// The shrink flag after Show/Hide Tax Fields: 1 (shrunk comments, tax columns shown) becomes 0,
// any other value 1. Plays the rising sound when the comments grow back and the falling one when
// they shrink, each at volume 50 when sound effects are on.
std::uint8_t switchshrinkflag(std::uint8_t flag);

}  // namespace LQM
