// The hand-over from a second start to the copy that runs, against what another process may do:
// a stranger's socket in a runtime folder others may write in, connections held open, descriptors
// run out, a sender that gave up waiting; and a file name that is no UTF-8, handed over as its bytes.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ProcessFixture.h"
#include "platform/SingleInstance.h"
#include "support/Environment.h"

namespace {

using lqtest::ChildProcess;
using lqtest::waitFor;

// A Unix socket of the test's own, closed when it goes.
class Socket {
 public:
  Socket() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() { ::close(fd_); }
  Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  static sockaddr_un address(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    return addr;
  }
  // As any process of the user's may connect to the copy that runs.
  static Socket connectedTo(const std::string& path) {
    Socket s;
    const sockaddr_un addr = address(path);
    EXPECT_EQ(::connect(s.fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0) << std::strerror(errno);
    return s;
  }
  bool send(const std::string& bytes) const {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Whether the other end has closed the connection.
  bool closedByPeer() const {
    char c;
    return ::recv(fd_, &c, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

class HandOverTest : public ProcessTest {
 protected:
  // The socket the copy that runs listens at.
  std::string socketPath() const {
    for (const auto& f : std::filesystem::directory_iterator(runtime.path()))
      if (f.path().extension() == ".socket") return f.path().string();
    return {};
  }
  // The descriptors a child process has open.
  static std::set<int> descriptors(const ChildProcess& child) {
    std::set<int> fds;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator("/proc/" + std::to_string(child.pid()) + "/fd", ec))
      fds.insert(std::stoi(f.path().filename().string()));
    return fds;
  }
  // Asleep at every look over a while: not spinning, as a program waiting for its user sleeps.
  static bool asleepThroughout(const ChildProcess& child) {
    for (int look = 0; look < 10; ++look) {
      if (!asleep(child)) return false;
      ::usleep(10000);
    }
    return true;
  }
};

// Another user binds a socket under the program's name in a runtime folder open to all: the
// program neither hands its document there nor listens there, and opens the document itself.
TEST_F(HandOverTest, AStrangersSocketInARuntimeFolderOpenToAllHearsNothing) {
  const std::string books = writebooks("Acme.LQ8");
  std::string name;
  {
    lqtest::ScopedVariable xdg("XDG_RUNTIME_DIR", runtime.path().c_str());
    name = pf::detail::instanceSocketPath();
  }
  ASSERT_EQ(std::filesystem::path(name).parent_path(), runtime.path());
  ::chmod(runtime.path().c_str(), 01777);
  Socket stranger;
  const sockaddr_un addr = Socket::address(name);
  ASSERT_EQ(::bind(stranger.fd(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(stranger.fd(), 16), 0);
  auto callers = [&] {
    pollfd p{stranger.fd(), POLLIN, 0};
    return ::poll(&p, 1, 0);
  };

  lqtest::TempFolder temp;
  std::vector<std::string> env = childEnvironment();
  env.push_back("TMPDIR=" + temp.path());
  ChildProcess first(kProgram, {books}, {}, env);
  ASSERT_TRUE(waitFor([&] { return openElsewhere(books); }));
  EXPECT_EQ(callers(), 0);
  // It listens in a private folder of its own instead, where the next start finds it.
  EXPECT_EQ(ChildProcess(kProgram, {}, {}, env).wait(), 0);
  EXPECT_EQ(callers(), 0);
  ASSERT_TRUE(first.signal(SIGTERM));
  EXPECT_EQ(first.wait(), 0);
}

// Connections that say nothing cost the copy that runs a few descriptors for a few seconds: the
// newest take the places of the oldest, every one is closed in the end, and a start among them
// still hands its document over.
TEST_F(HandOverTest, ConnectionsHeldOpenAreClosedAndKeepNoStartOut) {
  const std::string books = writebooks("Acme.LQ8");
  auto first = program({});
  ASSERT_TRUE(waitFor([&] { return listening(); }));
  const std::size_t before = descriptors(*first).size();
  constexpr int kHeld = 40;
  std::vector<Socket> held;
  for (int i = 0; i < kHeld; ++i) held.push_back(Socket::connectedTo(socketPath()));
  auto closed = [&] {
    return std::count_if(held.begin(), held.end(), [](const Socket& s) { return s.closedByPeer(); });
  };
  ASSERT_TRUE(waitFor([&] { return closed() >= kHeld - 10; })) << closed() << " of " << kHeld << " closed";
  EXPECT_LE(descriptors(*first).size(), before + 10) << "it holds only a few at once";

  EXPECT_EQ(program({books})->wait(), 0);
  EXPECT_TRUE(waitFor([&] { return openElsewhere(books); }));
  EXPECT_TRUE(waitFor([&] { return closed() == kHeld; })) << closed() << " of " << kHeld << " closed";
}

// With every descriptor in use, the connection that waits keeps the socket ready while no accept
// can take it: the copy that runs rests between tries rather than spin, and takes the connection
// once descriptors are free again.
TEST_F(HandOverTest, AtTheDescriptorLimitTheCopyThatRunsRestsInsteadOfSpinning) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers check a call's object through a pipe of their own, and with no descriptor left "
                  "to make one they end the program";
#endif
  auto first = program({});
  ASSERT_TRUE(waitFor([&] { return listening(); }));
  ASSERT_TRUE(waitFor([&] { return asleepThroughout(*first); }));
  const std::set<int> open = descriptors(*first);
  int lowestFree = 0;
  while (open.count(lowestFree)) ++lowestFree;
  rlimit old{};
  ASSERT_EQ(::prlimit(first->pid(), RLIMIT_NOFILE, nullptr, &old), 0);
  const rlimit none{static_cast<rlim_t>(lowestFree), old.rlim_max};
  ASSERT_EQ(::prlimit(first->pid(), RLIMIT_NOFILE, &none, nullptr), 0);

  Socket waiting = Socket::connectedTo(socketPath());
  EXPECT_TRUE(waitFor([&] { return asleepThroughout(*first); })) << "it spins at the descriptor limit";
  EXPECT_FALSE(waiting.closedByPeer());

  ASSERT_EQ(::prlimit(first->pid(), RLIMIT_NOFILE, &old, nullptr), 0);
  EXPECT_TRUE(waitFor([&] { return waiting.closedByPeer(); })) << "taken, and closed as it says nothing";
}

// A start that gave up waiting has opened its document itself: the copy that runs, reaching its
// request later, drops it, and the next start's document is the one it opens.
TEST_F(HandOverTest, AHandOverWhoseSenderGaveUpIsDropped) {
  const std::string gaveUp = writebooks("Gave Up.LQ8"), books = writebooks("Acme.LQ8");
  auto first = program({});
  ASSERT_TRUE(waitFor([&] { return listening(); }));
  ASSERT_TRUE(Socket::connectedTo(socketPath()).send(gaveUp + '\0'));  // and closed unanswered
  EXPECT_EQ(program({books})->wait(), 0);
  EXPECT_TRUE(waitFor([&] { return openElsewhere(books); }));
  EXPECT_FALSE(openElsewhere(gaveUp));
}

// The file system names files in bytes: a name that is no UTF-8 reaches the copy that runs as it
// is, and opens there as it opens from the command line.
TEST_F(HandOverTest, ANameThatIsNoUtf8IsHandedOverAsItsBytes) {
  const std::string books = writebooks("caf\xe9.LQ8");
  auto first = program({});
  ASSERT_TRUE(waitFor([&] { return listening(); }));
  EXPECT_EQ(program({"caf\xe9.LQ8"}, dir)->wait(), 0);
  EXPECT_TRUE(waitFor([&] { return openElsewhere(books); }));
}

}  // namespace
