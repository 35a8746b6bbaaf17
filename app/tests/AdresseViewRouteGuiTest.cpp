// The address module as the user reaches it: Module, Adressverwaltung, on a fixture database.
#include "addresses/AdressZusatzinformationEditDlg.h"
#include "addresses/AdresseDlg.h"
#include "addresses/AdresseView.h"
#include "addresses/BankverbindungEditDlg.h"
#include "addresses/BriefRes.h"
#include "addresses/EigenschaftenRes.h"
#include "addresses/resource.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/TempDir.h"
#include "shell/AdminDlgRes.h"
#include "shell/AdresseSuchen.h"
#include "shell/MainFrameRes.h"
#include "shell/VorgangEditDlg.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/DesktopOpenRecorder.h"
#include "testsupport/TempPath.h"

#include <wx/image.h>
#include <wx/listctrl.h>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// The tables of other modules that hang on an address, as far as deleting it is concerned.
const char* const kFremdeTabellen[] = {"steuerdaten", "steuerdatenangebote", "einkommen", "einkommenangebote",
                                       "erwerber",    "reservierungen"};

// Sends a made-up list notification through the window's own event handler. ProcessEvent runs the
// handlers before it returns, so a dialog or message box they open at once must be scripted before
// this call. The item index is passed on unchecked: tests use -1 for a header click and an index
// past the last row for a click beside the rows.
void listEvent(CWnd& list, wxEventType type, int item)
{
    wxWindow* w = list.GetWx();
    wxListEvent e(type, w->GetId());
    e.SetEventObject(w);
    e.m_itemIndex = item;
    e.m_col = 0;
    w->GetEventHandler()->ProcessEvent(e);
}

// Fixture for the address view. A test first writes its rows into the database, picks the address
// to show with setLetzteID, and then calls openAdressen, because the view reads both when it
// opens. Checks look at the view's controls, at the tables and at the stored profile value.
class AdresseViewRoute : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here before the application is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
        // Fixture rows name only the columns that matter here; the others take their defaults.
        // Every table is the start's own.
        exec("SET SESSION sql_mode=''");
    }

    // Inserts an address and returns its ID. With id 0 the database assigns the ID; otherwise the
    // flag given to QuickInsert keeps the chosen one. The search term equals the company name, so
    // the search dialog finds the address by what the test calls it.
    unsigned adresse(unsigned id, const char* firma, const char* kundennummer = "")
    {
        CAdresse a;
        a.ID = id;
        a.FirmenName = firma;
        a.Suchbegriff = firma;
        a.Kundennummer = kundennummer;
        a.Ort = "Köln";
        return a.QuickInsert(id != 0);
    }
    // Inserts a person and the PAZ row that ties it to the address. The birth date is written
    // afterwards as SQL text, so it must have the form 1978-02-28; an empty one leaves the column
    // at its default.
    unsigned person(unsigned idAdr, const char* vorname, const char* name, const char* geburtsdatum = "")
    {
        CPerson p;
        p.Vorname = vorname;
        p.Name = name;
        p.IDAdr = int(idAdr);
        // The person goes in first, since the PAZ row needs the ID that this insert returns.
        const unsigned id = p.QuickInsert(false);
        CPAZ paz;
        paz.IDPerson = int(id);
        paz.IDAdr = int(idAdr);
        paz.QuickInsert(false);
        if (*geburtsdatum)
            exec(Format("UPDATE personen SET Geburtsdatum='%s' WHERE ID=%u", geburtsdatum, id));
        return id;
    }
    // Links two addresses in one direction: the row appears in the list of "von", not in that of
    // "nach". A relation seen from both sides needs a second call with the IDs swapped.
    void verbinde(unsigned von, unsigned nach, const char* text)
    {
        // The wording must be inserted directly before the link, which picks it up through
        // LAST_INSERT_ID(). The text goes into the statement as it is, so it must not contain a
        // quote.
        exec(Format("INSERT INTO adressverbindungtext (Text) VALUES ('%s')", text));
        exec(Format("INSERT INTO adressverbindung (IDAdr1, IDAdr2, IDText) VALUES (%u, %u, LAST_INSERT_ID())",
                    von, nach));
    }
    // SendMessage returns when the frame has handled the command, so dialogs the command opens
    // have to be scripted beforehand.
    void command(UINT id) { frame()->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // Module, Adressverwaltung; a module open already is left first so the view opens anew.
    CAdresseView* openAdressen()
    {
        command(ID_IMMOBILIENASSISTENT);
        command(ID_ADRESSVERWALTUNG);
        // The outcome of the wait is not checked here. If the view does not appear in time the
        // function returns null, and so the tests assert on its result.
        kvtest::waitFor([&] { return view() != nullptr; });
        return view();
    }
    CAdresseView* view() { return moduleView<CAdresseView>(m_app->m_pAdresseTemplate); }
    // The default -1 stands for "no value stored", which a real address ID cannot be mistaken for.
    int letzteID() { return int(m_app->GetProfileInt("Adressen", "Letzte ID", -1)); }
    // Besides choosing the address to open, tests store 1 here as a marker: if it is still 1 after
    // an action, the action stored nothing.
    void setLetzteID(int id) { m_app->WriteProfileInt("Adressen", "Letzte ID", id); }
    // Returns the number as text, the way value() delivers it, so it is compared with "0" or "1".
    // The condition stands behind WHERE; passing "1" counts the whole table.
    std::string count(const std::string& table, const std::string& condition)
    {
        return value("SELECT COUNT(*) FROM " + table + " WHERE " + condition);
    }
};
} // namespace

TEST_F(AdresseViewRoute, OpensOnTheStoredAddressOr188AndShowsItsCustomerNumberOnlyWhenItHasOne)
{
    // The first opening takes place before any address is inserted, so the default address does
    // not exist and the card has to come up empty instead of failing.
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_Adresse.ID, 0u) << "no address 188: an empty card";
    EXPECT_EQ(v->m_ctrlAdresse.GetShownText(), CString(""));
    EXPECT_FALSE(v->m_ctrlKundennummer.GetWx()->IsShown());
    EXPECT_EQ(v->m_ListePersonen.GetCount(), 0);
    EXPECT_EQ(v->GetDocument()->GetTitle(), CString("Adressverwaltung"));

    adresse(188, "Standard GmbH", "K-188");
    person(188, "Hans", "Standard");
    adresse(57, "Ohne Nummer AG");
    struct Case
    {
        const char* name;
        int stored; // -1: no profile value
        unsigned shown;
        const char* kundennummer; // null: hidden
    } cases[] = {
        {"no profile value: 188", -1, 188, "Kd.- Nr. K-188"},
        {"stored 57, without customer number", 57, 57, nullptr},
        {"stored address gone", 4711, 0, nullptr},
    };
    // The view is opened anew for each case, since it reads the stored ID on opening. The order of
    // the cases does not matter because each one sets or removes the value itself.
    for (const Case& c : cases)
    {
        // A null value removes the profile entry. That differs from storing 0: it brings the
        // default 188 into play.
        if (c.stored < 0)
            m_app->WriteProfileString("Adressen", "Letzte ID", nullptr);
        else
            setLetzteID(c.stored);
        v = openAdressen();
        ASSERT_NE(v, nullptr) << c.name;
        EXPECT_EQ(v->m_Adresse.ID, c.shown) << c.name;
        EXPECT_EQ(v->m_ctrlKundennummer.GetWx()->IsShown(), c.kundennummer != nullptr) << c.name;
        if (c.kundennummer)
        {
            EXPECT_EQ(v->m_ctrlKundennummer.Str(), c.kundennummer) << c.name;
        }
        // Only address 188 has a person. One row there and none for 57 or the vanished 4711 shows
        // that the persons list is refilled with each address and keeps nothing of the previous
        // one.
        EXPECT_EQ(v->m_ListePersonen.GetCount(), c.shown == 188 ? 1 : 0) << c.name;
    }
}

// The cases run in one view and build on each other: "Bearbeiten" edits the address that "Suchen"
// has just brought up. Adding a case or changing the order therefore alters what the later ones
// start from.
TEST_F(AdresseViewRoute, AddEditAndSearchStoreTheAddressMovingThroughRelationsDoesNot)
{
    const unsigned start = adresse(57, "Start KG");
    const unsigned ziel = adresse(0, "Zielfirma");
    const unsigned verbunden = adresse(0, "Partner OHG");
    verbinde(start, verbunden, "Lieferant");
    setLetzteID(int(start));
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->m_Adresse.ID, start);

    // Only registers the script; the dialog itself comes up with the command that follows.
    // "Zielfirma" occurs in one address of this test, so row 0 is that address, and activating it
    // acts as a double click.
    auto suchen = [&](const char*) {
        TestScript::OnDialog(IDD_ADRESSESUCHEN, [](CDialog& d) {
            TestScript::Type(d, IDC_ADR_SUCHBEGRIFF, "Zielfirma");
            listEvent(*d.GetDlgItem(IDC_ADR_LISTE), wxEVT_LIST_ITEM_ACTIVATED, 0);
        });
    };
    struct Case
    {
        const char* name;
        std::function<void()> action;
        // A function and not a value, because the ID of an added address exists only once the
        // action has run.
        std::function<unsigned()> shown;
        // True when the profile value "Letzte ID" has to follow to the address shown.
        bool stores;
    } cases[] = {
        {"Hinzufügen",
         [&] {
             TestScript::OnDialog(IDD_ADRESSEEDIT, [](CDialog& d) {
                 TestScript::Type(d, IDC_VORNAME, "Nora");
                 TestScript::Type(d, IDC_NAME, "Neukundin");
                 TestScript::Click(d, IDOK);
             });
             TestScript::Click(*v, IDC_AV_HINZUFUEGEN);
         },
         [&] { return unsigned(std::stoul(value("SELECT MAX(ID) FROM adressen"))); }, true},
        {"Suchen",
         [&] {
             suchen("");
             TestScript::Click(*v, IDC_AV_SUCHEN);
         },
         [&] { return ziel; }, true},
        {"Bearbeiten",
         [&] {
             TestScript::OnDialog(IDD_ADRESSEEDIT, [](CDialog& d) {
                 TestScript::Type(d, IDC_STRASSE, "Hafenstraße 9");
                 TestScript::Click(d, IDOK);
             });
             TestScript::Click(*v, IDC_AV_BEARBEITEN);
         },
         [&] { return ziel; }, true},
        {"Ctrl+S from the main frame",
         [&] {
             // The earlier cases left both the view and the stored value on the target address.
             // Going back to the start address and storing 1 makes sure that this case can pass
             // only if the search really ran and stored its result.
             v->ShowAdresse(int(start));
             setLetzteID(1);
             suchen("");
             command(ID_SPEICHERN);
         },
         [&] { return ziel; }, true},
        {"double click in the relations list",
         [&] {
             v->ShowAdresse(int(start));
             // The marker 1 must survive this action; the check below compares with it.
             setLetzteID(1);
             ASSERT_EQ(v->m_ListeVerbindungen.GetCount(), 1);
             listEvent(v->m_ListeVerbindungen, wxEVT_LIST_ITEM_ACTIVATED, 0);
         },
         [&] { return verbunden; }, false},
    };
    for (const Case& c : cases)
    {
        c.action();
        // Evaluated once, after the action, so the repeated looks at the view that follow compare
        // with a fixed ID.
        const unsigned shown = c.shown();
        KV_EXPECT_EQ_SOON(v->m_Adresse.ID, shown) << c.name;
        KV_EXPECT_SOON(v->m_ctrlAdresse.GetShownText() != CString("")) << c.name;
        if (c.stores)
        {
            KV_EXPECT_EQ_SOON(letzteID(), int(shown)) << c.name;
        }
        else
        {
            // Moving through a relation must not store the address it reaches.
            kvtest::pumpEvents(kvtest::kQuietInterval);
            EXPECT_EQ(letzteID(), 1) << c.name;
        }
    }
    // Shows that "Bearbeiten" wrote to the address found by the search and not to the one the view
    // was opened on.
    EXPECT_EQ(value(Format("SELECT Strasse FROM adressen WHERE ID=%u", ziel)), "Hafenstraße 9");
}

// "Suchen" finds the typed text anywhere in the search term, a couple's surname behind their
// first names too; "%" and "_" typed match only themselves; Enter takes a single hit.
TEST_F(AdresseViewRoute, SearchFindsTheTextAnywhereAndEnterTakesASingleHit)
{
    // "Mül" stands in the middle of this term, behind the first names, so a search for the
    // beginning of the term alone would miss it. The lower-case "lüdenscheidt" must find it as
    // well.
    const unsigned paar = adresse(0, "Jürgen und Anna Müller-Lüdenscheidt");
    // Together with "Rabatt 500 AG" this tells a typed character from a wildcard. As a wildcard,
    // "50%" would fit both terms and Enter would have no single hit to take; "t_5" would fit the
    // "t 5" in both. Taken literally, "50%" gives exactly this address and "t_5" none.
    const unsigned rabatt = adresse(0, "Rabatt 50% GmbH");
    adresse(0, "Rabatt 500 AG");
    const unsigned start = adresse(0, "Start KG");
    setLetzteID(int(start));
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    struct Case
    {
        const char* typed;
        unsigned found; // 0: none, the search stays open
    } cases[] = {{"Mül", paar}, {"lüdenscheidt", paar}, {"50%", rabatt}, {"t_5", 0}};
    for (const Case& c : cases)
    {
        // Each case starts from the same address, so a search without a hit is recognised by the
        // view still standing on it.
        v->ShowAdresse(int(start));
        TestScript::OnDialog(IDD_ADRESSESUCHEN, [&](CDialog& d) {
            // The message comes up while Enter is being handled, so its answer has to be
            // registered before the key is pressed. It is expected only when there is no hit.
            if (!c.found)
                TestScript::OnMessageBox(IDOK, "Bitte wählen Sie eine Adresse aus.");
            TestScript::TypeKeys(d, IDC_ADR_SUCHBEGRIFF, c.typed);
            TestScript::PressKey(d, VK_RETURN);
            if (c.found)
                return;
            // Without a hit the dialog is still running. It must be cancelled here, since the
            // click on "Suchen" waits for it to end.
            EXPECT_FALSE(d.IsEnded()) << c.typed;
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(*v, IDC_AV_SUCHEN);
        EXPECT_EQ(v->m_Adresse.ID, c.found ? c.found : start) << c.typed;
    }
}

// A couple added from the view: the partner's birth date, refused as 31.02. and corrected,
// is the corrected one in the table and in the persons list, though "Schließen" was clicked
// straight after typing it.
TEST_F(AdresseViewRoute, CouplesBirthDateCorrectedAfterTheWarningIsStored)
{
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    // The scripts are nested like the dialogs. The couple's dialog comes up out of the address
    // dialog, so its script is registered before "Eheleute" is typed.
    TestScript::OnDialog(IDD_ADRESSEEDIT, [](CDialog& d) {
        TestScript::OnDialog(IDD_EHELEUTEEDIT, [](CDialog& e) {
            TestScript::Type(e, IDC_EHE_ANREDE1, "Herr");
            TestScript::Type(e, IDC_EHE_VORNAME1, "Jürgen");
            TestScript::Type(e, IDC_EHE_NAME1, "Müller-Lüdenscheidt");
            TestScript::Type(e, IDC_EHE_ANREDE2, "Frau");
            // No surname is entered for the partner. The persons list further down still expects
            // "Anna Müller-Lüdenscheidt", so she has to receive the surname typed for the first
            // person.
            TestScript::Type(e, IDC_EHE_VORNAME2, "Anna");
            TestScript::OnMessageBox(IDOK, "Ungültiges Datum");
            TestScript::TypeKeys(e, IDC_EHE_GEBURTSDATUM2, "31.02.1978");
            // The correction is typed only after the warning has been recorded. Otherwise the
            // warning for 31.02. could arrive while the new date is already being entered, and the
            // test would no longer cover a correction.
            EXPECT_TRUE(kvtest::waitFor([] { return !TestScript::MessageBoxTexts().empty(); }));
            TestScript::Type(e, IDC_EHE_GEBURTSDATUM2, "28.02.1978");
            TestScript::Click(e, IDOK);
        });
        TestScript::Type(d, IDC_FIRMENANREDE, "Eheleute");
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*v, IDC_AV_HINZUFUEGEN);
    EXPECT_EQ(value("SELECT CONCAT(Vorname, '|', Geburtsdatum) FROM personen WHERE Vorname='Anna'"),
              "Anna|1978-02-28");

    std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    // The age shown in the list depends on the day the test runs. One year is taken off in January
    // and in February before the 28th: on 27.02.2024 this gives 46 - 1 = 45, one day later 46.
    const int alter =
        today.tm_year + 1900 - 1978 - (today.tm_mon == 0 || (today.tm_mon == 1 && today.tm_mday < 28));
    // Waits for both partners to be listed, as the rows are read by index directly afterwards.
    ASSERT_TRUE(kvtest::waitFor([&] { return v->m_ListePersonen.GetCount() == 2; }));
    // Both rows are collected because the test does not rely on the order of the couple; a failure
    // then prints the two texts.
    std::vector<std::string> shown;
    for (int row = 0; row < 2; ++row)
        shown.push_back(v->m_ListePersonen.GetCellText(row, 0));
    EXPECT_NE(
        std::find(shown.begin(), shown.end(), "Anna Müller-Lüdenscheidt (" + std::to_string(alter) + ")"),
        shown.end())
        << shown.front() << " / " << shown.back();
}

// Runs deletion with a neighbour below, without one, and with invoices that forbid it. The IDs 56
// and 57 are fixed so that "the address below" is known in advance; without 56 both the card and
// the stored value go to 0.
TEST_F(AdresseViewRoute, DeletingMovesToTheAddressBelowUnlessItHasInvoices)
{
    struct Case
    {
        const char* name;
        bool with56;
        int rechnungen;
        unsigned shown;
        int stored;
    } cases[] = {
        {"56 exists", true, 0, 56, 56},
        {"56 missing", false, 0, 0, 0},
        {"three invoices", true, 3, 57, 57},
    };
    for (const Case& c : cases)
    {
        // Each case needs tables without the rows of the one before. A leftover 56 would spoil "56
        // missing", and leftover invoices would block the deletion.
        exec("DELETE FROM adressen");
        exec("DELETE FROM rechnungen");
        if (c.with56)
            adresse(56, "Darunter");
        adresse(57, "Zu löschen");
        // The number of invoices appears in the expected message, so changing the 3 in the case
        // table means changing the text below too.
        for (int i = 0; i < c.rechnungen; ++i)
            exec("INSERT INTO rechnungen (IDAdr) VALUES (57)");
        setLetzteID(57);
        CAdresseView* v = openAdressen();
        ASSERT_NE(v, nullptr) << c.name;
        ASSERT_EQ(v->m_Adresse.ID, 57u) << c.name;
        // Just one of the two boxes is scripted: an address with invoices is refused straight
        // away, without the question whether to delete it.
        if (c.rechnungen)
            TestScript::OnMessageBox(IDOK,
                                     "Für diese Adresse sind 3 Rechnungen erfasst. Löschen nicht möglich.");
        else
            TestScript::OnMessageBox(IDYES, "Soll die aktuelle Adresse wirklich gelöscht werden?");
        TestScript::Click(*v, IDC_AV_LOESCHEN);
        EXPECT_EQ(v->m_Adresse.ID, c.shown) << c.name;
        EXPECT_EQ(letzteID(), c.stored) << c.name;
        EXPECT_EQ(count("adressen", "ID=57"), c.rechnungen ? "1" : "0") << c.name;
    }

    // "Nein" deletes nothing; an empty card has nothing to delete and asks nothing.
    exec("DELETE FROM rechnungen");
    exec("DELETE FROM adressen");
    adresse(57, "Bleibt");
    setLetzteID(57);
    CAdresseView* v = openAdressen();
    TestScript::OnMessageBox(IDNO, "wirklich gelöscht");
    TestScript::Click(*v, IDC_AV_LOESCHEN);
    EXPECT_EQ(count("adressen", "ID=57"), "1");
    // Address 0 gives the empty card. No message box is scripted for the following click, and the
    // unchanged number of rows shows that nothing was deleted.
    v->ShowAdresse(0);
    const std::string vorher = value("SELECT COUNT(*) FROM adressen");
    TestScript::Click(*v, IDC_AV_LOESCHEN);
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), vorher);
}

TEST_F(AdresseViewRoute, DeletingRemovesTheRowsOfEveryTableOfThatAddressOnly)
{
    // Two addresses get the same set of rows. If a delete statement lacked its condition or used
    // the wrong column, rows of the second address would disappear or rows of the first would
    // remain.
    const unsigned weg = adresse(57, "Weg GmbH");
    const unsigned bleibt = adresse(58, "Bleibt GmbH");
    for (unsigned id : {weg, bleibt})
    {
        for (const char* t : kFremdeTabellen)
            exec(Format("INSERT INTO %s (IDAdr) VALUES (%u)", t, id));
        person(id, "Vera", "Person");
        exec(Format("INSERT INTO vorgang (IDAdr, Titel) VALUES (%u, 'Anruf')", id));
        exec(Format("INSERT INTO bankverbindung (IDAdr, Bank) VALUES (%u, 'Sparkasse')", id));
        // This table names the address in IDObject and not in IDAdr, which is why it gets its own
        // conditions further down.
        exec(Format("INSERT INTO adreigenschaft (IDObject, IDText) VALUES (%u, 1)", id));
    }
    // Three relations cover the possible positions of the deleted address: on the left, on the
    // right and not involved. The first two have to go, and the one between the surviving address
    // and this third one has to stay.
    const unsigned dritte = adresse(59, "Dritte");
    verbinde(weg, bleibt, "Tochter");
    verbinde(bleibt, weg, "Mutter");
    verbinde(bleibt, dritte, "Kunde");

    // One table with two conditions: the rows that must be gone after the deletion and the rows
    // that must remain. The second condition has to match exactly one row.
    struct Zaehlung
    {
        std::string table;
        std::string weg;
        std::string bleibt;
    };
    std::vector<Zaehlung> zaehlungen;
    for (const char* t : kFremdeTabellen)
        zaehlungen.push_back({t, Format("IDAdr=%u", weg), Format("IDAdr=%u", bleibt)});
    for (const char* t : {"personen", "vorgang", "bankverbindung"})
        zaehlungen.push_back({t, Format("IDAdr=%u", weg), Format("IDAdr=%u", bleibt)});
    zaehlungen.push_back({"adreigenschaft", Format("IDObject=%u", weg), Format("IDObject=%u", bleibt)});
    zaehlungen.push_back({"adressverbindung", Format("IDAdr1=%u OR IDAdr2=%u", weg, weg),
                          Format("IDAdr1=%u AND IDAdr2=%u", bleibt, dritte)});
    zaehlungen.push_back({"adressen", Format("ID=%u", weg), Format("ID=%u", bleibt)});
    // Checked before the deletion, so that a count of 0 afterwards means "removed" and not "was
    // never there".
    for (const Zaehlung& z : zaehlungen)
    {
        ASSERT_NE(count(z.table, z.weg), "0") << z.table;
        ASSERT_EQ(count(z.table, z.bleibt), "1") << z.table;
    }
    // A table of the real-estate module that this database does not have yet is left out quietly.
    exec("DROP TABLE reservierungen");

    setLetzteID(int(weg));
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
    TestScript::Click(*v, IDC_AV_LOESCHEN);
    for (const Zaehlung& z : zaehlungen)
    {
        // The table was dropped above, so counting its rows would fail on the query itself.
        if (z.table == "reservierungen")
            continue;
        EXPECT_EQ(count(z.table, z.weg), "0") << z.table;
        EXPECT_EQ(count(z.table, z.bleibt), "1") << z.table << ": another address keeps its rows";
    }
    // The missing table must not lead to an error message of its own: the one recorded box is the
    // question before deleting.
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), 1u) << "only the question";
}

TEST_F(AdresseViewRoute, RightClickUnlinksOnlyTheRelationFromTheShownAddress)
{
    const unsigned a = adresse(0, "Alpha");
    const unsigned b = adresse(0, "Beta");
    verbinde(a, b, "Partner");
    verbinde(b, a, "Partner");
    setLetzteID(int(a));
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    // Two relation rows exist but one is listed, because the list holds the rows in which the
    // shown address stands on the left.
    ASSERT_EQ(v->m_ListeVerbindungen.GetCount(), 1);

    // Row 5 does not exist in a list of one row. No answer is scripted for this click, as it must
    // not lead to the question at all.
    listEvent(v->m_ListeVerbindungen, wxEVT_LIST_ITEM_RIGHT_CLICK, 5);
    EXPECT_EQ(count("adressverbindung", "1"), "2") << "a click on no row does nothing";
    TestScript::OnMessageBox(IDNO, "Soll die markierte Verbindung aufgehoben werden?");
    listEvent(v->m_ListeVerbindungen, wxEVT_LIST_ITEM_RIGHT_CLICK, 0);
    EXPECT_EQ(count("adressverbindung", "1"), "2") << "Nein keeps it";

    TestScript::OnMessageBox(IDYES, "Soll die markierte Verbindung aufgehoben werden?");
    listEvent(v->m_ListeVerbindungen, wxEVT_LIST_ITEM_RIGHT_CLICK, 0);
    // "Ja" removes only the row from the shown address to the other one. The row in the opposite
    // direction belongs to the other address and stays, which the switch to B below confirms on
    // the screen.
    EXPECT_EQ(count("adressverbindung", Format("IDAdr1=%u AND IDAdr2=%u", a, b)), "0");
    EXPECT_EQ(count("adressverbindung", Format("IDAdr1=%u AND IDAdr2=%u", b, a)), "1");
    EXPECT_EQ(v->m_ListeVerbindungen.GetCount(), 0);
    v->ShowAdresse(int(b));
    EXPECT_EQ(v->m_ListeVerbindungen.GetCount(), 1) << "B still lists A";
}

TEST_F(AdresseViewRoute, PersonsListChoosesClearsAndEditsTheContactPerson)
{
    const unsigned id = adresse(0, "Personen KG");
    const unsigned anna = person(id, "Anna", "Albers");
    const unsigned bert = person(id, "Bert", "Berg");
    setLetzteID(int(id));
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->m_ListePersonen.GetCount(), 2);

    // Selects by the record's ID and not by the row number, so the order of the list does not
    // matter. The selection alone writes the contact person into the address; no button is
    // involved.
    v->m_ListePersonen.SelectRowByID(bert);
    KV_EXPECT_EQ_SOON(value(Format("SELECT IDPerson FROM adressen WHERE ID=%u", id)), std::to_string(bert));
    KV_EXPECT_SOON(v->m_ctrlAdresse.GetShownText().Find("Bert") != -1);

    // -1 because a header click belongs to no row. It resets the stored contact to 0, and the
    // marked row has to lose its mark too, or the list would still show a choice that no longer
    // exists.
    listEvent(v->m_ListePersonen, wxEVT_LIST_COL_CLICK, -1);
    EXPECT_EQ(value(Format("SELECT IDPerson FROM adressen WHERE ID=%u", id)), "0")
        << "the header clears the choice";
    EXPECT_EQ(v->m_ListePersonen.GetFirstSelectedItem(), -1);

    int row = -1;
    // Looks up the row by the person's ID, since the double click needs an index and the order of
    // the list is not assumed.
    for (int i = 0; i < v->m_ListePersonen.GetCount(); ++i)
        if (v->m_ListePersonen.GetRowID(i) == anna)
            row = i;
    ASSERT_GE(row, 0);
    // The checks inside the script run only if the dialog opens. This flag turns a dialog that
    // never appeared into a failure.
    bool opened = false;
    TestScript::OnDialog(IDD_PERSONEDIT, [&](CDialog& d) {
        opened = true;
        EXPECT_EQ(TestScript::Text(d, IDC_PERSON_VORNAME), CString("Anna"));
        TestScript::Type(d, IDC_PERSON_NAME, "Albers-Neu");
        // Moves the focus out of the name field before OK, as a user tabbing onwards would.
        TestScript::Focus(d, IDC_PERSON_VORNAME);
        TestScript::Click(d, IDOK);
    });
    listEvent(v->m_ListePersonen, wxEVT_LIST_ITEM_ACTIVATED, row);
    EXPECT_TRUE(opened);
    bool reloaded = false;
    for (int i = 0; i < v->m_ListePersonen.GetCount(); ++i)
        reloaded = reloaded || v->m_ListePersonen.GetCellText(i, 0).find("Albers-Neu") != std::string::npos;
    EXPECT_TRUE(reloaded) << "the list shows the edited name";
}

TEST_F(AdresseViewRoute, ActivitiesRedRemarkAndBirthdayListReachTheView)
{
    const unsigned id = adresse(0, "Vorgang AG");
    exec(Format("UPDATE adressen SET BemerkungRot='Nur schriftlich! 100%% \\\\ sicher' WHERE ID=%u", id));
    std::time_t now = std::time(nullptr);
    std::tm heute = *std::localtime(&now);
    const unsigned geburtstag = adresse(0, "Geburtstag GmbH");
    // The person is born in 1970 on today's month and day, so the birthday list has an entry
    // whenever the test runs. tm_mon counts from 0, hence the 1 added.
    person(geburtstag, "Gerd", "Geburt", Format("1970-%02d-%02d", heute.tm_mon + 1, heute.tm_mday).c_str());
    setLetzteID(int(id));
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_ctrlBemerkungRot.m_Adresse.BemerkungRot, "Nur schriftlich! 100% \\ sicher");

    // -1 is no address, so the check below also fails if the dialog never opened.
    int vorgangAdresse = -1;
    TestScript::OnDialog(IDD_VORGANGEDIT, [&](CDialog& d) {
        vorgangAdresse = static_cast<CVorgangEditDlg&>(d).m_nIDAdr;
        TestScript::PressKey(d, VK_ESCAPE);
    });
    TestScript::Click(*v, IDC_AV_VORGAENGE);
    EXPECT_EQ(vorgangAdresse, int(id)) << "the activity editor works on the shown address";

    // Marker again: the birthday list has to overwrite it with the address it leads to, unlike a
    // move through the relations list.
    setLetzteID(1);
    TestScript::OnDialog(IDD_GEBURTSTAGSLISTE, [](CDialog& d) {
        // The list may still be empty when the script starts. Activating row 0 too early would
        // choose nothing, so the script waits for the first row.
        ASSERT_TRUE(kvtest::waitFor(
            [&] { return static_cast<CListCtrl*>(d.GetDlgItem(IDC_KONTAKT_LISTE))->GetItemCount() > 0; }));
        listEvent(*d.GetDlgItem(IDC_KONTAKT_LISTE), wxEVT_LIST_ITEM_ACTIVATED, 0);
    });
    command(ID_GEBURTSTAGSLISTE);
    EXPECT_EQ(v->m_Adresse.ID, geburtstag);
    EXPECT_EQ(letzteID(), int(geburtstag));

    // "Schließen" of the follow-up list goes to the address of the chosen follow-up.
    const unsigned wiedervorlage = adresse(0, "Wiedervorlage OHG");
    // The follow-up is due today, is not done and belongs to the user "chefin", whose ID is looked
    // up in the same statement. Without a user of that name the SELECT would give no row and
    // nothing would be inserted.
    exec(Format(
        "INSERT INTO vorgang (IDAdr, IDUser, Titel, Datum, Wiedervorlagedatum, Erledigt) SELECT %u, ID, "
        "'Rückruf', CURDATE(), CURDATE(), 0 FROM user WHERE Name='chefin'",
        wiedervorlage));
    TestScript::OnDialog(IDD_WIEDERVORLAGEN, [](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_KONTAKT_AUTOSTART),
                  CString("Bei Programmstart automatisch öffnen"));
        TestScript::Focus(d, IDC_KONTAKT_SCHLIESSEN);
        TestScript::Click(d, IDC_KONTAKT_SCHLIESSEN);
    });
    command(ID_WIEDERVORLAGEN);
    EXPECT_EQ(v->m_Adresse.ID, wiedervorlage);
    EXPECT_EQ(letzteID(), int(wiedervorlage));
}

TEST_F(AdresseViewRoute, AnAddressDeletedElsewhereGivesAnEmptyCardOnItsNextDisplay)
{
    const unsigned id = adresse(0, "Gleich weg");
    person(id, "Paul", "Weg");
    setLetzteID(int(id));
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->m_ListePersonen.GetCount(), 1);
    // The rows are deleted by SQL, past the program, so the view still holds and shows the old
    // address until it is told to display it again.
    exec(Format("DELETE FROM adressen WHERE ID=%u", id));
    exec(Format("DELETE FROM personen WHERE IDAdr=%u", id));
    // The message carries the address ID in its last parameter and makes the view display that
    // address. The record is gone, so card and persons list must be emptied instead of keeping the
    // old content. The stored ID stays, unlike after a deletion through the button.
    v->SendMessage(WM_USER + 1, 0, LPARAM(id));
    EXPECT_EQ(v->m_Adresse.ID, 0u);
    EXPECT_EQ(v->m_ctrlAdresse.GetShownText(), CString(""));
    EXPECT_EQ(v->m_ListePersonen.GetCount(), 0);
    EXPECT_EQ(letzteID(), int(id)) << "the message does not store";
}

TEST_F(AdresseViewRoute, ScreenshotShowsTheTitlePictureAndTheThreeLists)
{
    const unsigned id = adresse(0, "Bildschirm GmbH", "K-42");
    person(id, "Lena", "Lichtenberg");
    person(id, "Max", "Mustermann");
    const unsigned partner = adresse(0, "Partnerfirma");
    verbinde(id, partner, "Lieferant");
    exec("INSERT INTO adreigenschafttext (Text) VALUES ('Stammkunde')");
    // LAST_INSERT_ID() is the ID of the property text inserted just before, so no other insert may
    // come between the two.
    exec(Format("INSERT INTO adreigenschaft (IDObject, IDText) VALUES (%u, LAST_INSERT_ID())", id));
    setLetzteID(int(id));
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->m_ctrlTitel.HasBackgroundPicture());
    EXPECT_EQ(v->m_ListePersonen.GetCount(), 2);
    EXPECT_EQ(v->m_ListeVerbindungen.GetCount(), 1);
    EXPECT_EQ(v->m_ListeEigenschaften.GetCount(), 1);
    screenshot("adressverwaltung.png");

    // The title's picture and each list are on the screen: they differ from the form's colour.
    const wxRect r = frame()->GetWx()->GetScreenRect();
    // The picture covers the main frame, while the controls report their place on the whole
    // screen. The frame's position is therefore subtracted: with the frame at x = 100 and a list
    // at x = 130, the first sample at x = 132 is read from column 32.
    const wxImage image = capture();
    for (CWnd* part : std::vector<CWnd*>{&v->m_ctrlTitel, &v->m_ListePersonen, &v->m_ListeVerbindungen,
                                         &v->m_ListeEigenschaften})
    {
        wxRect pr = part->GetWx()->GetScreenRect();
        ASSERT_TRUE(part->GetWx()->IsShownOnScreen());
        int anders = 0;
        // Every third pixel in both directions is enough for the question, and the two outermost
        // pixels are left out so that a border alone does not count as content.
        for (int y = pr.y + 2; y < pr.GetBottom() - 2; y += 3)
            for (int x = pr.x + 2; x < pr.GetRight() - 2; x += 3)
            {
                const int ix = x - r.x, iy = y - r.y;
                // A control can reach beyond the captured picture; reading a pixel outside the
                // image is not allowed.
                if (ix < 0 || iy < 0 || ix >= image.GetWidth() || iy >= image.GetHeight())
                    continue;
                // A pixel counts as drawn if at least one channel differs from the form's colour.
                // More than 20 such samples are required, so a few stray pixels are not enough.
                if (image.GetRed(ix, iy) != 248 || image.GetGreen(ix, iy) != 248 ||
                    image.GetBlue(ix, iy) != 222)
                    ++anders;
            }
        EXPECT_GT(anders, 20) << part->GetDlgCtrlID() << " is drawn";
    }
}

TEST_F(AdresseViewRoute, TheRelationsHeaderOpensTheRelationsDialogForTheShownAddress)
{
    const unsigned a = adresse(0, "Alpha");
    const unsigned b = adresse(0, "Beta");
    setLetzteID(int(a));
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->m_ListeVerbindungen.GetCount(), 0);
    bool opened = false;
    TestScript::OnDialog(IDD_ADRESSVERBINDUNG, [&](CDialog& d) {
        opened = true;
        // This script is tied to the dialog's class and not to a resource ID. It loads the wanted
        // address straight into the dialog and ends it with OK, so the test does not depend on
        // typing into the search.
        TestScript::OnDialog<CAdresseSuchen>([b](CAdresseSuchen& s) {
            ASSERT_TRUE(s.m_Adresse.Seek(int(b)));
            s.EndDialog(IDOK);
        });
        TestScript::Click(d, IDC_ADRVERB_SUCHEN);
        // The two texts describe the relation from either side. The shown address lists its
        // partner with the right-hand text, hence "Lieferant, Beta" below.
        TestScript::Type(d, IDC_ADRVERB_TEXT_LINKS, "Kunde");
        TestScript::Type(d, IDC_ADRVERB_TEXT_RECHTS, "Lieferant");
        TestScript::Click(d, IDOK);
    });
    listEvent(v->m_ListeVerbindungen, wxEVT_LIST_COL_CLICK, -1);
    // The dialog need not have been opened when the header's notification returns, so both its
    // appearance and the reloaded list are waited for.
    ASSERT_TRUE(kvtest::waitFor([&] { return opened && v->m_ListeVerbindungen.GetCount() == 1; }));
    EXPECT_EQ(v->m_ListeVerbindungen.GetCellText(0, 0), "Lieferant, Beta") << "the list is reloaded";
    // The dialog creates the opposite row too. The list above proves the row from Alpha to Beta,
    // this count the one from Beta to Alpha.
    EXPECT_EQ(count("adressverbindung", Format("IDAdr1=%u AND IDAdr2=%u", b, a)), "1");
}

TEST_F(AdresseViewRoute, BankverbindungEditsTheConnectionsOfTheShownAddress)
{
    const unsigned id = adresse(0, "Bank AG");
    setLetzteID(int(id));
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->GetDlgItem(IDC_AV_BANKVERBINDUNG)->IsWindowEnabled());
    int shownFor = -1;
    TestScript::OnDialog(IDD_BANKVERBINDUNGEDIT, [&](CDialog& d) {
        auto& bank = static_cast<CBankverbindungEditDlg&>(d);
        // Records which address the dialog works on. It has to be the one in the view, not merely
        // the last one edited.
        shownFor = int(bank.m_Adresse.ID);
        TestScript::Click(d, IDC_BANK_HINZUFUEGEN);
        // The apostrophe and the percent sign have to survive both the SQL quoting and the
        // formatting of the statement unchanged.
        TestScript::Type(d, IDC_BANK_INSTITUT, "Sparkasse O'Neil 100%");
        TestScript::Focus(d, IDC_BANK_LISTE);
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*v, IDC_AV_BANKVERBINDUNG);
    EXPECT_EQ(shownFor, int(id));
    EXPECT_EQ(value(Format("SELECT Bank FROM bankverbindung WHERE IDAdr=%u", id)), "Sparkasse O'Neil 100%");
    EXPECT_EQ(v->m_Adresse.ID, id) << "the address is shown again";
}

TEST_F(AdresseViewRoute, ZusatzinformationenShowsOneWindowBoundToTheShownAddress)
{
    const unsigned a = adresse(0, "Info A");
    const unsigned b = adresse(0, "Info B");
    exec(Format("UPDATE adressen SET Zusatzinformation='von A' WHERE ID=%u", a));
    setLetzteID(int(a));
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->GetDlgItem(IDC_AV_ZUSATZINFORMATIONEN)->IsWindowEnabled());
    TestScript::Click(*v, IDC_AV_ZUSATZINFORMATIONEN);
    // This window is not modal: the click returns while it is open, so the test works on it
    // directly through the view's pointer and needs no dialog script.
    CAdressZusatzinformationEditDlg* info = v->m_pZusatzinformation;
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(kvtest::waitFor([&] { return info->IsWindowVisible() != 0; }));
    EXPECT_EQ(TestScript::Text(*info, IDC_ZUSATZINFORMATION_TEXT), CString("von A"));
    TestScript::Type(*info, IDC_ZUSATZINFORMATION_TEXT, "neu für A");
    // OK writes the text to the address but does not destroy the window; the view uses the same
    // object again below.
    TestScript::Click(*info, IDOK);
    EXPECT_EQ(value(Format("SELECT Zusatzinformation FROM adressen WHERE ID=%u", a)), "neu für A");

    // The window is now opened for another address. Its empty text proves that it reads the
    // address anew, since "neu für A" left over from before would end up in the wrong record on
    // OK.
    v->ShowAdresse(int(b));
    TestScript::Click(*v, IDC_AV_ZUSATZINFORMATIONEN);
    EXPECT_EQ(v->m_pZusatzinformation, info) << "made once";
    EXPECT_EQ(TestScript::Text(*info, IDC_ZUSATZINFORMATION_TEXT), CString(""));
    TestScript::Click(*info, IDCANCEL);
}

// Property editor, reached from the property list of the view.

namespace
{
// Adds the property tables to the fixture. The wordings are kept once in a catalogue, and a link
// table ties them to addresses, so renaming or deleting a wording concerns each address that
// carries it.
class EigenschaftenRoute : public AdresseViewRoute
{
  protected:
    // Adds a wording to the catalogue and returns its ID for verknuepfe. The record has to be told
    // its table before Add can be used.
    unsigned text(const char* wording)
    {
        CEigenschaftText t;
        t.Init("adreigenschafttext");
        return t.Add(wording);
    }
    void verknuepfe(unsigned idAdr, unsigned idText)
    {
        exec(Format("INSERT INTO adreigenschaft (IDObject, IDText) VALUES (%u, %u)", idAdr, idText));
    }
    // The texts an address carries, sorted, one per line.
    std::string texteVon(unsigned idAdr)
    {
        // The fixed order makes the result comparable as one string. The separator is written
        // "\\n" so that SQL, not C++, turns it into the line break.
        return value(
            Format("SELECT GROUP_CONCAT(T.Text ORDER BY T.Text SEPARATOR '\\n') FROM adreigenschaft E "
                   "JOIN adreigenschafttext T ON T.ID=E.IDText WHERE E.IDObject=%u",
                   idAdr));
    }
    // Both tables, every column of every row, as bytes.
    std::string abbild()
    {
        // Ordering by ID and separating columns and rows with control characters gives equal
        // tables equal strings. HEX keeps the comparison exact, beyond differences a text
        // comparison might overlook. The IDs are part of it, so a row deleted and inserted again
        // under a new ID would be noticed.
        return value("SELECT HEX(GROUP_CONCAT(CONCAT_WS(0x1F, ID, IDObject, IDText, IDForeignAdr, "
                     "IDForeignText) "
                     "ORDER BY ID SEPARATOR 0x1E)) FROM adreigenschaft") +
               "/" +
               value("SELECT HEX(GROUP_CONCAT(CONCAT_WS(0x1F, ID, Text, IDForeignText) ORDER BY ID SEPARATOR "
                     "0x1E)) FROM adreigenschafttext");
    }
    static CListe& liste(CDialog& d, int id)
    {
        auto* list = dynamic_cast<CListe*>(d.GetDlgItem(id));
        EXPECT_NE(list, nullptr);
        return *list;
    }
    // Looks for the exact wording in the first column. If it is missing, a failure is recorded and
    // -1 returned; the test goes on from there.
    static int zeile(CListe& list, const std::string& wording)
    {
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetCellText(i, 0) == wording)
                return i;
        ADD_FAILURE() << "no row " << wording;
        return -1;
    }
    static void doppelklick(CListe& list, const std::string& wording)
    {
        listEvent(list, wxEVT_LIST_ITEM_ACTIVATED, zeile(list, wording));
    }
    // Marks the free property with the wording alone, once the dialog offers to delete it.
    static void markiere(CDialog& d, const std::string& wording)
    {
        // Earlier marks are removed first, because the delete button works on all marked rows and
        // would take others along.
        CListe& frei = liste(d, IDC_EIG_FREI);
        frei.UnselectAll();
        frei.SelectRow(zeile(frei, wording));
        // The button is enabled some time after the selection changes, so a click made at once
        // could hit it while it is still disabled.
        KV_ASSERT_SOON(d.GetDlgItem(IDC_EIG_LOESCHEN)->IsWindowEnabled());
    }
    // Runs the editor from the view's list by a double click and lets the action close it.
    void editor(CAdresseView& v, std::function<void(CDialog&)> action)
    {
        // The script refers to this variable and to the action by reference. That holds because
        // the double click returns only after the editor has been closed, so the action has to end
        // the dialog in each case.
        bool ran = false;
        TestScript::OnDialog(IDD_EIGENSCHAFTENBEARBEITEN, [&](CDialog& d) {
            ran = true;
            action(d);
        });
        // Row 0 is sent even if the list is empty; an address without properties must still be
        // able to open the editor.
        listEvent(v.m_ListeEigenschaften, wxEVT_LIST_ITEM_ACTIVATED, 0);
        EXPECT_TRUE(ran);
    }
};
} // namespace

TEST_F(EigenschaftenRoute, DoubleClickAndHeaderOpenTheEditorThatAttachesAndDetaches)
{
    // No address ID is stored in this test, so the view opens on the default address 188.
    adresse(188, "Eins GmbH");
    text("Interessent");
    const unsigned kunde = text("Kunde");
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->m_ListeEigenschaften.GetCount(), 0);

    editor(*v, [&](CDialog& d) {
        // The buttons reflect whether something has changed: at first "OK" with Cancel disabled,
        // then, after the first attachment, "Speichern" with Cancel enabled because there is now
        // something to take back.
        EXPECT_EQ(TestScript::Text(d, IDOK), CString("OK"));
        EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_EIG_LOESCHEN)->IsWindowEnabled());
        doppelklick(liste(d, IDC_EIG_FREI), "Kunde");
        // Of the two wordings "Interessent" is left: an attached property moves from the free list
        // to the other one and is not shown in both.
        EXPECT_EQ(liste(d, IDC_EIG_FREI).GetCount(), 1);
        EXPECT_EQ(liste(d, IDC_EIG_ZUGEORDNET).GetCellText(0, 0), "Kunde");
        EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern"));
        EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(count("adreigenschaft", Format("IDObject=188 AND IDText=%u", kunde)), "1");
    ASSERT_EQ(v->m_ListeEigenschaften.GetCount(), 1) << "the list again after OK";
    EXPECT_EQ(v->m_ListeEigenschaften.GetCellText(0, 0), "Kunde");

    // The header opens the editor once its notification is over.
    bool ran = false;
    TestScript::OnDialog(IDD_EIGENSCHAFTENBEARBEITEN, [&](CDialog& d) {
        ran = true;
        // The same gesture in the other list detaches the property. The wording moves back to the
        // free ones, and after OK the link row is gone.
        doppelklick(liste(d, IDC_EIG_ZUGEORDNET), "Kunde");
        EXPECT_EQ(liste(d, IDC_EIG_ZUGEORDNET).GetCount(), 0);
        TestScript::Click(d, IDOK);
    });
    listEvent(v->m_ListeEigenschaften, wxEVT_LIST_COL_CLICK, -1);
    EXPECT_TRUE(kvtest::waitFor([&] { return ran; }));
    EXPECT_EQ(count("adreigenschaft", "IDObject=188"), "0");
    EXPECT_TRUE(kvtest::waitFor([&] { return v->m_ListeEigenschaften.GetCount() == 0; }));
}

TEST_F(EigenschaftenRoute, ASingleClickOnTheListOpensTheEditor)
{
    adresse(188, "Eins GmbH");
    verknuepfe(188, text("Kunde"));
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->m_ListeEigenschaften.GetCount(), 1);
    // The position of a row comes from the wx control itself; the click below needs a point that
    // really lies inside it.
    auto* list = static_cast<wxListCtrl*>(v->m_ListeEigenschaften.GetWx());
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(0, row));

    bool ran = false;
    TestScript::OnDialog(IDD_EIGENSCHAFTENBEARBEITEN, [&](CDialog& d) {
        ran = true;
        EXPECT_EQ(liste(d, IDC_EIG_ZUGEORDNET).GetCount(), 1) << "on the shown address";
        TestScript::PressKey(d, VK_ESCAPE);
    });
    // Presses five pixels from the left edge at half the row's height; for a row 20 pixels high
    // that is the point (5, 10). The editor may open after the press has been handled, hence the
    // wait.
    kvtest::pressLeftInList(list, row.GetPosition() + wxPoint(5, row.GetHeight() / 2));
    EXPECT_TRUE(kvtest::waitFor([&] { return ran; }));
}

TEST_F(EigenschaftenRoute, CancelAfterAttachDetachAddAndDeleteRestoresBothTables)
{
    adresse(188, "Eins GmbH");
    adresse(189, "Zwei KG");
    // The properties are laid out so that each step has something to act on: "Alt" is on both
    // addresses, "Weg" on the other one alone and so free for the shown one, and "Frei" is on
    // neither.
    const unsigned alt = text("Alt"), weg = text("Weg");
    text("Frei");
    verknuepfe(188, alt);
    verknuepfe(189, alt);
    verknuepfe(189, weg);
    const std::string vorher = abbild();
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);

    editor(*v, [&](CDialog& d) {
        CListe& frei = liste(d, IDC_EIG_FREI);
        doppelklick(frei, "Frei");
        doppelklick(liste(d, IDC_EIG_ZUGEORDNET), "Alt");
        TestScript::Click(d, IDC_EIG_HINZUFUEGEN);
        TestScript::Type(d, IDC_EIG_TEXT, "Neu");
        // Leaving the text field is what stores the new wording. The count right after it shows
        // that the editor writes to the tables while it is still open, so Cancel has real changes
        // to undo.
        TestScript::Focus(d, IDC_EIG_HINZUFUEGEN);
        EXPECT_EQ(count("adreigenschafttext", "Text='Neu'"), "1");
        markiere(d, "Weg");
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Eigenschaften wirklich gelöscht werden?");
        TestScript::Click(d, IDC_EIG_LOESCHEN);
        EXPECT_EQ(count("adreigenschaft", Format("IDText=%u", weg)), "0")
            << "gone from the other address too";
        // Makes sure that the steps changed something; without this, the comparison after Cancel
        // would also pass if nothing had ever been written.
        EXPECT_NE(abbild(), vorher);
        TestScript::Click(d, IDCANCEL);
    });
    // Cancel has to bring back the deleted wording with its links to the other address, under the
    // same IDs, and remove what was added.
    EXPECT_EQ(abbild(), vorher);
    EXPECT_EQ(texteVon(188), "Alt");
}

TEST_F(EigenschaftenRoute, RenameAndDeleteReachEveryAddressAndKeepSpecialCharacters)
{
    adresse(188, "Eins GmbH");
    adresse(189, "Zwei KG");
    const unsigned alt = text("Alt"), weg = text("Weg");
    verknuepfe(188, alt);
    verknuepfe(189, weg);
    verknuepfe(189, alt);
    // Contains characters that quoting, formatting, escaping or a narrow character set could
    // damage: apostrophe, percent sign, backslash and an emoji that takes four bytes in UTF-8.
    const std::string neu = "O'Neil 100% \\ Kunde 😀";
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);

    editor(*v, [&](CDialog& d) {
        CListe& frei = liste(d, IDC_EIG_FREI);
        markiere(d, "Weg");
        EXPECT_EQ(TestScript::Text(d, IDC_EIG_TEXT), CString("Weg"));
        EXPECT_TRUE(d.GetDlgItem(IDC_EIG_LOESCHEN)->IsWindowEnabled());
        // With a free property marked, typing changes its wording instead of adding a second one.
        // The catalogue row keeps its ID, so the links of the other address stay valid.
        TestScript::Type(d, IDC_EIG_TEXT, neu.c_str());
        TestScript::Focus(d, IDC_EIG_HINZUFUEGEN);
        // Checked before OK: the renaming reaches the table as soon as the field is left.
        EXPECT_EQ(texteVon(189), "Alt\n" + neu) << "the other address sees the new wording";
        EXPECT_EQ(frei.GetCellText(0, 0), neu);
        TestScript::Focus(d, IDOK);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(texteVon(189), "Alt\n" + neu) << "OK keeps it";

    editor(*v, [&](CDialog& d) {
        markiere(d, neu);
        TestScript::OnMessageBox(IDNO, "wirklich gelöscht");
        TestScript::Click(d, IDC_EIG_LOESCHEN);
        EXPECT_EQ(texteVon(189), "Alt\n" + neu) << "No deletes nothing";
        TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
        TestScript::Click(d, IDC_EIG_LOESCHEN);
        // "Weg", now renamed, was the only free property of the shown address, as "Alt" is
        // attached to it. After the deletion the free list is therefore empty.
        EXPECT_EQ(liste(d, IDC_EIG_FREI).GetCount(), 0);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(texteVon(189), "Alt");
    EXPECT_EQ(count("adreigenschafttext", Format("ID=%u", weg)), "0");
    EXPECT_EQ(texteVon(188), "Alt");
}

TEST_F(EigenschaftenRoute, EnterInTheEditAddsTheTextAndKeepsTheEditorOpen)
{
    adresse(188, "Eins GmbH");
    text("Frei");
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    struct Case
    {
        const char* typed;
        const char* catalogue; // the catalogue afterwards
    } cases[] = {
        {"Neu", "Frei,Neu"},
        {"Frei", "Frei,Neu"}, // no second row
        {"", "Frei,Neu"},
    };
    // The three inputs go through one editor session, so the catalogue expected in each case
    // includes the results of those before it.
    editor(*v, [&](CDialog& d) {
        for (const Case& c : cases)
        {
            TestScript::Click(d, IDC_EIG_HINZUFUEGEN);
            TestScript::Type(d, IDC_EIG_TEXT, c.typed);
            // Enter in a dialog normally triggers the default button. Here it must take over the
            // text and leave the editor open, ready for the next wording with an empty field.
            TestScript::PressKey(d, VK_RETURN);
            EXPECT_TRUE(d.IsWindowVisible()) << c.typed;
            EXPECT_EQ(value("SELECT GROUP_CONCAT(Text ORDER BY Text) FROM adreigenschafttext"), c.catalogue)
                << c.typed;
            EXPECT_EQ(TestScript::Text(d, IDC_EIG_TEXT), CString("")) << c.typed;
        }
        TestScript::Focus(d, IDOK);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Text ORDER BY Text) FROM adreigenschafttext"), "Frei,Neu");
}

// Letters, reached from the view's link "Post".

namespace
{
// Adds the letters to the fixture and catches the opening of finished documents: paths are
// collected instead of being handed to a program on the desktop.
class BriefRoute : public AdresseViewRoute
{
  protected:
    void SetUp() override
    {
        AdresseViewRoute::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Returning true tells the program that the document was opened. The previous handler is
        // kept so that TearDown can put it back.
        m_previousOpen = SetDesktopOpenHandler([this](const std::string& path) {
            m_opened.push_back(path);
            return true;
        });
    }
    void TearDown() override
    {
        // The installed handler refers to this fixture, so it must be replaced before the fixture
        // object goes away.
        SetDesktopOpenHandler(m_previousOpen);
        AdresseViewRoute::TearDown();
    }
    // Runs the letter list from "Post" and lets the action close it.
    void briefe(CAdresseView& v, std::function<void(CDialog&)> action)
    {
        // Works like the editor helper above: the click on "Post" returns only after the letter
        // list has been closed, so the action has to close it.
        bool ran = false;
        TestScript::OnDialog(IDD_BRIEFLIST, [&](CDialog& d) {
            ran = true;
            action(d);
        });
        TestScript::Click(v, IDC_AV_POST);
        EXPECT_TRUE(ran);
    }
    static CListe& liste(CDialog& d, int id)
    {
        auto* list = dynamic_cast<CListe*>(d.GetDlgItem(id));
        EXPECT_NE(list, nullptr);
        return *list;
    }
    static bool enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    std::vector<std::string> m_opened;
    DesktopOpenHandler m_previousOpen;
};

// Today's date in the format in which the letter is expected to print it.
std::string heute()
{
    CDatum d;
    d.Today();
    return d.Str(DATUM_STANDARD);
}
} // namespace

TEST_F(BriefRoute, AddingEditingAndDeletingLettersFromPost)
{
    const unsigned id = adresse(188, "Brief GmbH");
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->GetDlgItem(IDC_AV_POST)->IsWindowEnabled());
    const std::string betreff = "Angebot 100% 'O'Neil' \\ 😀";

    // The whole test runs in one session of the letter list, so the numbers of rows and letters
    // add up from step to step.
    briefe(*v, [&](CDialog& d) {
        EXPECT_EQ(liste(d, IDC_BL_LISTE).GetCount(), 0);
        EXPECT_FALSE(enabled(d, IDC_BL_BEARBEITEN));
        EXPECT_FALSE(enabled(d, IDC_BL_LOESCHEN));

        // Cancel takes back the letter that "Hinzufügen..." made, and what was typed into it.
        TestScript::OnDialog(IDD_BRIEFEDIT, [&](CDialog& e) {
            EXPECT_EQ(TestScript::Text(e, IDC_BE_TITEL), CString("unbenannt"));
            EXPECT_EQ(TestScript::Text(e, IDC_BE_DATUMSZEILE), CString("ERSTELLUNGSDATUM"));
            // The letter is in the table as soon as its editor opens. Cancel therefore has to
            // delete it again, together with its row in serienbrief.
            EXPECT_EQ(value("SELECT COUNT(*) FROM brief"), "1");
            TestScript::Type(e, IDC_BE_BETREFF, "Verworfen");
            TestScript::Focus(e, IDC_BE_TEXT);
            // The subject typed was saved as the title when the field was left, before any OK.
            // Without that, the check after Cancel would not show that saved input is taken back.
            EXPECT_EQ(value("SELECT Titel FROM brief"), "Verworfen");
            TestScript::Click(e, IDCANCEL);
        });
        TestScript::Click(d, IDC_BL_HINZUFUEGEN);
        EXPECT_EQ(value("SELECT COUNT(*) FROM brief"), "0");
        EXPECT_EQ(value("SELECT COUNT(*) FROM serienbrief"), "0");
        EXPECT_EQ(liste(d, IDC_BL_LISTE).GetCount(), 0);

        // The subject becomes the title; the date line is remembered for the next letter.
        TestScript::OnDialog(IDD_BRIEFEDIT, [&](CDialog& e) {
            TestScript::Type(e, IDC_BE_DATUMSZEILE, "Köln, ERSTELLUNGSDATUM");
            TestScript::Type(e, IDC_BE_BETREFF, betreff.c_str());
            // The edit control separates lines with "\r\n" while the table holds "\n" alone, as
            // the check after OK shows. Opening the letter again has to turn it back.
            TestScript::Type(e, IDC_BE_TEXT, "Zeile 1\r\nZeile 2 mit 5% \\ 🏠");
            TestScript::Focus(e, IDC_BE_TITEL);
            EXPECT_EQ(TestScript::Text(e, IDC_BE_TITEL), CString(betreff.c_str()));
            TestScript::Focus(e, IDOK);
            TestScript::Click(e, IDOK);
        });
        TestScript::Click(d, IDC_BL_HINZUFUEGEN);
        ASSERT_EQ(liste(d, IDC_BL_LISTE).GetCount(), 1);
        EXPECT_EQ(liste(d, IDC_BL_LISTE).GetCellText(0, 0), betreff);
        EXPECT_EQ(value("SELECT Text FROM brief"), "Zeile 1\nZeile 2 mit 5% \\ 🏠");

        // The next new letter starts with that date line; without a subject it stays "unbenannt".
        TestScript::OnDialog(IDD_BRIEFEDIT, [&](CDialog& e) {
            // The date line was changed in the letter before this one; a new letter takes it over
            // instead of the plain placeholder.
            EXPECT_EQ(TestScript::Text(e, IDC_BE_DATUMSZEILE), CString("Köln, ERSTELLUNGSDATUM"));
            TestScript::Type(e, IDC_BE_TEXT, "Nur Text");
            TestScript::Focus(e, IDC_BE_TITEL);
            EXPECT_EQ(TestScript::Text(e, IDC_BE_TITEL), CString("unbenannt"));
            TestScript::Focus(e, IDOK);
            TestScript::Click(e, IDOK);
        });
        TestScript::Click(d, IDC_BL_HINZUFUEGEN);
        ASSERT_EQ(liste(d, IDC_BL_LISTE).GetCount(), 2);
        EXPECT_EQ(value("SELECT COUNT(*) FROM brief WHERE Titel='unbenannt' AND Text='Nur Text'"), "1");

        // Editing the first letter; then deleting its row keeps the letter.
        CListe& l = liste(d, IDC_BL_LISTE);
        // The list now holds two letters, and their order is not assumed.
        int row = l.GetCellText(0, 0) == betreff ? 0 : 1;
        l.SelectRow(row);
        ASSERT_TRUE(kvtest::waitFor([&] { return enabled(d, IDC_BL_BEARBEITEN); }));
        EXPECT_TRUE(enabled(d, IDC_BL_LOESCHEN));
        TestScript::OnDialog(IDD_BRIEFEDIT, [&](CDialog& e) {
            EXPECT_EQ(TestScript::Text(e, IDC_BE_BETREFF), CString(betreff.c_str()));
            EXPECT_EQ(TestScript::Text(e, IDC_BE_TEXT), CString("Zeile 1\r\nZeile 2 mit 5% \\ 🏠"));
            TestScript::Click(e, IDCANCEL);
        });
        TestScript::Click(d, IDC_BL_BEARBEITEN);
        // The row is marked again after the editor has closed, because deleting works on the
        // marked rows.
        l.SelectRow(row);
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
        TestScript::Click(d, IDC_BL_LOESCHEN);
        EXPECT_EQ(l.GetCount(), 1);
        EXPECT_EQ(value("SELECT COUNT(*) FROM brief"), "2") << "the letters stay";
        // Of the two rows in serienbrief one is left, while both letters remain in brief: the list
        // deletes the entry for this address and not the letter itself.
        EXPECT_EQ(value(Format("SELECT COUNT(*) FROM serienbrief WHERE IDAdr=%u", id)), "1");
        TestScript::Click(d, IDC_BL_SCHLIESSEN);
    });
}

TEST_F(BriefRoute, MonitorWritesTheLetterWithItsPaperOnEveryPage)
{
    const unsigned id = adresse(188, "Papier & Söhne GmbH");
    const std::string papier = (kvtest::uniqueTempDir("briefpapier") / "papier.png").string();
    {
        // Saving a PNG needs its handler. It is added only if none is registered yet; wxWidgets
        // takes ownership of the object.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxImage bild(40, 56);
        // The paper is one plain colour, so a single pixel of the finished page tells whether the
        // paper was drawn.
        bild.SetRGB(wxRect(0, 0, 40, 56), 200, 40, 40);
        ASSERT_TRUE(bild.SaveFile(papier, wxBITMAP_TYPE_PNG));
    }
    CGlobal firma;
    firma.Set("STAMMDATEN Briefpapier", papier);
    firma.Set("STAMMDATEN Briefpapier 2te Seite", papier);
    std::string text;
    // Sixty paragraphs do not fit on one page. The second page is needed because it has a letter
    // paper setting of its own.
    for (int i = 1; i <= 60; ++i)
        text += Format("Absatz %d des langen Briefes.\r\n", i);
    CAdresse a;
    a.Seek(int(id));
    // The expected salutation comes from the address record itself, so the test follows its
    // wording instead of repeating it.
    const std::string anrede = a.GetAnsprache(0);
    ASSERT_FALSE(anrede.empty());
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);

    const std::string keinBild = (kvtest::uniqueTempDir("briefpapier") / "kein-bild.png").string();
    // A file that exists and is named like a picture but holds text. The temporary stream is
    // closed at the end of the statement, so the content is on disk before the file is used.
    std::ofstream(keinBild) << "kein Bild";
    // Four cases: paper wanted, paper not wanted, paper that is no picture, and paper that does
    // not exist. The last three expect a white page, and the letter has to be written in each of
    // them.
    struct Case
    {
        bool briefpapier;
        std::string datei; // the letter paper of both pages
        int r, g, b;
    } cases[] = {{true, papier, 200, 40, 40},
                 {false, papier, 255, 255, 255},
                 {true, keinBild, 255, 255, 255},
                 {true, "/nicht/da/papier.png", 255, 255, 255}};
    for (const Case& c : cases)
    {
        m_opened.clear();
        firma.Set("STAMMDATEN Briefpapier", c.datei);
        firma.Set("STAMMDATEN Briefpapier 2te Seite", c.datei);
        // False for the two cases in which a paper is wanted but cannot be read; only those expect
        // a warning.
        const bool lesbar = c.datei == papier || !c.briefpapier;
        if (!lesbar)
            TestScript::OnMessageBox(
                IDOK, ("Das Briefpapier \"" + c.datei + "\" kann nicht gelesen werden.").c_str());
        // The recorded messages pile up over the cases, so the number at the start is remembered.
        // Both pages name the same bad file, yet exactly one further message is allowed.
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        briefe(*v, [&](CDialog& d) {
            TestScript::OnDialog(IDD_BRIEFEDIT, [&](CDialog& e) {
                EXPECT_NE(TestScript::Text(e, IDC_BE_ANREDE).str().find(anrede.substr(0, 10)),
                          std::string::npos);
                EXPECT_EQ(TestScript::Text(e, IDC_BE_PBP), CString("gedruckt mit korvane"));
                TestScript::Type(e, IDC_BE_BETREFF, "Ihr Angebot");
                TestScript::Type(e, IDC_BE_TEXT, text.c_str());
                if (c.briefpapier)
                    TestScript::Click(e, IDC_BE_BRIEFPAPIER);
                // "Monitor" writes the PDF and passes it to the handler set in SetUp, which is how
                // its path gets into m_opened.
                TestScript::Click(e, IDC_BE_MONITOR);
                TestScript::Focus(e, IDOK);
                TestScript::Click(e, IDOK);
            });
            TestScript::Click(d, IDC_BL_HINZUFUEGEN);
            // The third column is filled once the letter has been put out.
            EXPECT_NE(liste(d, IDC_BL_LISTE).GetCellText(0, 2), "") << "the output time";
            TestScript::Click(d, IDC_BL_SCHLIESSEN);
        });
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + (lesbar ? 0 : 1)) << c.datei;
        ASSERT_EQ(m_opened.size(), 1u);
        const std::string pdf = m_opened[0];
        EXPECT_EQ(std::filesystem::path(pdf).filename(), "Brief.pdf");
        EXPECT_EQ(std::filesystem::path(pdf).parent_path(), PrivateTempDir());
        struct stat st
        {
        };
        ASSERT_EQ(stat(pdf.c_str(), &st), 0);
        // The mask leaves the permission bits: the owner may read and write the letter, nobody
        // else may do anything with it.
        EXPECT_EQ(st.st_mode & 0777, 0600u);

        // The first and last page are set to the same number, so each string holds the text of one
        // page and a find in it also proves the position.
        const std::string seite1 = kvtest::runCommand("pdftotext -f 1 -l 1 '" + pdf + "' - 2>/dev/null");
        const std::string seite2 = kvtest::runCommand("pdftotext -f 2 -l 2 '" + pdf + "' - 2>/dev/null");
        // The salutation is compared up to its comma; if there is none, substr takes all of it.
        // Today's date together with the missing "ERSTELLUNGSDATUM" shows that the placeholder was
        // replaced.
        for (const std::string& s : {std::string("Papier & Söhne GmbH"), heute(), std::string("Ihr Angebot"),
                                     anrede.substr(0, anrede.find(',')), std::string("Absatz 1 des"),
                                     std::string("gedruckt mit korvane")})
            EXPECT_NE(seite1.find(s), std::string::npos) << s << " in\n" << seite1;
        EXPECT_EQ(seite1.find("ERSTELLUNGSDATUM"), std::string::npos);
        EXPECT_NE(seite2.find("Absatz 60 des"), std::string::npos) << "the text runs onto page 2";
        // The pixel at (10, 10) lies close to the page's corner, away from the text. It has to
        // show the paper on both pages, or white where no paper was drawn.
        for (int page : {1, 2})
            EXPECT_TRUE(kvtest::Near(kvtest::PdfPicture(pdf, page).at(10, 10), c.r, c.g, c.b))
                << "page " << page << (c.briefpapier ? " with" : " without") << " letter paper";
    }
}

TEST_F(BriefRoute, MonitorWithoutAProgramForTheLetterSaysWhereItWasWritten)
{
    adresse(188, "Ohne Betrachter GmbH");
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    kvtest::DesktopOpenRecorder desktop;
    // Plays a desktop on which no program accepts the file. The program has to notice the refusal
    // and tell the user the path instead of ending silently.
    desktop.answer = false;
    TestScript::OnMessageBox(IDOK, "Sie wurde gespeichert unter:");
    const size_t meldungen = TestScript::MessageBoxTexts().size();
    briefe(*v, [&](CDialog& d) {
        TestScript::OnDialog(IDD_BRIEFEDIT, [&](CDialog& e) {
            TestScript::Type(e, IDC_BE_BETREFF, "Vorschau");
            TestScript::Click(e, IDC_BE_MONITOR);
            TestScript::Focus(e, IDOK);
            TestScript::Click(e, IDOK);
        });
        TestScript::Click(d, IDC_BL_HINZUFUEGEN);
        TestScript::Click(d, IDC_BL_SCHLIESSEN);
    });
    ASSERT_EQ(desktop.opened.size(), 1u);
    const std::string pdf = desktop.opened[0];
    // The file has to remain after the failed opening, since the message sends the user to it.
    EXPECT_TRUE(std::filesystem::is_regular_file(pdf)) << pdf;
    ASSERT_EQ(TestScript::MessageBoxTexts().size(), meldungen + 1);
    EXPECT_EQ(TestScript::MessageBoxTexts().back().str(),
              "Kein Programm konnte die Datei öffnen. Sie wurde gespeichert unter:\n" + pdf);
}

// The address card, shown by another module's window the way its callers show it.

namespace
{
// One message from the card to its listener. Comparison and output are defined so that a test can
// compare a whole message at once and GoogleTest can print both sides when they differ.
struct Meldung
{
    int idAdr;
    int idPerson;
    std::string rolle;
    bool operator==(const Meldung&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Meldung& m)
{
    return out << "(" << m.idAdr << ", " << m.idPerson << ", " << m.rolle << ")";
}

// Stands in for the window that shows the card and records each message in order, so a test can
// check the latest one as well as that none came.
class Empfaenger : public CAdresseDlgListener
{
  public:
    void OnAdresseChanged(int idAdr, int idPerson, const CString& rolle) override
    {
        meldungen.push_back({idAdr, idPerson, rolle.str()});
    }
    std::vector<Meldung> meldungen;
};

// Fixture for the card as a window of its own. The address view is not opened; the tests call
// ShowAdresse as another module would and follow the header, the stored contact and the messages.
class AdresseDlgRoute : public AdresseViewRoute
{
  protected:
    void TearDown() override
    {
        // The card is a child of the main frame, so it is destroyed before the base fixture ends.
        m_card.reset();
        AdresseViewRoute::TearDown();
    }
    // Creates the card on first use and returns the same one afterwards, so header, role and
    // listener carry over between calls of ShowAdresse within a test.
    CAdresseDlg& card()
    {
        if (!m_card)
            m_card = std::make_unique<CAdresseDlg>(frame());
        return *m_card;
    }
    std::string header() { return card().m_ctrlHeader.Str(); }
    // Reads the contact person from the table and not from the card, so it shows what was really
    // saved.
    std::string kontakt(unsigned idAdr)
    {
        return value(Format("SELECT IDPerson FROM adressen WHERE ID=%u", idAdr));
    }
    void suche(const char* firma)
    {
        TestScript::OnDialog(IDD_ADRESSESUCHEN, [firma](CDialog& d) {
            TestScript::Type(d, IDC_ADR_SUCHBEGRIFF, firma);
            listEvent(*d.GetDlgItem(IDC_ADR_LISTE), wxEVT_LIST_ITEM_ACTIVATED, 0);
        });
        TestScript::Click(card(), IDC_AD_SUCHEN);
    }
    void loesche()
    {
        TestScript::OnMessageBox(IDYES, "Soll die aktuelle Adresse wirklich gelöscht werden?");
        TestScript::Click(card(), IDC_AV_LOESCHEN);
    }

    std::unique_ptr<CAdresseDlg> m_card;
};
} // namespace

TEST_F(AdresseDlgRoute, ShowAdresseSetsHeaderAndContactOnlyWhenGiven)
{
    const unsigned a = adresse(0, "Käufer GmbH");
    const unsigned erste = person(a, "Erna", "Erste");
    const unsigned zweite = person(a, "Zoe", "Zweite");
    exec(Format("UPDATE adressen SET IDPerson=%u WHERE ID=%u", erste, a));
    Empfaenger l;

    // First display: there is no caption, so the header shows its default, and person 0 means
    // "none given", which must not overwrite the stored contact.
    card().ShowAdresse(int(a), 0, "", "Mieter", &l);
    ASSERT_TRUE(kvtest::waitFor([&] { return card().IsWindowVisible() != 0; }));
    EXPECT_EQ(header(), "address");
    EXPECT_EQ(kontakt(a), std::to_string(erste)) << "person 0 keeps the stored contact";
    EXPECT_EQ(card().m_Adresse.ID, a);
    EXPECT_NE(card().m_ctrlAdresse.GetShownText().str().find("Käufer GmbH"), std::string::npos);
    EXPECT_EQ(card().m_ListePersonen.GetCount(), 2);

    // A given person is written to the address as its contact, in the table and in the card's
    // record alike.
    card().ShowAdresse(int(a), int(zweite), "Vertrieb, Haus 7, Einheit 3", "Vertrieb", &l);
    EXPECT_EQ(header(), "Vertrieb, Haus 7, Einheit 3");
    EXPECT_EQ(kontakt(a), std::to_string(zweite));
    EXPECT_EQ(card().m_Adresse.getIDPerson(), int(zweite));

    card().ShowAdresse(int(a), 0, "", "Bank", &l);
    EXPECT_EQ(header(), "Vertrieb, Haus 7, Einheit 3") << "an empty caption keeps the header";
    EXPECT_EQ(kontakt(a), std::to_string(zweite));
    // The role is taken over on each call, even where an empty caption leaves the header as it
    // was.
    EXPECT_EQ(card().GetRolle(), CString("Bank"));
    EXPECT_TRUE(l.meldungen.empty()) << "showing is no choice of the user";
}

TEST_F(AdresseDlgRoute, SearchAddPersonChoiceAndDeleteTellTheListenerWithTheRole)
{
    const unsigned a = adresse(0, "Erstfirma");
    const unsigned anna = person(a, "Anna", "Albers");
    const unsigned ziel = adresse(0, "Zielfirma");
    const unsigned zielPerson = person(ziel, "Zora", "Ziel");
    // The target address already has a contact, so the message after the search can be checked for
    // carrying this person as well.
    exec(Format("UPDATE adressen SET IDPerson=%u WHERE ID=%u", zielPerson, ziel));
    Empfaenger l;
    card().ShowAdresse(int(a), 0, "Mieter, Einheit 4", "Mieter", &l);

    // The address has one person, so row 0 is Anna. The message may follow the selection later,
    // hence the wait.
    card().m_ListePersonen.SelectRow(0);
    ASSERT_TRUE(kvtest::waitFor([&] { return !l.meldungen.empty(); }));
    EXPECT_EQ(l.meldungen.back(), (Meldung{int(a), int(anna), "Mieter"}));
    EXPECT_EQ(kontakt(a), std::to_string(anna));

    suche("Zielfirma");
    EXPECT_EQ(card().m_Adresse.ID, ziel);
    EXPECT_EQ(l.meldungen.back(), (Meldung{int(ziel), int(zielPerson), "Mieter"}));
    EXPECT_EQ(header(), "Mieter, Einheit 4") << "with a listener the header stays";

    // Marker for the check below: adding an address from the card has to store its ID just as
    // adding from the view does.
    setLetzteID(1);
    TestScript::OnDialog(IDD_ADRESSEEDIT, [](CDialog& d) {
        TestScript::Type(d, IDC_VORNAME, "Nora");
        TestScript::Type(d, IDC_NAME, "Neumieterin");
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(card(), IDC_AV_HINZUFUEGEN);
    const int neu = std::stoi(value("SELECT MAX(ID) FROM adressen"));
    EXPECT_EQ(card().m_Adresse.ID, unsigned(neu));
    EXPECT_EQ(l.meldungen.back().idAdr, neu);
    EXPECT_EQ(l.meldungen.back().rolle, "Mieter");
    EXPECT_EQ(letzteID(), neu);

    const size_t vorher = l.meldungen.size();
    loesche();
    ASSERT_EQ(l.meldungen.size(), vorher + 1);
    // With a listener the card does not move on to another address. It reports address 0 and
    // person 0 under the same role, so the caller can drop its reference, and stays empty.
    EXPECT_EQ(l.meldungen.back(), (Meldung{0, 0, "Mieter"}));
    EXPECT_EQ(count("adressen", Format("ID=%d", neu)), "0");
    EXPECT_EQ(card().m_Adresse.ID, 0u) << "an empty card";
    EXPECT_EQ(card().m_ctrlAdresse.GetShownText(), CString(""));

    TestScript::Click(card(), IDC_AV_LOESCHEN);
    // The one recorded box is the question from the deletion before; the click on the empty card
    // has added none.
    EXPECT_TRUE(TestScript::MessageBoxTexts().size() == 1u) << "with no address Löschen asks nothing";
    EXPECT_EQ(l.meldungen.size(), vorher + 1) << "and tells nobody";
}

TEST_F(AdresseDlgRoute, WithoutListenerSearchResetsTheHeaderAndDeleteMovesToThePreviousID)
{
    // The IDs are neighbours, so after 71 has been deleted the previous address is known to be 70.
    const unsigned vorige = adresse(70, "Vorige AG");
    const unsigned weg = adresse(71, "Weg KG");
    person(weg, "Paul", "Weg");
    adresse(0, "Zielfirma");
    card().ShowAdresse(int(weg), 0, "Eigentümer", "Eigentümer", nullptr);
    EXPECT_EQ(header(), "Eigentümer");

    suche("Zielfirma");
    // Without a listener the search returns the header to its default, because the old caption
    // described the address shown before. With a listener it stays, as the test above shows.
    EXPECT_EQ(header(), "address");

    card().ShowAdresse(int(weg), 0, "", "", nullptr);
    // The same deletion as with a listener, but here the card moves to the previous ID and stores
    // it, as the view does.
    loesche();
    EXPECT_EQ(card().m_Adresse.ID, vorige);
    EXPECT_EQ(letzteID(), int(vorige));
    EXPECT_EQ(count("personen", Format("IDAdr=%u", weg)), "0") << "the view's cascade";
}

TEST_F(AdresseDlgRoute, ActivitiesRedRemarkRelationsAndClosing)
{
    const unsigned a = adresse(0, "Vorgang AG");
    const unsigned b = adresse(0, "Partner OHG");
    verbinde(a, b, "Partner");
    exec(Format("UPDATE adressen SET BemerkungRot='Nur schriftlich!' WHERE ID=%u", a));
    Empfaenger l;
    card().ShowAdresse(int(a), 0, "", "Bank", &l);
    EXPECT_EQ(card().m_ctrlBemerkungRot.m_Adresse.BemerkungRot, "Nur schriftlich!");

    int vorgangAdresse = -1;
    TestScript::OnDialog(IDD_VORGANGEDIT, [&](CDialog& d) {
        vorgangAdresse = static_cast<CVorgangEditDlg&>(d).m_nIDAdr;
        TestScript::PressKey(d, VK_ESCAPE);
    });
    TestScript::Click(card(), IDC_AV_VORGAENGE);
    EXPECT_EQ(vorgangAdresse, int(a)) << "Vorgänge opens the activity editor on the shown address";

    ASSERT_EQ(card().m_ListeVerbindungen.GetCount(), 1);
    // In the view a right click offers to remove the relation. Here it must neither ask nor
    // delete, so no answer is scripted.
    listEvent(card().m_ListeVerbindungen, wxEVT_LIST_ITEM_RIGHT_CLICK, 0);
    EXPECT_TRUE(TestScript::MessageBoxTexts().empty()) << "a right click does nothing";
    EXPECT_EQ(count("adressverbindung", "1"), "1");
    listEvent(card().m_ListeVerbindungen, wxEVT_LIST_ITEM_ACTIVATED, 0);
    EXPECT_EQ(card().m_Adresse.ID, b) << "a double click moves to the related address";

    // Escape and the picture both hide the card and keep where it stood.
    for (bool escape : {true, false})
    {
        // Each pass shows the card again, because the pass before has hidden it.
        card().ShowAdresse(int(a), 0, "", "Bank", &l);
        ASSERT_TRUE(kvtest::waitFor([&] { return card().IsWindowVisible() != 0; }));
        // The two passes use different places, x = 40 and x = 70, so the card really moves each
        // time.
        card().MoveWindow(40 + (escape ? 0 : 30), 50, 700, 400);
        // Nothing to wait for: the card already stands there, but the toolkit must see the pointer
        // leave it before a key reaches it (a fault of the screen driver's keyboard focus).
        kvtest::pumpEvents(20);
        // -1 marks "nothing stored". The check after hiding then proves that this pass wrote a
        // position and not an earlier one.
        m_app->WriteProfileInt("Dlg", "579l", -1);
        if (escape)
            TestScript::PressKey(card(), VK_ESCAPE);
        else
        {
            // A click on the picture, as the mouse gives it.
            wxWindow* bild = card().GetDlgItem(IDC_AD_BILD)->GetWx();
            wxMouseEvent down(wxEVT_LEFT_DOWN);
            down.SetEventObject(bild);
            bild->GetEventHandler()->ProcessEvent(down);
        }
        // Hidden, not destroyed: the same card object is used again in the next pass.
        EXPECT_TRUE(kvtest::waitFor([&] { return card().IsWindowVisible() == 0; })) << escape;
        EXPECT_NE(int(m_app->GetProfileInt("Dlg", "579l", -1)), -1) << "position stored " << escape;
    }
    // Neither the activity editor, nor moving through a relation, nor closing counts as a choice,
    // so the listener has heard nothing in this whole test.
    EXPECT_TRUE(l.meldungen.empty());
}
