#include "platform/win/Registry.h"
#include "platform/win/WinApp.h"

#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
class Profile : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_dir = kvtest::uniqueTempDir("profile");
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::filesystem::path m_dir;
};
} // namespace

TEST_F(Profile, ValuesRoundTripUnderTheCompanyFolder)
{
    CWinApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(app.GetProfileKey("Dlg"), "Software\\Quillmark\\korvane desk\\Dlg");
    EXPECT_EQ(app.GetProfileInt("Dlg", "566l", 0), 0u) << "missing entries give the default";
    EXPECT_EQ(app.GetProfileInt("Main", "Tooltiptime", 500), 500u);
    EXPECT_EQ(app.GetProfileString("Main", "Version", "none"), "none");

    struct Case
    {
        const char* entry;
        const char* text;
    };
    const Case texts[] = {
        {"Version", "1, 0, 0, 5"},
        {"Last SQL_Command", "SELECT \"a\\b\" FROM t\nWHERE x = 'ü'"},
        {"Leer", ""},
        {"Name mit \"Anführung\"", "Wert"},
    };
    for (const Case& c : texts)
        ASSERT_TRUE(app.WriteProfileString("Main", c.entry, c.text)) << c.entry;
    ASSERT_TRUE(app.WriteProfileInt("Dlg", "566l", -12));
    ASSERT_TRUE(app.WriteProfileInt("Dlg", "566t", 40));

    CWinApp again; // a second run reads what the first wrote
    for (const Case& c : texts)
        EXPECT_EQ(again.GetProfileString("Main", c.entry), c.text) << c.entry;
    EXPECT_EQ(int(again.GetProfileInt("Dlg", "566l", 0)), -12);
    EXPECT_EQ(again.GetProfileInt("Dlg", "566t", 0), 40u);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "Quillmark" / "korvane desk" / "Dlg.reg"));

    EXPECT_TRUE(again.WriteProfileString("Main", "Version", nullptr));
    EXPECT_EQ(again.GetProfileString("Main", "Version", "weg"), "weg");
    EXPECT_TRUE(again.WriteProfileString("Dlg", nullptr, nullptr));
    EXPECT_EQ(again.GetProfileInt("Dlg", "566t", 7), 7u);
}

TEST_F(Profile, ForeignKeysAndHostileNamesStayInsideTheFolder)
{
    ASSERT_TRUE(
        kvwin::Registry::SetString("Software\\Microsoft\\Internet Explorer\\PageSetup", "header", "&w"));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "Quillmark" / "HKCU" / "Software" / "Microsoft" /
                                        "Internet Explorer" / "PageSetup.reg"));
    ASSERT_TRUE(kvwin::Registry::SetDword("Software\\Quillmark\\..\\..\\evil", "x", 1));
    for (const auto& e : std::filesystem::recursive_directory_iterator(m_dir))
        EXPECT_EQ(e.path().string().rfind((m_dir / "Quillmark").string(), 0), 0u) << e.path();
    EXPECT_EQ(kvwin::Registry::Get("Software\\Quillmark\\..\\..\\evil", "x")->dword, 1u);
}

// A write goes to a temporary file that replaces the key's file in one step; no temporary
// file stays behind, and a damaged line loses only itself.
TEST_F(Profile, WritesAreAtomicAndDamageStaysLocal)
{
    CWinApp app;
    ASSERT_TRUE(app.WriteProfileInt("Main", "A", 1));
    ASSERT_TRUE(app.WriteProfileInt("Main", "B", 2));
    auto folder = m_dir / "Quillmark" / "korvane desk";
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
    {
        ++files;
        EXPECT_EQ(e.path().extension(), ".reg") << e.path();
    }
    EXPECT_EQ(files, 1);
    {
        std::ofstream append(folder / "Main.reg", std::ios::app);
        append << "\"kaputt=dword:\n";
    }
    EXPECT_EQ(app.GetProfileInt("Main", "B", 0), 2u);
    ASSERT_TRUE(app.WriteProfileInt("Main", "C", 3));
    EXPECT_EQ(app.GetProfileInt("Main", "A", 0), 1u);
    EXPECT_EQ(app.GetProfileInt("Main", "C", 0), 3u);
}
