/*
 * Tests the parser that turns a resource script into dialogs, menus, accelerators, toolbars, icons
 * and strings, and the path lookup for resource files. The parser takes two callbacks, one that
 * reads includes and one that says whether a file exists, so the helpers here feed it from memory.
 * A parse either returns true with the set filled or fails with an error that names script, line
 * and cause. One test runs the checking program as a separate process on a faulty script in a
 * temporary folder.
 */
#include "platform/afxbase/Resource.h"

#include "testsupport/RunCommand.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>
#include <sstream>

using namespace kvafx;

namespace
{
// IDC_B is a sum, so its value 1002 shows that the parser evaluates expressions in a define.
const char* kHeader = "#define IDD_X 100\n#define IDC_A 1001\n#define IDC_B (IDC_A + 1)\n#define IDS_S 7\n";

// Knows only resource.h; nullopt for another name makes the parser report that include as missing.
IncludeReader header()
{
    return [](const std::string& name) -> std::optional<std::string> {
        if (name == "resource.h")
            return std::string(kHeader);
        return std::nullopt;
    };
}

bool parse(const std::string& text, ResourceSet& set, ParseError& error)
{
    // Sees the path after normalizing: res\\icons\\app.png in the script arrives as icons/app.png.
    FileChecker files = [](const std::string& p) { return p == "icons/app.png"; };
    return ParseResourceScript(text, "x.rc", header(), files, set, error);
}
} // namespace

TEST(ResourceScript, DialogWithControlsStylesAndIds)
{
    // IDC_STATIC, IDOK and the style names are not in the header above, so the parser must know
    // them itself. Doubled quotes in the caption stand for one quote each.
    const std::string text = R"(#include "resource.h"
IDD_X DIALOGEX 10, 20, 186, 94
STYLE DS_SETFONT | WS_CHILD | WS_THICKFRAME
CAPTION "Überschrift ""zitiert"""
FONT 10, "Arial", 700, 0
BEGIN
  LTEXT "Name:", IDC_STATIC, 7, 9, 40, 8
  EDITTEXT IDC_A, 50, 7, 110, 14, ES_AUTOHSCROLL | NOT WS_BORDER
  CONTROL "", IDC_B, "SysListView32", LVS_REPORT | LVS_OWNERDATA | WS_BORDER, 7, 30, 170, 50
  DEFPUSHBUTTON "OK", IDOK, 7, 80, 50, 14
END
)";
    ResourceSet set;
    ParseError error;
    ASSERT_TRUE(parse(text, set, error)) << error.text();
    ASSERT_EQ(set.dialogs.count(100), 1u);
    const DialogTemplate& d = set.dialogs.at(100);
    EXPECT_EQ(d.caption, "Überschrift \"zitiert\"");
    EXPECT_EQ(d.fontFace, "Arial");
    EXPECT_EQ(d.fontSize, 10);
    EXPECT_EQ(d.fontWeight, 700);
    EXPECT_EQ(d.cx, 186);
    EXPECT_TRUE(d.style & 0x40000000);
    EXPECT_TRUE(d.style & 0x00040000);
    ASSERT_EQ(d.controls.size(), 4u);
    EXPECT_EQ(d.controls[0].id, -1);
    EXPECT_EQ(d.controls[0].kind, ControlKind::Static);
    EXPECT_EQ(d.controls[1].id, 1001);
    EXPECT_EQ(d.controls[1].kind, ControlKind::Edit);
    EXPECT_FALSE(d.controls[1].style & 0x00800000) << "NOT WS_BORDER clears the default border";
    EXPECT_TRUE(d.controls[1].style & 0x80);
    EXPECT_EQ(d.controls[2].id, 1002) << "ids may be sums of other ids";
    EXPECT_EQ(d.controls[2].kind, ControlKind::ListView);
    // The mask keeps the two low bits, which hold the list's view type, and 0x1000 for
    // LVS_OWNERDATA; LVS_REPORT is 1, hence 0x1001.
    EXPECT_EQ(d.controls[2].style & 0x1003, 0x1001u);
    EXPECT_TRUE(d.controls[3].defaultButton);
    EXPECT_EQ(d.controls[3].line, 10);
}

TEST(ResourceScript, MenusStringsAcceleratorsToolbarsAndFiles)
{
    // APSTUDIO_INVOKED is not defined, so its block, which is no valid script, must be skipped.
    const std::string text = R"(#include "resource.h"
#ifdef APSTUDIO_INVOKED
this is skipped
#endif
1 MENU
BEGIN
  POPUP "&Datei"
  BEGIN
    MENUITEM "&Neu", 10
    MENUITEM SEPARATOR
    MENUITEM "&Ende", 11, GRAYED
  END
END
1 ACCELERATORS
BEGIN
  "N", 10, VIRTKEY, CONTROL
  "^Q", 11
  VK_F5, 12, VIRTKEY, SHIFT
END
1 TOOLBAR 16, 15
BEGIN
  BUTTON 10
  SEPARATOR
  BUTTON 11
END
2 ICON "res\\icons\\app.png"
STRINGTABLE DISCARDABLE
BEGIN
  IDS_S "Zeile\tmit Tab"
  8, "Acht"
END
)";
    ResourceSet set;
    ParseError error;
    ASSERT_TRUE(parse(text, set, error)) << error.text();
    const MenuTemplate& m = set.menus.at(1);
    ASSERT_EQ(m.items.size(), 1u);
    ASSERT_EQ(m.items[0].popup.size(), 3u);
    EXPECT_TRUE(m.items[0].popup[1].separator);
    EXPECT_TRUE(m.items[0].popup[2].grayed);
    EXPECT_EQ(m.items[0].popup[2].id, 11);
    const auto& acc = set.accelerators.at(1);
    ASSERT_EQ(acc.size(), 3u);
    EXPECT_TRUE(acc[0].control && acc[0].virtKey);
    // ^Q carries its control key in the text, without a CONTROL keyword.
    EXPECT_EQ(acc[1].key, 'Q');
    EXPECT_TRUE(acc[1].control);
    EXPECT_EQ(acc[2].key, 0x74);
    EXPECT_TRUE(acc[2].shift);
    // A separator is stored as 0 among the button ids.
    EXPECT_EQ(set.toolbars.at(1).buttons, (std::vector<int>{10, 0, 11}));
    EXPECT_EQ(set.icons.at(2), "icons/app.png");
    // The raw string hands the parser a backslash and a t; the tab comes from the parser's own
    // escape handling.
    EXPECT_EQ(set.strings.at(7), "Zeile\tmit Tab");
    EXPECT_EQ(set.strings.at(8), "Acht");
}

// A faulty script names file and line, as a compiler does; the build shows this text.
TEST(ResourceScript, ErrorsNameFileAndLine)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string expected;
    };
    const std::string head = "#include \"resource.h\"\nIDD_X DIALOGEX 0, 0, 100, 50\nBEGIN\n";
    const Case cases[] = {
        {"unknown control", head + "  LTXT \"a\", -1, 0, 0, 10, 10\nEND\n",
         "x.rc(4): unknown control \"LTXT\""},
        {"unknown id", head + "  EDITTEXT IDC_MISSING, 0, 0, 10, 10\nEND\n",
         "x.rc(4): unknown identifier \"IDC_MISSING\""},
        {"unknown style", head + "\n  EDITTEXT IDC_A, 0, 0, 10, 10, ES_WRONG\nEND\n",
         "x.rc(5): unknown identifier \"ES_WRONG\""},
        {"unknown class", head + "  CONTROL \"\", IDC_A, \"FancyCtrl\", WS_TABSTOP, 0, 0, 10, 10\nEND\n",
         "x.rc(4): unknown control class \"FancyCtrl\""},
        {"missing file", "#include \"resource.h\"\n\n1 ICON \"res\\\\nothere.ico\"\n",
         "x.rc(3): resource file \"res\\nothere.ico\" not found"},
        {"missing include", "#include \"other.h\"\n", "x.rc(1): cannot open include file \"other.h\""},
        {"missing end", head + "  LTEXT \"a\", -1, 0, 0, 10, 10\n", "x.rc(4): missing END of dialog"},
        {"unknown type", "#include \"resource.h\"\n1 WIDGET\n", "x.rc(2): unknown resource type \"WIDGET\""},
        {"unterminated", "#include \"resource.h\"\nSTRINGTABLE\nBEGIN\n 7 \"open\nEND\n",
         "x.rc(4): unterminated string"},
        {"missing comma", head + "  EDITTEXT IDC_A 0, 0, 10, 10\nEND\n",
         "x.rc(4): expected \",\" before \"0\""},
    };
    for (const Case& c : cases)
    {
        ResourceSet set;
        ParseError error;
        EXPECT_FALSE(parse(c.text, set, error)) << c.name;
        EXPECT_EQ(error.text(), c.expected) << c.name;
    }
}

// The build runs the same check over every script of the program; a bad one stops it.
TEST(ResourceScript, BuildCheckRejectsBadScript)
{
    const std::string dir = kvtest::uniqueTempDir("rccheck").string();
    {
        std::ofstream(dir + "/resource.h") << kHeader;
        std::ofstream(dir + "/bad.rc") << "#include \"resource.h\"\nIDD_X DIALOGEX 0,0,10,10\nBEGIN\n"
                                          "  EDITTEXT IDC_NOPE, 0, 0, 5, 5\nEND\n";
    }
    // The arguments are the script, the resource folder and the output file; 2>&1 merges the error
    // stream into the captured output.
    std::string command = std::string(KV_RCCHECK) + " " + dir + "/bad.rc " +
                          std::string(KV_SOURCE_DIR) + "/resources " + dir + "/out.cpp 2>&1";
    const kvtest::CommandResult check = kvtest::runCommandWithStatus(command);
    EXPECT_NE(check.exitCode, 0);
    // The search leaves out the folder in front of the file name, which changes with each run.
    EXPECT_NE(check.output.find("bad.rc(4): unknown identifier \"IDC_NOPE\""), std::string::npos)
        << check.output;
    std::filesystem::remove_all(dir);
}

TEST(ResourceScript, FilesAreFoundCaseInsensitively)
{
    // Normalizing drops the res folder and turns the slashes but keeps the case; ignoring case is
    // left to the lookup, which returns the lower-case name.
    EXPECT_EQ(NormalizeResourcePath("res\\Icons\\A.png"), "Icons/A.png");
    auto found = FindResourceFile("ICONS/Korvdesk.PNG");
    ASSERT_TRUE(found.has_value());
    EXPECT_NE(found->find("icons/korvdesk.png"), std::string::npos);
    EXPECT_FALSE(FindResourceFile("icons/none.png").has_value());
}
