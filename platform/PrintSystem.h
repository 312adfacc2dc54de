#pragma once
// The printing system a printer's job is handed to (CUPS): the print-out goes as one PDF document,
// and what becomes of the job is asked of the system by the job's id. Under test a double stands in
// for it (PrintTest.h).
#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pf {

class PrintSystem {
 public:
  virtual ~PrintSystem() = default;

  // What the job asks of the queue beyond its pages: name and value, as the system names them
  // ("sides", "two-sided-long-edge").
  using Options = std::vector<std::pair<std::string, std::string>>;
  // The job the queue took, or why it did not take the document (the system's own words).
  struct Handed {
    int job = 0;  // 0: not taken
    std::string refusal;
  };
  virtual Handed handOver(const std::string& queue, const std::string& title, std::string_view pdf,
                          const Options& options) = 0;

  enum class State { Waiting, Printing, Done, Held, Stopped, Cancelled, Aborted, Unknown };
  struct JobState {
    State state = State::Unknown;
    std::string reason;  // what the system says of the job, or of the printer for it
  };
  virtual JobState jobState(const std::string& queue, int job) = 0;
  // How long a job the queue took is watched: a queue whose printer cannot be reached holds or
  // stops the job within a second or two.
  virtual std::chrono::milliseconds watch() const { return std::chrono::seconds(3); }
};

// The system's own CUPS.
PrintSystem& cups();

}  // namespace pf
