// The pick-one dialog as a user meets it: its lines, the preselected line, a double click that
// closes it, and the key it hands back.
#include "platform/afx/Script.h"
#include "telemarketing/SelectDlg.h"
#include "telemarketing/SelectDlgRes.h"

#include <gtest/gtest.h>

using kvafx::TestScript;

namespace
{
CListBox& list(CDialog& d)
{
    // GetDlgItem returns the general window type; the cast holds because this id belongs to the
    // list box.
    return *static_cast<CListBox*>(d.GetDlgItem(IDC_SELECT_LISTE));
}
// What the toolkit sends for a double click on a line: the selection, then the double click.
void doubleClick(CDialog& d, int line)
{
    // SetCurSel sends no notification of its own, so the dialog would not hear of the new line
    // without the LBN_SELCHANGE that follows.
    list(d).SetCurSel(line);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SELECT_LISTE, LBN_SELCHANGE), 0);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SELECT_LISTE, LBN_DBLCLK), 0);
}
} // namespace

TEST(SelectDlg, PreselectedLineAndDoubleClickAsOk)
{
    CSelectDlg dlg;
    dlg.AddEntry("WV", "WV = Wiedervorlage");
    dlg.AddEntry("TT", "TT = Telefontermin");
    dlg.SetSelection("TT");
    dlg.m_strTitle = "Bitte wählen Sie die Art der Wiedervorlage";
    // Registered before DoModal, which does not return until the script has closed the dialog.
    TestScript::OnDialog(IDD_SELECT_DLG, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Bitte wählen Sie die Art der Wiedervorlage"));
        ASSERT_EQ(list(d).GetCount(), 2);
        EXPECT_EQ(list(d).GetCurSel(), 1);
        CString text;
        list(d).GetText(1, text);
        EXPECT_EQ(text, CString("TT = Telefontermin"));
        doubleClick(d, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetSelection(), CString("WV"));
}

TEST(SelectDlg, EmptyTextShowsKeyAndUnknownKeySelectsNothing)
{
    CSelectDlg dlg;
    dlg.AddEntry("A", "");
    dlg.AddEntry("B", "B = Brief");
    dlg.SetSelection("X");
    TestScript::OnDialog(IDD_SELECT_DLG, [](CDialog& d) {
        CString text;
        list(d).GetText(0, text);
        EXPECT_EQ(text, CString("A"));
        // "X" matches neither key, so no line is marked and OK has nothing to take over.
        EXPECT_EQ(list(d).GetCurSel(), -1);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetSelection(), CString("X")) << "the preset key comes back unchanged";
}

TEST(SelectDlg, CancelKeepsTheLastKeyClicked)
{
    CSelectDlg dlg;
    dlg.AddEntry("WV", "WV = Wiedervorlage");
    dlg.AddEntry("TT", "TT = Telefontermin");
    TestScript::OnDialog(IDD_SELECT_DLG, [](CDialog& d) {
        list(d).SetCurSel(1);
        // The key is taken over at this moment and Cancel does not undo it, so a caller has to
        // look at DoModal's result before using GetSelection.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SELECT_LISTE, LBN_SELCHANGE), 0);
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetSelection(), CString("TT"));
}
