// main() for the window tests: a private HOME and config folder per process, headless Qt, the
// platform's test mode and one Qt application object for the whole run.
#include <gtest/gtest.h>

#include "platform/TestMode.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  pf::test::initProcess(argc, argv);
  return RUN_ALL_TESTS();
}
