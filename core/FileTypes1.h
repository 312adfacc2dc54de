#pragma once
// The program's three file types: its document, the previous version's document (only converted)
// and plain text. Every file chooser is given one of them as its filter.
#include "core/Host.h"

namespace FileTypes1 {

const lq::FileType& LQDoc();   // "LeafQuill Document", "LQ8", "LQD8", "L8qv"
const lq::FileType& LQ7Doc();  // "Old LeafQuill Document", "LQ7", "LQD7", "L7qv"
const lq::FileType& Text();    // "text/plain", the 17 text extensions, "TEXT", "????"

}  // namespace FileTypes1
