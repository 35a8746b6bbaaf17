// The building-period interest dialog driven as a user would: the rows by year, the enabling
// by mode, the sum of the shares, the dates, OK and Abbrechen, and the assignment to marked
// properties; the caller's side takes the record back on OK only.
#include "core/Escape.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/Darlehen.h"
#include "immoass/financingdialogs/BauzeitzinsenRes.h"
#include "immoass/financingdialogs/ImmobilieBauzeitzinsenEditDlg.h"
#include "immoass/property/Immobilie.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/lists/ImmobilienSelectRes.h"
#include "platform/afx/Script.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using kvafx::TestScript;
using Dlg = CImmobilieBauzeitzinsenEditDlg;

namespace
{
// Each test writes its own rows to immobilien, drives the dialog from a script that runs while it
// is open, and checks the result twice: in the table through SQL, and in m_immobilie, which plays
// the caller's record.
class BauzeitzinsenDlgTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        // The base SetUp may skip or fail the test. Either one leaves just that function, so this
        // one has to test for it and return before it touches the database.
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("SET SESSION sql_mode=''");
        // A fatal assertion in SetUp keeps the test body from running, so no test starts when one
        // of these two checks fails.
        ASSERT_EQ(CImmobilie().Exists(1), 1);
        ASSERT_EQ(CDarlehen().Exists(1), 1);
    }

    // Inserts a property bought on 01.03.2010, the start date that the expected titles and the
    // first year 2010 rest on. spalten is pasted as it stands into the SET list of an UPDATE, so a
    // test can put any stored state in place; when it is empty, the row stays as inserted.
    unsigned objekt(const char* name, const std::string& spalten = "")
    {
        CImmobilie i;
        i.Bezeichnung = name;
        i.Kauf = "01.03.2010";
        const unsigned id = i.QuickInsert();
        if (!spalten.empty())
            exec(Format("UPDATE immobilien SET %s WHERE ID=%u", spalten.c_str(), id));
        return id;
    }
    // ausdruck goes into the SELECT unescaped, so it can be a column or a whole expression such as
    // CONCAT_WS. The value comes from the table, which lets a test look at the stored state while
    // the dialog is still open.
    std::string spalte(unsigned id, const std::string& ausdruck)
    {
        return value(Format("SELECT %s FROM immobilien WHERE ID=%u", ausdruck.c_str(), id));
    }
    // The whole row, every column, as one text.
    std::string zeile(unsigned id)
    {
        // The query writes SQL: each column name becomes an IFNULL term in table order. CONCAT_WS
        // skips NULL arguments, so without the <null> text a column that turned NULL would just
        // drop out of the joined row.
        const std::string spalten = value("SELECT GROUP_CONCAT(CONCAT('IFNULL(`', COLUMN_NAME, '`, ''<null>'')') "
                                          "ORDER BY ORDINAL_POSITION SEPARATOR ',') FROM information_schema.COLUMNS "
                                          "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='immobilien'");
        return spalte(id, "CONCAT_WS('|', " + spalten + ")");
    }

    // Runs the dialog through the caller's side on the stored property; the action must close it.
    INT_PTR run(unsigned id, std::function<void(Dlg&)> aktion)
    {
        m_immobilie.Seek(int(id));
        // Registered before the dialog opens, because the call below comes back only after the
        // dialog has closed. The action therefore runs inside that call, and the locals that tests
        // capture by reference are still alive. A dialog of another type makes the reference cast
        // throw.
        TestScript::OnDialog(IDD_BAUZEITZINSEN, [&](CDialog& d) { aktion(dynamic_cast<Dlg&>(d)); });
        return RunBauzeitzinsenDlg(nullptr, m_immobilie);
    }
    static bool an(Dlg& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    static bool sichtbar(Dlg& d, int id) { return d.GetDlgItem(id)->IsWindowVisible(); }
    static std::string text(Dlg& d, int id) { return TestScript::Text(d, id).str(); }
    // Types into a field and leaves it for another one, as the mouse would.
    static void eingeben(Dlg& d, int id, const char* wert, int danach)
    {
        // Typing alone is not enough: the tests expect a value to be stored and the sum to be
        // refreshed once the field is left. danach must therefore name a different control from
        // id.
        TestScript::Type(d, id, wert);
        TestScript::Focus(d, danach);
    }

    CImmobilie m_immobilie;
};

// ZinsUndTilgung picks the end date: 1 takes Fertigstellung, 2 takes Bezug, and 0 or an unknown
// value falls back to the purchase date. The second year row needs an end in 2011 or later, the
// third one in 2012 or later.
TEST_F(BauzeitzinsenDlgTest, TheYearRowsFollowTheEndOfTheBuildingPeriod)
{
    struct Fall
    {
        const char* name;
        const char* spalten;
        const char* titel;
        // An empty text stands for a hidden row, so the expected visibility of the percent field
        // and its sign is read from the first character.
        const char* jahr2;
        const char* jahr3;
    };
    // In the first case the completion in 2012 has no effect because the choice is 0. With Bezug
    // in 2015 the rows still read 2011 and 2012, since the dialog has no row for a later year.
    const Fall faelle[] = {
        {"from the purchase", "ZinsUndTilgung=0, Fertigstellung='2012-05-01'",
         "Bauzeitzinsen im Zeitraum vom 01.03.2010 bis 01.03.2010", "", ""},
        {"completion in the same year", "ZinsUndTilgung=1, Fertigstellung='2010-12-31'",
         "Bauzeitzinsen im Zeitraum vom 01.03.2010 bis 31.12.2010", "", ""},
        {"completion next year", "ZinsUndTilgung=1, Fertigstellung='2011-06-30'",
         "Bauzeitzinsen im Zeitraum vom 01.03.2010 bis 30.06.2011", "Weiterhin sind fällig im Jahr 2011", ""},
        {"moving in two years later", "ZinsUndTilgung=2, Fertigstellung='2010-06-30', Bezug='2012-01-15'",
         "Bauzeitzinsen im Zeitraum vom 01.03.2010 bis 15.01.2012", "Weiterhin sind fällig im Jahr 2011",
         "Außerdem sind fällig im Jahr 2012"},
        {"moving in five years later", "ZinsUndTilgung=2, Bezug='2015-01-15'",
         "Bauzeitzinsen im Zeitraum vom 01.03.2010 bis 15.01.2015", "Weiterhin sind fällig im Jahr 2011",
         "Außerdem sind fällig im Jahr 2012"},
        {"an unknown choice counts from the purchase", "ZinsUndTilgung=7, Bezug='2015-01-15'",
         "Bauzeitzinsen im Zeitraum vom 01.03.2010 bis 01.03.2010", "", ""},
    };
    for (const Fall& f : faelle)
    {
        const unsigned id = objekt(f.name, f.spalten);
        run(id, [&](Dlg& d) {
            EXPECT_EQ(d.GetWx()->GetLabel().utf8_string(), f.titel) << f.name;
            EXPECT_EQ(text(d, IDC_BZ_JAHR1), "Davon sind fällig im Jahr 2010") << f.name;
            EXPECT_EQ(text(d, IDC_BZ_JAHR2), f.jahr2) << f.name;
            EXPECT_EQ(text(d, IDC_BZ_JAHR3), f.jahr3) << f.name;
            EXPECT_EQ(sichtbar(d, IDC_BZ_PROZENT2), *f.jahr2 != 0) << f.name;
            EXPECT_EQ(sichtbar(d, IDC_BZ_PROZENT2_ZEICHEN), *f.jahr2 != 0) << f.name;
            EXPECT_EQ(sichtbar(d, IDC_BZ_PROZENT3), *f.jahr3 != 0) << f.name;
            EXPECT_EQ(sichtbar(d, IDC_BZ_PROZENT3_ZEICHEN), *f.jahr3 != 0) << f.name;
            TestScript::Click(d, IDCANCEL);
        });
    }
}

TEST_F(BauzeitzinsenDlgTest, TheModeEnablesItsFieldsAndAClickRelabelsWithoutSaving)
{
    // The end in 2012 brings up all three year rows, so a disabled percent field here is due to
    // the mode and not to a missing year.
    const unsigned id = objekt("Haus", "BauzeitzinsenArt=0, ZinsUndTilgung=1, Fertigstellung='2012-01-01'");
    struct Fall
    {
        int radio;
        // betrag also covers the three percent fields; faellig covers due dates, shares and the
        // IDC_BZ_AB_KAUF box.
        bool zinssatz, finanzieren, betrag, faellig;
    };
    // Keine comes last on purpose of the check: the fields have been enabled by then and must go
    // back to disabled.
    const Fall faelle[] = {
        {IDC_BZ_LINEAR, true, true, false, false},         {IDC_BZ_VOLL, true, true, false, false},
        {IDC_BZ_FERTIGSTELLUNG, false, true, true, false}, {IDC_BZ_MABV, true, true, false, true},
        {IDC_BZ_KEINE, false, false, false, false},
    };
    run(id, [&](Dlg& d) {
        EXPECT_EQ(text(d, IDOK), "OK");
        for (int feld : {IDC_BZ_ZINSSATZ, IDC_BZ_FINANZIEREN, IDC_BZ_BETRAG, IDC_BZ_PROZENT1, IDC_BZ_PROZENT3,
                         IDC_BZ_FAELLIG1, IDC_BZ_FAELLIG7, IDC_BZ_ANTEIL1, IDC_BZ_ANTEIL7, IDC_BZ_AB_KAUF})
            EXPECT_FALSE(an(d, feld)) << "mode Keine disables " << feld;
        for (const Fall& f : faelle)
        {
            TestScript::Click(d, f.radio);
            EXPECT_EQ(an(d, IDC_BZ_ZINSSATZ), f.zinssatz) << f.radio;
            EXPECT_EQ(an(d, IDC_BZ_FINANZIEREN), f.finanzieren) << f.radio;
            for (int feld : {IDC_BZ_BETRAG, IDC_BZ_PROZENT1, IDC_BZ_PROZENT2, IDC_BZ_PROZENT3})
                EXPECT_EQ(an(d, feld), f.betrag) << f.radio << " " << feld;
            for (int feld : {IDC_BZ_FAELLIG1, IDC_BZ_FAELLIG7, IDC_BZ_ANTEIL1, IDC_BZ_ANTEIL7, IDC_BZ_AB_KAUF})
                EXPECT_EQ(an(d, feld), f.faellig) << f.radio << " " << feld;
            EXPECT_TRUE(an(d, IDC_BZ_AUSWAHL));
            // This holds for the last click too, which returns to the stored mode 0: the label
            // does not go back to OK.
            EXPECT_EQ(text(d, IDOK), "S&peichern");
            EXPECT_TRUE(an(d, IDCANCEL));
            EXPECT_EQ(spalte(id, "BauzeitzinsenArt"), "0") << "a click saves nothing";
        }
        TestScript::Click(d, IDCANCEL);
    });
}

TEST_F(BauzeitzinsenDlgTest, OkStoresAChosenModeAndEnterElsewhereMovesOn)
{
    const unsigned id = objekt("Haus", "BauzeitzinsenArt=1");
    const INT_PTR ende = run(id, [&](Dlg& d) {
        TestScript::Click(d, IDC_BZ_VOLL);
        TestScript::Focus(d, IDC_BZ_ZINSSATZ);
        TestScript::PressKey(d, VK_RETURN);
        // ASSERT_TRUE returns from the lambda only, so the checks after run are still carried out.
        ASSERT_TRUE(d.GetWx()->IsShown()) << "Enter in a field keeps the dialog open";
        EXPECT_NE(CWnd::GetFocus()->GetWx(), d.GetDlgItem(IDC_BZ_ZINSSATZ)->GetWx()) << "the focus moved on";
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(ende, IDOK);
    EXPECT_EQ(spalte(id, "BauzeitzinsenArt"), "2");
    // run loaded this record with mode 1, so the 2 shows that the dialog's record was handed back.
    EXPECT_EQ(m_immobilie.BauzeitzinsenArt, 2) << "the caller has the record back";
}

TEST_F(BauzeitzinsenDlgTest, LeavingAShareStoresItAndShowsTheSum)
{
    const unsigned id = objekt("Haus", "BauzeitzinsenArt=4, ZinsUndTilgung=1, Fertigstellung='2011-06-30'");
    run(id, [&](Dlg& d) {
        const char* const anteile[7] = {"30", "28", "11,5", "10", "10,5", "6", "4"};
        // Adding n to the first ID requires the seven share IDs to be consecutive. The shares add
        // up as 30 + 28 + 11,5 + 10 + 10,5 + 6 + 4 = 100.
        for (int n = 0; n < 7; ++n)
            eingeben(d, IDC_BZ_ANTEIL1 + n, anteile[n], n < 6 ? IDC_BZ_ANTEIL1 + n + 1 : IDC_BZ_FAELLIG1);
        EXPECT_EQ(text(d, IDC_BZ_SUMME), "100");
        EXPECT_EQ(spalte(id, "CONCAT_WS('/', BzAnteil1, BzAnteil3, BzAnteil7)"), "30.00/11.50/4.00")
            << "each share is stored as it is left";
        // Emptying shares three to seven leaves 30 + 28 = 58; an empty share counts as 0.
        for (int n = 2; n < 7; ++n)
            eingeben(d, IDC_BZ_ANTEIL1 + n, "", IDC_BZ_ANTEIL1);
        EXPECT_EQ(text(d, IDC_BZ_SUMME), "58");
        eingeben(d, IDC_BZ_ANTEIL2, "abc", IDC_BZ_ANTEIL1);
        EXPECT_EQ(spalte(id, "BzAnteil2"), "0.00") << "no number stores 0";
        EXPECT_EQ(text(d, IDC_BZ_SUMME), "30");
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(spalte(id, "CONCAT_WS('/', BzAnteil1, BzAnteil2, BzAnteil3)"), "30.00/0.00/0.00");
}

TEST_F(BauzeitzinsenDlgTest, DueDatesStoreTypedDatesAndLeaveEmptyOrWrongOnesUnset)
{
    // Dates two and three start out filled, so the test can tell a cleared date from one that was
    // never set.
    const unsigned id = objekt("Haus", "BauzeitzinsenArt=4, BzFaelligkeit2='2011-02-01', BzFaelligkeit3='2011-03-01'");
    run(id, [&](Dlg& d) {
        EXPECT_EQ(text(d, IDC_BZ_FAELLIG2), "01.02.2011");
        EXPECT_EQ(text(d, IDC_BZ_FAELLIG1), "") << "an unset date shows empty";
        eingeben(d, IDC_BZ_FAELLIG1, "15.04.2010", IDC_BZ_ANTEIL1);
        eingeben(d, IDC_BZ_FAELLIG2, "", IDC_BZ_ANTEIL1);
        eingeben(d, IDC_BZ_FAELLIG3, "31.02.2011", IDC_BZ_ANTEIL1);
        TestScript::Click(d, IDC_BZ_AB_KAUF);
        EXPECT_EQ(text(d, IDOK), "S&peichern");
        TestScript::Click(d, IDOK);
    });
    // BzFaelligkeit4 is not touched by the test and serves as the sample of an unset date. The
    // comparison thus holds whether the table keeps such a date as NULL or as some other value.
    EXPECT_EQ(spalte(id, "CONCAT_WS('/', IFNULL(BzFaelligkeit1, '-'), IFNULL(BzFaelligkeit2, '-'), "
                         "IFNULL(BzFaelligkeit3, '-'), BzFaelligkeitAbKauf)"),
              spalte(id, "CONCAT_WS('/', '2010-04-15', IFNULL(BzFaelligkeit4, '-'), IFNULL(BzFaelligkeit4, '-'), 1)"))
        << "empty and impossible dates are stored as the unset one";
}

TEST_F(BauzeitzinsenDlgTest, AbbrechenLeavesTheRowAsItWasAndTheCallerKeepsItsRecord)
{
    // Mode 3 makes the amount and the percent fields editable from the start, and Bezug in 2012
    // brings up the second percent field, which takes the focus later.
    const unsigned id = objekt("Haus", "BauzeitzinsenArt=3, BauzeitzinsenBetrag=1200, BauzeitzinsenProzent1=40, "
                                       "BzAnteil1=25, ZinsUndTilgung=2, Bezug='2012-01-01'");
    const std::string vorher = zeile(id);
    const INT_PTR ende = run(id, [&](Dlg& d) {
        EXPECT_EQ(text(d, IDC_BZ_BETRAG), "1.200,00");
        // The dot is the German thousands separator, so 2.500 is stored as 2500.00.
        eingeben(d, IDC_BZ_BETRAG, "2.500", IDC_BZ_PROZENT1);
        eingeben(d, IDC_BZ_PROZENT1, "60", IDC_BZ_PROZENT2);
        // The switch must come before the share is typed, because the share fields are disabled in
        // mode 3.
        TestScript::Click(d, IDC_BZ_MABV);
        eingeben(d, IDC_BZ_ANTEIL1, "35", IDC_BZ_ANTEIL2);
        EXPECT_EQ(spalte(id, "CONCAT_WS('/', BauzeitzinsenBetrag, BauzeitzinsenProzent1, BzAnteil1)"),
                  "2500.00/60.00/35.00")
            << "leaving a share stores the form";
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(ende, IDCANCEL);
    // The new values were already in the table while the dialog was open, so Abbrechen has to put
    // the old ones back. Comparing the whole row also catches a change in a column the test does
    // not name.
    EXPECT_EQ(zeile(id), vorher);
    EXPECT_EQ(m_immobilie.BauzeitzinsenBetrag.value, 1200) << "the caller's record is not taken back";
    EXPECT_EQ(m_immobilie.BauzeitzinsenArt, 3);
}

TEST_F(BauzeitzinsenDlgTest, TheLoansAddUpAndTheSelectionIsAskedForWithItsHeading)
{
    const unsigned quelle = objekt("A Quelle", "BauzeitzinsenArt=4, BauzeitzinsenProzent=5");
    objekt("B markiert");
    // Two loans on the same property: 100000 + 50000.5 must show as 150.000,50.
    for (double brutto : {100000.0, 50000.5})
    {
        CDarlehen darlehen;
        darlehen.IDImmobilie = quelle;
        darlehen.Brutto = brutto;
        ASSERT_NE(darlehen.QuickInsert(), 0u);
    }
    const std::string spalten = "CONCAT_WS('/', BauzeitzinsenArt, BauzeitzinsenProzent, BzAnteil1, BzAnteil2, "
                                "IFNULL(BzFaelligkeit1, '-'), BzFaelligkeitAbKauf)";
    run(quelle, [&](Dlg& d) {
        EXPECT_EQ(text(d, IDC_BZ_BRUTTO), "150.000,50");
        eingeben(d, IDC_BZ_ANTEIL1, "40", IDC_BZ_ANTEIL2);
        eingeben(d, IDC_BZ_ANTEIL2, "60", IDC_BZ_FAELLIG1);
        eingeben(d, IDC_BZ_FAELLIG1, "01.06.2010", IDC_BZ_ANTEIL1);
        // The click on IDC_BZ_AUSWAHL opens this second dialog, so its script has to be in place
        // first. It clears the marks and cancels, so no property is chosen.
        TestScript::OnDialog<CImmobilienSelectDlg>([&](CImmobilienSelectDlg& s) {
            EXPECT_EQ(TestScript::Text(s, IDC_IMMOSEL_TITEL),
                      CString("Folgenden Objekten die vorgegebenen Bauzeitzinsen zuweisen"));
            s.m_Liste.UnselectAll();
            TestScript::Click(s, IDCANCEL);
        });
        TestScript::Click(d, IDC_BZ_AUSWAHL);
        TestScript::Click(d, IDOK);
    });
    // Mode 4 and 5.00 come from the inserted row, the shares and the date from the typing, and the
    // final 0 from the box that was not clicked.
    EXPECT_EQ(spalte(quelle, spalten), "4/5.00/40.00/60.00/2010-06-01/0") << "the button stored the form first";
}
} // namespace
