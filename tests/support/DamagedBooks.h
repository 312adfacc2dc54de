#pragma once
// A document damaged inside one entry, as a disk fault leaves it: the books of Acme for the
// calendar year 2009, whose August holds four entries, the third 3.19 of Other Taxable Income,
// written with their totals as the program writes them (the sound books); then the 100 bytes of
// that entry XORed with 0xA5. Nothing else of the file is touched, its stored totals included.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/BigDataFork.h"
#include "core/FileWriter.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Totals.h"
#include "support/Entries.h"

namespace lqtest {

inline constexpr std::int32_t kDamagedPeriod = 8;  // August of a calendar year
inline constexpr std::int32_t kDamagedRow = 2;     // its third entry
inline constexpr std::int32_t kDamagedCents = 319;

// Byte offset of August's third entry in the document file.
inline std::size_t damagedEntryOffset() {
  return lq::record::bdf::kStuff + 100 * static_cast<std::size_t>(LQM::getstuffindex(kDamagedPeriod, kDamagedRow));
}

// Writes the sound books to file, with their totals as savethemonth leaves them, and returns the
// file's bytes. mydf holds the books; no period is current afterwards.
inline std::string writeSoundAugust(const std::string& file) {
  LQM::initadf(LQM::mydf);
  LQM::mydf.fiscalyear() = 2009;
  LQM::mydf.compname().Set("Acme");
  LQM::period = kDamagedPeriod;
  addEntry({3, "Rent", "Chk#101", 42, 120000, 6000}, kDamagedPeriod);
  addEntry({12, "Paper", "", 16, 2499, 125}, kDamagedPeriod);
  addEntry({17, "Interest", "Bank", 70, kDamagedCents}, kDamagedPeriod);
  addEntry({28, "Sale", "Cash", 68, 50000, 2500}, kDamagedPeriod);
  LQM::thedocfolderitem = file;
  (void)LQM::savethemonth();
  LQM::period = 0;
  LQM::numentries = 0;
  return LQM::mydf.StringValue(true);
}

// Writes the damaged books to file and returns the file's bytes. mydf holds the books as they
// were before the damage; no period is current afterwards.
inline std::string writeDamagedAugust(const std::string& file) {
  std::string image = writeSoundAugust(file);
  for (std::size_t k = 0; k < 100; ++k) image[damagedEntryOffset() + k] ^= static_cast<char>(0xA5);
  lq::writeFileWhole(file, image);
  return image;
}

}  // namespace lqtest
