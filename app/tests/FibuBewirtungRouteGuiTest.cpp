// Entertainment receipts, reached from the program: Module, Finanzbuchhaltung, then the start
// page's "Bewirtungsbelege erfassen...": new receipts by day, the fields, the persons from the
// person selection and the printed page.
#include "core/Datenstamm.h"
#include "fibu/AuswahlPersonenEditDlg.h"
#include "fibu/BewirtungRes.h"
#include "fibu/BewirtungsbelegeDlg.h"
#include "fibu/FibuView.h"
#include "fibu/resource.h"
#include "family/kvdata/records/Bewirtungsbeleg.h"
#include "family/kvimmoass/records/Person.h"
#include "shell/MainFrameRes.h"
#include "app/tests/FibuStartFixture.h"

#include <wx/spinbutt.h>

#include <fstream>
#include <functional>
#include <sstream>

using kvafx::TestScript;

namespace
{
// Drives the entertainment receipts dialog the way a user does and checks both sides of it: what
// the form shows and what the database holds afterwards. Each test first opens the bookkeeping
// view, inserts its records directly, and then works inside the dialog through a callback that
// runs while the dialog is open. Fields are stored when the focus leaves them, so the tests move
// the focus before they look at the table. The table itself is read back as one string and
// compared whole.
class FibuBewirtungRoute : public kvtest::FibuStart
{
  protected:
    CFibuView* openFibu(int closed = 0)
    {
        return openFibuWith([closed](CDatenstamm& d) { d.Closed = closed; });
    }
    static unsigned person(const char* titel, const char* vorname, const char* name)
    {
        CPerson p;
        p.Titel = titel;
        p.Vorname = vorname;
        p.Name = name;
        return p.QuickInsert();
    }
    // The day goes in as day.month.year and comes back from belege() in the server's form:
    // "10.03.2025" is read as 2025-03-10. The returned ID is what the tests use to find the row in
    // the list again.
    static unsigned beleg(const char* tag, const char* anlass, double betrag)
    {
        CBewirtungsbeleg b;
        b.Tag = CDatum(tag);
        b.Anlass = anlass;
        b.Betrag = betrag;
        return b.QuickInsert();
    }
    // The handler has to be registered before the click, because the click opens the dialog. The
    // action must close the dialog itself. The flag catches a dialog that never opened, where the
    // checks inside the action would be skipped without a failure.
    void imDialog(CFibuView& view, std::function<void(CBewirtungsbelegeDlg&)> action)
    {
        bool opened = false;
        TestScript::OnDialog(IDD_BEWIRTUNGSBELEGE, [&](CDialog& d) {
            opened = true;
            action(dynamic_cast<CBewirtungsbelegeDlg&>(d));
        });
        TestScript::Click(view, IDC_FIBU_BEWIRTUNG);
        EXPECT_TRUE(opened);
    }
    std::string db(const char* table) const { return "`" + m_datenstammDb + "`." + table; }
    std::string belege()
    {
        // CONCAT_WS leaves out NULL values, so a missing day is written as '-' to keep the columns
        // in place. GROUP_CONCAT over no rows gives NULL, which the outer IFNULL turns into an
        // empty string. Ordering by ID gives the order of entry, not the order of days.
        return value(
            "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|',IFNULL(Tag,'-'),Anlass,Betrag) ORDER BY ID SEPARATOR "
            "';'),'') FROM " +
            db("bewirtungsbelege"));
    }
    static bool enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != 0; }
};

int zaehle(const std::string& text, const std::string& was)
{
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    int n = 0;
    for (size_t at = text.find(was); at != std::string::npos; at = text.find(was, at + 1))
        ++n;
    return n;
}
} // namespace

TEST_F(FibuBewirtungRoute, NewReceiptsFollowTheLatestOrTheEarliestDayAndEditsStayAfterCancel)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    beleg("10.03.2025", "Kunde", 50);
    beleg("05.03.2025", "Kunde", 20);
    imDialog(*view, [&](CBewirtungsbelegeDlg& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Bewirtungsbelege bearbeiten"));
        // No receipt is chosen when the dialog opens, so there is nothing to delete or edit yet.
        EXPECT_FALSE(enabled(d, IDC_BEWIRTUNG_LOESCHEN));
        EXPECT_FALSE(enabled(d, IDC_BEWIRTUNG_BETRAG));
        // Ascending: the day after the latest; then the amount and the occasion are stored.
        TestScript::Click(d, IDC_BEWIRTUNG_HINZUFUEGEN);
        EXPECT_EQ(TestScript::Text(d, IDC_BEWIRTUNG_TAG), CString("11.03.2025"));
        EXPECT_TRUE(enabled(d, IDC_BEWIRTUNG_BETRAG));
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_BEWIRTUNG_BETRAG));
        CString ok;
        d.GetDlgItem(IDOK)->GetWindowText(ok);
        // After the first change the OK button reads "Speichern"; the & marks the shortcut letter.
        EXPECT_EQ(ok, CString("S&peichern"));
        TestScript::Type(d, IDC_BEWIRTUNG_BETRAG, "123,45");
        TestScript::Type(d, IDC_BEWIRTUNG_ANLASS, "Projekt <Nord> & Co");
        // Leaving the occasion field is what stores it, so the focus moves on before the next
        // receipt is added.
        TestScript::Focus(d, IDC_BEWIRTUNG_TAG);
        // Descending: the day before the earliest.
        TestScript::Click(d, IDC_BEWIRTUNG_ABSTEIGEND);
        // The direction decides the day of the next receipt, so the test waits until the choice
        // has taken effect before it adds one.
        KV_ASSERT_EQ_SOON(d.IsDlgButtonChecked(IDC_BEWIRTUNG_ABSTEIGEND), UINT(BST_CHECKED));
        TestScript::Click(d, IDC_BEWIRTUNG_HINZUFUEGEN);
        EXPECT_EQ(TestScript::Text(d, IDC_BEWIRTUNG_TAG), CString("04.03.2025"));
        // The up-down moves the day; the next store takes it.
        auto* spin = dynamic_cast<wxSpinButton*>(d.GetDlgItem(IDC_BEWIRTUNG_TAG_SPIN)->GetWx());
        ASSERT_NE(spin, nullptr);
        // The up-down's handler is reached through its event, so after the value is raised a
        // wxEVT_SPIN with the new position is built and sent by hand.
        spin->SetValue(spin->GetValue() + 1);
        wxSpinEvent e(wxEVT_SPIN, spin->GetId());
        e.SetEventObject(spin);
        e.SetPosition(spin->GetValue());
        spin->GetEventHandler()->ProcessEvent(e);
        EXPECT_EQ(TestScript::Text(d, IDC_BEWIRTUNG_TAG), CString("05.03.2025"));
        TestScript::Type(d, IDC_BEWIRTUNG_BETRAG, "7");
        TestScript::Focus(d, IDC_BEWIRTUNG_TAG);
        // Each field was stored when it was left, so Cancel has nothing to take back. The second
        // new receipt ends on 05.03.2025, a day that another receipt already has, and both stay.
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(belege(), "2025-03-10|Kunde|50.00;2025-03-05|Kunde|20.00;2025-03-11|Projekt <Nord> & Co|123.45;"
                        "2025-03-05||7.00");
}

TEST_F(FibuBewirtungRoute, PersonsComeFromTheSelectionOnceAndTheSelectionCancelsWhole)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    const unsigned anna = person("Dr.", "Anna", "Adler");
    const unsigned bernd = person("", "Bernd", "Bauer");
    person("", "Clara", "Claus");
    const unsigned b = beleg("10.03.2025", "Kunde", 50);
    imDialog(*view, [&](CBewirtungsbelegeDlg& d) {
        // The selection: Anna and Bernd added and kept, Clara added and removed, then Cancel.
        TestScript::OnDialog(IDD_AUSWAHL_PERSONEN, [](CDialog& s) {
            auto& sel = dynamic_cast<CAuswahlPersonenEditDlg&>(s);
            EXPECT_EQ(sel.m_ListeDrin.GetCount(), 0);
            ASSERT_EQ(sel.m_ListeDraussen.GetCount(), 3);
            // Row 0 is taken twice because the list of available persons closes up: once Anna has
            // moved over, Bernd stands in row 0.
            sel.Hinzufuegen(0);
            sel.Hinzufuegen(0);
            EXPECT_EQ(sel.m_ListeDrin.GetCount(), 2);
            TestScript::Click(s, IDOK);
        });
        TestScript::Click(d, IDC_BEWIRTUNG_PERSONEN_WAEHLEN);
        EXPECT_EQ(d.m_ListeAuswahl.GetCount(), 2);
        TestScript::OnDialog(IDD_AUSWAHL_PERSONEN, [](CDialog& s) {
            auto& sel = dynamic_cast<CAuswahlPersonenEditDlg&>(s);
            // Adding and removing leaves the count at 2, and Cancel then drops the whole edit. The
            // list in the receipts dialog and the stored selection still have to show the state of
            // the first OK.
            sel.Hinzufuegen(0);
            sel.Entfernen(0);
            EXPECT_EQ(sel.m_ListeDrin.GetCount(), 2);
            TestScript::Click(s, IDCANCEL);
        });
        TestScript::Click(d, IDC_BEWIRTUNG_PERSONEN_WAEHLEN);
        EXPECT_EQ(d.m_ListeAuswahl.GetCount(), 2);

        // The receipt takes Anna twice and Bernd once: each is on it once.
        ASSERT_TRUE(d.m_Liste.SelectRowByID(b));
        // The form follows the list selection with a delay. Adding a person before m_Beleg holds
        // the chosen receipt would work on the wrong state.
        EXPECT_TRUE(kvtest::waitFor([&] { return d.m_Beleg.ID == b && enabled(d, IDC_BEWIRTUNG_AUSWAHL); }));
        d.PersonHinzufuegen(0);
        d.PersonHinzufuegen(0);
        d.PersonHinzufuegen(1);
        EXPECT_EQ(d.m_ListePersonen.GetCount(), 2);
        EXPECT_EQ(d.m_ListePersonen.GetCellText(0, 0), "Dr. Anna Adler");
        // Row 1 is Bernd, so Anna is the one person left to be stored for this receipt.
        d.PersonEntfernen(1);
        EXPECT_EQ(d.m_ListePersonen.GetCount(), 1);
        // The click puts the focus on "Speichern", which closes at once.
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDPerson ORDER BY IDPerson) FROM auswahlpersonen"),
              std::to_string(anna) + "," + std::to_string(bernd));
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDPerson) FROM " + db("bewirtungsbelegperonenliste") +
                    " WHERE IDBewirtungsbeleg=" + std::to_string(b)),
              std::to_string(anna));
}

TEST_F(FibuBewirtungRoute, TwoChosenDisableTheFieldsAndThreePrintInTwoRows)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    const unsigned a = beleg("01.03.2025", "Essen <b>", 10);
    const unsigned b = beleg("02.03.2025", "Kunde", 20);
    const unsigned c = beleg("03.03.2025", "Dritter", 30);
    imDialog(*view, [&](CBewirtungsbelegeDlg& d) {
        ASSERT_EQ(d.m_Liste.GetCount(), 3);
        d.m_Liste.SelectRowByID(a);
        // Setting the state of a single row adds it to the selection instead of replacing it, so
        // two receipts are chosen now. The fields can show just one receipt and are disabled,
        // while deleting still works for several.
        d.m_Liste.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_TRUE(kvtest::waitFor([&] { return !enabled(d, IDC_BEWIRTUNG_BETRAG); }));
        EXPECT_FALSE(enabled(d, IDC_BEWIRTUNG_TAG));
        EXPECT_FALSE(enabled(d, IDC_BEWIRTUNG_ANLASS));
        EXPECT_FALSE(enabled(d, IDC_BEWIRTUNG_AUSWAHL));
        EXPECT_TRUE(enabled(d, IDC_BEWIRTUNG_LOESCHEN));
        d.m_Liste.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        const CString file = d.Drucken();
        ASSERT_FALSE(file.IsEmpty());
        std::ifstream in(file.str());
        std::stringstream all;
        all << in.rdbuf();
        const std::string html = all.str();
        // Forms are printed in pairs: three receipts need two rows, and two rows hold four forms,
        // the last one without data.
        EXPECT_EQ(zaehle(html, "<tr class=\"paar\">"), 2);
        EXPECT_EQ(zaehle(html, "<table class=\"beleg\""), 4);
        // The occasion is free text, so its markup has to arrive escaped; the raw form must not
        // appear anywhere in the page.
        EXPECT_NE(html.find("Essen &lt;b&gt;"), std::string::npos);
        EXPECT_EQ(html.find("Essen <b>"), std::string::npos);
        // The last form of the second row is empty.
        const std::string last = html.substr(html.rfind("<table class=\"beleg\""));
        EXPECT_NE(last.find("<td>Tag der Bewirtung</td><td></td>"), std::string::npos);
        EXPECT_NE(html.find("30,00"), std::string::npos);
        TestScript::Click(d, IDCANCEL);
    });
    (void)b;
    (void)c;
}

TEST_F(FibuBewirtungRoute, AClosedDataSetOpensNoReceipts)
{
    CFibuView* view = openFibu(1);
    ASSERT_NE(view, nullptr);
    // The expected message is announced before the click that brings it up. No dialog handler is
    // registered, since the entry must not open.
    TestScript::OnMessageBox(IDOK, "Dieser Datenstamm ist geschlossen!");
    TestScript::Click(*view, IDC_FIBU_BEWIRTUNG);
    EXPECT_EQ(TestScript::MessageBoxTexts().back(), CString("Dieser Datenstamm ist geschlossen!"));
}

// Another desk works on the receipt while it is open here: a field left here writes only that
// field over what this desk read; a field another desk changed meanwhile or a receipt it
// deleted gets nothing from here, the user is told and the form shows the receipt as it is.
TEST_F(FibuBewirtungRoute, AnotherDesksWorkOnAReceiptSurvivesAFieldLeftHere)
{
    struct Case
    {
        const char* name;
        const char* andererPlatz; // the other desk's statement on the table %s, receipt %u
        const char* danach;       // the receipts afterwards
        const char* betrag;       // the amount the form shows afterwards
        const char* meldung;      // the start of the one message, or empty
    } cases[] = {
        {"other column", "UPDATE %s SET Anlass='Messe' WHERE ID=%u", "2025-03-10|Messe|99.00", "99,00", ""},
        {"same column", "UPDATE %s SET Betrag=70 WHERE ID=%u", "2025-03-10|Kunde|70.00", "70,00",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"deleted", "DELETE FROM %s WHERE ID=%u", "", "", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    // The second connection plays the other desk. It is opened without a database, which works
    // because db() gives the table name together with its database.
    MYSQL* zweite = kvtest::connectTestServer("");
    ASSERT_NE(zweite, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM " + db("bewirtungsbelege"));
        const unsigned b = beleg("10.03.2025", "Kunde", 50);
        imDialog(*view, [&](CBewirtungsbelegeDlg& d) {
            ASSERT_TRUE(d.m_Liste.SelectRowByID(b));
            // The other desk may act only after this desk has read the receipt with 50,00;
            // otherwise the change would already be part of what was read and there would be no
            // conflict.
            ASSERT_TRUE(kvtest::waitFor([&] { return d.m_Beleg.ID == b && enabled(d, IDC_BEWIRTUNG_BETRAG); }));
            ASSERT_EQ(mysql_query(zweite, Format(c.andererPlatz, db("bewirtungsbelege").c_str(), b).c_str()), 0)
                << mysql_error(zweite);
            if (c.meldung[0])
                TestScript::OnMessageBox(IDOK, c.meldung);
            // The 99 is written when the focus leaves the field. With another column changed, 99
            // is stored beside the new occasion. With the amount changed from 50 to 70, the 99 is
            // dropped and 70,00 is shown. With the receipt deleted, the field ends up empty.
            TestScript::Type(d, IDC_BEWIRTUNG_BETRAG, "99");
            TestScript::Focus(d, IDC_BEWIRTUNG_TAG);
            KV_EXPECT_EQ_SOON(TestScript::Text(d, IDC_BEWIRTUNG_BETRAG), CString(c.betrag));
            TestScript::Click(d, IDCANCEL);
        });
        EXPECT_EQ(belege(), c.danach);
    }
    mysql_close(zweite);
}
