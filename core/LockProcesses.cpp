/*
 * Asks the password database and /proc about accounts, processes and locks, so that the holder of
 * a lock can be named and judged still running or gone. processStart adds a process's start in
 * clock ticks to the boot time, and runningCopy and writeLockHolder both build on it. runningCopy
 * takes a start time or program name it cannot learn as no evidence against the holder. The boot
 * time and this program's own name are read once and kept for the life of the process.
 */
#include "core/LockProcesses.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/FileReading.h"
#include "core/UniqueFd.h"

namespace lq {
namespace {

// What a file of /proc says, which tells no size of its own.
std::optional<std::string> readProc(const std::string& path) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return fd ? readUpTo(fd.get(), 1 << 16) : std::nullopt;
}

// The file name of the program the process pid runs, without the mark of one replaced since it
// started; empty where /proc does not tell (another account's process).
std::string programOf(const std::string& process) {
  char target[PATH_MAX];
  const ssize_t n = ::readlink(("/proc/" + process + "/exe").c_str(), target, sizeof target - 1);
  // readlink ends its text with no zero byte, so the string is built from the length n.
  if (n <= 0) return {};
  std::string program = fileName(std::string(target, static_cast<std::size_t>(n)));
  if (program.ends_with(" (deleted)")) program.resize(program.size() - 10);
  return program;
}

}  // namespace

std::string accountName(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // An account that is not known is no error to getpwuid_r: it returns 0 and leaves found null, so
  // both are tested. The name found points into buffer, and is copied into the string returned
  // before buffer goes.
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
    return std::to_string(uid);
  return found->pw_name;
}

std::optional<std::time_t> processStart(long long pid) {
  static const std::optional<long long> boot = []() -> std::optional<long long> {
    const std::optional<std::string> stat = readProc("/proc/stat");
    if (!stat) return std::nullopt;
    // The line break in the pattern ties the match to the start of a line; the 7 added below steps
    // over it, "btime" and the blank.
    const std::size_t at = stat->find("\nbtime ");
    if (at == std::string::npos) return std::nullopt;
    return std::strtoll(stat->c_str() + at + 7, nullptr, 10);
  }();
  const std::optional<std::string> stat = readProc("/proc/" + std::to_string(pid) + "/stat");
  if (!boot || !stat) return std::nullopt;
  // The fields after the command's name, which may hold anything but ends at the last ')': the start
  // time is the 22nd field, the 19th after the state.
  const std::size_t close = stat->rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::size_t at = close + 1;
  // The search starts at the blank before the state, field 3, and each step moves to the blank
  // before the next field: 19 steps end before field 22.
  for (int field = 0; field < 19 && at != std::string::npos; ++field) at = stat->find(' ', at + 1);
  if (at == std::string::npos) return std::nullopt;
  const long ticks = ::sysconf(_SC_CLK_TCK);
  // With 100 ticks a second, a start at tick 12345 is 123 whole seconds after boot; the division
  // rounds down.
  return static_cast<std::time_t>(*boot +
                                  std::strtoll(stat->c_str() + at + 1, nullptr, 10) / (ticks > 0 ? ticks : 100));
}

bool runningCopy(const LockHolder& holder) {
  // To kill, 0 and negative numbers mean process groups, and a number past INT_MAX would change in
  // the cast to pid_t.
  if (holder.process <= 0 || holder.process > INT_MAX) return false;
  // Signal 0 is not delivered, it asks whether the process exists; EPERM means it does, under an
  // account this user may not signal.
  if (::kill(static_cast<pid_t>(holder.process), 0) != 0 && errno != EPERM) return false;
  if (const std::optional<std::time_t> start = processStart(holder.process);
      start && holder.since > 0 && *start > holder.since)
    return false;
  static const std::string self = programOf("self");
  const std::string program = programOf(std::to_string(holder.process));
  return program.empty() || self.empty() || program == self;
}

std::optional<LockHolder> writeLockHolder(const struct stat& file) {
  char device[64];
  // As a lock line of fdinfo writes a file: device 8:1 and inode 1234 give " 08:01:1234 ". The
  // blanks at both ends keep inode 123 from matching 1234.
  std::snprintf(device, sizeof device, " %02x:%02x:%llu ", ::major(file.st_dev), ::minor(file.st_dev),
                static_cast<unsigned long long>(file.st_ino));
  DIR* processes = ::opendir("/proc");
  if (!processes) return std::nullopt;
  std::optional<LockHolder> holder;
  while (const struct dirent* entry = ::readdir(processes)) {
    const std::string pid = entry->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos ||
        std::stoll(pid) == static_cast<long long>(::getpid()))
      continue;
    const std::string fdinfo = "/proc/" + pid + "/fdinfo";
    DIR* fds = ::opendir(fdinfo.c_str());
    if (!fds) continue;
    while (const struct dirent* fd = ::readdir(fds)) {
      if (fd->d_name[0] == '.') continue;
      const std::optional<std::string> info = readProc(fdinfo + "/" + fd->d_name);
      if (!info) continue;
      for (const std::string& line : splitLines(*info))
        if (line.starts_with("lock:") && line.find(" WRITE ") != std::string::npos &&
            line.find(device) != std::string::npos) {
          struct stat owner {};
          const long long process = std::stoll(pid);
          // The lock line does not say when the lock was taken, so since is the start of the
          // process, or 0 where that is not known. The account is the owner of the process's
          // folder in /proc.
          holder = LockHolder{::stat(("/proc/" + pid).c_str(), &owner) == 0 ? accountName(owner.st_uid) : std::string(),
                              thisMachineName(),
                              process,
                              processStart(process).value_or(0),
                              false,
                              {},
                              {}};
        }
      if (holder) break;
    }
    ::closedir(fds);
    if (holder) break;
  }
  ::closedir(processes);
  return holder;
}

}  // namespace lq
