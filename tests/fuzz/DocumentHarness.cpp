// The document readers: a version-8 document file with its validation, and a version-7 file
// with its conversion into a new version-8 document.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Harness.h"
#include "core/BigDataFork.h"
#include "core/BigDataFork7.h"
#include "core/DocumentFile.h"
#include "core/EntryDamage.h"
#include "core/FileReading.h"
#include "core/FileWriter.h"
#include "core/LQM.h"
#include "core/LQMDocument.h"
#include "core/Ledger.h"
#include "core/Totals.h"

namespace lqfuzz {
namespace {

const char* const kConverted =
    "Conversion Successful. Your updated and newly named LeafQuill Pro v8 document is now ready for use.";

// A document as the program writes it: a new one, with entries imported into several periods,
// remembered comments and tax rates, saved through the program's own writer.
std::string writtenDocument(bool withEntries) {
  startInput();
  LQM::initadf(LQM::mydf);
  LQM::mydf.fiscalyear() = 2010;
  LQM::mydf.fiscalstartoffset() = 3;
  LQM::mydf.compname().Set("Café Acme");
  LQM::mydf.thetax1rate() = 0.05;
  LQM::mydf.thetax2rate() = 0.07;
  LQM::mydf.thetax1name().Set("GST");
  LQM::mydf.thetax2name().Set("PST");
  LQM::thedocfolderitem = filePath("seed.LQ8");
  LQM::docflag = 1;
  if (withEntries) {
    for (std::int32_t p : {1, 2, 7, 12}) {
      LQM::period = p;
      LQM::numentries = LQM::numentriesinperiod(p);
      LQM::handleimportedline("3\tRent\tCheque\t042\tRent\t1,200.00\t60.00\t0.00");
      LQM::handleimportedline("31\tCoffee beans for the shop\tVisa\t001\tname\t-12.34\t0.62\t0.86");
      LQM::handleimportedline("15\tSales\tCash\t068\tSales\t999,999.99\t0\t0");
      LQM::addnewoldcomment(LQM::mydf.stuff(LQM::getstuffindex(p, 0)));
      LQM::rebuildMonthTotals();
    }
  }
  if (LQM::saveeverything() != LQM::Saved::Written) fail("the seed document was not written");
  return lq::readWholeFile(LQM::thedocfolderitem, BigDataFork::kSize).value_or("");
}

// A version-7 document image made by the version-7 record itself.
std::string version7Document(bool withEntries) {
  startInput();
  BigDataFork7 df7;
  df7.dfversion() = 700;
  df7.fiscalstartoffset() = 6;
  df7.fiscalyear() = 2009;
  df7.thetax1rate() = 0.05;
  df7.thetax1name().Set("GST");
  df7.compname().Set("Old Books Ltd");
  for (int r = 0; r <= 101; ++r) df7.acctnames(r).Set("Account " + std::to_string(r));
  if (withEntries) {
    df7.numoldcomments() = 2;
    df7.oldcomments(0).Set("Rent");
    df7.oldcomments(1).Set("Stamps");
    df7.numinvoices() = 1;
    df7.invoices(0).invoicenumber().Set("1041");
    for (int p = 1; p <= 12; ++p) {
      for (int k = 0; k < 3; ++k) {
        auto e = df7.stuff((p - 1) * lq::record::bdf7::kSlotsPerPeriod + k);
        e.theday() = 1 + 10 * k;
        e.thetype() = k == 2 ? 2 : 1;
        e.thecomment().Set("Entry " + std::to_string(k));
        e.theaccount() = k == 2 ? 68 : 42;
        e.theamount() = 1000 * p + k;
      }
    }
  }
  return df7.StringValue(true);
}

// A written document damaged through its fields in every way the reader mends or names: rates
// that are no fraction, counts beyond their tables, a period with a gap before its entries, an
// entry with a day its month lacks, a kind that is neither and an account outside the chart.
std::string damagedDocument(const std::string& written) {
  BigDataFork df;
  df.StringValue(true, written);
  df.thetax1rate() = std::numeric_limits<double>::quiet_NaN();
  df.thetax2rate() = 2.5;
  df.numoldcomments() = 1000;
  df.numoldpaymenttypes() = -1;
  df.numinvoices() = std::numeric_limits<std::int32_t>::max();
  df.numchecks() = 51;
  df.lastsavedperiod() = 77;
  auto gap = df.stuff(LQM::getstuffindex(5, 1));
  gap.thetype() = 1;
  gap.theday() = 2;
  gap.theaccount() = 42;
  gap.theamount() = 500;
  auto bad = df.stuff(LQM::getstuffindex(2, 999));
  bad.thetype() = 9;
  bad.theday() = 45;
  bad.theaccount() = 200;
  bad.theamount() = std::numeric_limits<std::int32_t>::max();
  bad.thetax1() = std::numeric_limits<std::int32_t>::min();
  return df.StringValue(true);
}

// A version-7 document damaged the same way, and one whose fiscal year no one could have typed.
std::vector<std::string> damagedVersion7(const std::string& written) {
  BigDataFork7 df7;
  df7.StringValue(true, written);
  df7.numoldcomments() = -7;
  df7.numoldpaymenttypes() = 5000;
  df7.numinvoices() = 51;
  df7.thetax2rate() = -std::numeric_limits<double>::infinity();
  auto bad = df7.stuff(3 * lq::record::bdf7::kSlotsPerPeriod + 17);
  bad.thetype() = 3;
  bad.theday() = 0;
  bad.theaccount() = -4;
  bad.theamount() = std::numeric_limits<std::int32_t>::min();
  std::vector<std::string> damaged = {df7.StringValue(true)};
  df7.fiscalyear() = 0;
  damaged.push_back(df7.StringValue(true));
  return damaged;
}

// Seeds a reader must refuse: nothing, a record cut short, one with more after it, another version.
std::vector<std::string> refusedFiles(const std::string& whole, std::int32_t otherVersion) {
  std::string other = whole;
  for (int k = 0; k < 4; ++k) other[static_cast<std::size_t>(k)] = static_cast<char>(otherVersion >> (8 * k));
  return {"", whole.substr(0, 1000), whole.substr(0, whole.size() - 1), whole + '\0', other};
}

// The same bytes read as the program reads them: its checks hold, every period can be walked,
// and what it then saves reads back as the same document.
void readDocument(std::string_view input) {
  startInput();
  LQM::thedocfolderitem = filePath("input.LQ8");
  writeFile(LQM::thedocfolderitem, input);
  LQM::DocumentDamage damage;
  const LQM::ReadRefusal r = LQM::readDocumentFile(LQM::mydf, &damage);
  const bool version7 =
      input.size() == BigDataFork7::kSize && input.substr(0, 4) == std::string_view("\xBC\x02\0\0", 4);
  check((r == LQM::ReadRefusal::Version7) == version7, "a version-7 document exactly when it is one");
  check((r == LQM::ReadRefusal::Short) == (input.size() < BigDataFork::kSize && !version7),
        "short exactly when cut short");
  check((r == LQM::ReadRefusal::Long) == (input.size() > BigDataFork::kSize), "long exactly when longer than a record");
  if (r != LQM::ReadRefusal::None) return;
  const std::string message = LQM::damagemessage(damage, LQM::mydf, LQM::thedocfolderitem);
  check(message.empty() == damage.none(), "damage is named exactly when there is some");
  check(message.size() < LQM::thedocfolderitem.size() + 2000, "the damage message keeps to what a box shows");
  for (const LQM::DamagedPeriod& d : damage.periods)
    for (std::int32_t row : d.rows)
      check(row >= 0 && row < LQM::numentriesinperiod(d.period), "a damaged entry named is an entry of its month");
  // Opened as File > Open opens it, then every month walked through and its totals worked out again.
  walkEveryPeriod();
  check(LQM::saveeverything() == LQM::Saved::Written, "an accepted document saves");
  const std::string saved = LQM::mydf.StringValue(true);
  check(LQM::readDocumentFile(LQM::mydf) == LQM::ReadRefusal::None, "a saved document reads back");
  check(LQM::mydf.StringValue(true) == saved, "a saved document reads back unchanged");
}

// The bytes as a version-7 file handed to the conversion: it is refused with its message, or the
// new file it writes is a document the version-8 reader takes.
void convertVersion7(std::string_view input) {
  QuietHost& host = startInput();
  const std::string oldfile = filePath("input.LQ7"), newfile = filePath("converted.LQ8");
  writeFile(oldfile, input);
  host.chooserAnswers = {oldfile, newfile};
  LQM::convertRUD7DocToRUD8();
  if (!host.told(kConverted)) {
    check(host.messages.size() == 1, "a refused conversion says so once");
    return;
  }
  startInput();
  LQM::thedocfolderitem = newfile;
  check(LQM::readDocumentFile(LQM::mydf) == LQM::ReadRefusal::None, "a converted document is accepted");
  walkEveryPeriod();
}

// A record and one byte more: every longer file is refused as that one is.
const Register document{{"document", BigDataFork::kSize + 1,
                         [] {
                           std::vector<std::string> seeds = {writtenDocument(false), writtenDocument(true)};
                           seeds.push_back(damagedDocument(seeds[1]));
                           for (auto& s : refusedFiles(seeds[1], 700)) seeds.push_back(std::move(s));
                           return seeds;
                         },
                         readDocument}};

const Register version7{{"version7", BigDataFork7::kSize + 1,
                         [] {
                           std::vector<std::string> seeds = {version7Document(false), version7Document(true)};
                           for (auto& s : damagedVersion7(seeds[1])) seeds.push_back(std::move(s));
                           for (auto& s : refusedFiles(seeds[1], 800)) seeds.push_back(std::move(s));
                           return seeds;
                         },
                         convertVersion7}};

}  // namespace
}  // namespace lqfuzz
