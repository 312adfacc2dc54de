#pragma once
// Reading a document file of either format into its record, with the refusals both formats share.
#include <cstring>
#include <exception>
#include <string>

#include "core/FileReading.h"
#include "core/Host.h"

namespace LQM {

// Why a document file was not taken.
enum class ReadRefusal {
  None,             // taken
  NoPath,           // no file was chosen
  Missing,          // nothing exists at the path
  Unreadable,       // it exists but cannot be opened or read
  Short,            // fewer bytes than a whole record (an empty file too)
  Long,             // more bytes than a whole record: no file the program writes, which a save would cut short
  Version7,         // a whole version-7 document, which must be converted before it can be opened
  WrongVersion,     // a whole record, but not of this program's version
  Invalid,          // the right version with values no document has
  OpenElsewhere,    // another copy of the program holds it open
  Interrupted,      // its last save was interrupted and it cannot be put back as it was before it
  JournalUnusable,  // the safety copy of a save that may have been interrupted may not be used (its
                    // folder is not the user's alone, or it cannot be read); the read has said so
};

// The beeps a refusal sounds, the only place that knows how many each one gets: one for no path,
// a missing, unreadable, open-elsewhere or interrupted file or an unusable safety copy, two for a
// short, long, version-7 or invalid file, and one for a wrong version on top of the version check's own.
void beepFor(ReadRefusal r);
// The message that tells the user why the document at path was refused; empty for None and
// NoPath, which have nothing to name, and for JournalUnusable, whose read has told it. For
// OpenElsewhere it names the copy that holds the document, as the last refused lock learnt it.
std::string refusalMessage(ReadRefusal r, const std::string& path);

// A reader that knows no older format.
struct NoOlderFormat {
  template <class Record>
  bool operator()(const Record&, std::size_t) const {
    return false;
  }
};

// Reads the file at path into record. None when the file holds a whole record whose version
// checkversion accepts (it beeps once itself when it does not) and which valid accepts; otherwise
// the reason, with its beeps (beepFor). A file longer than a record is Long, however it begins, and
// no more of it than a record and one byte is read. A shorter file is Short, unless version7 (given
// the record as read, zero after the file's end, and the number of bytes read) recognises a whole
// version-7 document in it. An error while reading refuses the file as unreadable, in silence. The
// record holds the bytes read whatever the outcome.
template <class Record, class CheckVersion, class Valid, class Version7 = NoOlderFormat>
ReadRefusal readrecordfile(Record& record, const std::string& path, CheckVersion checkversion, Valid valid,
                           Version7 version7 = {}) {
  ReadRefusal r = ReadRefusal::None;
  bool longer = false;
  try {
    if (path.empty()) {
      r = ReadRefusal::NoPath;
    } else if (auto read = lq::readFilePrefixInto(path, record.bytes(), Record::kSize, &longer); !read) {
      r = lq::fileExists(path) ? ReadRefusal::Unreadable : ReadRefusal::Missing;
    } else {
      // The file's bytes are the record's image as it lies; what a short file lacks reads as zero.
      std::memset(record.bytes() + *read, 0, Record::kSize - *read);
      if (longer)
        r = ReadRefusal::Long;
      else if (*read != Record::kSize)
        r = version7(record, *read) ? ReadRefusal::Version7 : ReadRefusal::Short;
      else if (!checkversion(record))
        r = ReadRefusal::WrongVersion;
      else if (!valid(record))
        r = ReadRefusal::Invalid;
    }
  } catch (const std::exception&) {
    return ReadRefusal::Unreadable;
  }
  beepFor(r);
  return r;
}

}  // namespace LQM
