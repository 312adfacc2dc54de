/*
 * Builds the lists of placed texts for a check face and for a text-only stub. Both take the
 * check's fields, make each field text printable and pair it with a position and the edge it must
 * keep clear of. Nothing is drawn or measured here.
 */
#include "core/CheckLayout.h"

#include "core/CheckWords.h"
#include "core/TextHelpers.h"

namespace LQM {

std::vector<CheckText> checkFaceTexts(const CheckFields& f, const CheckFace& face, std::int32_t dy) {
  std::vector<CheckText> out;
  out.push_back({domyencoding(f.date), face.right, face.datey + dy, true, face.lines.dateline});
  out.push_back({domyencoding(f.payee), face.payeex, face.payeey + dy, false, face.lines.payeeline});
  if (f.printaddress)
    for (std::size_t i = 0; i < f.address.size(); ++i)
      out.push_back({domyencoding(f.address[i]), face.addressx, face.addressy[i] + dy, false, face.lines.addressedge,
                     kCheckAddressBox});
  // Words that come out empty still get their entry, so the list has four texts, or eight with the
  // address.
  out.push_back(
      {checkAmountWords(f.amount, f.amountasstored), face.wordsx, face.wordsy + dy, false, face.lines.wordsline});
  out.push_back({domyencoding(f.amount), face.right, face.payeey + dy, true, face.lines.dollarsign});
  return out;
}

std::vector<CheckText> inkSaverStubTexts(const CheckFields& f, std::int32_t slot) {
  const std::string lines[] = {"Date: " + f.date,
                               "PayTo: " + f.payee,
                               "Amount: " + f.amount,
                               "AddressLine#1: " + f.address[0],
                               "AddressLine#2: " + f.address[1],
                               "AddressLine#3: " + f.address[2],
                               "AddressLine#4: " + f.address[3]};
  std::vector<CheckText> out;
  // Slot 1 starts at 50 + 252 = 302 and its seventh line stands at 302 + 6 * 12 = 374.
  std::int32_t y = 50 + kCheckSlotPitch * slot;
  for (const std::string& line : lines) {
    out.push_back({domyencoding(line), 10, y, false, kCheckFormWidth, kInkSaverStubBox});
    y += 12;
  }
  return out;
}

}  // namespace LQM
