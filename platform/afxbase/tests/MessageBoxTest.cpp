/*
 * Checks that message boxes answer with their default button until a handler is installed, which
 * then sees each call and decides the answer, and that the clipboard holds the last text set.
 */
#include "platform/afxbase/Clipboard.h"
#include "platform/afxbase/MessageBox.h"

#include <gtest/gtest.h>

TEST(PlainMessageBox, AnswersWithTheDefaultButton)
{
    struct Case
    {
        UINT type;
        int expected;
    } cases[] = {{MB_OK, IDOK},
                 {MB_YESNO | MB_ICONQUESTION, IDYES},
                 {MB_YESNO | MB_DEFBUTTON2, IDNO},
                 {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                 {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL}};
    for (const auto& c : cases)
        EXPECT_EQ(AfxMessageBox("Frage", c.type), c.expected) << "type " << c.type;
}

TEST(ScriptedMessageBox, SeesTextAndCaptionAndIsRemovedAgain)
{
    CString seenText, seenCaption;
    auto previous = SetMessageBoxHandler([&](HWND, const CString& text, const CString& caption, UINT) {
        seenText = text;
        seenCaption = caption;
        return IDNO;
    });
    EXPECT_EQ(AfxMessageBox("Wirklich löschen?", MB_YESNO), IDNO);
    EXPECT_STREQ(seenText, "Wirklich löschen?");
    EXPECT_STREQ(seenCaption, "korvane desk");
    // The handler's IDNO comes back even for a box that offers only OK.
    EXPECT_EQ(MessageBox(nullptr, "x", "korvane desk - Fehlermeldung", MB_OK | MB_ICONERROR), IDNO);
    EXPECT_STREQ(seenCaption, "korvane desk - Fehlermeldung");
    // The handler holds references to this test's local strings, so the previous one must be back
    // before they go; the default answer then returns too.
    SetMessageBoxHandler(previous);
    EXPECT_EQ(AfxMessageBox("x", MB_YESNO), IDYES);
}

TEST(LocalClipboard, KeepsTheLastText)
{
    CClipboard::SetText("SELECT 1");
    CClipboard::SetText("SELECT 2");
    EXPECT_STREQ(CClipboard::GetText(), "SELECT 2");
}
