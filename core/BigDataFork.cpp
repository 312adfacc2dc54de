/*
 * Turns both document records into file images and back through the same two helpers, whatever
 * their size.
 */
#include "core/BigDataFork.h"

#include "core/BigDataFork7.h"

std::string BigDataFork::StringValue(bool littleEndian) const { return lq::recordImage(cbytes(), kSize, littleEndian); }

void BigDataFork::StringValue(bool littleEndian, std::string_view image) {
  lq::setRecordImage(bytes(), kSize, littleEndian, image);
  // These totals lie outside the image and would still describe the previous document.
  clearWholeTotals();
}

std::string BigDataFork7::StringValue(bool littleEndian) const {
  return lq::recordImage(cbytes(), kSize, littleEndian);
}

void BigDataFork7::StringValue(bool littleEndian, std::string_view image) {
  lq::setRecordImage(bytes(), kSize, littleEndian, image);
}
