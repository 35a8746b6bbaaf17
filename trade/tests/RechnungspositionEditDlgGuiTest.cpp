// The line dialog of the older invoice view on the real server: a line is written only after a
// change relabelled button 1, amounts are read the German way, an article is taken over from the
// article list, and Enter in a field moves on instead of closing.
#include "core/tests/CoreDb.h"
#include "platform/afx/Script.h"
#include "testsupport/GuiEnvironment.h"
#include "trade/ArtikelListeDlg.h"
#include "trade/RechnungspositionEditDlg.h"
#include "trade/RechnungspositionRes.h"
#include "trade/resource.h"

#include <gtest/gtest.h>

#include <functional>

using kvafx::TestScript;

namespace
{
class RechnungspositionEditDlgTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CRechnungsposition().Exists(1), 1);
        ASSERT_EQ(COldArtikel().Exists(1), 1);
    }
    // Opens the dialog for a new line, or for an existing one if an ID is given, and returns its
    // result. The steps are registered before DoModal, since that call blocks until they have
    // closed the dialog.
    INT_PTR run(std::function<void(CRechnungspositionEditDlg&)> steps, unsigned idPosition = 0)
    {
        CRechnungspositionEditDlg dlg;
        // The number is all the dialog needs to know of the invoice; it comes back as IDRechnung
        // of a stored line.
        dlg.m_Rechnung.ID = 42;
        if (idPosition)
        {
            EXPECT_TRUE(dlg.m_Position.Seek(int(idPosition)));
        }
        TestScript::OnDialog<CRechnungspositionEditDlg>(steps);
        return dlg.DoModal();
    }
    // Moves the focus to the button first. With the focus in a name field, confirming would only
    // go on to the next field and the dialog would stay open.
    static void ok(CRechnungspositionEditDlg& d)
    {
        TestScript::Focus(d, IDOK);
        TestScript::Click(d, IDOK);
    }
    std::string lines() { return value("SELECT COUNT(*) FROM rechnungspositionen"); }
    // Reads without a WHERE, so it is meant for a table that holds exactly one line.
    std::string column(const char* name) { return value(Format("SELECT %s FROM rechnungspositionen", name)); }
};
} // namespace

TEST_F(RechnungspositionEditDlgTest, ANewLineConfirmedUntouchedIsNotStored)
{
    // The result is IDOK although nothing is written, so a caller cannot tell from it whether a
    // line was stored.
    EXPECT_EQ(run([](CRechnungspositionEditDlg& d) {
                  EXPECT_EQ(TestScript::Text(d, IDC_RP_MENGE), CString("1"));
                  EXPECT_EQ(TestScript::Text(d, IDOK), CString("OK"));
                  ok(d);
              }),
              IDOK);
    EXPECT_EQ(lines(), "0");
}

TEST_F(RechnungspositionEditDlgTest, TypedAmountsAreReadTheGermanWay)
{
    // The point only groups thousands, wherever it stands: "12.50" is read as 1250, not as twelve
    // and a half. "1.250,5" gives 1250.5.
    struct Case
    {
        const char* menge;
        const char* preis;
        const char* storedMenge;
        const char* storedPreis;
    } cases[] = {{"1.250,5", "1.234,50", "1250.500000", "1234.50"}, {"12.50", "3,5", "1250.000000", "3.50"}};
    for (const Case& c : cases)
    {
        // Clears the line of the case before, as the count and the column reads expect a single
        // row.
        exec("DELETE FROM rechnungspositionen");
        run([&](CRechnungspositionEditDlg& d) {
            TestScript::Type(d, IDC_RP_BEZEICHNUNG, "Schraube O'Brien");
            TestScript::Type(d, IDC_RP_MENGE, c.menge);
            TestScript::Type(d, IDC_RP_EINZELPREIS, c.preis);
            TestScript::Type(d, IDC_RP_ERLOESKONTO, "8400");
            // The new label is the sign that the dialog has noticed a change; only then does
            // button 1 write the line.
            EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern"));
            ok(d);
        });
        ASSERT_EQ(lines(), "1") << c.menge;
        EXPECT_EQ(column("Menge"), c.storedMenge) << c.menge;
        // Compares just the beginning, so the column may carry more decimals than the expected
        // text.
        EXPECT_EQ(column("Einzelpreis").substr(0, std::string(c.storedPreis).size()), c.storedPreis) << c.preis;
        EXPECT_EQ(column("Bezeichnung"), "Schraube O'Brien");
        EXPECT_EQ(column("Erloeskonto"), "8400");
        EXPECT_EQ(column("IDRechnung"), "42");
    }
}

TEST_F(RechnungspositionEditDlgTest, APickedArticleIsStoredWithoutTyping)
{
    COldArtikel a;
    a.Referenz1 = "SK-1";
    a.Bezeichnung = "Steckdose";
    a.Text = "weiß, 2-fach";
    a.Einzelpreis = 12.5;
    a.Erloeskonto = "8401";
    a.QuickInsert();
    run([&](CRechnungspositionEditDlg& d) {
        // Registered before the click below, because that click opens the article list modally and
        // does not return until the list is closed.
        TestScript::OnDialog<CArtikelListeDlg>([&](CArtikelListeDlg& l) {
            EXPECT_TRUE(l.Uebernehmen);
            ASSERT_TRUE(l.m_Liste.SelectRowByID(a.ID));
            // The button is enabled some time after the row is selected, so the script waits for
            // it; a click on a disabled button would do nothing.
            KV_ASSERT_SOON(l.GetDlgItem(IDC_AL_UEBERNEHMEN)->IsWindowEnabled());
            TestScript::Click(l, IDC_AL_UEBERNEHMEN);
        });
        TestScript::Click(d, IDC_RP_ARTIKELLISTE);
        EXPECT_EQ(TestScript::Text(d, IDC_RP_BEZEICHNUNG), CString("Steckdose"));
        EXPECT_EQ(TestScript::Text(d, IDC_RP_EINZELPREIS), CString("12,50"));
        EXPECT_EQ(TestScript::Text(d, IDC_RP_MENGE), CString("1"));
        // Taking over an article counts as a change even though nobody typed, otherwise button 1
        // would close the dialog without storing the line.
        EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern"));
        ok(d);
    });
    ASSERT_EQ(lines(), "1");
    EXPECT_EQ(column("Bezeichnung"), "Steckdose");
    EXPECT_EQ(column("Text"), "weiß, 2-fach");
    EXPECT_EQ(column("Erloeskonto"), "8401");
    EXPECT_EQ(column("Menge"), "1.000000");
}

TEST_F(RechnungspositionEditDlgTest, EnterInANameFieldMovesOnAndAnExistingLineIsUpdated)
{
    CRechnungsposition p;
    p.IDParent = 42;
    p.Bezeichnung = "Alt";
    p.Menge = 2;
    p.Einzelpreis = 1000;
    p.QuickInsert();
    run(
        [&](CRechnungspositionEditDlg& d) {
            // A stored line shows its quantity with two decimals, unlike the plain "1" of a new
            // one.
            EXPECT_EQ(TestScript::Text(d, IDC_RP_MENGE), CString("2,00"));
            EXPECT_EQ(TestScript::Text(d, IDC_RP_EINZELPREIS), CString("1.000,00"));
            TestScript::Type(d, IDC_RP_BEZEICHNUNG, "Neu");
            TestScript::Focus(d, IDC_RP_BEZEICHNUNG);
            // Calls the handler that Enter leads to while the name field has the focus. The dialog
            // must stay open and the focus must leave the field.
            d.OnOK();
            EXPECT_TRUE(d.IsWindowVisible()) << "Enter moves on";
            EXPECT_NE(CWnd::GetFocus(), d.GetDlgItem(IDC_RP_BEZEICHNUNG));
            ok(d);
        },
        p.ID);
    // Still one row: the line that was loaded is updated, not added again. The untouched quantity
    // is read back from "2,00" as 2.
    EXPECT_EQ(lines(), "1");
    EXPECT_EQ(column("Bezeichnung"), "Neu");
    EXPECT_EQ(column("Menge"), "2.000000");
}
