// The account combo of a bank connection on a real drop-down list over a fresh database.
#include "core/tests/CoreDb.h"
#include "platform/kvimmoass/ComboKontoauswahl.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>

namespace
{
constexpr UINT kComboId = 1642;

// A frame with an OK button, a Cancel button and the combo, enough to see whether a choice marks
// the dialog as edited.
class ComboKontoauswahl : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or failure in the base set-up returns only from there, so it has to be asked for
        // here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetFibuDatabasePointer(&m_db);
        ASSERT_EQ(CKonto().Exists(1), 1);
        // 10002 goes in before 10001, so a sorted list cannot come from the insert order; 1200
        // carries the address 0.
        exec("INSERT INTO konto (Konto,Bezeichnung,IDAdr) VALUES ('10002','Meier Forderung',7),"
             "('10001','Meier Miete',7),('10003','Schulz',8),('1200','Bank',0)");
        m_frame = new wxFrame(nullptr, wxID_ANY, "Bankverbindung im Test");
        m_parent.Attach(m_frame);
        new wxButton(m_frame, IDOK, "OK");
        auto* cancel = new wxButton(m_frame, IDCANCEL, "Abbrechen");
        // Starts disabled, so that finding it enabled later shows a real change.
        cancel->Disable();
        m_combo.SubclassWindow(reinterpret_cast<HWND>(new wxChoice(m_frame, int(kComboId))));
    }
    void TearDown() override
    {
        // The wrappers let go before the frame and its children are destroyed; wxWidgets deletes a
        // frame later, from the event loop, hence the pumping.
        m_combo.Detach();
        m_parent.Detach();
        if (m_frame)
            m_frame->Destroy();
        kvtest::pumpEvents(10);
        SetFibuDatabasePointer(nullptr);
        CoreDbTest::TearDown();
    }
    CString entries()
    {
        CString all;
        for (int i = 0; i < m_combo.GetCount(); ++i)
        {
            CString text;
            m_combo.GetLBText(i, text);
            all += (i ? "|" : "") + text;
        }
        return all;
    }
    void choose(int index)
    {
        // Setting the selection in code sends no notification, so the one a user's choice would
        // send is raised by hand.
        m_combo.SetCurSel(index);
        CWnd::Notify(m_combo.GetWx(), WM_COMMAND, CBN_SELCHANGE);
    }
    CString okText() { return m_parent.GetDlgItem(IDOK)->GetWindowText(); }
    bool cancelEnabled() { return m_parent.GetDlgItem(IDCANCEL)->IsWindowEnabled(); }

    wxFrame* m_frame = nullptr;
    CWnd m_parent;
    CComboKontoauswahl m_combo;
};
} // namespace

TEST_F(ComboKontoauswahl, ListsTheAccountsOfTheAddressOnly)
{
    // Address 0 stays empty although the account 1200 is stored with it, and 99 has no account.
    struct Case
    {
        int idAdr;
        const char* items;
    } cases[] = {{7, "10001 Meier Miete|10002 Meier Forderung"}, {8, "10003 Schulz"}, {0, ""}, {99, ""}};
    for (const Case& c : cases)
    {
        m_combo.Fill(c.idAdr);
        EXPECT_EQ(entries(), CString(c.items)) << c.idAdr;
    }
}

TEST_F(ComboKontoauswahl, OnlyARealChangeMarksTheDialogEdited)
{
    m_combo.Fill(7);
    m_combo.SelectKonto("10002");
    EXPECT_EQ(m_combo.GetWindowText(), CString("10002 Meier Forderung"));

    // Index 1 is 10002, which SelectKonto already chose.
    choose(1);
    EXPECT_EQ(okText(), CString("OK")) << "the remembered account again";
    EXPECT_FALSE(cancelEnabled());

    choose(0);
    EXPECT_EQ(m_combo.GetKontoNummer(), CString("10001"));
    EXPECT_EQ(okText(), CString("S&peichern"));
    EXPECT_TRUE(cancelEnabled());
}
