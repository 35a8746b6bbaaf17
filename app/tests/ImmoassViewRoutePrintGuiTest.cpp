// The print dialog "Berechnung anzeigen / drucken" as the user reaches it: Module,
// Immobilienassistent, the "Monitor" button. Its layouts, the dialogs it opens, and the
// proposal it writes as HTML (shown in the main window) or as PDF.
#include "core/Escape.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/property/Darlehen.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "immoass/property/ImmoLayout.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/ReportProperty.h"
#include "immoass/view/DruckoptionenRes.h"
#include "immoass/view/ImmoassFrame.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/GesamttabelleDlg.h"
#include "immoass/view/ImmoassViewRes.h"
#include "immoass/view/ImmobilienPrintOptions.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/view/ImmobilienTabellenEditDlg.h"
#include "immoass/view/resource.h"
#include "platform/afx/FileDialog.h"
#include "family/kvdata/windows/User.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/Registry.h"
#include "shell/AdminDlgRes.h"
#include "shell/AdresseSuchen.h"
#include "shell/ContactDlgRes.h"
#include "shell/EmailEditDlg.h"
#include "shell/EmailRes.h"
#include "shell/MainFrameRes.h"
#include "app/tests/ImmoassRouteHelpers.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/ConnectionKiller.h"
#include "testsupport/DocumentsFolder.h"
#include "testsupport/TempPath.h"

#include <wx/listbox.h>
#include <wx/listctrl.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// The pages that have no template, by title.
const char* const kOhneVorlage = "Auftragsbest. TÜV Wohnungsabnahme|Auftragsbestätigung Erstvermietung|"
                                 "Beratungsprotokoll|Tilgung in 12 Jahren";

// The page setup values live under this key. Tests plant values here before a run and read them
// back afterwards through registry(), so both sides have to use the same key.
const char kPageSetupKey[] = "Software\\Microsoft\\Internet Explorer\\PageSetup";

// Shared ground for the dialog tests. The usual path is ansicht(), which creates the data and
// opens the view, then drucken(), which presses the button and runs a lambda inside the open
// dialog. Results are checked afterwards in the database, in the user's settings, in the page
// setup values, in the files under m_ausgabe and in the paths collected in m_geoeffnet.
class ImmoassViewRoutePrint : public KorvdeskApp
{
  protected:
    // The base class has to be up first, since everything below needs its application, its
    // database and a logged-in user. The user id read here keys the settings that the tests write
    // and check.
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        // A fatal failure or a skip inside the base SetUp() ends only that function, not this one.
        // Without this check the code below would go on with no application to work on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
        // Later statements store a zero date and insert rows that leave columns unset, which
        // strict mode can refuse. The setting holds for one session only, so it has to be repeated
        // for each test's connection.
        exec("SET SESSION sql_mode=''");
        CImmoBild bild;
        ASSERT_EQ(bild.Exists(0), 1);
        // The element type is spelled out because the four addresses have different pointer types,
        // and a plain braced list could not deduce a common one.
        for (CTabelle* t : std::initializer_list<CTabelle*>{&m_layout, &m_pages, &m_tab, &m_spalte})
            ASSERT_EQ(t->Exists(0), 1);
        m_user = CKvApp::GetCurrentUserID();
        // Each test writes into a folder of its own. The path is stored as the user's output
        // setting before a dialog opens, so the HTML run ends up in m_ausgabe as Berechnung.html,
        // where the tests look for it.
        m_ausgabe = kvtest::uniqueTempDir("druckoptionen");
        CUserVal(m_user).Set("IMMOASS Druckoptionen Ausgabedateipfad", (m_ausgabe / "Berechnung.html").string());
        // Takes the place of the desktop's opener: the path is noted and success is reported, so
        // no outside program starts. The lambda holds this fixture's address, so it must not stay
        // installed longer than the fixture lives.
        m_alterOeffner = SetDesktopOpenHandler([this](const std::string& pfad) {
            m_geoeffnet.push_back(pfad);
            return true;
        });
    }
    void TearDown() override
    {
        // The old opener goes back first, while the fixture still exists. The output folder is
        // removed before the base class takes down the application.
        SetDesktopOpenHandler(m_alterOeffner);
        std::filesystem::remove_all(m_ausgabe);
        KorvdeskApp::TearDown();
    }

    // Goes through the same two menu commands as the user, address management first. The result is
    // nullptr when the view does not appear within the wait, so callers check it before using it.
    CImmoassView* oeffnen()
    {
        sendCommand(ID_ADRESSVERWALTUNG);
        sendCommand(ID_IMMOBILIENASSISTENT);
        CImmoassView* v = nullptr;
        // The assignment sits inside the condition, so each poll looks the view up again and the
        // last result is what the method returns.
        kvtest::waitFor([&] { return (v = moduleView<CImmoassView>(m_app->m_pImmoassTemplate)) != nullptr; });
        return v;
    }
    // Stores a company under one name, which serves as both company name and search term, and
    // returns the new record's id. It is used for buyers, experts and partner offices alike.
    unsigned adresse(const char* firma)
    {
        CAdresse a;
        a.FirmenName = firma;
        a.Suchbegriff = firma;
        a.Ort = "Köln";
        return a.QuickInsert(false);
    }
    // Stores a property with fixed prices and returns its id. The purchase date is today, so the
    // dialog has no old date to move and the year ranges derived from it start in the current
    // year. The cost year 2030 is a value that a test can see replaced by 0.
    unsigned objekt(const char* bezeichnung)
    {
        CImmobilie i;
        i.Bezeichnung = bezeichnung;
        i.Einheit = "WE 1";
        i.KpGrund = 20000;
        i.KpNeubau = 180000;
        i.IndexKostenAbJahr = 2030;
        CDatum heute;
        heute.Today();
        i.Kauf = heute;
        return i.QuickInsert();
    }
    // A buyer for the user and an object, the view open with both chosen.
    CImmoassView* ansicht()
    {
        // The buyer and the property are stored before the view opens, so the list it loads
        // already holds the new row. The buyer belongs to the user, not to the property, and it is
        // what enables the output and mail buttons in the dialog.
        const unsigned hafen = adresse("Hafen GmbH");
        CErwerber e(m_user);
        EXPECT_TRUE(e.InsertErwerber(hafen, 100));
        m_objekt = objekt("Parkstraße");
        CImmoassView* v = oeffnen();
        if (!v)
            return nullptr;
        // The row is looked up by record id and not by name, because a test that calls this method
        // several times has several properties called "Parkstraße". Clearing the selection first
        // leaves exactly one row selected.
        for (int r = 0; r < v->m_ListeImmobilien.GetCount(); ++r)
            if (v->m_ListeImmobilien.GetRowID(r) == m_objekt)
            {
                v->m_ListeImmobilien.UnselectAll();
                v->m_ListeImmobilien.SelectRow(r);
            }
        // The view loads its record in response to the selection, so the id is waited for. If it
        // never arrives the test is marked as failed, but the view is still returned.
        KV_EXPECT_EQ_SOON(v->m_Immobilie.ID, m_objekt) << "the view shows the property";
        return v;
    }
    // Runs the print dialog from the view's button; the action works in the open dialog.
    INT_PTR drucken(CImmoassView& v, std::function<void(CImmobilienPrintOptions&)> aktion)
    {
        // Set inside the dialog handler and returned at the end, so the result is 1 when the print
        // dialog opened and 0 when it did not. It is not the dialog's own end code.
        bool gesehen = false;
        INT_PTR ergebnis = -1;
        // The handler has to be registered before the click, because the dialog is modal and the
        // click does not come back until the dialog has ended. Everything a test wants to do with
        // the open dialog therefore belongs in the action.
        TestScript::OnDialog<CImmobilienPrintOptions>([&](CImmobilienPrintOptions& d) {
            gesehen = true;
            aktion(d);
            // An action may return without closing the dialog, for example after a failed ASSERT,
            // which leaves only the lambda. Ending the dialog here keeps the modal loop from
            // waiting for a user. A dialog that has already ended is left alone.
            if (d.GetSafeHwnd() && d.IsWindowVisible())
                d.EndDialog(IDCANCEL);
        });
        TestScript::Click(v, IDC_IA_MONITOR);
        KV_EXPECT_SOON(gesehen) << "the button opens the print dialog";
        (void)ergebnis;
        return gesehen;
    }
    // A click on the print symbol of the table list's row.
    static void druckSymbolKlicken(CImmobilienPrintOptions& d, int zeile)
    {
        // Builds the notification that a list control sends to its parent, with the row in iItem
        // and the click point near the left edge of the cell. SendMessage returns after the dialog
        // has handled it, so the caller can check the database on the next line.
        NMITEMACTIVATE klick{};
        klick.hdr.idFrom = IDC_PO_TABELLEN;
        klick.hdr.code = UINT(NM_CLICK);
        klick.iItem = zeile;
        klick.ptAction.x = 6;
        klick.ptAction.y = 3;
        d.SendMessage(WM_NOTIFY, IDC_PO_TABELLEN, reinterpret_cast<LPARAM>(&klick));
    }
    static bool enabled(CWnd& d, int id)
    {
        // A control that the dialog does not have counts as disabled, because GetDlgItem() then
        // yields null and the expression is false.
        CWnd* w = d.GetDlgItem(id);
        return w && w->IsWindowEnabled();
    }
    static std::string gewaehlterLayoutname(CImmobilienPrintOptions& d)
    {
        // With no row selected the index is negative and the result is an empty text, which no
        // comparison with a real layout name can match.
        const int row = d.m_ListeLayouts.GetFirstSelectedItem();
        return row < 0 ? "" : d.m_ListeLayouts.GetCellText(row, 0);
    }
    // Prints exactly the named pages of the layout, in the order given first.
    void nurSeiten(unsigned layout, const std::vector<std::string>& titel)
    {
        // First switches all pages of the layout off and moves them back by 100, which clears the
        // low positions. The named pages then get 1, 2, 3 and so on: for {"Haftungsausschluß",
        // "Deckblatt"} the disclaimer gets 1 and the cover page 2, ahead of the rest. A title that
        // the layout lacks matches no row but still uses up its number.
        exec(Format("UPDATE immopages SET Drucken=0, Reihenfolge=Reihenfolge+100 WHERE IDLayout=%u", layout));
        int pos = 1;
        for (const std::string& t : titel)
            exec(Format("UPDATE immopages SET Drucken=1, Reihenfolge=%d WHERE IDLayout=%u AND Title='%s'", pos++, layout,
                        t.c_str()));
    }
    std::string lesen(const std::filesystem::path& datei)
    {
        // Reads in binary mode, so comparisons see the bytes exactly as they were written. A file
        // that cannot be opened yields an empty text, not an error.
        std::ifstream in(datei, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The text of each page of the PDF, as pdftotext reads it (a form feed ends each page).
    std::vector<std::string> seitenVon(const std::string& pdf)
    {
        // The text goes into a temporary folder of its own, which is removed again after reading.
        // The caller gets one entry for each page, or an empty list when pdftotext fails, so a
        // size check covers both the conversion and the page count.
        const std::string text = (kvtest::uniqueTempDir("pdftext") / "text.txt").string();
        std::vector<std::string> seiten;
        if (std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()) != 0)
            return seiten;
        const std::string inhalt = lesen(text);
        // Cuts at each form feed. For "A\fB\f" the first pass finds e=1 and stores "A", the second
        // starts at 2, finds 3 and stores "B", and the third finds nothing. Text behind the last
        // form feed is not a page and is dropped.
        for (size_t a = 0, e; (e = inhalt.find('\f', a)) != std::string::npos; a = e + 1)
            seiten.push_back(inhalt.substr(a, e - a));
        std::filesystem::remove_all(std::filesystem::path(text).parent_path());
        return seiten;
    }
    CString registry(const char* name)
    {
        // A missing value comes back as "(fehlt)", which keeps it apart from a value stored as an
        // empty text. A check for "" therefore also proves that the run wrote the entry.
        auto v = kvwin::Registry::Get(kPageSetupKey, name);
        return v ? v->text : CString("(fehlt)");
    }

    // The id of the logged-in administrator. Settings, layouts and the buyer are stored under it.
    unsigned m_user = 0;
    // The property under test. ansicht() sets it, and a test that opens the view without ansicht()
    // sets it itself.
    unsigned m_objekt = 0;
    std::filesystem::path m_ausgabe;
    // Paths handed to the desktop opener, in order of opening. It grows over the whole test, so a
    // test that checks single runs has to clear it between them.
    std::vector<std::string> m_geoeffnet;
    // The opener found by SetUp(), kept so that TearDown() can put it back.
    DesktopOpenHandler m_alterOeffner;
    CImmoLayout m_layout;
    CImmoPages m_pages;
    CImmoassTab m_tab;
    CImmoassTabSpalte m_spalte;
};
} // namespace

// Runs the dialog twice on the same property with a different title each time. OK comes first, so
// if Abbrechen stored anything the second title would replace the first in the record.
TEST_F(ImmoassViewRoutePrint, MonitorHidesTheFrameAndKeepsTheLayoutChosenFirst)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->GetDlgItem(IDC_IA_MONITOR)->IsWindowEnabled());
    CFrameWnd* rahmen = v->GetParentFrame();
    ASSERT_NE(rahmen, nullptr);

    for (int ende : {IDOK, IDCANCEL})
    {
        drucken(*v, [&](CImmobilienPrintOptions& d) {
            EXPECT_FALSE(rahmen->IsWindowVisible()) << "the frame is hidden while the dialog runs";
            // The checks run inside the dialog, because the frame is hidden only while it is open
            // and is expected back as soon as drucken() returns.
            EXPECT_EQ(d.m_Immobilie.ID, m_objekt) << "the dialog works on the view's record";
            EXPECT_EQ(gewaehlterLayoutname(d), "Standard");
            EXPECT_TRUE(enabled(d, IDC_PO_MONITOR)) << "the user has a buyer";
            EXPECT_FALSE(enabled(d, IDC_PO_LAYOUT_LOESCHEN)) << "the only layout cannot go";
            d.SetDlgItemText(IDC_PO_TITEL, ende == IDOK ? "Vorschlag OK" : "Vorschlag Abbrechen");
            // The property starts with the year 2030, so an emptied field has to overwrite a real
            // value with 0. The percentage is typed with a decimal comma and has to arrive as 2.5,
            // a number that binary floating point holds exactly.
            d.SetDlgItemText(IDC_PO_KOSTEN_AB_JAHR, "");
            d.SetDlgItemText(IDC_PO_KOSTENSTEIGERUNG, "2,5");
            TestScript::Click(d, ende);
        });
        EXPECT_TRUE(rahmen->IsWindowVisible()) << "the frame shows again";
    }
    // Read fresh from the database, apart from the view's record in memory. Both are compared,
    // since OK has to update the row and also hand the record back to the view.
    CImmobilie gespeichert;
    ASSERT_TRUE(gespeichert.Seek(int(m_objekt)));
    EXPECT_EQ(gespeichert.Finanzierungsvorschlag, "Vorschlag OK") << "OK stores, Abbrechen drops the title";
    EXPECT_EQ(v->m_Immobilie.Finanzierungsvorschlag, "Vorschlag OK") << "the view took the record back on OK";
    EXPECT_EQ(gespeichert.IndexKostenAbJahr, 0) << "an empty year is stored as 0";
    EXPECT_DOUBLE_EQ(CMoney(gespeichert.IndexKosten).value, 2.5);
    EXPECT_DOUBLE_EQ(CUserVal(m_user).GetBetrag("IMMOASS Letzte Kostensteigerung", 0).value, 2.5);
    // The default of -1 tells a stored 0 from a setting that was never written. With 0 as the
    // default the check would pass either way.
    EXPECT_EQ(CUserVal(m_user).GetZahl("IMMOASS Letzte ab Jahr Kostensteigerung", -1), 0);
    const int layout = CUserVal(m_user).GetZahl("IMMOASS letztes ImmoLayout", 0);
    EXPECT_GT(layout, 0);
    EXPECT_EQ(value(Format("SELECT Name FROM immolayout WHERE ID=%d", layout)), "Standard");
}

// Copies a layout, switches between the copy and the original, and then deletes the copy, first
// answering No and then Yes. The stored layout id, the page list and the name field have to follow
// the selection at each step.
TEST_F(ImmoassViewRoutePrint, LayoutsAreCopiedAndDeletedAfterTheQuestion)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        const unsigned standard = d.m_Layout.ID;
        ASSERT_NE(standard, 0u);
        // Marks the original directly in its row, so the copy can be recognised as taking its
        // settings from there and not from defaults.
        exec(Format("UPDATE immolayout SET Gesamttabelle=1 WHERE ID=%u", standard));
        TestScript::Click(d, IDC_PO_LAYOUT_HINZUFUEGEN);
        EXPECT_EQ(d.m_ListeLayouts.GetCount(), 2);
        EXPECT_EQ(gewaehlterLayoutname(d), "unbenannt") << "the copy is selected";
        EXPECT_EQ(value(Format("SELECT Gesamttabelle FROM immolayout WHERE ID=%u", d.m_Layout.ID)), "1")
            << "the copy takes the selected layout's settings";
        EXPECT_EQ(value(Format("SELECT COUNT(*) FROM immopages WHERE IDLayout=%u", d.m_Layout.ID)),
                  value(Format("SELECT COUNT(*) FROM immopages WHERE IDLayout=%u", standard)));
        EXPECT_TRUE(enabled(d, IDC_PO_LAYOUT_LOESCHEN));
        // Noted before the selection moves, because d.m_Layout changes with the selected row and
        // the copy's id is still needed to find, select and delete it.
        const unsigned kopie = d.m_Layout.ID;
        EXPECT_EQ(CUserVal(m_user).GetZahl("IMMOASS letztes ImmoLayout", 0), int(kopie));
        EXPECT_EQ(d.m_ListePages.GetLayout(), int(kopie)) << "the pages of the selected layout";

        // Selecting the other layout stores it and shows its pages and name.
        d.m_ListeLayouts.UnselectAll();
        // Rows are found by id, so the loop does not depend on how the list sorts "Standard" and
        // "unbenannt".
        for (int r = 0; r < d.m_ListeLayouts.GetCount(); ++r)
            if (d.m_ListeLayouts.GetRowID(r) == standard)
                d.m_ListeLayouts.SelectRow(r);
        KV_EXPECT_EQ_SOON(CUserVal(m_user).GetZahl("IMMOASS letztes ImmoLayout", 0), int(standard));
        EXPECT_EQ(d.m_ListePages.GetLayout(), int(standard));
        EXPECT_EQ(TestScript::Text(d, IDC_PO_LAYOUTNAME), CString("Standard"));
        d.m_ListeLayouts.UnselectAll();
        for (int r = 0; r < d.m_ListeLayouts.GetCount(); ++r)
            if (d.m_ListeLayouts.GetRowID(r) == kopie)
                d.m_ListeLayouts.SelectRow(r);
        // The deletion below works on the selected layout, so the test must not go on until the
        // copy is shown again. Stopping here keeps it from deleting the original.
        KV_ASSERT_EQ_SOON(d.m_ListePages.GetLayout(), int(kopie));

        // The answer is registered before the click, since the question is modal and has to be
        // answered while the click is still running.
        TestScript::OnMessageBox(IDNO, "Soll das markierte Layout wirklich gelöscht werden?");
        TestScript::Click(d, IDC_PO_LAYOUT_LOESCHEN);
        EXPECT_EQ(d.m_ListeLayouts.GetCount(), 2) << "No keeps the layout";
        TestScript::OnMessageBox(IDYES, "Soll das markierte Layout wirklich gelöscht werden?");
        TestScript::Click(d, IDC_PO_LAYOUT_LOESCHEN);
        EXPECT_EQ(d.m_ListeLayouts.GetCount(), 1);
        // The pages are rows of their own that refer to the layout, so removing the layout has to
        // take them along. With one layout left, its delete button is disabled again.
        EXPECT_EQ(value(Format("SELECT COUNT(*) FROM immopages WHERE IDLayout=%u", kopie)), "0");
        EXPECT_FALSE(enabled(d, IDC_PO_LAYOUT_LOESCHEN));
        TestScript::Click(d, IDCANCEL);
    });
    // A stored layout id that no longer exists: the user's first layout is taken and stored.
    CUserVal(m_user).Set("IMMOASS letztes ImmoLayout", 999999);
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        EXPECT_EQ(gewaehlterLayoutname(d), "Standard");
        TestScript::Click(d, IDCANCEL);
    });
    // The id 999999 must be gone from the setting and not only skipped. Otherwise the next opening
    // would have to search for a replacement again.
    EXPECT_NE(CUserVal(m_user).GetZahl("IMMOASS letztes ImmoLayout", 0), 999999);
}

// Switches between PDF and HTML and checks which controls each kind allows. It also covers the
// buttons that set or clear the print mark of the pages in one go.
TEST_F(ImmoassViewRoutePrint, OutputKindDecidesWhatCanBeUsed)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        struct Fall
        {
            int knopf;
            bool pdf;
        };
        // PDF comes first and HTML second, so each control is seen changing state. The file
        // button, RAP and tables-only belong to HTML, while the partner office, the kitchen texts
        // and the overall table belong to PDF. The dialog is left in HTML mode for the checks
        // below.
        for (const Fall f : {Fall{IDC_PO_PDF, true}, Fall{IDC_PO_HTML, false}})
        {
            TestScript::Click(d, f.knopf);
            EXPECT_EQ(d.GetGedrueckteAusgabe(), f.knopf) << "the chosen kind shows pressed";
            EXPECT_EQ(d.m_nPDF, f.pdf ? 1 : 0);
            EXPECT_EQ(d.m_ListePages.m_nPDF, f.pdf ? 1 : 0) << "the page list greys by the output kind";
            for (int id : {IDC_PO_RAP, IDC_PO_NUR_TABELLEN, IDC_PO_AUSGABEDATEI})
                EXPECT_EQ(enabled(d, id), !f.pdf) << id;
            for (int id : {IDC_PO_PARTNERBUERO, IDC_PO_KUECHENTEXTE, IDC_PO_GESAMTTABELLE})
                EXPECT_EQ(enabled(d, id), f.pdf) << id;
        }
        EXPECT_FALSE(enabled(d, IDC_PO_ZUORDNEN)) << "no expert chosen";
        for (int id : {IDC_PO_VERBORGEN_1, IDC_PO_VERBORGEN_2, IDC_PO_WERKZEUGPLATZ})
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowVisible()) << id;
        EXPECT_FALSE(enabled(d, IDC_PO_SEITE_HOCH)) << "no page selected";
        EXPECT_FALSE(enabled(d, IDC_PO_SEITE_RUNTER)) << "no page selected";
        EXPECT_EQ(d.m_btnWerkzeug[0].GetToolTipText(), CString("Alle Seiten drucken"));
        // All, then none: every page of the layout that has a template is printed, then none is.
        TestScript::Click(d, IDC_PO_ALLE_DRUCKEN);
        // The titles that stay unticked are joined in sorted order with "|" between them, so the
        // constant has to list them in the same order. One comparison finds a missing title as
        // well as an extra one.
        EXPECT_EQ(value(Format("SELECT GROUP_CONCAT(Title ORDER BY Title SEPARATOR '|') FROM immopages WHERE "
                               "IDLayout=%u AND NOT Drucken",
                               d.m_Layout.ID)),
                  kOhneVorlage);
        TestScript::Click(d, IDC_PO_KEINE_DRUCKEN);
        EXPECT_EQ(value(Format("SELECT COUNT(*) FROM immopages WHERE IDLayout=%u AND Drucken", d.m_Layout.ID)), "0");
        EXPECT_TRUE(enabled(d, IDC_PO_EMAIL)) << "the user has a buyer";
        TestScript::Click(d, IDCANCEL);
    });
}

// Works on the layout that the dialog creates for a new user, so it sees the print marks as they
// are before anybody changes them.
TEST_F(ImmoassViewRoutePrint, PagesWithoutATemplateAreOfferedUntickedAndGreyWithTheirSettingOff)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        // "Vermittlungsauftrag" is filtered out because it is not one of the titles without a
        // template. The query thus compares only the pages that kOhneVorlage describes, whatever
        // that one page's mark is.
        EXPECT_EQ(value(Format("SELECT GROUP_CONCAT(Title ORDER BY Title SEPARATOR '|') FROM immopages WHERE "
                               "IDLayout=%u AND NOT Drucken AND Title<>'Vermittlungsauftrag'",
                               d.m_Layout.ID)),
                  kOhneVorlage)
            << "a new layout leaves them unticked";
        EXPECT_FALSE(enabled(d, IDC_PO_TILGUNGSSATZ));
        // The tooltip is turned into UTF-8 bytes before the comparison, because the expected text
        // is a plain char constant containing umlauts.
        EXPECT_EQ(std::string(d.GetDlgItem(IDC_PO_TILGUNGSSATZ)->GetWx()->GetToolTipText().utf8_str()),
                  CImmoPages::kKeineVorlage);
        // Selecting such a page tells why it stays grey; any other page says nothing.
        const struct
        {
            const char* titel;
            const char* hinweis;
        } faelle[] = {{"Tilgung in 12 Jahren", CImmoPages::kKeineVorlage},
                      {"Deckblatt", ""},
                      {"Beratungsprotokoll", CImmoPages::kKeineVorlage}};
        for (const auto& f : faelle)
        {
            // Stays at -1 when no row carries the title, and the assertion below then stops before
            // a row that does not exist is selected.
            int zeile = -1;
            for (int r = 0; r < d.m_ListePages.GetCount(); ++r)
                if (d.m_ListePages.GetCellText(r, 1) == f.titel)
                    zeile = r;
            ASSERT_GE(zeile, 0) << f.titel;
            d.m_ListePages.UnselectAll();
            d.m_ListePages.SelectRow(zeile);
            KV_EXPECT_EQ_SOON(std::string(d.m_ListePages.GetWx()->GetToolTipText().utf8_str()), f.hinweis)
                << f.titel;
        }
        TestScript::Click(d, IDCANCEL);
    });
}

// Opens the view without ansicht(), since that would give the user a buyer. The dialog still
// opens, but neither output nor mail can be started.
TEST_F(ImmoassViewRoutePrint, WithoutABuyerMonitorStaysDisabled)
{
    m_objekt = objekt("Ohne Erwerber");
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        EXPECT_FALSE(enabled(d, IDC_PO_MONITOR));
        EXPECT_FALSE(enabled(d, IDC_PO_EMAIL));
        TestScript::Click(d, IDCANCEL);
    });
}

// Presses three buttons and checks that each one opens its dialog. The dialogs are recognised by
// resource id and cancelled at once, so nothing is stored.
TEST_F(ImmoassViewRoutePrint, TheOptionDialogsOpenFromTheirButtons)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        struct Route
        {
            const char* name;
            int knopf;
            UINT dialog;
        } routes[] = {
            {"Gesamttabelle bearbeiten", IDC_PO_GESAMTTABELLE_BEARBEITEN, IDD_GESAMTTABELLE},
            {"Grafiken", IDC_PO_GRAFIKEN, IDD_GRAFIKEN},
            {"Küchentexte", IDC_PO_KUECHENTEXTE, IDD_AB_EINBAUKUECHE},
        };
        // The kitchen texts button is disabled for HTML output, so PDF has to be chosen before the
        // buttons are tried.
        TestScript::Click(d, IDC_PO_PDF);
        for (const Route& r : routes)
        {
            bool gesehen = false;
            TestScript::OnDialog(r.dialog, [&](CDialog& sub) {
                gesehen = true;
                sub.EndDialog(IDCANCEL);
            });
            TestScript::Click(d, r.knopf);
            KV_EXPECT_SOON(gesehen) << r.name;
        }
        TestScript::Click(d, IDCANCEL);
    });
}

// Adds a table and builds it up by double clicks on titles and a click on a column header. The
// number of titles still on offer is the running check: 34 at first, 32 after two choices, 33
// after one column is taken back.
TEST_F(ImmoassViewRoutePrint, TheTableDialogNamesATableAndChoosesItsColumns)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        const int vorher = d.m_ListeTabellen.GetCount();
        // Filled inside the table dialog and used after it has closed, when the dialog object can
        // no longer be asked.
        unsigned tabelle = 0;
        bool gesehen = false;
        TestScript::OnDialog<CImmobilienTabellenEditDlg>([&](CImmobilienTabellenEditDlg& t) {
            gesehen = true;
            tabelle = t.m_Tab.ID;
            EXPECT_EQ(t.m_Tab.Tabellenname, "unbenannt");
            EXPECT_EQ(t.m_Titel.GetCount(), 34);
            EXPECT_EQ(t.m_Vorschau.GetColumnCount(), 0);
            // Imitates the double click with a hand-made event. The entry is also selected first,
            // as a real click would do, and the event carries its index. A title that is not found
            // ends only this lambda, and the counts below then fail as well.
            auto doppelklick = [&](const char* titel) {
                auto* box = dynamic_cast<wxListBox*>(t.m_Titel.GetWx());
                ASSERT_NE(box, nullptr);
                const int i = box->FindString(titel, true);
                ASSERT_GE(i, 0) << titel;
                box->SetSelection(i);
                wxCommandEvent e(wxEVT_LISTBOX_DCLICK, box->GetId());
                e.SetEventObject(box);
                e.SetInt(i);
                box->GetEventHandler()->ProcessEvent(e);
            };
            doppelklick("Zinsen");
            doppelklick("AfA");
            EXPECT_EQ(t.m_Titel.GetCount(), 32);
            // Columns are rows of their own, sorted by position, so the joined text proves both
            // that the titles were stored at once and that they follow the order of the clicks.
            EXPECT_EQ(value(Format("SELECT GROUP_CONCAT(Spaltentitel ORDER BY Reihenfolge) FROM immoasstabspalte "
                                   "WHERE IDImmoassTab=%u",
                                   tabelle)),
                      "Zinsen,AfA");
            // A click on the first header removes that column and closes the gap.
            auto* liste = t.m_Vorschau.GetWx();
            wxListEvent kopf(wxEVT_LIST_COL_CLICK, liste->GetId());
            kopf.SetEventObject(liste);
            // Column 0 is the first header, "Zinsen". What must remain is "AfA" at position 1, and
            // the removed title goes back into the list of choices.
            kopf.m_col = 0;
            liste->GetEventHandler()->ProcessEvent(kopf);
            EXPECT_EQ(value(Format("SELECT GROUP_CONCAT(Spaltentitel, ':', Reihenfolge) FROM immoasstabspalte "
                                   "WHERE IDImmoassTab=%u",
                                   tabelle)),
                      "AfA:1");
            EXPECT_EQ(t.m_Titel.GetCount(), 33);
            TestScript::Type(t, IDC_TE_NAME, "Zinstabelle");
            // The name is stored when its field loses the focus, so the focus is moved to the
            // title list. The wait gives that event time to be handled.
            TestScript::Focus(t, IDC_TE_TITEL);
            KV_EXPECT_EQ_SOON(t.m_Tab.Tabellenname, "Zinstabelle") << "stored when the field is left";
            TestScript::PressKey(t, WXK_ESCAPE);
            t.SendMessage(WM_CLOSE);
            // Escape and the close box must not close the dialog.
            kvtest::pumpEvents(kvtest::kQuietInterval);
            EXPECT_TRUE(t.IsWindowVisible()) << "Escape and the close box keep it open";
            TestScript::Click(t, IDOK);
        });
        TestScript::Click(d, IDC_PO_TABELLE_HINZUFUEGEN);
        KV_EXPECT_SOON(gesehen);
        EXPECT_EQ(d.m_ListeTabellen.GetCount(), vorher + 1);
        EXPECT_EQ(value(Format("SELECT Tabellenname FROM immoasstab WHERE ID=%u", tabelle)), "Zinstabelle");
        TestScript::Click(d, IDCANCEL);
    });
}

// Three properties exist: the one in the view, one that is marked in the selection dialog and one
// that is not. The unmarked one must still have no expert at the end.
TEST_F(ImmoassViewRoutePrint, TheExpertIsAssignedToTheMarkedObjectsOnly)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    const unsigned zwei = objekt("Zweites");
    const unsigned drei = objekt("Drittes");
    const unsigned experte = adresse("Gutachter KG");
    // The expert is written to the row and also to the view's record in memory, because the dialog
    // works on that record. The UPDATE alone would leave the view with the old value and the
    // assign button disabled.
    exec(Format("UPDATE immobilien SET IDKFWSachv=%u WHERE ID=%u", experte, m_objekt));
    v->m_Immobilie.IDKFWSachv = int(experte);
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        ASSERT_TRUE(enabled(d, IDC_PO_ZUORDNEN));
        TestScript::OnDialog<CImmobilienSelectDlg>([&](CImmobilienSelectDlg& s) {
            EXPECT_EQ(s.m_strTitel, CString("Folgenden Objekten den KFW-Sachverständigen zuweisen"));
            // The selection is cleared and only the second property is marked, so whatever the
            // dialog had preselected has no part in the result.
            s.m_Liste.UnselectAll();
            for (int r = 0; r < s.m_Liste.GetCount(); ++r)
                if (s.m_Liste.GetRowID(r) == zwei)
                    s.m_Liste.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
            TestScript::Click(s, IDOK);
        });
        TestScript::Click(d, IDC_PO_ZUORDNEN);
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(value(Format("SELECT IDKFWSachv FROM immobilien WHERE ID=%u", zwei)), std::to_string(experte));
    EXPECT_EQ(value(Format("SELECT IDKFWSachv FROM immobilien WHERE ID=%u", drei)), "0");
}

// A complete HTML run from stored settings. It checks the file and the order of its pages, the
// address shown in the main window, the corrected tax years and the page setup values the run
// leaves behind.
TEST_F(ImmoassViewRoutePrint, MonitorWritesTheHtmlProposalInLayoutOrderAndShowsIt)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    const unsigned layout = CImmoLayout().GetLayout(m_user);
    ASSERT_NE(layout, 0u);
    CUserVal(m_user).Set("IMMOASS letztes ImmoLayout", int(layout));
    CUserVal(m_user).Set("IMMOASS Druckoptionen PDFAusgabe", 0);
    // The disclaimer is put before the cover page, so the result cannot come from a fixed page
    // order. "Anlage V" exists only as a PDF page, which leaves three of the four titles for HTML.
    nurSeiten(layout, {"Haftungsausschluß", "Deckblatt", "Anlage V", "Kosten- und Darlehensbedarfsrechnung"});
    // Stale settings: the tax years lie far outside the purchase year's range.
    CUserVal(m_user).Set("IMMOASS Druckoptionen Steuerliche Betrachtung von", 1990);
    CUserVal(m_user).Set("IMMOASS Druckoptionen Steuerliche Betrachtung bis", 1991);
    // An old header for the run to replace. Afterwards the stored value has to be empty and the
    // old text has to sit in the application object, from which RestorePageSetupHeaderFooter() can
    // write it back.
    kvwin::Registry::SetString(kPageSetupKey, "header", "alt");

    int seiten = -1;
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        TestScript::Click(d, IDC_PO_MONITOR);
        // Read while the dialog object still exists, since it is gone once drucken() returns.
        seiten = d.GetLetzteSeitenzahl();
    });
    EXPECT_EQ(seiten, 3) << "three HTML pages; the PDF page counts none";
    const std::filesystem::path datei = m_ausgabe / "Berechnung.html";
    KV_ASSERT_SOON(std::filesystem::exists(datei));
    const std::string html = lesen(datei);
    // Anchor names differ from page titles: the disclaimer page is found under "Hinweise". Because
    // find() returns character positions, comparing them compares the order of the pages.
    const size_t hinweise = html.find("<a name=\"Hinweise\">");
    const size_t deckblatt = html.find("<a name=\"Deckblatt\">");
    const size_t kosten = html.find("<a name=\"KostenUndDarlehensbedarf\">");
    ASSERT_NE(hinweise, std::string::npos);
    ASSERT_NE(deckblatt, std::string::npos);
    ASSERT_NE(kosten, std::string::npos);
    EXPECT_LT(hinweise, deckblatt) << "the pages come in layout order";
    EXPECT_LT(deckblatt, kosten) << "the pages come in layout order";
    EXPECT_EQ(m_app->GetProfileString("Webbrowser", "Last URL"), CString(datei.string().c_str()))
        << "the main window shows the file";
    CDatum heute;
    heute.Today();
    // The purchase date is today, so the range has to become this year and the two that follow. In
    // 2030, for example, the stored 1990 to 1991 would turn into 2030 to 2032.
    EXPECT_EQ(CUserVal(m_user).GetZahl("IMMOASS Druckoptionen Steuerliche Betrachtung von", 0), heute.year);
    EXPECT_EQ(CUserVal(m_user).GetZahl("IMMOASS Druckoptionen Steuerliche Betrachtung bis", 0), heute.year + 2);
    EXPECT_EQ(registry("orientation"), CString("1"));
    EXPECT_EQ(registry("header"), CString(""));
    EXPECT_EQ(registry("footer"), CString(""));
    EXPECT_EQ(m_app->m_strPageSetupHeader, CString("alt")) << "the old header is kept";
}

// Shows that a failed write leaves the dialog open, offers no file as an attachment and does not
// change what the main window shows.
TEST_F(ImmoassViewRoutePrint, AnUnwritableOutputFileIsReportedAndTheDialogStays)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    // The folder "weg" is never created, so the file cannot be opened for writing although
    // m_ausgabe itself exists.
    const std::string pfad = (m_ausgabe / "weg" / "Berechnung.html").string();
    CUserVal(m_user).Set("IMMOASS Druckoptionen Ausgabedateipfad", pfad);
    CUserVal(m_user).Set("IMMOASS Druckoptionen PDFAusgabe", 0);
    const CString vorher = m_app->GetProfileString("Webbrowser", "Last URL");
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        TestScript::OnMessageBox(IDOK, CString(pfad.c_str()));
        TestScript::Click(d, IDC_PO_MONITOR);
        EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays usable";
        EXPECT_TRUE(d.GetAnhang().empty());
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(m_app->GetProfileString("Webbrowser", "Last URL"), vorher) << "nothing is shown";
    EXPECT_FALSE(std::filesystem::exists(pfad));
}

// Drops the database connection in the middle of a run and checks what is left: one message, the
// earlier file unchanged, no partial file, no new address shown and no report property still held.
// Timing and reconnection are controlled by a throwaway account and a deliberately slow view.
TEST_F(ImmoassViewRoutePrint, AConnectionLostDuringTheRunKeepsTheEarlierFileAndShowsNothing)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    const unsigned layout = CImmoLayout().GetLayout(m_user);
    CUserVal(m_user).Set("IMMOASS letztes ImmoLayout", int(layout));
    CUserVal(m_user).Set("IMMOASS Druckoptionen PDFAusgabe", 0);
    nurSeiten(layout, {"Haftungsausschluß", "Deckblatt"});
    const std::filesystem::path datei = m_ausgabe / "Berechnung.html";
    // The stream is a temporary, so the file is written and closed at the end of this statement.
    // Its content is the mark by which an overwritten file would be noticed.
    std::ofstream(datei, std::ios::binary) << "<p>frühere Berechnung</p>";
    const CString vorher = m_app->GetProfileString("Webbrowser", "Last URL");

    // The program's connection is swapped for one of an account that is gone already: the
    // session lives on until the server drops it, and then nothing can reconnect.
    const std::string konto = "kvlauf" + std::to_string(getpid());
    exec("CREATE USER " + konto + "@localhost");
    exec("GRANT ALL ON `" + databaseName() + "`.* TO " + konto + "@localhost");
    MYSQL* verloren = mysql_init(nullptr);
    // The connection has to be made before the account is dropped. An open MySQL session survives
    // DROP USER, while a new login under that name is refused afterwards.
    ASSERT_NE(mysql_real_connect(verloren, "localhost", konto.c_str(), nullptr, databaseName().c_str(), 0,
                                 kvtest::testServerSocket().c_str(), 0),
              nullptr);
    exec("DROP USER " + konto + "@localhost");
    // The run's table list reads slowly, so the server can drop the connection in the middle.
    exec("RENAME TABLE immoasstab TO immoasstab_echt");
    // The view takes the table's name, so the program's own queries run into the delay without
    // being changed. The one-second sleep holds each such query long enough for it to be seen in
    // the server's process list and cut off.
    exec("CREATE VIEW immoasstab AS SELECT t.* FROM immoasstab_echt t, (SELECT SLEEP(1) AS s) AS x");

    // Creates a property just to learn the current handle number and releases it again. A second
    // probe after the run marks the upper end. If the first gives 7 and the second 9, handle 8 was
    // made by the run and must no longer resolve to anything.
    const int vorDemLauf = CreateProperty();
    DeleteProperty(vorDemLauf);
    MYSQL* eigene = g_pDatenbank->GetMySQL();
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        // Swapped only once the dialog is open, so opening it still uses the good connection and
        // just the run itself meets the doomed one.
        g_pDatenbank->SetMySql(verloren);
        TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
        {
            // The killer is given the session's thread id and a pattern for the running statement,
            // so it strikes while the table list is being read. It is started before the click,
            // which blocks until the run is over, and is joined before the connection is changed
            // again.
            kvtest::ConnectionKiller killer(mysql_thread_id(verloren), "INFO LIKE '%immoasstab%'");
            TestScript::Click(d, IDC_PO_MONITOR);
            killer.join();
        }
        // The working connection goes back before Abbrechen is clicked, so closing the dialog and
        // the checks that follow have a live database.
        g_pDatenbank->SetMySql(eigene);
        EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays for another try";
        EXPECT_TRUE(d.GetAnhang().empty()) << "no file is offered as written";
        TestScript::Click(d, IDCANCEL);
    });
    // The view has to go first, because the table cannot take back its name while the view holds
    // it.
    exec("DROP VIEW immoasstab");
    exec("RENAME TABLE immoasstab_echt TO immoasstab");
    mysql_close(verloren);

    // Counts exact matches among the recorded messages. Several queries could fail once the
    // connection is gone, but the user must be told a single time.
    int meldungen = 0;
    for (const CString& t : TestScript::MessageBoxTexts())
        meldungen += t == CString("Die Verbindung zum Datenbankserver ist unterbrochen.") ? 1 : 0;
    EXPECT_EQ(meldungen, 1) << "the loss is shown once";
    EXPECT_EQ(lesen(datei), "<p>frühere Berechnung</p>") << "the earlier file stays";
    // Looks at whatever is in the output folder, so a leftover temporary file is found under any
    // name.
    for (const auto& e : std::filesystem::directory_iterator(m_ausgabe))
        EXPECT_EQ(e.path(), datei) << "no part of the new report is left";
    EXPECT_EQ(m_app->GetProfileString("Webbrowser", "Last URL"), vorher) << "nothing is shown";
    const int nachDemLauf = CreateProperty();
    DeleteProperty(nachDemLauf);
    // The second probe has to be more than one higher than the first. Otherwise the run would have
    // made no property, and the loop below would have nothing to check.
    EXPECT_GT(nachDemLauf, vorDemLauf + 1) << "the run made its report property";
    for (int h = vorDemLauf + 1; h < nachDemLauf; ++h)
        EXPECT_EQ(ReportProperty(h), nullptr) << "the report property is released";

    // With the connection back the same button writes the report.
    drucken(*v, [&](CImmobilienPrintOptions& d) { TestScript::Click(d, IDC_PO_MONITOR); });
    EXPECT_NE(lesen(datei).find("<a name=\"Deckblatt\">"), std::string::npos);
}

// Covers two ways to get an unusual HTML result. Pages that exist only as PDF give a count of 0
// and a file of zero bytes, while tables-only writes to a file of its own.
TEST_F(ImmoassViewRoutePrint, APdfOnlyLayoutGivesAnEmptyHtmlFileAndTablesOnlyWritesTheTables)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    const unsigned layout = CImmoLayout().GetLayout(m_user);
    CUserVal(m_user).Set("IMMOASS letztes ImmoLayout", int(layout));
    CUserVal(m_user).Set("IMMOASS Druckoptionen PDFAusgabe", 0);
    nurSeiten(layout, {"Anlage V", "Kaufvertragsdaten"});
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        TestScript::Click(d, IDC_PO_MONITOR);
        EXPECT_EQ(d.GetLetzteSeitenzahl(), 0);
    });
    EXPECT_EQ(std::filesystem::file_size(m_ausgabe / "Berechnung.html"), 0u);

    drucken(*v, [&](CImmobilienPrintOptions& d) {
        TestScript::Click(d, IDC_PO_NUR_TABELLEN);
        // Tables-only uses the standard location with the name Tabellen.html, not the output path
        // from the user's settings.
        EXPECT_EQ(d.GetAnhang(), CImmobilienPrintOptions::StandardAusgabepfad("Tabellen.html"));
    });
    const std::string tabellen = CImmobilienPrintOptions::StandardAusgabepfad("Tabellen.html");
    EXPECT_TRUE(std::filesystem::exists(tabellen));
    EXPECT_EQ(m_app->GetProfileString("Webbrowser", "Last URL"), CString(tabellen.c_str()));
    // The tables-only run stores orientation "2", while a normal HTML proposal stores "1".
    EXPECT_EQ(registry("orientation"), CString("2"));
    // Removed here by hand, because TearDown() clears only the test's own output folder.
    std::filesystem::remove(tabellen);
}

// Writes one page alone by a right click and then the whole proposal, both as PDF, and compares
// the text of their pages. The working directory has to be the same afterwards.
TEST_F(ImmoassViewRoutePrint, PdfOutputWritesTheProposalInThePrivateFolderAndLeavesTheWorkingDirectory)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    const unsigned layout = CImmoLayout().GetLayout(m_user);
    CUserVal(m_user).Set("IMMOASS letztes ImmoLayout", int(layout));
    CUserVal(m_user).Set("IMMOASS Druckoptionen PDFAusgabe", 1);
    nurSeiten(layout, {"Haftungsausschluß", "Deckblatt"});
    const std::filesystem::path vorher = std::filesystem::current_path();
    std::string pdf;
    std::vector<std::string> einzeln;
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        // A right click on a page offers it alone; "Prognoseberechnung" offers nothing.
        auto rechtsklick = [&](const char* titel) {
            for (int r = 0; r < d.m_ListePages.GetCount(); ++r)
                if (d.m_ListePages.GetCellText(r, 1) == titel)
                {
                    auto* liste = d.m_ListePages.GetWx();
                    wxListEvent e(wxEVT_LIST_ITEM_RIGHT_CLICK, liste->GetId());
                    e.SetEventObject(liste);
                    e.m_itemIndex = r;
                    liste->GetEventHandler()->ProcessEvent(e);
                    return true;
                }
            return false;
        };
        TestScript::OnMessageBox(IDYES, "Soll die Seite \"Haftungsausschluß\" einzeln ausgegeben werden?");
        ASSERT_TRUE(rechtsklick("Haftungsausschluß"));
        EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays open";
        ASSERT_FALSE(d.GetAnhang().empty());
        // Converted at once, because the later full run gives GetAnhang() a new path.
        einzeln = seitenVon(d.GetAnhang());
        // The number of messages so far. If it is unchanged after the next right click, no
        // question was asked.
        const size_t fragen = TestScript::MessageBoxTexts().size();
        ASSERT_TRUE(rechtsklick("Prognoseberechnung"));
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), fragen) << "no question for the forecast";
        TestScript::Click(d, IDC_PO_MONITOR);
        pdf = d.GetAnhang();
    });
    EXPECT_EQ(std::filesystem::current_path(), vorher);
    ASSERT_FALSE(pdf.empty());
    // A search from the back that may only match at position 0 is a test for a beginning, so the
    // rest of the file name is left open.
    EXPECT_EQ(std::filesystem::path(pdf).filename().string().rfind("Berechnung", 0), 0u) << pdf;
    ASSERT_TRUE(std::filesystem::exists(pdf));
    ASSERT_FALSE(m_geoeffnet.empty());
    // Only the last opened path is compared, since the single page was written earlier in the same
    // test.
    EXPECT_EQ(m_geoeffnet.back(), pdf) << "the written proposal is opened";
    const std::vector<std::string> seiten = seitenVon(pdf);
    ASSERT_EQ(seiten.size(), 2u);
    ASSERT_EQ(einzeln.size(), 1u) << "the page chosen alone";
    // This word stands in the disclaimer and not on the cover page, so it serves to tell the two
    // apart. It has to be on the single page and on the first page of the proposal, and absent
    // from the second.
    EXPECT_NE(einzeln[0].find("freibleibend"), std::string::npos);
    EXPECT_NE(seiten[0].find("freibleibend"), std::string::npos) << "the disclaimer comes first, as in the layout";
    EXPECT_EQ(seiten[1].find("freibleibend"), std::string::npos);
}

// Goes through the mail button once for PDF and once for HTML. In both cases the file has to
// exist, must not be opened on the desktop and has to arrive in the mail editor as its one
// attachment.
TEST_F(ImmoassViewRoutePrint, TheMailRunWritesTheFileWithoutOpeningItAndHandsItToTheMailEditor)
{
    // A stand-in mail program, so the editor opens; nothing is sent here.
    const std::filesystem::path sendmail = m_dir / "sendmail";
    // The script swallows its input and reports success. The stream closes at the end of the
    // statement, and the file then gets the execute permission it needs.
    std::ofstream(sendmail) << "#!/bin/sh\ncat > /dev/null\nexit 0\n";
    std::filesystem::permissions(sendmail, std::filesystem::perms::owner_all);
    ASSERT_TRUE(kvwin::Registry::SetString("Software\\Quillmark\\korvane desk\\Mail", "Sendmail",
                                           sendmail.string().c_str()));
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    const unsigned layout = CImmoLayout().GetLayout(m_user);
    CUserVal(m_user).Set("IMMOASS letztes ImmoLayout", int(layout));
    nurSeiten(layout, {"Haftungsausschluß"});
    struct Fall
    {
        const char* name;
        int pdf;
    };
    for (const Fall f : {Fall{"PDF", 1}, Fall{"HTML", 0}})
    {
        // Set before the dialog opens, so each pass starts with its kind of output already chosen.
        // The list of opened paths is emptied as well, so that the check covers this pass alone.
        CUserVal(m_user).Set("IMMOASS Druckoptionen PDFAusgabe", f.pdf);
        m_geoeffnet.clear();
        drucken(*v, [&](CImmobilienPrintOptions& d) {
            std::string imEditor;
            TestScript::OnDialog(IDD_EMAIL_EDIT, [&](CDialog& e) {
                // The cast to a reference throws when another dialog class appears under this id,
                // so the test cannot go on with the wrong dialog.
                auto& mail = dynamic_cast<CEmailEditDlg&>(e);
                // Read while the editor is open, because cancelling it removes the attachment row,
                // as the count of 0 further down confirms.
                imEditor = value(Format("SELECT Dateipfad FROM emailanhang WHERE IDEmail=%u", mail.m_Email.ID));
                EXPECT_EQ(mail.m_ListeAnhaenge.GetCount(), 1) << f.name;
                TestScript::Click(e, IDCANCEL);
            });
            TestScript::Click(d, IDC_PO_EMAIL);
            EXPECT_TRUE(d.IsWindowVisible()) << f.name << ": the dialog stays open";
            const std::string anhang = d.GetAnhang();
            ASSERT_FALSE(anhang.empty()) << f.name;
            EXPECT_TRUE(std::filesystem::exists(anhang)) << f.name;
            if (f.pdf)
            {
                // For PDF only the extension is compared, while the HTML file must have exactly
                // the path from the settings.
                EXPECT_EQ(std::filesystem::path(anhang).extension(), ".pdf") << "the PDF goes with the mail";
            }
            else
            {
                EXPECT_EQ(anhang, (m_ausgabe / "Berechnung.html").string());
            }
            EXPECT_TRUE(m_geoeffnet.empty()) << f.name << ": nothing is opened for the mail";
            EXPECT_EQ(imEditor, anhang) << f.name << ": the editor attaches the file written";
            EXPECT_EQ(value("SELECT COUNT(*) FROM emailanhang"), "0") << f.name << ": the editor was cancelled";
            TestScript::Click(d, IDCANCEL);
        });
    }
}

// Draws the line between what is stored when a field is left and what waits for OK. The dialog is
// filled in, left with Abbrechen, and then both groups are compared.
TEST_F(ImmoassViewRoutePrint, CancelKeepsWhatWasStoredAtOnceAndDropsTheRest)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    CImmobilie alt;
    ASSERT_TRUE(alt.Seek(int(m_objekt)));
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        const unsigned layout = d.m_Layout.ID;
        // Typing into the next field takes the focus from the one before, and that is what stores
        // the layout name and the administration text. The title is left by the explicit Focus()
        // call.
        TestScript::Type(d, IDC_PO_LAYOUTNAME, "Mein Layout");
        TestScript::Type(d, IDC_PO_VERWALTUNG, "Hausverwaltung");
        TestScript::Type(d, IDC_PO_TITEL, "Angebot Parkstraße");
        TestScript::Focus(d, IDC_PO_KOSTENSTEIGERUNG);
        TestScript::Type(d, IDC_PO_KOSTENSTEIGERUNG, "3,5");
        TestScript::Type(d, IDC_PO_STEUER_BIS, "2040");
        // The output file from the desktop's save dialog, its path kept with "/".
        TestScript::OnFileDialog([&](CFileDialog& f) {
            EXPECT_EQ(f.GetFilter(), CString("HTML Datei (*.html)|*.html|"));
            EXPECT_EQ(f.GetDefaultExt(), CString("html"));
            EXPECT_FALSE(f.IsOpen());
            f.SetPathName((m_ausgabe / "Vorschlag.html").string().c_str());
            return IDOK;
        });
        // The file button works only for HTML output, so that kind is chosen before it is pressed.
        TestScript::Click(d, IDC_PO_HTML);
        TestScript::Click(d, IDC_PO_AUSGABEDATEI);
        EXPECT_EQ(TestScript::Text(d, IDC_PO_AUSGABEPFAD), CString((m_ausgabe / "Vorschlag.html").string().c_str()));
        KV_EXPECT_EQ_SOON(value(Format("SELECT Name FROM immolayout WHERE ID=%u", layout)), "Mein Layout");
        TestScript::Click(d, IDCANCEL);
    });
    CImmobilie neu;
    ASSERT_TRUE(neu.Seek(int(m_objekt)));
    // Four entries survive Abbrechen: the administration text, the layout name, the title setting
    // and the output path. The title in the property, the cost increase and the final tax year do
    // not. The title thus appears in both groups, since its setting and the property's field are
    // stored at different moments.
    EXPECT_EQ(neu.TextVerwaltung, "Hausverwaltung") << "stored when the field was left";
    EXPECT_EQ(neu.Finanzierungsvorschlag, alt.Finanzierungsvorschlag) << "dropped by Abbrechen";
    EXPECT_EQ(CMoney(neu.IndexKosten).value, CMoney(alt.IndexKosten).value) << "dropped by Abbrechen";
    EXPECT_EQ(CUserVal(m_user).GetText("IMMOASS Druckoptionen Finanzierungsvorschlag", ""), "Angebot Parkstraße")
        << "the title setting is stored when the field is left";
    EXPECT_EQ(CUserVal(m_user).GetText("IMMOASS Druckoptionen Ausgabedateipfad", ""),
              (m_ausgabe / "Vorschlag.html").string());
    EXPECT_NE(CUserVal(m_user).GetZahl("IMMOASS Druckoptionen Steuerliche Betrachtung bis", 0), 2040);
}

// Another desk works on the property, on a connection of its own, while the print dialog is open
// here: OK writes only the property's fields this desk changed, over what it read; a refusal is
// told and the dialog stays with the property as it now is; a deleted property is not brought back.
TEST_F(ImmoassViewRoutePrint, OkKeepsAnotherDesksWorkOnTheProperty)
{
    // A second connection to the same database, which plays the other desk. Without it the
    // remaining steps make no sense, so the test stops when it cannot be opened.
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    struct Fall
    {
        // The edit made by the other desk. It runs after the print dialog has read the property
        // and before anything is typed here, which is the order that creates the overlap.
        const char* name;
        std::function<void(CImmobilie&)> anderer;
        const char* zeile;     // Bezeichnung|IndexObjektwert at the end; empty: gone
        const char* angezeigt; // the value increase shown after a refusal, or nullptr: closed
        const char* meldung;   // the start of the one message shown here, or none
    } const faelle[] = {
        {"the other desk renamed the property",
         kvtest::umbenennen,
         "Umbenannt|3.00", nullptr, nullptr},
        {"the other desk stored its own value increase",
         [](CImmobilie& b) {
             b.IndexObjektwert = 5;
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "Parkstraße|5.00", "5,00", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"the other desk deleted the property", [](CImmobilie& b) { EXPECT_EQ(b.Delete(""), 1); }, "", nullptr,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // Each case gets a new property and a fresh selection, so a rename or deletion from the
        // case before has no influence.
        CImmoassView* v = ansicht();
        ASSERT_NE(v, nullptr);
        const unsigned id = m_objekt;
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        if (f.meldung)
            TestScript::OnMessageBox(IDOK, f.meldung);
        drucken(*v, [&](CImmobilienPrintOptions& d) {
            CImmobilie b;
            ASSERT_TRUE(zweiter.Lesen(b, id));
            f.anderer(b);
            // The typed 3 is stored as 3.00. In the first case both changes meet in one row and
            // give "Umbenannt|3.00". In the second the other desk's 5 stays and the field has to
            // show it as "5,00".
            TestScript::Type(d, IDC_PO_WERTSTEIGERUNG, "3");
            TestScript::Focus(d, IDOK);
            TestScript::Click(d, IDOK);
            if (f.angezeigt)
            {
                // After a refusal the dialog is still open, with the other desk's value in the
                // field, so it has to be left by Abbrechen before the row is compared.
                EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays";
                EXPECT_EQ(TestScript::Text(d, IDC_PO_WERTSTEIGERUNG).str(), f.angezeigt);
                TestScript::Click(d, IDCANCEL);
            }
        });
        // MAX() returns one row even when the property is gone, and IFNULL() turns its null into
        // an empty text. A deleted property can therefore be compared with "" like the other
        // results.
        EXPECT_EQ(value(Format("SELECT IFNULL(MAX(CONCAT_WS('|', Bezeichnung, IndexObjektwert)), '') FROM "
                               "immobilien WHERE ID=%u",
                               id)),
                  f.zeile);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + (f.meldung ? 1 : 0));
    }
}

// Walks through the buttons of the table list with a layout that has the default tables. Selecting
// a row is what enables them, so each step selects first and waits for its button.
TEST_F(ImmoassViewRoutePrint, TablesAreSwitchedEditedAndDeletedFromTheirList)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    const unsigned layout = CImmoLayout().GetLayout(m_user);
    CUserVal(m_user).Set("IMMOASS letztes ImmoLayout", int(layout));
    CImmoassTab().CreateStdTabellen(layout);
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        ASSERT_GT(d.m_ListeTabellen.GetCount(), 1) << "the default tables";
        const int anzahl = d.m_ListeTabellen.GetCount();
        EXPECT_FALSE(enabled(d, IDC_PO_TABELLE_BEARBEITEN)) << "no table selected";
        d.m_ListeTabellen.SelectRow(0);
        KV_EXPECT_SOON(enabled(d, IDC_PO_TABELLE_BEARBEITEN));
        const unsigned tabelle = d.m_ListeTabellen.GetRowID(0);
        EXPECT_TRUE(enabled(d, IDC_PO_SUBTEXT));
        // The value before the click. The check asks only that it differs afterwards, so it holds
        // whichever way the first default table is set.
        const std::string druck = value(Format("SELECT ToPrint FROM immoasstab WHERE ID=%u", tabelle));
        // A click on the print symbol switches printing.
        druckSymbolKlicken(d, 0);
        EXPECT_NE(value(Format("SELECT ToPrint FROM immoasstab WHERE ID=%u", tabelle)), druck);

        // The selection is made anew before each button, so the step does not depend on what the
        // list kept selected after the print symbol was switched or the dialog closed.
        d.m_ListeTabellen.UnselectAll();
        d.m_ListeTabellen.SelectRow(0);
        KV_ASSERT_SOON(enabled(d, IDC_PO_TABELLE_BEARBEITEN));
        bool gesehen = false;
        TestScript::OnDialog<CImmobilienTabellenEditDlg>([&](CImmobilienTabellenEditDlg& t) {
            gesehen = true;
            EXPECT_EQ(t.m_Tab.ID, tabelle);
            EXPECT_GT(t.m_Vorschau.GetColumnCount(), 0);
            TestScript::Click(t, IDOK);
        });
        TestScript::Click(d, IDC_PO_TABELLE_BEARBEITEN);
        EXPECT_TRUE(gesehen) << "Bearbeiten opens the table dialog";

        d.m_ListeTabellen.UnselectAll();
        d.m_ListeTabellen.SelectRow(0);
        KV_ASSERT_SOON(enabled(d, IDC_PO_TABELLE_LOESCHEN));
        // Noted before the deletion, after which row 0 is another table. It is needed to show that
        // the columns of the deleted table are gone too.
        const unsigned weg = d.m_ListeTabellen.GetRowID(0);
        TestScript::OnMessageBox(IDYES, "Soll die markierte Tabelle wirklich gelöscht werden?");
        TestScript::Click(d, IDC_PO_TABELLE_LOESCHEN);
        EXPECT_EQ(d.m_ListeTabellen.GetCount(), anzahl - 1);
        EXPECT_EQ(value(Format("SELECT COUNT(*) FROM immoasstabspalte WHERE IDImmoassTab=%u", weg)), "0");
        TestScript::Click(d, IDCANCEL);
    });
}

// Removes the stored print options and checks the values the dialog offers on its own: the output
// file in the documents folder, and year ranges that follow the purchase date.
TEST_F(ImmoassViewRoutePrint, AFirstRunOffersTheDocumentsFolderAndTheYearsTheProposalWillStartIn)
{
    // Has to exist before the dialog works out its default path, so that the offer points into
    // this folder.
    kvtest::DocumentsFolder documents;
    const std::string berechnung = (documents.dir() / "Berechnung.html").string();
    // This also deletes the output path that SetUp() stored. Without that, the dialog would show
    // the test's own folder and not its default.
    exec("DELETE FROM userval WHERE Wert LIKE 'IMMOASS Druckoptionen%'");
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    CDatum heute;
    heute.Today();
    // The two purchase years lie on either side of the rule for old dates: 2002 is replaced by the
    // current year, while three years ago is kept. The tables then end 15 years after the start,
    // so a start in 2030 would give 2045.
    struct Case
    {
        const char* name;
        int kauf;
        int start;
    } cases[] = {
        {"a new record's purchase date, long past, moves to this year", 2002, heute.year},
        {"a purchase three years back stays", heute.year - 3, heute.year - 3},
    };
    auto jahr = [](int j) { return CString(std::to_string(j).c_str()); };
    for (const Case& c : cases)
    {
        exec(Format("UPDATE immobilien SET Kauf='%d-05-01' WHERE ID=%u", c.kauf, m_objekt));
        // The UPDATE changes only the row. The view's record has to be read again, because the
        // dialog takes its dates from there.
        v->m_Immobilie.Seek(int(m_objekt));
        drucken(*v, [&](CImmobilienPrintOptions& d) {
            EXPECT_EQ(TestScript::Text(d, IDC_PO_STEUER_VON), jahr(c.start)) << c.name;
            EXPECT_EQ(TestScript::Text(d, IDC_PO_STEUER_BIS), jahr(c.start)) << c.name;
            EXPECT_EQ(TestScript::Text(d, IDC_PO_TABELLEN_VON), jahr(c.start)) << c.name;
            EXPECT_EQ(TestScript::Text(d, IDC_PO_TABELLEN_BIS), jahr(c.start + 15)) << c.name;
            EXPECT_EQ(TestScript::Text(d, IDC_PO_AUSGABEPFAD), CString(berechnung.c_str())) << c.name;
            TestScript::Click(d, IDCANCEL);
        });
    }
    // The file button starts there too; the folder chosen is the one offered next.
    const std::filesystem::path anderswo = m_ausgabe / "anderswo";
    std::filesystem::create_directories(anderswo);
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        TestScript::Click(d, IDC_PO_HTML);
        TestScript::OnFileDialog([&](CFileDialog& f) {
            // The file dialog has to open on the default path, which shows that the button uses
            // the same path as the field. The folder chosen here is then the one SaveFolder()
            // returns.
            EXPECT_EQ(f.GetPathName(), CString(berechnung.c_str()));
            f.SetPathName((anderswo / "Vorschlag.html").string().c_str());
            return IDOK;
        });
        TestScript::Click(d, IDC_PO_AUSGABEDATEI);
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(SaveFolder(), anderswo.string());
}

// Checks that a run moves purchase and occupancy dates that are long past to today and stores
// them, and that an amount in the Denkmal field renames the table switch.
TEST_F(ImmoassViewRoutePrint, OldDatesMoveToTodayAndListedBuildingsShowTheirTable)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    // An empty completion date is no old date: it stays empty.
    exec(Format("UPDATE immobilien SET Kauf='2010-03-01', Fertigstellung=0, Bezug='2011-01-01', Denkmal=50000 "
                "WHERE ID=%u",
                m_objekt));
    v->m_Immobilie.Seek(int(m_objekt));
    const unsigned layout = CImmoLayout().GetLayout(m_user);
    CUserVal(m_user).Set("IMMOASS letztes ImmoLayout", int(layout));
    CUserVal(m_user).Set("IMMOASS Druckoptionen PDFAusgabe", 0);
    nurSeiten(layout, {"Deckblatt"});
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_PO_GESAMTTABELLE), CString("Denkmalschutztabelle"));
        TestScript::Click(d, IDC_PO_MONITOR);
    });
    CDatum heute;
    heute.Today();
    // Padded with zeros so that it has the form in which MySQL returns a date, for example
    // 2030-03-05.
    const std::string tag = Format("%04d-%02d-%02d", heute.year, heute.month, heute.day);
    EXPECT_EQ(value(Format("SELECT Kauf FROM immobilien WHERE ID=%u", m_objekt)), tag);
    EXPECT_EQ(value(Format("SELECT Bezug FROM immobilien WHERE ID=%u", m_objekt)), tag);
    // The zero date has to come back unchanged. A rule that treated it as simply very old would
    // have set it to today.
    EXPECT_EQ(value(Format("SELECT Fertigstellung FROM immobilien WHERE ID=%u", m_objekt)), "0000-00-00");
    // The end of the tables follows the moved purchase date, this year plus 15, and not the stored
    // 2010.
    EXPECT_EQ(CUserVal(m_user).GetZahl("IMMOASS Druckoptionen Tabellen bis", 0), heute.year + 15);
}

// Works without the fixture on an application object of its own, since only the page setup values
// are involved and neither a database nor a window is needed.
TEST(KorvdeskPageSetup, OrientationReturnsTheOldValueAndHeaderFooterKeepTheirOldTexts)
{
    const std::filesystem::path dir = kvtest::uniqueTempDir("seiteneinrichtung");
    // Set before the application object is made, so that its settings are kept in the temporary
    // folder and start out empty.
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    CKorvdeskApp app;
    // The call returns the value it replaces: nothing at first, then the "2" from the call before.
    EXPECT_EQ(app.SetPageSetupOrientation("2"), CString("")) << "nothing stored before";
    EXPECT_EQ(app.SetPageSetupOrientation("1"), CString("2"));
    EXPECT_EQ(kvwin::Registry::Get(kPageSetupKey, "orientation")->text, CString("1"));
    kvwin::Registry::SetString(kPageSetupKey, "header", "&w&bSeite &p");
    kvwin::Registry::SetString(kPageSetupKey, "footer", "&u&b&d");
    app.SetPageSetupHeaderFooter("", "");
    // The second call reads what the first one wrote, which is an empty header, and keeps that as
    // the old text. Saving twice therefore loses the original, and the two members are set again
    // by hand before the restore is tried.
    app.SetPageSetupHeaderFooter("", "");
    EXPECT_EQ(app.m_strPageSetupHeader, CString("")) << "a second save keeps what the first wrote";
    app.m_strPageSetupHeader = "&w&bSeite &p";
    app.m_strPageSetupFooter = "&u&b&d";
    app.RestorePageSetupHeaderFooter();
    EXPECT_EQ(kvwin::Registry::Get(kPageSetupKey, "header")->text, CString("&w&bSeite &p"));
    EXPECT_EQ(kvwin::Registry::Get(kPageSetupKey, "footer")->text, CString("&u&b&d"));
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(dir);
}

// Goes through the address search for partner and expert and through the kitchen texts dialog,
// then leaves the print dialog with Abbrechen. The values must be stored all the same, since each
// dialog saves for itself.
TEST_F(ImmoassViewRoutePrint, PartnerExpertAndKitchenTextsAreStoredFromTheirDialogs)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    const unsigned partner = adresse("Partner Büro");
    const unsigned experte = adresse("Gutachter KG");
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        for (int id : {IDC_PO_SCHRIFT_NORMAL, IDC_PO_SCHRIFT_FETT, IDC_PO_SCHRIFT_NORMAL_SETZEN, IDC_PO_SCHRIFT_FETT_SETZEN})
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowVisible()) << id << ": the font choice stays hidden";
        // The partner and kitchen buttons are disabled for HTML output, so PDF is chosen first.
        TestScript::Click(d, IDC_PO_PDF);
        EXPECT_EQ(TestScript::Text(d, IDC_PO_PARTNERBUERO), CString("Partnerbüro wählen..."));
        // Prepares the next address search: it notes which address the search opened on, moves it
        // to the wanted one and confirms. The pointer is kept until the dialog runs, so the
        // variable behind it has to outlive the following click.
        auto suche = [](unsigned waehlen, unsigned* positioniert) {
            TestScript::OnDialog(IDD_ADRESSESUCHEN, [waehlen, positioniert](CDialog& s) {
                auto& a = dynamic_cast<CAdresseSuchen&>(s);
                *positioniert = a.m_Adresse.ID;
                a.m_Adresse.Seek(int(waehlen));
                s.EndDialog(IDOK);
            });
        };
        // Starts at 99 so that the 0 expected below can only come from the search itself, meaning
        // that it opened without an address.
        unsigned vorher = 99;
        suche(partner, &vorher);
        TestScript::Click(d, IDC_PO_PARTNERBUERO);
        EXPECT_EQ(vorher, 0u);
        // The partner is a global setting and not part of the property, so it is read from there.
        // The button's caption changes with it from choosing to changing.
        EXPECT_EQ(CGlobal(0).GetZahl("IMMOASS Angebot Mietschutzpolice Partnerbüro", 0), int(partner));
        EXPECT_EQ(TestScript::Text(d, IDC_PO_PARTNERBUERO), CString("Partnerbüro ändern..."));
        suche(partner, &vorher);
        TestScript::Click(d, IDC_PO_PARTNERBUERO);
        EXPECT_EQ(vorher, partner) << "the search opens on the stored partner";

        EXPECT_FALSE(enabled(d, IDC_PO_ZUORDNEN));
        suche(experte, &vorher);
        TestScript::Click(d, IDC_PO_SACHVERSTAENDIGER);
        EXPECT_TRUE(enabled(d, IDC_PO_ZUORDNEN)) << "an expert can now be assigned";

        TestScript::OnDialog(IDD_AB_EINBAUKUECHE, [](CDialog& k) {
            TestScript::Type(k, IDC_ABEK_TEXT1, "Auftrag Küche");
            TestScript::Type(k, IDC_ABEK_TEXT2, "Dekor Eiche");
            TestScript::Click(k, IDOK);
        });
        TestScript::Click(d, IDC_PO_KUECHENTEXTE);
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(value(Format("SELECT IDKFWSachv FROM immobilien WHERE ID=%u", m_objekt)), std::to_string(experte));
    EXPECT_EQ(value(Format("SELECT ABEinbaukuecheText1 FROM immobilien WHERE ID=%u", m_objekt)), "Auftrag Küche");
    EXPECT_EQ(value(Format("SELECT ABEinbaukuecheText2 FROM immobilien WHERE ID=%u", m_objekt)), "Dekor Eiche");
}

// The fonts are filled into the combo box by a direct call, because the dialog leaves the hidden
// list empty.
TEST_F(ImmoassViewRoutePrint, TheFontListNamesEachFileWithItsFamily)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        CComboBox* combo = &d.m_comboSchriftNormal;
        EXPECT_EQ(combo->GetCount(), 0) << "the dialog never fills the hidden font list";
        CImmobilienPrintOptions::SchriftartenFuellen(*combo);
        ASSERT_GT(combo->GetCount(), 1);
        CString erster;
        // The first entry is blank, so fonts start at index 1 and the list must hold at least two
        // entries.
        combo->GetLBText(0, erster);
        EXPECT_EQ(erster, CString(""));
        // The fonts found depend on the machine, so the exact entry is checked only where this
        // font file is installed. A result of at least 1 excludes both "not found", which is -1,
        // and the blank entry.
        if (std::filesystem::exists("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"))
        {
            EXPECT_GE(combo->FindStringExact(0, "LiberationSans-Regular.ttf (Liberation Sans)"), 1);
        }
        TestScript::Click(d, IDCANCEL);
    });
}

// After a calculation has been shown, selecting another property has to offer its loans. The test
// gives the first property a loan, runs the output, selects the second one and answers the
// question with OK.
TEST_F(ImmoassViewRoutePrint, AfterACalculationShownAnotherObjectAsksAndJaTakesTheLoansOver)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(CDarlehen().Exists(0), 1);
    exec(Format("INSERT INTO darlehen (IDImmobilie, Kreditinstitut, Brutto) VALUES (%u, 'Erste', 150000)", m_objekt));
    const unsigned anderes = objekt("Hafenstraße");
    // The second property was stored after the view had opened, so the list has to be loaded again
    // before it can be selected. The first one is then selected anew, because the calculation has
    // to belong to it.
    v->m_ListeImmobilien.LoadData();
    v->m_ListeImmobilien.UnselectAll();
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(m_objekt));
    KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, m_objekt);
    const unsigned layout = CImmoLayout().GetLayout(m_user);
    CUserVal(m_user).Set("IMMOASS letztes ImmoLayout", int(layout));
    CUserVal(m_user).Set("IMMOASS Druckoptionen PDFAusgabe", 0);
    nurSeiten(layout, {"Deckblatt"});
    drucken(*v, [&](CImmobilienPrintOptions& d) { TestScript::Click(d, IDC_PO_MONITOR); });

    bool gefragt = false;
    // Registered before the selection changes, since the question comes up in response to that
    // change.
    TestScript::OnDialog(IDD_DARLEHEN_COPY, [&](CDialog& d) {
        gefragt = true;
        EXPECT_EQ(TestScript::Text(d, IDC_DC_TEXT).str(),
                  "Sollen die Finanzierungskonditionen der letzten Berechnung übernommen werden?");
        TestScript::Click(d, IDOK);
    });
    v->m_ListeImmobilien.UnselectAll();
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(anderes));
    KV_EXPECT_SOON(gefragt);
    EXPECT_EQ(v->m_Immobilie.ID, anderes);
    // The loan's bank name identifies the copy. GROUP_CONCAT() gives null for a property without
    // loans, which IFNULL() makes comparable, and a loan copied twice would show as "Erste,Erste".
    EXPECT_EQ(value(Format("SELECT IFNULL(GROUP_CONCAT(Kreditinstitut), '') FROM darlehen WHERE IDImmobilie=%u",
                           anderes)),
              "Erste");
}

// Checks the page count, the order and the "Seite x von y" texts for the calculation pages,
// including one title that fills more than one page.
TEST_F(ImmoassViewRoutePrint, TheCalculationAndForecastPagesAreCountedAndWrittenInLayoutOrder)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    const unsigned layout = CImmoLayout().GetLayout(m_user);
    ASSERT_NE(layout, 0u);
    CUserVal(m_user).Set("IMMOASS letztes ImmoLayout", int(layout));
    CUserVal(m_user).Set("IMMOASS Druckoptionen PDFAusgabe", 0);
    CUserVal(m_user).Set("IMMOASS Druckoptionen ZQD", 0);
    const std::vector<std::string> titel = {"Prognoseberechnung", "Kurzbetrachtung", "Berechnungsgrundlagen",
                                            "Vermögenszuwachsbetrachtung", "Sparkonto Depotwertentwicklung"};
    nurSeiten(layout, titel);
    int seiten = -1;
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        TestScript::Click(d, IDC_PO_MONITOR);
        seiten = d.GetLetzteSeitenzahl();
    });
    // Sixteen forecast years give two forecast pages, the other four titles one each.
    EXPECT_EQ(seiten, 6);
    KV_ASSERT_SOON(std::filesystem::exists(m_ausgabe / "Berechnung.html"));
    const std::string html = lesen(m_ausgabe / "Berechnung.html");
    // Moves along with the position of the last anchor found, so each page is compared with the
    // one before it. The anchors are written without umlauts where the titles have them.
    size_t vorher = 0;
    for (const char* anker : {"Prognoseberechnung", "Kurzbetrachtung", "Berechnungsgrundlagen",
                              "Vermoegenszuwachsbetrachtung", "Sparkonto Depotwertentwicklung"})
    {
        const size_t p = html.find(std::string("<a name=\"") + anker + "\">");
        ASSERT_NE(p, std::string::npos) << anker;
        EXPECT_GE(p, vorher) << anker << " comes in layout order";
        vorher = p;
    }
    // The total of 6 has to agree with GetLetzteSeitenzahl(), and there must be no seventh page,
    // so the printed numbers match what was actually written.
    EXPECT_NE(html.find("Seite 6 von 6"), std::string::npos) << "the last page closes the count";
    EXPECT_EQ(html.find("Seite 7 von"), std::string::npos);
    EXPECT_EQ(html.find("Rentenangebot"), std::string::npos) << "no partner page without the option";
}

// With this option on, the run writes a fixed set of pages and ignores the layout. Two ordinary
// pages and the RAP option are switched on beforehand, so that their absence from the file means
// something.
TEST_F(ImmoassViewRoutePrint, TheWzkOptionWritesThePartnerVariantAlone)
{
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    const unsigned layout = CImmoLayout().GetLayout(m_user);
    CUserVal(m_user).Set("IMMOASS letztes ImmoLayout", int(layout));
    CUserVal(m_user).Set("IMMOASS Druckoptionen PDFAusgabe", 0);
    CUserVal(m_user).Set("IMMOASS Druckoptionen RAP", 1);
    nurSeiten(layout, {"Deckblatt", "Prognoseberechnung"});
    CGlobal(0).Set("IMMOASS RAP Fonds Rente Jahre", 20);
    drucken(*v, [&](CImmobilienPrintOptions& d) {
        EXPECT_TRUE(enabled(d, IDC_PO_WZK)) << "the option can be chosen";
        // The click disables the RAP and tables-only buttons although HTML output would allow
        // them. The choice is also written to the user's settings, under the ZQD name.
        TestScript::Click(d, IDC_PO_WZK);
        EXPECT_FALSE(enabled(d, IDC_PO_RAP)) << "the pension-building pages stay out";
        EXPECT_FALSE(enabled(d, IDC_PO_NUR_TABELLEN));
        TestScript::Click(d, IDC_PO_MONITOR);
    });
    const std::filesystem::path datei = m_ausgabe / "Berechnung.html";
    KV_ASSERT_SOON(std::filesystem::exists(datei));
    const std::string html = lesen(datei);
    // Positions of the four anchors in the order in which they are expected. Each has to be found,
    // and the list is in order only if the pages are.
    std::vector<size_t> orte;
    for (const char* anker : {"Rentenangebot", "Berechnungsgrundlagen", "KostenUndDarlehensbedarf",
                              "SteuerlicheBetrachtung"})
    {
        orte.push_back(html.find(std::string("<a name=\"") + anker + "\">"));
        ASSERT_NE(orte.back(), std::string::npos) << anker;
    }
    EXPECT_TRUE(std::is_sorted(orte.begin(), orte.end()));
    EXPECT_NE(html.find("<h1>Berechnungsgrundlagen</h1>"), std::string::npos) << "the partner variant's title";
    EXPECT_NE(html.find("onLoad=\"myprint()\""), std::string::npos) << "the option asks for printing on load";
    for (const char* fremd : {"<a name=\"Deckblatt\">", "<a name=\"Prognoseberechnung\">", "Renten - Aufbau"})
        EXPECT_EQ(html.find(fremd), std::string::npos) << fremd << ": the layout and RAP stay out";
    EXPECT_EQ(CUserVal(m_user).GetZahl("IMMOASS Druckoptionen ZQD", 0), 1) << "the choice is kept";
    EXPECT_EQ(m_app->GetProfileString("Webbrowser", "Last URL"), CString(datei.string().c_str()))
        << "the main window shows the file";
}

// Another desk works on a layout, one of its tables or the property, on a connection of its own,
// while the print dialog is open here. Each name, switch and text stored here writes only its own
// column, over what this desk read: the other desk's column stays; its value in the same column is
// told and shown (two desks setting a switch alike agree, nothing to tell); a row it deleted is
// told and not written again.
TEST_F(ImmoassViewRoutePrint, LayoutTableAndTextStoresKeepAnotherDesksWork)
{
    // One view and one second connection serve the whole test. PDF output is set at the start
    // because the overall table's controls are enabled only for that kind.
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    CUserVal(m_user).Set("IMMOASS Druckoptionen PDFAusgabe", 1);
    CImmoassView* v = ansicht();
    ASSERT_NE(v, nullptr);
    // Tells which record an edit writes to, and so selects both the table name and the id for the
    // other desk's statement and for the checks at the end.
    enum Satz
    {
        layoutSatz,
        tabelleSatz,
        objektSatz
    };
    // `anderer` runs the other desk's store once this desk has read the row it stores into;
    // `gezeigt` is what the dialog shows of the column at the end.
    using Hier = std::function<void(CImmobilienPrintOptions&, const std::function<void()>& anderer,
                                    std::string& gezeigt)>;
    // Selects the first table and waits until the button depending on it is enabled. Selecting
    // also makes the dialog read that row, so it has to come before the other desk's change
    // wherever a button works on the selected table.
    const auto ersteTabelle = [](CImmobilienPrintOptions& d, int knopf) {
        d.m_ListeTabellen.UnselectAll();
        d.m_ListeTabellen.SelectRow(0);
        KV_ASSERT_SOON(enabled(d, knopf));
    };
    // "Speichern" in the overall table's dialog with the text typed into the field; after a
    // refusal the dialog stays and is left with Abbrechen.
    const auto gesamttabellenText = [](int feld) -> Hier {
        // The other desk writes before the sub-dialog opens. A conflict is still expected, so the
        // sub-dialog has to compare with what the print dialog read earlier and not with the row
        // as it is now.
        return [feld](CImmobilienPrintOptions& d, const std::function<void()>& anderer, std::string& gezeigt) {
            anderer();
            TestScript::OnDialog<CGesamttabelleDlg>([&](CGesamttabelleDlg& g) {
                TestScript::Type(g, feld, "Unser Text");
                TestScript::Click(g, IDOK);
                // A dialog that has ended has stored the text, and nothing needs reading. The
                // shown text matters only after a refusal, when it must be the other desk's.
                if (g.IsEnded())
                    return;
                gezeigt = TestScript::Text(g, feld).str();
                TestScript::Click(g, IDCANCEL);
            });
            TestScript::Click(d, IDC_PO_GESAMTTABELLE_BEARBEITEN);
        };
    };
    // One edit made in the dialog. It names the column it writes with both desks' values for it,
    // and a second column that only the other desk touches. Where both values are equal, as for
    // the three switches, a change to the same column is no conflict.
    struct Bearbeitung
    {
        const char* name;
        Satz satz;
        const char* spalte;
        const char* eigenerWert;
        const char* fremderWert; // the other desk's value of the same column
        const char* andereSpalte;
        const char* andererWert;
        Hier hier;
    } const bearbeitungen[] = {
        {"the layout's name", layoutSatz, "Name", "Mein Layout", "Fremd", "TextGesamttabelle", "Fremd",
         [](CImmobilienPrintOptions& d, const std::function<void()>& anderer, std::string& gezeigt) {
             anderer();
             TestScript::Type(d, IDC_PO_LAYOUTNAME, "Mein Layout");
             TestScript::Focus(d, IDC_PO_STEUER_BIS);
             gezeigt = TestScript::Text(d, IDC_PO_LAYOUTNAME).str();
         }},
        {"the overall table's switch", layoutSatz, "Gesamttabelle", "1", "1", "Name", "Fremd",
         [](CImmobilienPrintOptions& d, const std::function<void()>& anderer, std::string& gezeigt) {
             anderer();
             TestScript::Click(d, IDC_PO_GESAMTTABELLE);
             gezeigt = d.IsDlgButtonChecked(IDC_PO_GESAMTTABELLE) ? "1" : "0";
         }},
        {"the overall table's text", layoutSatz, "TextGesamttabelle", "Unser Text", "Fremder Text", "Name", "Fremd",
         gesamttabellenText(IDC_GT_TEXT_TABELLE)},
        {"the text under the loan list", objektSatz, "DarlehenslisteText", "Unser Text", "Fremder Text", "Bezeichnung",
         "Fremd",
         gesamttabellenText(IDC_GT_TEXT_DARLEHEN)},
        {"a table's print symbol", tabelleSatz, "ToPrint", "0", "0", "Tabellenname", "Fremd",
         [](CImmobilienPrintOptions& d, const std::function<void()>& anderer, std::string& gezeigt) {
             anderer();
             druckSymbolKlicken(d, 0);
             gezeigt = "0";
         }},
        {"a table's text switch", tabelleSatz, "SubText", "1", "1", "Tabellenname", "Fremd",
         [&](CImmobilienPrintOptions& d, const std::function<void()>& anderer, std::string& gezeigt) {
             ersteTabelle(d, IDC_PO_SUBTEXT);
             anderer();
             TestScript::Click(d, IDC_PO_SUBTEXT);
             gezeigt = d.IsDlgButtonChecked(IDC_PO_SUBTEXT) ? "1" : "0";
         }},
        {"a table's name", tabelleSatz, "Tabellenname", "Zinstabelle", "Fremd", "SubText", "1",
         [&](CImmobilienPrintOptions& d, const std::function<void()>& anderer, std::string& gezeigt) {
             ersteTabelle(d, IDC_PO_TABELLE_BEARBEITEN);
             TestScript::OnDialog<CImmobilienTabellenEditDlg>([&](CImmobilienTabellenEditDlg& t) {
                 // Runs once the table dialog is open and has read its record, so the name typed
                 // next meets a row that has changed since.
                 anderer();
                 TestScript::Type(t, IDC_TE_NAME, "Zinstabelle");
                 TestScript::Focus(t, IDC_TE_TITEL);
                 gezeigt = TestScript::Text(t, IDC_TE_NAME).str();
                 TestScript::Click(t, IDOK);
             });
             TestScript::Click(d, IDC_PO_TABELLE_BEARBEITEN);
         }},
    };
    // The three things the other desk can do. Only a change to another column lets this desk's
    // value through. In the same column the other desk's value stands, and a deleted row stays
    // deleted.
    enum Anderer
    {
        andereSpalte,
        dieselbeSpalte,
        geloescht
    };
    // Seven edits times three actions give 21 runs, and the trace names the pair so that a failure
    // can be placed.
    for (const Bearbeitung& b : bearbeitungen)
        for (const Anderer a : {andereSpalte, dieselbeSpalte, geloescht})
        {
            SCOPED_TRACE(std::string(b.name) + (a == andereSpalte     ? ": the other desk changed another column"
                                                : a == dieselbeSpalte ? ": the other desk changed the same column"
                                                                      : ": the other desk deleted the row"));
            // A new layout for each run, with tables of its own, so that a row renamed or deleted
            // earlier cannot reach into this one.
            const unsigned layout = CImmoLayout().Add(m_user, 0);
            ASSERT_NE(layout, 0u);
            CUserVal(m_user).Set("IMMOASS letztes ImmoLayout", int(layout));
            // Sorted by name and then id, with the first row taken, to get the table that stands
            // in row 0 of the dialog's list, which is the row the edits use.
            const unsigned tabelle = std::stoul(
                value(Format("SELECT ID FROM immoasstab WHERE IDLayout=%u ORDER BY Tabellenname, ID LIMIT 1", layout)));
            const unsigned objektID = objekt("Parkstraße");
            // The view has been open since before this property was stored, so its list is loaded
            // again before the row can be selected. The dialog then works on the new property.
            v->m_ListeImmobilien.LoadData();
            v->m_ListeImmobilien.UnselectAll();
            ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(objektID));
            KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, objektID);
            const std::string tabelleName = b.satz == layoutSatz    ? "immolayout"
                                            : b.satz == tabelleSatz ? "immoasstab"
                                                                    : "immobilien";
            const unsigned id = b.satz == layoutSatz ? layout : b.satz == tabelleSatz ? tabelle : objektID;
            const std::string wo = Format(" WHERE ID=%u", id);
            const auto anderer = [&] {
                // Plain SQL over the second connection, through a record object bound to that
                // database. It touches one column or removes the row, so this desk's own objects
                // learn nothing of it until they store.
                CTabelle satz;
                satz.SetDatabase(&zweiter.Datenbank());
                const std::string sql =
                    a == geloescht ? "DELETE FROM " + tabelleName + wo
                                   : Format("UPDATE %s SET %s='%s'", tabelleName.c_str(),
                                            a == andereSpalte ? b.andereSpalte : b.spalte,
                                            a == andereSpalte ? b.andererWert : b.fremderWert) +
                                         wo;
                EXPECT_TRUE(satz.Execute(sql)) << sql;
            };
            // True only if both desks wrote the same column with different values. For the layout
            // name, "Mein Layout" against "Fremd" is a conflict. For the switch, 1 against 1 is
            // not, and no message may appear.
            const bool streit = a == dieselbeSpalte && std::string(b.fremderWert) != b.eigenerWert;
            const char* meldung = a == geloescht ? "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"
                                  : streit       ? "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"
                                                 : nullptr;
            const size_t meldungen = TestScript::MessageBoxTexts().size();
            if (meldung)
                TestScript::OnMessageBox(IDOK, meldung);
            std::string gezeigt;
            drucken(*v, [&](CImmobilienPrintOptions& d) {
                // Makes sure the dialog opened on the layout made for this run. Otherwise the
                // other desk would change a row that the dialog never read.
                ASSERT_EQ(d.m_Layout.ID, layout);
                b.hier(d, anderer, gezeigt);
                TestScript::Click(d, IDCANCEL);
            });
            // Exactly one message more when a conflict or a deletion is expected, and none
            // otherwise. A message that was prepared but never shown is found here too.
            EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + (meldung ? 1 : 0));
            if (a == geloescht)
            {
                EXPECT_EQ(value("SELECT COUNT(*) FROM " + tabelleName + wo), "0") << "not brought back";
                continue;
            }
            // After a change to another column this desk's value must be in the row, and after a
            // change to the same column the other desk's. For equal values both expectations come
            // to the same.
            EXPECT_EQ(value(Format("SELECT %s FROM %s", b.spalte, tabelleName.c_str()) + wo),
                      a == andereSpalte ? b.eigenerWert : b.fremderWert);
            if (a == andereSpalte)
            {
                EXPECT_EQ(value(Format("SELECT %s FROM %s", b.andereSpalte, tabelleName.c_str()) + wo), b.andererWert)
                    << "the other desk's column stays";
            }
            else
            {
                EXPECT_EQ(gezeigt, b.fremderWert) << "the dialog shows the column as it now is";
            }
        }
}
