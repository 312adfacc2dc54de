#pragma once
// One copy of the program runs per user and display. A second start hands the document of its
// command line to the copy that runs, over a local socket in the user's runtime folder, and ends;
// the running copy takes it as the OpenDocument event. The copy that runs holds a lock beside the
// socket, so a socket left behind by a copy that crashed never stops the next start, and two
// copies started at once agree on which one runs. The running copy holds only a few connections,
// each for a few seconds, and carries out a hand-over only once its sender has confirmed it, so a
// start that gave up waiting (and opened the document itself) is never followed by a second open.
#include <functional>
#include <string>

namespace pf::detail {

// The socket's path: in $XDG_RUNTIME_DIR when that is the user's own folder of mode 0700, else in
// such a folder of the user's in the temporary folder ($TMPDIR, else /tmp), named after the user
// and the display ($WAYLAND_DISPLAY, else $DISPLAY). Empty when no such folder can be had: a
// folder that others may write in could hold another user's socket under that name.
std::string instanceSocketPath();

// When another copy runs, hands it `document` (an absolute path; empty only asks it to come to
// the front) and returns true once it has taken it: this process then ends. Otherwise makes this
// process the copy that runs, whose `deliver` receives every later hand-over on the event thread
// once the event loop runs, and returns false. Where no socket can be had, or the copy there does
// not answer in time or runs as another user, the program runs alone. `document` is bytes, as the
// file system names it.
bool handOverToRunningCopy(const std::string& document, std::function<void(const std::string&)> deliver);

}  // namespace pf::detail
