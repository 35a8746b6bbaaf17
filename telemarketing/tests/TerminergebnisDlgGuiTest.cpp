// The result editor of one appointment, run modally as the administration runs it: the code
// 0 to 8 and the bought flag are written, nothing else.
#include "platform/afx/Script.h"
#include "telemarketing/TLRes.h"
#include "telemarketing/TelefonmarketingTerminergebnisDlg.h"
#include "telemarketing/tests/TelemarketingGui.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using kvafx::TestScript;

namespace
{
// Prepares one person with a prospect and an appointment of yesterday. The appointment starts with
// code 3 and the prospect with 0, so a code written to the wrong table would be seen in row().
class TerminergebnisEdit : public TelemarketingGuiTest
{
  protected:
    void SetUp() override
    {
        TelemarketingGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CPerson p;
        p.Name = "Ernst";
        p.QuickInsert(false);
        idPerson = p.ID;
        CPotentiellerKunde pk;
        pk.IDPerson = idPerson;
        pk.TerminErgebnis = 0;
        pk.QuickInsert(false);
        idPK = pk.ID;
        CTLTermin t;
        t.IDPerson = idPerson;
        t.IDTerminleger = tina;
        t.TerminDatum = today(-1);
        t.TerminErgebnis = 3;
        t.QuickInsert(false);
        idTermin = t.ID;
    }
    std::string row()
    {
        // Both tables are narrowed to one ID each, so the join gives a single row; right after
        // SetUp it reads "3/0/0".
        return value("SELECT CONCAT(T.TerminErgebnis, '/', PK.gekauft, '/', PK.TerminErgebnis) FROM tltermin T, "
                     "potentiellerkunde PK WHERE T.ID=" +
                     std::to_string(idTermin) + " AND PK.ID=" + std::to_string(idPK));
    }
    unsigned idPerson = 0, idPK = 0, idTermin = 0;
};
} // namespace

// The cases build on each other: all edit the same appointment, and shownFirst is the code the
// case before left behind. A refused 9 leaves 3, the 8 is stored, the cancelled 2 leaves 8, and
// the 0 also takes back the bought flag.
TEST_F(TerminergebnisEdit, StoresCodesZeroToEightAndTheBoughtFlag)
{
    struct Case
    {
        const char* typed;
        bool gekauft;
        int button;
        const char* shownFirst; // the field when the dialog opens
        bool refused;           // the range message, the dialog stays
        const char* stored;     // code/bought/prospect's own code afterwards
    };
    const Case cases[] = {
        {"9", true, IDOK, "3", true, "3/0/0"},
        {"8", true, IDOK, "3", false, "8/1/0"},
        {"2", false, IDCANCEL, "8", false, "8/1/0"},
        {"0", false, IDOK, "8", false, "0/0/0"},
        {"x", false, IDOK, "0", true, "0/0/0"},
    };
    for (const Case& c : cases)
    {
        CTelefonmarketingTerminergebnisDlg dlg;
        ASSERT_TRUE(dlg.m_Termin.Seek(int(idTermin)));
        bool refused = false;
        // The script has to be registered before DoModal, which returns only once the dialog has
        // been closed from within it.
        TestScript::OnDialog(IDD_TERMINERGEBNIS_EDIT, [&](CDialog& d) {
            EXPECT_EQ(TestScript::Text(d, IDC_TE_ERGEBNIS), CString(c.shownFirst)) << c.typed;
            // The backspaces empty the field, which holds a single digit.
            TestScript::TypeKeys(d, IDC_TE_ERGEBNIS, "\b\b");
            TestScript::TypeKeys(d, IDC_TE_ERGEBNIS, c.typed);
            // A click toggles the box, so it is made only when the state differs from the wanted
            // one.
            if (d.IsDlgButtonChecked(IDC_TE_GEKAUFT) != UINT(c.gekauft))
                TestScript::Click(d, IDC_TE_GEKAUFT);
            if (c.refused)
            {
                // The letter never reaches the field, so this case in fact presses OK on an empty
                // field, which is refused like the 9.
                if (std::string(c.typed) == "x")
                {
                    EXPECT_EQ(TestScript::Text(d, IDC_TE_ERGEBNIS).str(), "") << "a letter is not taken";
                }
                // Refused: the dialog stays open with the range message.
                TestScript::Click(d, IDOK);
                refused = !d.IsEnded();
                // The dialog is still open after the refusal and needs this to end; hence IDCANCEL
                // as the expected result of refused cases.
                TestScript::Click(d, IDCANCEL);
                return;
            }
            TestScript::Click(d, c.button);
        });
        const INT_PTR result = dlg.DoModal();
        EXPECT_EQ(result, c.refused ? IDCANCEL : c.button) << c.typed;
        EXPECT_EQ(refused, c.refused) << c.typed;
        EXPECT_EQ(row(), c.stored) << c.typed;
    }
    EXPECT_STREQ(CPotentiellerKunde::TerminErgebnisText(8), "Innenstorno, neu vereinbaren");
    // Code 0 has a single blank as its text, not an empty string.
    EXPECT_STREQ(CPotentiellerKunde::TerminErgebnisText(0), " ");
}
