// The one main of every test program. Window tests get the toolkit through an environment,
// so listing the tests (ctest's discovery) never needs a display.
#include <gtest/gtest.h>

#ifdef KV_TEST_GUI
#include "testsupport/GuiEnvironment.h"
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#ifdef KV_TEST_GUI
    ::testing::AddGlobalTestEnvironment(new kvtest::GuiEnvironment(argc, argv));
#endif
    return RUN_ALL_TESTS();
}
