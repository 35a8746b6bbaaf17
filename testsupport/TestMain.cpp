// The one main of every test program. Window tests get the toolkit through an environment,
// so listing the tests (ctest's discovery) never needs a display.
#include <gtest/gtest.h>

#include <cstdlib>

#ifdef KV_TEST_GUI
#include "testsupport/GuiEnvironment.h"
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // No test may open a finished document in the desktop's viewer.
    setenv("KV_NO_DESKTOP_OPEN", "1", 1);
#ifdef KV_TEST_GUI
    ::testing::AddGlobalTestEnvironment(new kvtest::GuiEnvironment(argc, argv));
    ::testing::UnitTest::GetInstance()->listeners().Append(new kvtest::ScriptListener);
#endif
    return RUN_ALL_TESTS();
}
