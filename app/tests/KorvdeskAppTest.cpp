// The start-up's small rules that need no window or server.
#include "app/KorvdeskApp.h"

#include <gtest/gtest.h>

// Checks two rules of the application object against tables of cases: version order and the choice
// of background picture. Versions compare character by character, so "9" beats "10" at the first
// character, "10001" beats its own prefix "1000", and an empty stored text sorts before "1000".
TEST(KorvdeskVersion, TablesAreCheckedOnlyWhenTheCurrentTextSortsAfterTheStoredOne)
{
    struct Case
    {
        const char* current;
        const char* stored;
        bool check;
    };
    const Case cases[] = {
        {"1001", "1000", true},  // first start of a new version
        {"0999", "1000", false}, // an older program
        {"1000", "1000", false}, // the same version again
        {"9", "10", true},       // texts, not numbers
        {"10", "9", false},      {"10001", "1000", true}, {"1000", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKorvdeskApp::IsNewerVersion(c.current, c.stored), c.check)
            << c.current << " against " << c.stored;
}

TEST(KorvdeskBackground, PictureFollowsTheScreenHeight)
{
    // Set before the application object exists, so that a profile looked up through this variable
    // is not the developer's own; the 1 replaces a value already set.
    setenv("XDG_CONFIG_HOME", "/nonexistent-korvdesk-profile", 1);
    CKorvdeskApp app;
    struct Case
    {
        int height;
        const char* name;
    };
    // Heights match exactly, not by nearest size: 864 and 1050 lie between listed heights yet get
    // the 800 x 600 picture.
    const Case cases[] = {
        {600, "korvane 800 x 600.jpg"},    {768, "korvane 1024 x 768.jpg"}, {1024, "korvane 1280 x 1024.jpg"},
        {1200, "korvane 1600 x 1200.jpg"}, {864, "korvane 800 x 600.jpg"},  {1050, "korvane 800 x 600.jpg"},
    };
    for (const Case& c : cases)
    {
        CString path = app.DefaultBackgroundPicture(c.height);
        EXPECT_TRUE(path.str().ends_with(std::string("/pictures/") + c.name))
            << c.height << ": " << path.str();
    }
}
