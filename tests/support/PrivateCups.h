#pragma once
// A CUPS scheduler of a test's own, in a private folder and on a socket of its own, which the test's
// process prints to while it lives: "Office" keeps each job it takes in a file, "Rejecting" refuses
// jobs (cupsreject), and "Failing" takes them to a printer that cannot be reached; "Office" is the
// default. Needs cupsd and
// CUPS's tools (scripts/deps) and root, as the scheduler runs its printers' programs as root here;
// usable() says whether the machine has them.
#include <memory>
#include <string>

#include "platform/PrintSystem.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace lqtest {

class PrivateCups {
 public:
  PrivateCups();
  ~PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // Whether the scheduler runs with its queues; else why not.
  bool usable() const { return why_.empty(); }
  const std::string& why() const { return why_; }
  // The file "Office" wrote its last job to.
  std::string officeOutput() const { return folder_.file("office.pdf"); }
  // The scheduler, through which a job is watched for as long as a test waits for a condition, so
  // that a busy machine that tries its printer late still shows what became of the job.
  std::shared_ptr<pf::PrintSystem> watchedLong() const;

 private:
  TempFolder folder_;
  std::unique_ptr<ChildProcess> cupsd_;
  std::string why_;
};

}  // namespace lqtest
