#pragma once
// The full document every benchmark works on, made the way the program makes books: a calendar
// year with 1000 entries in each of its twelve periods (comments, payment types and account names
// of the length users give them), every period's totals posted, remembered comments, a mileage log
// and a few saved checks. Benchmarks build it once and write it only into a BenchFolder, which
// removes what they wrote; tools/MakeSampleBooks writes it as sample books for a newcomer.
#include <optional>
#include <string>

namespace lqbench {

// The period the document is shown at, as the clock of its fiscal year would choose.
inline constexpr int kShownPeriod = 3;
inline constexpr int kEntriesPerPeriod = 1000;

// Fills LQM::mydf with the full year and sets the module state as an opened document leaves it
// (period kShownPeriod current, its entries counted, its totals to date figured).
void buildFullYear();

// A private folder under the temporary folder, removed with everything in it when the object goes.
// While it stands it is the program's state folder (XDG_STATE_HOME), so a benchmark's journals and
// locks never touch the user's own.
class BenchFolder {
 public:
  BenchFolder();
  ~BenchFolder();
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const;

 private:
  std::string path_;
  std::optional<std::string> stateWas_;
};

// Builds the full year and writes it as the document file at path, which becomes
// LQM::thedocfolderitem; throws when it cannot be written.
void writeFullYear(const std::string& path);
// The same as the file "Acme-Books-2009.LQ8" in folder; returns its path.
std::string writeFullYear(const BenchFolder& folder);

}  // namespace lqbench
