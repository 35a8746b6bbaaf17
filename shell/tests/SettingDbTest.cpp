#include "core/tests/CoreDb.h"
#include "shell/Setting.h"

#include <gtest/gtest.h>

TEST_F(CoreDbTest, SettingKeepsOneRowPerNameAndFindsQuotedNames)
{
    CSetting s;
    ASSERT_EQ(s.Exists(1), 1);
    EXPECT_EQ(s.Get("Farbe", "blau"), CString("blau"));
    EXPECT_EQ(s.Find("Farbe"), 0u);

    struct Case
    {
        const char* name;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"Farbe", "rot", "grün"},
        {"O'Reilly \\ 100%", "a'b", "c\\d"},
    };
    for (const Case& c : cases)
    {
        s.Set(c.name, c.first);
        EXPECT_EQ(CSetting().Get(c.name, "leer"), CString(c.first)) << "case " << c.name;
        s.Set(c.name, c.second);
        EXPECT_EQ(CSetting().Get(c.name, "leer"), CString(c.second)) << "case " << c.name;
        EXPECT_NE(CSetting().Find(c.name), 0u) << "case " << c.name;
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM setting"), "2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM setting WHERE Name='Farbe'"), "1");
}
