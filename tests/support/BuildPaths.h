#pragma once
// What a test program reaches in the build at run time. Each program's values are written by the
// build into one generated source of its own (tests/CMakeLists.txt), so no other source names a
// folder and each compiles alike wherever the tree is checked out.
namespace lqtest {
extern const char* const kProgramFile;   // the program, as the build made it
extern const char* const kBuildFolder;   // the build's own folder
extern const char* const kCMakeProgram;  // the CMake that configured the build
extern const char* const kCorpusFolder;  // the fuzz harnesses' corpus in the source tree
}  // namespace lqtest
