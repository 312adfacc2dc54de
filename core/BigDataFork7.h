/*
 * Lays out the version-7 document as typed fields over one flat image, so that old values are
 * reached by name instead of by offset. Entries and invoice forms reuse the head macros of the
 * current records, which keeps those fields at the same offsets within an element in both. Behind
 * the heads, sizes and positions differ, so whole elements cannot be copied across as bytes.
 */
#pragma once
// The document record of the previous format (version 7), 500,000 bytes. Only read, to convert
// it into a BigDataFork; never written.
#include "core/BigDataFork.h"

namespace lq::record {

// One version-7 entry, 93 bytes: the first 84 bytes of ONEENTRY, then reserved fields.
template <class S>
class OneEntry7Fields : public S {
 public:
  // 84 + 4 + 4 + 1 bytes. Offset 84 begins itemexpansion1 here but holds checkmarkflag in the
  // current entry.
  static constexpr std::size_t kSize = 93;
  LQ_RECORD(OneEntry7Fields)
  LQ_ENTRY_HEAD_FIELDS
  LQ_I32(itemexpansion1, 84)
  LQ_I32(itemexpansion2, 88)
  LQ_FLAG(itemexpansionflag1, 92)
};

// One version-7 saved invoice form, 1986 bytes, with ten description lines.
template <class S>
class OneInvoice7Fields : public S {
 public:
  static constexpr std::size_t kSize = 1986;
  // Ten lines put linetotals at 442 + 10 * 79 = 1232 and totalline at 1232 + 10 * 15 = 1382, so a
  // different count would shift everything behind them.
  static constexpr int kLines = 10;
  LQ_RECORD(OneInvoice7Fields)
  LQ_INVOICE_HEAD_FIELDS
  LQ_TEXT_ARRAY(line, 442, 79, kLines)
  LQ_TEXT_ARRAY(linetotals, 1232, 15, kLines)
  LQ_TEXT(totalline, 1382, 79)
  LQ_TEXT(totallinetotal, 1461, 15)
  LQ_INVOICE_CAPTIONS(1476)
  LQ_TEXT(inv_expansion5, 1786, 200)
};

// One version-7 mileage row, 29 bytes; its layout is not used.
template <class S>
class OneMileage7Fields : public S {
 public:
  // The size alone matters: it spaces the mileage array so that complogofilename lands at 469904.
  static constexpr std::size_t kSize = 29;
  LQ_RECORD(OneMileage7Fields)
};

namespace bdf7 {
inline constexpr std::size_t kSize = 500000;
inline constexpr int kRows = 103;
// The second period starts at slot 310 here and at slot 1000 in the current record, so a slot
// index has to be worked out anew.
inline constexpr int kSlotsPerPeriod = 310;
inline constexpr int kEntrySlots = 12 * kSlotsPerPeriod;
inline constexpr std::size_t kStuff = 13828;
inline constexpr std::size_t kInvoicesArray = 359792;
inline constexpr std::size_t kMileageArray = 459116;
// Each array must end where the next field begins: 13828 + 3720 * 93 = 359788 is numinvoices,
// whose four bytes lead to the invoices at 359792. A wrong size or count stops the build.
static_assert(kStuff + kEntrySlots * 93 == 359788);
static_assert(kInvoicesArray + 50 * 1986 == 459092);
static_assert(kMileageArray + 372 * 29 == 469904);
static_assert(469940 + 30060 == kSize);
}  // namespace bdf7

template <class S>
class BigDataFork7Fields : public S {
 public:
  static constexpr std::size_t kSize = bdf7::kSize;
  LQ_RECORD(BigDataFork7Fields)

  LQ_I32(dfversion, 0)
  LQ_I32(fiscalstartoffset, 4)
  LQ_FLAG(taxincludedflag, 8)
  LQ_F64(thetax1rate, 9)
  LQ_F64(thetax2rate, 17)
  LQ_TEXT(thetax1name, 25, 3)
  LQ_TEXT(thetax2name, 28, 3)
  LQ_F64(df7_spare1, 31)
  LQ_F64(df7_spare2, 39)
  LQ_I32(df7_spare3, 47)
  LQ_I32(df7_spare4, 51)
  LQ_I32(fiscalyear, 55)
  LQ_TEXT(compname, 59, 47)
  LQ_TEXT(addressline1, 106, 47)
  LQ_TEXT(addressline2, 153, 47)
  LQ_TEXT(addressline3, 200, 47)
  LQ_TEXT(telephoneline, 247, 47)
  LQ_TEXT(emailline, 294, 47)
  LQ_TEXT(websiteline, 341, 47)
  LQ_TEXT_ARRAY(acctnames, 388, 21, bdf7::kRows)
  LQ_NUM_ARRAY(currtotals, std::int32_t, 2551, 12 * bdf7::kRows)
  LQ_NUM_ARRAY(thebudget, std::int32_t, 7495, bdf7::kRows)
  LQ_NUM_ARRAY(expansion5, std::int32_t, 7907, bdf7::kRows)
  LQ_TEXT_ARRAY(oldcomments, 8319, 50, 100)
  LQ_I32(numoldcomments, 13319)
  LQ_FLAG(freezecommentsflag, 13323)
  LQ_TEXT_ARRAY(oldpaymenttypes, 13324, 10, 50)
  LQ_I32(numoldpaymenttypes, 13824)
  LQ_ELEMENT_ARRAY(stuff, OneEntry7Fields, 93, bdf7::kStuff, bdf7::kEntrySlots)
  LQ_I32(numinvoices, 359788)
  LQ_ELEMENT_ARRAY(invoices, OneInvoice7Fields, 1986, bdf7::kInvoicesArray, 50)
  LQ_I32(backupnumber, 459092)
  LQ_I32(lastbackupjday, 459096)
  LQ_I32(df7_spare5, 459100)
  LQ_I32(df7_spare6, 459104)
  LQ_F64(df7_spare7, 459108)
  LQ_ELEMENT_ARRAY(mileage, OneMileage7Fields, 29, bdf7::kMileageArray, 372)
  LQ_TEXT(complogofilename, 469904, 32)
  LQ_I32(lastinvoicenumber, 469936)
  LQ_TEXT(df7_spare8, 469940, 30060)
};

}  // namespace lq::record

using ONEENTRY7 = lq::record::OneEntry7Fields<lq::OwnedBytes<93>>;
using ONEENTRY7Ref = lq::record::OneEntry7Fields<lq::MutView<93>>;
using ONEENTRY7ConstRef = lq::record::OneEntry7Fields<lq::ConstView<93>>;
using OneInvoiceType7 = lq::record::OneInvoice7Fields<lq::OwnedBytes<1986>>;
using OneInvoiceType7Ref = lq::record::OneInvoice7Fields<lq::MutView<1986>>;
using OneInvoiceType7ConstRef = lq::record::OneInvoice7Fields<lq::ConstView<1986>>;
using ONEMILEAGE7 = lq::record::OneMileage7Fields<lq::OwnedBytes<29>>;

// Heap storage keeps the half-megabyte image off the stack. There are no whole totals beside it,
// so loading an image has nothing more to reset.
class BigDataFork7 : public lq::record::BigDataFork7Fields<lq::HeapBytes<lq::record::bdf7::kSize>> {
 public:
  BigDataFork7() = default;
  std::string StringValue(bool littleEndian) const;
  void StringValue(bool littleEndian, std::string_view image);
};
