/*
 * Starts a CUPS scheduler in a temporary folder, gives it three queues and points this process at
 * it. The constructor works in stages: check the machine, write the backends and settings, start
 * cupsd, wait for its socket, then run the CUPS tools against it. A stage that finds a failure
 * puts the reason in why_ and returns, which makes usable() false and leaves the process's CUPS
 * server unchanged. The destructor undoes the redirection and stops the scheduler.
 */
#include "support/PrivateCups.h"

#include <cups/cups.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

namespace lqtest {
namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kPrograms = "/usr/lib/cups";

void writeText(const std::string& path, const std::string& text, std::filesystem::perms mode) {
  // The stream is a temporary, closed at the end of this statement, so the text is written out
  // before the mode changes.
  std::ofstream(path) << text;
  std::filesystem::permissions(path, mode);
}

}  // namespace

PrivateCups::PrivateCups() {
  if (::access(kCupsd, X_OK) != 0 || onPath("lpadmin").empty() || onPath("cupsreject").empty()) {
    why_ = "no CUPS scheduler and tools on this machine";
    return;
  }
  if (::geteuid() != 0) {
    why_ = "the scheduler runs its printers' programs as root, and this test does not run as root";
    return;
  }
  namespace fs = std::filesystem;
  const std::string root = folder_.path();
  const std::string socket = folder_.file("cups.sock");
  // Mode 0755: the scheduler runs some of its programs as an ordinary user, who must be able to
  // pass through the folder.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  for (const char* dir : {"spool/tmp", "cache", "state", "bin/backend"}) fs::create_directories(folder_.file(dir));
  // The scheduler starts every printer's program through its helper, from its own folder of programs.
  fs::create_directory_symlink(std::string(kPrograms) + "/daemon", folder_.file("bin/daemon"));
  // CUPS runs a backend as root when group and others have no rights to it, hence owner_all for
  // both scripts. The office one needs that to write in this folder, and it renames its finished
  // copy into place so that a test never reads half a job.
  writeText(folder_.file("bin/backend/failing"),
            "#!/bin/sh\n"
            "# Asked for its devices it has none; given a job it cannot reach its printer.\n"
            "[ $# -eq 0 ] && exit 0\n"
            "cat > /dev/null\n"
            "echo 'ERROR: The printer could not be reached.' >&2\n"
            "exit 1\n",
            fs::perms::owner_all);
  // A queue with no filters writes nothing to a file: its printer's program keeps the job instead.
  writeText(folder_.file("bin/backend/office"),
            "#!/bin/sh\n"
            "[ $# -eq 0 ] && exit 0\n"
            "cat \"${6:-/dev/stdin}\" > '" +
                officeOutput() + ".part' && mv '" + officeOutput() + ".part' '" + officeOutput() + "'\n",
            fs::perms::owner_all);
  // Listening on the socket alone keeps it apart from the machine's own scheduler, and the policy
  // asks for no login, so the tools below run without a password prompt.
  writeText(folder_.file("cupsd.conf"),
            "Listen " + socket +
                "\nLogLevel warn\nBrowsing No\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n",
            fs::perms::owner_read | fs::perms::owner_write);
  writeText(folder_.file("cups-files.conf"),
            "ServerRoot " + root + "\nRequestRoot " + folder_.file("spool") + "\nTempDir " + folder_.file("spool/tmp") +
                "\nCacheDir " + folder_.file("cache") + "\nStateDir " + folder_.file("state") + "\nServerBin " +
                folder_.file("bin") + "\nDataDir /usr/share/cups\nAccessLog " + folder_.file("access_log") +
                "\nErrorLog " + folder_.file("error_log") + "\nPageLog " + folder_.file("page_log") +
                "\nSandboxing Relaxed\n",
            fs::perms::owner_read | fs::perms::owner_write);
  // With -f cupsd stays in the foreground, so the child process is the scheduler itself and
  // running() and signal() reach it.
  cupsd_ = std::make_unique<ChildProcess>(
      kCupsd, std::vector<std::string>{"-f", "-c", folder_.file("cupsd.conf"), "-s", folder_.file("cups-files.conf")},
      std::string(), std::vector<std::string>{}, folder_.file("cupsd.out"));
  const bool listening = waitFor([&] {
    // A scheduler that has died ends the wait at once; the check after the wait tells this case
    // from one that listens.
    if (!cupsd_->running()) return true;
    http_t* http = httpConnect2(socket.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
    if (!http) return false;
    httpClose(http);
    return true;
  });
  if (!listening || !cupsd_->running()) {
    why_ = "the scheduler did not start";
    return;
  }
  const std::vector<std::string> env = {"CUPS_SERVER=" + socket};
  // The order matters: a queue must exist before it can reject jobs or be the default. After -p,
  // -E enables the queue and lets it accept jobs, so cupsreject has to follow it.
  const std::vector<std::vector<std::string>> commands = {{"lpadmin", "-p", "Office", "-E", "-v", "office:/"},
                                                          {"lpadmin", "-p", "Rejecting", "-E", "-v", "office:/"},
                                                          {"cupsreject", "Rejecting"},
                                                          {"lpadmin", "-p", "Failing", "-E", "-v", "failing:/"},
                                                          {"lpadmin", "-d", "Office"}};
  for (const std::vector<std::string>& c : commands) {
    const Finished done = runToEnd(onPath(c[0]), {c.begin() + 1, c.end()}, env);
    if (done.status != 0) {
      why_ = c[0] + " failed: " + done.output;
      return;
    }
  }
  // This process prints to the scheduler from now on, Qt's list of printers included.
  cupsSetServer(socket.c_str());
}

std::shared_ptr<pf::PrintSystem> PrivateCups::watchedLong() const {
  // Passes both calls on to pf::cups() and changes only how long a job is watched.
  struct Watched : pf::PrintSystem {
    Handed handOver(const std::string& queue, const std::string& title, std::string_view pdf,
                    const Options& options) override {
      return pf::cups().handOver(queue, title, pdf, options);
    }
    JobState jobState(const std::string& queue, int job) override { return pf::cups().jobState(queue, job); }
    std::chrono::milliseconds watch() const override { return hangLimit(); }
  };
  return std::make_shared<Watched>();
}

PrivateCups::~PrivateCups() {
  // Null brings back the default server. The scheduler is waited for here, while folder_, which
  // holds its files, still exists: members are destroyed after this body.
  cupsSetServer(nullptr);
  if (cupsd_ && cupsd_->signal(SIGTERM)) cupsd_->wait();
}

}  // namespace lqtest
