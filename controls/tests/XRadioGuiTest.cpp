// The radio group of the firm's controls on the control test dialog.
#include "controls/XListBox.h"
#include "platform/afx/Script.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

using kvafx::TestScript;

namespace
{
class CRadioDlg : public CDialog, public CXHost
{
  public:
    CRadioDlg() : CDialog(IDD_XTEST3, nullptr) {}
    CXRadio m_radio;
    int m_killFocus = 0, m_clicks = 0, m_killFocusAtOk = -1, m_killFocusAtClick = -1;

    CXFont* GetXFont() override { return &m_font; }
    CXFont* GetEditXFont() override { return &m_font; }
    COLORREF GetTextColor() override { return 0; }
    COLORREF GetEditBordercolor() override { return 0; }
    COLORREF GetXLinkcolor() override { return 0; }
    bool GetEditUnderline() override { return false; }
    void OnKillFocusHandler() override { ++m_killFocus; }

  protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_radio.Attach(this);
        for (UINT id : {IDC_X3_EINS, IDC_X3_ZWEI, IDC_X3_DREI})
            m_radio.Add(id);
        return TRUE;
    }
    void OnItem(UINT)
    {
        if (!m_clicks++)
            m_killFocusAtClick = m_killFocus;
    }
    void OnOK() override
    {
        m_killFocusAtOk = m_killFocus;
        CDialog::OnOK();
    }

    CXFont m_font;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRadioDlg, CDialog)
ON_CONTROL_RANGE(STN_CLICKED, IDC_X3_EINS, IDC_X3_DREI, OnItem)
END_MESSAGE_MAP()
} // namespace

TEST(XRadio, ChoosingIsExclusiveAndReportedLater)
{
    CRadioDlg d;
    ASSERT_TRUE(d.CreateForRun(false));
    d.ShowWindow(SW_SHOW);
    EXPECT_EQ(d.m_radio.GetCurSel(), -1);
    d.m_radio.SetCurSel(5);
    EXPECT_EQ(d.m_radio.GetCurSel(), -1) << "a position outside the group chooses none";

    TestScript::Click(d, IDC_X3_ZWEI);
    EXPECT_EQ(d.m_radio.GetCurSel(), 1);
    EXPECT_EQ(d.m_clicks, 1) << "the click command reaches the dialog";
    // Later, like an edit's focus loss: the click command comes first (how much later is the
    // toolkit's timer, which a loaded machine stretches).
    EXPECT_EQ(d.m_killFocusAtClick, 0);
    KV_EXPECT_EQ_SOON(d.m_killFocus, 1);

    TestScript::Click(d, IDC_X3_ZWEI);
    // A notification that must not come (nor a second one of the first click) has no state to wait for.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(d.m_clicks, 1) << "the chosen item again: nothing";
    EXPECT_EQ(d.m_killFocus, 1);

    d.m_radio.SetNoKillFocus(1);
    TestScript::Click(d, IDC_X3_DREI);
    // The focus loss that is switched off must not come: only a fixed wait shows that.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(d.m_radio.GetCurSel(), 2) << "the others are un-chosen";
    EXPECT_EQ(d.m_clicks, 2);
    EXPECT_EQ(d.m_killFocus, 1) << "no focus-loss notification when switched off";
    d.DestroyWindow();
}

// A choice clicked and OK pressed at once: the dialog hears of the choice before OK closes it.
TEST(XRadio, AChoiceFollowedByOkReachesTheDialogBeforeItCloses)
{
    CRadioDlg dlg;
    TestScript::OnDialog(IDD_XTEST3, [](CDialog& d) {
        TestScript::Click(d, IDC_X3_ZWEI);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_radio.GetCurSel(), 1);
    EXPECT_EQ(dlg.m_killFocusAtOk, 1);
}
