#pragma once
// The document record and its element records: byte images of fixed layout, packed without
// padding, numbers little-endian. The document file is exactly the image of one BigDataFork.
//
// Each record is a template over its storage (see core/RecordFields.h); the names used in code are
// the owning records (ONEENTRY, BigDataFork, ...) and the in-place views of an element inside a
// larger record (ONEENTRYRef writable, ONEENTRYConstRef read-only), which record accessors return.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/RecordFields.h"

namespace lq::record {

// The first 84 bytes of an entry, shared by the version-7 entry.
#define LQ_ENTRY_HEAD_FIELDS \
  LQ_I32(theday, 0)          \
  LQ_I32(thetype, 4)         \
  LQ_TEXT(thecomment, 8, 50) \
  LQ_TEXT(checknum, 58, 10)  \
  LQ_I32(theaccount, 68)     \
  LQ_I32(theamount, 72)      \
  LQ_I32(thetax1, 76)        \
  LQ_I32(thetax2, 80)

// One income or expense entry, 100 bytes. thetype 0 marks a free slot.
template <class S>
class OneEntryFields : public S {
 public:
  static constexpr std::size_t kSize = 100;
  LQ_RECORD(OneEntryFields)
  LQ_ENTRY_HEAD_FIELDS
  LQ_FLAG(checkmarkflag, 84)
  LQ_I32(itemexpansion1, 85)
  LQ_I32(itemexpansion2, 89)
  LQ_FLAG(itemexpansionflag1, 93)
  LQ_FLAG(itemexpansionflag2, 94)
  LQ_TEXT(itemexpansionstr1, 95, 5)
};

// The invoice form up to its description lines, shared by the version-7 form.
#define LQ_INVOICE_HEAD_FIELDS    \
  LQ_I32(inv_expansion1, 0)       \
  LQ_I32(inv_expansion2, 4)       \
  LQ_I32(inv_expansion3, 8)       \
  LQ_I32(inv_expansion4, 12)      \
  LQ_TEXT(invoicenumber, 16, 15)  \
  LQ_TEXT(invoicedate, 31, 23)    \
  LQ_TEXT(customernumber, 54, 15) \
  LQ_TEXT(billto1, 69, 39)        \
  LQ_TEXT(billto2, 108, 39)       \
  LQ_TEXT(billto3, 147, 39)       \
  LQ_TEXT(billto4, 186, 39)       \
  LQ_TEXT(shipto1, 225, 39)       \
  LQ_TEXT(shipto2, 264, 39)       \
  LQ_TEXT(shipto3, 303, 39)       \
  LQ_TEXT(shipto4, 342, 39)       \
  LQ_TEXT(salesman, 381, 15)      \
  LQ_TEXT(shippedvia, 396, 15)    \
  LQ_TEXT(terms, 411, 31)

// The ten captions of an invoice form, 31 bytes each from base.
#define LQ_INVOICE_CAPTIONS(base)                    \
  LQ_TEXT(p_docname, (base) + 0 * 31, 31)            \
  LQ_TEXT(p_datename, (base) + 1 * 31, 31)           \
  LQ_TEXT(p_invoicenumbername, (base) + 2 * 31, 31)  \
  LQ_TEXT(p_customernumbername, (base) + 3 * 31, 31) \
  LQ_TEXT(p_billtoname, (base) + 4 * 31, 31)         \
  LQ_TEXT(p_shiptoname, (base) + 5 * 31, 31)         \
  LQ_TEXT(p_salesmanname, (base) + 6 * 31, 31)       \
  LQ_TEXT(p_shippedvianame, (base) + 7 * 31, 31)     \
  LQ_TEXT(p_termsname, (base) + 8 * 31, 31)          \
  LQ_TEXT(p_descriptionname, (base) + 9 * 31, 31)

// One saved invoice form, 3000 bytes.
template <class S>
class OneInvoiceFields : public S {
 public:
  static constexpr std::size_t kSize = 3000;
  static constexpr int kLines = 13;
  LQ_RECORD(OneInvoiceFields)
  LQ_INVOICE_HEAD_FIELDS
  LQ_TEXT_ARRAY(line, 442, 79, kLines)
  LQ_TEXT_ARRAY(linetotals, 1469, 15, kLines)
  LQ_TEXT(totalline, 1664, 79)
  LQ_TEXT(totallinetotal, 1743, 15)
  LQ_INVOICE_CAPTIONS(1758)
  LQ_TEXT(inv_expansion5, 2068, 932)
};

// One saved check, 1000 bytes.
template <class S>
class OneCheckFields : public S {
 public:
  static constexpr std::size_t kSize = 1000;
  LQ_RECORD(OneCheckFields)
  LQ_TEXT(date, 0, 23)
  LQ_TEXT(payeeline, 23, 39)
  LQ_FLAG(printaddressflag, 62)
  LQ_TEXT(addressline1, 63, 39)
  LQ_TEXT(addressline2, 102, 39)
  LQ_TEXT(addressline3, 141, 39)
  LQ_TEXT(addressline4, 180, 39)
  LQ_TEXT(memoline, 219, 39)
  LQ_TEXT(amount, 258, 15)
  LQ_FLAG(check_expansionflag, 273)
  LQ_I32(check_expansion1, 274)
  LQ_I32(check_expansion2, 278)
  LQ_I32(check_expansion3, 282)
  LQ_I32(check_expansion4, 286)
  LQ_TEXT(check_expansion5, 290, 710)
};

// One day of the mileage log, 92 bytes.
template <class S>
class OneMileageFields : public S {
 public:
  static constexpr std::size_t kSize = 92;
  LQ_RECORD(OneMileageFields)
  LQ_I32(miles_business, 0)
  LQ_I32(miles_charitable, 4)
  LQ_I32(miles_medical, 8)
  LQ_TEXT(destination, 12, 50)
  LQ_TEXT(mileageexpansionstr, 62, 30)
};

// Offsets of the document record that other code needs by number.
namespace bdf {
inline constexpr std::size_t kSize = 1600000;
inline constexpr int kPeriods = 12;
inline constexpr int kRows = 108;             // chart rows 0 to 107
inline constexpr int kSlotsPerPeriod = 1000;  // entry slots of one period
inline constexpr int kEntrySlots = kPeriods * kSlotsPerPeriod;
inline constexpr int kTotals = kPeriods * kRows;
inline constexpr int kOldEntries = 100;
inline constexpr int kPaymentTypes = 50;
inline constexpr int kInvoices = 50;
inline constexpr int kChecks = 50;
inline constexpr int kShadingColours = 11;
inline constexpr int kMileageRows = kPeriods * 31;
inline constexpr std::size_t kStuff = 18481;
inline constexpr std::size_t kInvoiceBlock = 1218481;
inline constexpr std::size_t kInvoicesArray = 1218903;
inline constexpr std::size_t kCheckBlock = 1368903;
inline constexpr std::size_t kChecksArray = 1368907;
inline constexpr std::size_t kMileageBlock = 1418915;
inline constexpr std::size_t kMileageArray = 1419495;
inline constexpr std::size_t kMonthColors = 1453719;
inline constexpr std::size_t kExpansion6 = 1453792;
static_assert(kStuff + kEntrySlots * 100 == kInvoiceBlock);
static_assert(kInvoicesArray + kInvoices * 3000 == kCheckBlock);
static_assert(kChecksArray + kChecks * 1000 + 8 == kMileageBlock);
static_assert(kMileageArray + kMileageRows * 92 == kMonthColors);
static_assert(kExpansion6 + 146208 == kSize);
}  // namespace bdf

// The document: the books of one company for one fiscal year, 1,600,000 bytes.
template <class S>
class BigDataForkFields : public S {
 public:
  static constexpr std::size_t kSize = bdf::kSize;
  LQ_RECORD(BigDataForkFields)

  LQ_I32(dfversion, 0)
  LQ_I32(fiscalstartoffset, 4)
  LQ_FLAG(taxincludedflag, 8)
  LQ_F64(thetax1rate, 9)
  LQ_F64(thetax2rate, 17)
  LQ_TEXT(thetax1name, 25, 3)
  LQ_TEXT(thetax2name, 28, 3)
  LQ_FLAG(showgrossflag, 31)
  LQ_FLAG(hidettaflag, 32)
  LQ_I32(fiscalyear, 33)
  LQ_TEXT(compname, 37, 47)
  LQ_TEXT_ARRAY(acctnames, 84, 21, bdf::kRows)
  LQ_NUM_ARRAY(currtotals, std::int32_t, 2352, bdf::kTotals)
  LQ_NUM_ARRAY(thebudget, std::int32_t, 7536, bdf::kRows)
  LQ_ELEMENT_ARRAY(oldentries, OneEntryFields, 100, 7968, bdf::kOldEntries)
  LQ_I32(numoldcomments, 17968)
  LQ_FLAG(freezecommentsflag, 17972)
  LQ_FLAG(autoinsertpaymenttypeflag, 17973)
  LQ_FLAG(autoinsertaccountflag, 17974)
  LQ_FLAG(autoinsertamountflag, 17975)
  LQ_FLAG(autoinserttaxesflag, 17976)
  LQ_TEXT_ARRAY(oldpaymenttypes, 17977, 10, bdf::kPaymentTypes)
  LQ_I32(numoldpaymenttypes, 18477)
  LQ_ELEMENT_ARRAY(stuff, OneEntryFields, 100, bdf::kStuff, bdf::kEntrySlots)

  // Invoice block.
  LQ_I32(numinvoices, 1218481)
  LQ_I32(lastinvoicenumber, 1218485)
  LQ_I32(compcustomcolor, 1218489)
  LQ_I32(compbackcolorindex, 1218493)
  LQ_FLAG(compuselogoflag, 1218497)
  LQ_TEXT(complogofilename, 1218498, 32)
  LQ_TEXT(compnameoninvoice, 1218530, 47)
  LQ_I32(c_overall, 1218577 + 0 * 4)
  LQ_I32(c_datearea, 1218577 + 1 * 4)
  LQ_I32(c_billtotitle, 1218577 + 2 * 4)
  LQ_I32(c_billtoinfo, 1218577 + 3 * 4)
  LQ_I32(c_salespersontitle, 1218577 + 4 * 4)
  LQ_I32(c_salespersoninfo, 1218577 + 5 * 4)
  LQ_I32(c_shippedviatitle, 1218577 + 6 * 4)
  LQ_I32(c_shippedviainfo, 1218577 + 7 * 4)
  LQ_I32(c_termstitle, 1218577 + 8 * 4)
  LQ_I32(c_termsinfo, 1218577 + 9 * 4)
  LQ_I32(c_description, 1218577 + 10 * 4)
  LQ_TEXT(addressline1, 1218621, 47)
  LQ_TEXT(addressline2, 1218668, 47)
  LQ_TEXT(addressline3, 1218715, 47)
  LQ_TEXT(telephoneline, 1218762, 47)
  LQ_TEXT(emailline, 1218809, 47)
  LQ_TEXT(websiteline, 1218856, 47)
  LQ_ELEMENT_ARRAY(invoices, OneInvoiceFields, 3000, bdf::kInvoicesArray, bdf::kInvoices)

  // Check block.
  LQ_I32(numchecks, 1368903)
  LQ_ELEMENT_ARRAY(checks, OneCheckFields, 1000, bdf::kChecksArray, bdf::kChecks)

  LQ_I32(backupnumber, 1418907)
  LQ_I32(lastbackupjday, 1418911)

  // Mileage block; every array is indexed by fiscal period - 1, the log by (p-1)*31 + day-1.
  LQ_I32(mileageunit, 1418915)
  LQ_NUM_ARRAY(mileagebusinessrate, double, 1418919, bdf::kPeriods)
  LQ_NUM_ARRAY(mileagecharitablerate, double, 1419015, bdf::kPeriods)
  LQ_NUM_ARRAY(mileagemedicalrate, double, 1419111, bdf::kPeriods)
  LQ_NUM_ARRAY(totmiles_business, std::int32_t, 1419207, bdf::kPeriods)
  LQ_NUM_ARRAY(totmiles_charitable, std::int32_t, 1419255, bdf::kPeriods)
  LQ_NUM_ARRAY(totmiles_medical, std::int32_t, 1419303, bdf::kPeriods)
  LQ_NUM_ARRAY(totmilestodate_business, std::int32_t, 1419351, bdf::kPeriods)
  LQ_NUM_ARRAY(totmilestodate_charitable, std::int32_t, 1419399, bdf::kPeriods)
  LQ_NUM_ARRAY(totmilestodate_medical, std::int32_t, 1419447, bdf::kPeriods)
  LQ_ELEMENT_ARRAY(mileage, OneMileageFields, 92, bdf::kMileageArray, bdf::kMileageRows)

  LQ_NUM_ARRAY(monthcolors, std::int32_t, bdf::kMonthColors, bdf::kPeriods)
  LQ_F64(df_expansion1, 1453767)
  LQ_F64(df_expansion2, 1453775)
  LQ_I32(lastsavedperiod, 1453783)
  LQ_I32(df_expansion4, 1453787)
  LQ_FLAG(df_expansion5, 1453791)
  LQ_TEXT(df_expansion6, bdf::kExpansion6, 146208)
};

}  // namespace lq::record

using ONEENTRY = lq::record::OneEntryFields<lq::OwnedBytes<100>>;
using ONEENTRYRef = lq::record::OneEntryFields<lq::MutView<100>>;
using ONEENTRYConstRef = lq::record::OneEntryFields<lq::ConstView<100>>;

using OneInvoiceType = lq::record::OneInvoiceFields<lq::OwnedBytes<3000>>;
using OneInvoiceTypeRef = lq::record::OneInvoiceFields<lq::MutView<3000>>;
using OneInvoiceTypeConstRef = lq::record::OneInvoiceFields<lq::ConstView<3000>>;

using OneCheckType = lq::record::OneCheckFields<lq::OwnedBytes<1000>>;
using OneCheckTypeRef = lq::record::OneCheckFields<lq::MutView<1000>>;
using OneCheckTypeConstRef = lq::record::OneCheckFields<lq::ConstView<1000>>;

using ONEMILEAGE = lq::record::OneMileageFields<lq::OwnedBytes<92>>;
using ONEMILEAGERef = lq::record::OneMileageFields<lq::MutView<92>>;
using ONEMILEAGEConstRef = lq::record::OneMileageFields<lq::ConstView<92>>;

// The document record, heap-allocated, zero bytes when made.
class BigDataFork : public lq::record::BigDataForkFields<lq::HeapBytes<lq::record::bdf::kSize>> {
 public:
  BigDataFork() = default;

  // The file image: the record's own bytes, little-endian as they lie. Only little-endian images
  // exist; asking for another raises std::invalid_argument.
  std::string StringValue(bool littleEndian) const;
  // Stores an image into the whole record, bytes as they are; an image shorter than the record
  // leaves the rest zero, a longer one is cut. Nothing is checked here: callers check the version.
  // The whole totals start again at 0 (clearWholeTotals).
  void StringValue(bool littleEndian, std::string_view image);

  // The period totals whole, in 64 bits, element for element beside currtotals, whose int32 fields
  // hold them clamped. The file has room for no more than the clamped figures, so these live in
  // memory only and are never part of the image; LQM::periodTotal (core/Totals.h) reads the two
  // together. An element outside 0 to kTotals - 1 raises lq::OutOfBoundsException.
  std::int64_t wholeTotal(int i) const { return wholetotals_[lq::checkedIndex(i, kTotals, "wholeTotal")]; }
  void setWholeTotal(int i, std::int64_t v) { wholetotals_[lq::checkedIndex(i, kTotals, "wholeTotal")] = v; }
  void clearWholeTotals() { wholetotals_.fill(0); }

 private:
  static constexpr int kTotals = lq::record::bdf::kTotals;
  std::array<std::int64_t, kTotals> wholetotals_{};
};
