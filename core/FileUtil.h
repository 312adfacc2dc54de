#pragma once
// Files as the program uses them, each job in its own header: the writer, its in-place road,
// reading and paths, temporaries, and the user's folders.
#include "core/FileInPlace.h"
#include "core/FileReading.h"
#include "core/FileTemporaries.h"
#include "core/FileWriter.h"
#include "core/UserFolders.h"
