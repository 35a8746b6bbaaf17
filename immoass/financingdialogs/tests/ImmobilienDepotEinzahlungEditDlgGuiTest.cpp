// The savings account's deposits by year, driven as a user would: year arrows, typed amounts,
// rows added, selected and deleted, then OK or Abbrechen.
#include "core/Global.h"
#include "core/tests/CoreDb.h"
#include "immoass/financingdialogs/DepotEinzahlungRes.h"
#include "immoass/financingdialogs/ImmobilienDepotEinzahlungEditDlg.h"
#include "immoass/property/DepotEinzahlung.h"
#include "immoass/property/Immobilie.h"
#include "platform/afx/Script.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/spinbutt.h>

#include <functional>
#include <string>

using kvafx::TestScript;
using Dlg = CImmobilienDepotEinzahlungEditDlg;

namespace
{
// Each test starts from one stored property bought on 01.03.2010; that purchase year is where the
// 2010 in the year checks comes from.
class DepotEinzahlungDlgTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the statements that need the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("SET SESSION sql_mode=''");
        ASSERT_EQ(CImmobilie().Exists(1), 1);
        ASSERT_EQ(CDepotEinzahlung().Exists(1), 1);
        m_immobilie.Bezeichnung = "Parkstraße";
        m_immobilie.Kauf = "01.03.2010";
        // A result of 0 counts as a failed insert. The rows written by zeile() carry this
        // property's ID, so the fatal check keeps the test body from running without it.
        ASSERT_NE(m_immobilie.QuickInsert(), 0u);
    }

    // Runs the dialog on a copy of the property; the action drives it and must close it.
    INT_PTR run(std::function<void(Dlg&)> aktion)
    {
        Dlg dlg(nullptr);
        dlg.m_Immobilie = m_immobilie;
        // Registered before DoModal, which returns only once the dialog is closed. The cast to a
        // reference throws std::bad_cast if a dialog of another type opens under this id.
        TestScript::OnDialog(IDD_DEPOTEINZAHLUNGEN, [&](CDialog& d) { aktion(dynamic_cast<Dlg&>(d)); });
        return dlg.DoModal();
    }
    // The rows as "kind:year:amount" in the order they were written.
    std::string zeilen()
    {
        // GROUP_CONCAT yields NULL over no rows, which IFNULL turns into an empty text. A monthly
        // 150 for 2011 followed by a one-off 5000 for 2010 reads "0:2011:150.00,1:2010:5000.00".
        // There is no filter by property, so a stray row would show as well.
        return value("SELECT IFNULL(GROUP_CONCAT(MonatlichEinmalig, ':', Jahr, ':', Betrag ORDER BY ID), '') "
                     "FROM depoteinzahlungen");
    }
    // Stores a deposit past the dialog, so that it exists before the dialog opens and belongs to
    // what Abbrechen must leave behind.
    unsigned zeile(int art, int jahr, double betrag)
    {
        CDepotEinzahlung z;
        z.IDImmobilie = m_immobilie.ID;
        z.MonatlichEinmalig = art;
        z.Jahr = jahr;
        z.Betrag = betrag;
        return z.QuickInsert();
    }
    // One click on an arrow of the side's year.
    static void schritt(Dlg::Seite& s, int richtung)
    {
        auto* spin = dynamic_cast<wxSpinButton*>(s.spin.GetWx());
        ASSERT_NE(spin, nullptr);
        // The value is set first and then read back for the event, so the handler gets the
        // position the control really took. ProcessEvent runs the handler before it returns; the
        // caller can check the table right after the step.
        spin->SetValue(spin->GetValue() + richtung);
        wxSpinEvent e(wxEVT_SPIN, spin->GetId());
        e.SetEventObject(spin);
        e.SetPosition(spin->GetValue());
        spin->GetEventHandler()->ProcessEvent(e);
    }
    // The user clicks a row of the side's list.
    static void markieren(Dlg& d, Dlg::Seite& s, int row)
    {
        // The focus moves to the list first, as with a real click, so an edit field left this way
        // loses it before the selection changes. The old marks are cleared because SetItemState
        // only adds to them.
        TestScript::Focus(d, s.idListe);
        s.liste.UnselectAll();
        s.liste.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        KV_ASSERT_SOON(d.GetDlgItem(s.idLoeschen)->IsWindowEnabled()) << "a row of the side is marked";
    }

    // run() copies this into each dialog, so what the dialog does to its own property record does
    // not reach the fixture.
    CImmobilie m_immobilie;
};

// The table starts empty, so its rows can only come from the dialog. It is read after each step to
// tell an immediate write from a change that so far shows only in the fields.
TEST_F(DepotEinzahlungDlgTest, YearArrowsAndLeftFieldsWriteAtOnceAndAbbrechenRemovesThem)
{
    const INT_PTR ende = run([&](Dlg& d) {
        EXPECT_EQ(d.GetWx()->GetLabel(), "Gesonderte Sparkontoeinzahlungen bearbeiten");
        EXPECT_EQ(d.m_Monatlich.liste.GetCount(), 0);
        EXPECT_EQ(d.m_Einmalig.liste.GetCount(), 0);
        EXPECT_EQ(TestScript::Text(d, IDC_DE_M_JAHR).str(), "0");
        EXPECT_EQ(TestScript::Text(d, IDC_DE_E_JAHR).str(), "0");
        for (int id : {IDC_DE_M_LOESCHEN, IDC_DE_E_LOESCHEN})
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;

        schritt(d.m_Monatlich, -1);
        EXPECT_EQ(zeilen(), "") << "a down step at year 0 writes nothing";
        schritt(d.m_Monatlich, +1);
        EXPECT_EQ(TestScript::Text(d, IDC_DE_M_JAHR).str(), "2010") << "up from 0 gives the purchase year";
        EXPECT_EQ(zeilen(), "0:2010:0.00");
        EXPECT_EQ(TestScript::Text(d, IDOK).str(), "S&peichern");
        EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
        // The refused step must not move the year either: it stays 2010, so the next up step gives
        // 2011 and not 2010 again.
        schritt(d.m_Monatlich, -1);
        EXPECT_EQ(zeilen(), "0:2010:0.00") << "a down step at the purchase year writes nothing";
        schritt(d.m_Monatlich, +1);
        EXPECT_EQ(zeilen(), "0:2011:0.00") << "an up step updates the same row";

        TestScript::Type(d, IDC_DE_M_BETRAG, "150");
        // Moving the focus to another field is what stores the typed 150; no button is pressed.
        TestScript::Focus(d, IDC_DE_M_JAHR);
        EXPECT_EQ(zeilen(), "0:2011:150.00") << "leaving the amount updates the same row";
        EXPECT_EQ(d.m_Monatlich.liste.GetFirstSelectedItem(), 0) << "the written row is selected";

        TestScript::Click(d, IDC_DE_E_HINZUFUEGEN);
        // The monthly side already stands at 2011, so the 2010 here also shows that the two sides
        // keep their years apart.
        EXPECT_EQ(TestScript::Text(d, IDC_DE_E_JAHR).str(), "2010") << "no one-off row yet: the purchase year";
        EXPECT_EQ(zeilen(), "0:2011:150.00") << "adding writes nothing yet";
        // The point is the German thousands separator: the input means five thousand, stored as
        // 5000.00 and listed as 5.000,00.
        TestScript::Type(d, IDC_DE_E_BETRAG, "5.000");
        TestScript::Focus(d, IDC_DE_M_BETRAG);
        EXPECT_EQ(zeilen(), "0:2011:150.00,1:2010:5000.00") << "leaving the amount inserts the new row";
        EXPECT_EQ(d.m_Einmalig.liste.GetCount(), 1);
        EXPECT_EQ(d.m_Einmalig.liste.GetCellText(0, 1), "5.000,00");
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(ende, IDCANCEL);
    // Both rows were inserted during this session, so taking back their inserts and updates leaves
    // nothing.
    EXPECT_EQ(zeilen(), "");
}

TEST_F(DepotEinzahlungDlgTest, LoeschenAsksAndAbbrechenBringsChangedAndDeletedRowsBack)
{
    zeile(CDepotEinzahlung::kMonatlich, 2030, 100);
    zeile(CDepotEinzahlung::kEinmalig, 2012, 1000);
    zeile(CDepotEinzahlung::kEinmalig, 2014, 3000);
    // Taken after the three direct inserts and before the dialog opens, so the comparison at the
    // end covers exactly what the dialog did.
    const std::string bestand = rowsOf("depoteinzahlungen");

    run([&](Dlg& d) {
        ASSERT_EQ(d.m_Einmalig.liste.GetCount(), 2);
        markieren(d, d.m_Einmalig, 0);
        EXPECT_EQ(TestScript::Text(d, IDC_DE_E_JAHR).str(), "2012") << "the selected row is shown";
        EXPECT_TRUE(d.GetDlgItem(IDC_DE_E_LOESCHEN)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_DE_M_LOESCHEN)->IsWindowEnabled()) << "the other side has no selection";
        TestScript::Type(d, IDC_DE_E_BETRAG, "2.000");
        TestScript::Focus(d, IDC_DE_E_JAHR);
        EXPECT_EQ(zeilen(), "0:2030:100.00,1:2012:2000.00,1:2014:3000.00");

        // The user marks the second row, then deletes it: declined first, then agreed.
        markieren(d, d.m_Einmalig, 1);
        EXPECT_EQ(TestScript::Text(d, IDC_DE_E_JAHR).str(), "2014");
        // The handler captures this variable by reference, so one handler declines the first
        // question and agrees to the second once the value is changed.
        int antwort = IDNO;
        SetMessageBoxHandler([&](HWND, const CString& text, const CString&, UINT) {
            boxes.push_back(text.str());
            return antwort;
        });
        TestScript::Click(d, IDC_DE_E_LOESCHEN);
        // Fatal, because the next line reads boxes[0], which does not exist if no question was
        // asked.
        ASSERT_EQ(boxes.size(), 1u) << "the list asks";
        EXPECT_EQ(boxes[0], "Sollen die markierten Zeilen wirklich gelöscht werden?");
        EXPECT_EQ(zeilen(), "0:2030:100.00,1:2012:2000.00,1:2014:3000.00") << "declined: nothing deleted";
        EXPECT_EQ(d.m_Einmalig.liste.GetCount(), 2);
        antwort = IDYES;
        TestScript::Click(d, IDC_DE_E_LOESCHEN);
        EXPECT_EQ(boxes.size(), 2u);
        EXPECT_EQ(zeilen(), "0:2030:100.00,1:2012:2000.00");
        EXPECT_EQ(d.m_Einmalig.liste.GetCount(), 1);
        // Escape has to act like Abbrechen: the final comparison holds only if the amount goes
        // back from 2000 to 1000 and the 2014 row returns.
        TestScript::PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(rowsOf("depoteinzahlungen"), bestand) << "the changed row restored, the deleted one back";
}

TEST_F(DepotEinzahlungDlgTest, ReturnStoresTheFieldAndMovesOnAndOkKeepsEveryWrite)
{
    zeile(CDepotEinzahlung::kMonatlich, 2030, 100);
    zeile(CDepotEinzahlung::kEinmalig, 2012, 1000);

    const INT_PTR ende = run([&](Dlg& d) {
        TestScript::Click(d, IDC_DE_M_HINZUFUEGEN);
        EXPECT_EQ(TestScript::Text(d, IDC_DE_M_JAHR).str(), "2031") << "after the latest year";
        EXPECT_EQ(CWnd::GetFocus()->GetWx(), d.GetDlgItem(IDC_DE_M_JAHR)->GetWx());
        // The new entry is not a row yet, so no list row may stay selected; otherwise the amount
        // typed next could land in the 2030 row.
        EXPECT_EQ(d.m_Monatlich.liste.GetFirstSelectedItem(), -1);
        TestScript::Type(d, IDC_DE_M_BETRAG, "80");
        TestScript::PressKey(d, VK_RETURN);
        // The new row comes last although it is a monthly one, because zeilen() orders by ID and
        // not by kind or year.
        EXPECT_EQ(zeilen(), "0:2030:100.00,1:2012:1000.00,0:2031:80.00") << "Return stores the field";
        EXPECT_TRUE(d.IsWindowVisible()) << "Return in a field does not close";
        EXPECT_NE(CWnd::GetFocus()->GetWx(), d.GetDlgItem(IDC_DE_M_BETRAG)->GetWx()) << "the focus moved on";

        TestScript::Focus(d, IDC_DE_E_JAHR);
        // The 2012 row exists but is not selected, so the typed year must not change it; a new row
        // with amount 0 appears instead.
        TestScript::Type(d, IDC_DE_E_JAHR, "2013");
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_EQ(zeilen(), "0:2030:100.00,1:2012:1000.00,0:2031:80.00,1:2013:0.00")
            << "a typed year on the opening's empty side is a new row";
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(ende, IDOK);
    // Same text as before the click: OK neither takes back the earlier writes nor adds one of its
    // own.
    EXPECT_EQ(zeilen(), "0:2030:100.00,1:2012:1000.00,0:2031:80.00,1:2013:0.00");
}
} // namespace
