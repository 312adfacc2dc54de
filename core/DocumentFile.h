#pragma once
// Reading a document file of either format into its record, with the refusals both formats share.
#include <exception>
#include <string>

#include "core/FileUtil.h"
#include "core/Host.h"

namespace LQM {

// Reads the file at path into record. True when the file holds a whole record whose version
// checkversion accepts (it beeps once itself when it does not) and which valid accepts. No path,
// or a file that cannot be read, beeps once; a short file, a wrong version or a record valid
// refuses is refused as a wrong version is, with two beeps; an error while reading gives false in
// silence. The record holds the bytes read whatever the outcome.
template <class Record, class CheckVersion, class Valid>
bool readrecordfile(Record& record, const std::string& path, CheckVersion checkversion, Valid valid) {
  auto& host = lq::host();
  try {
    if (path.empty()) {
      host.beep();
      return false;
    }
    auto image = lq::readFilePrefix(path, Record::kSize);
    if (!image) {
      host.beep();
      return false;
    }
    record.StringValue(true, *image);
    if (image->size() != Record::kSize) {
      host.beep();
      host.beep();
      return false;
    }
    if (!checkversion(record)) {
      host.beep();
      return false;
    }
    if (!valid(record)) {
      host.beep();
      host.beep();
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace LQM
