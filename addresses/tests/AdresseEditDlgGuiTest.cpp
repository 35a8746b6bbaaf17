// The address editor and its small dialogs on real widgets and a real database.
#include "addresses/AdressartEditDlg.h"
#include "addresses/AdresseEditDlg.h"
#include "addresses/EheleuteEditDlg.h"
#include "addresses/resource.h"
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/Plz.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/Telefonanruf.h"
#include "family/kvimmoass/records/Telefonnummer.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/LostAccount.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <wx/listctrl.h>

#include <filesystem>
#include <memory>
#include <string>

using kvafx::TestScript;

namespace
{
class AdresseEditDlgTest : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        // The post codes live on the same test database.
        SetDatabasePointer(&m_db, &m_db);
        m_dir = kvtest::uniqueTempDir("adresseedit");
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>();
        ASSERT_EQ(CUser().Exists(1), 1);
        ASSERT_EQ(CVermittler().Exists(1), 1);
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        ASSERT_EQ(CPAZ().Exists(1), 1);
        ASSERT_EQ(CVorgang().Exists(1), 1);
        ASSERT_EQ(CVorgangStandard().Exists(1), 1);
        ASSERT_EQ(CGlobal().Exists(1), 1);
        ASSERT_EQ(CUserVal().Exists(1), 1);
        ASSERT_EQ(CTelefonanruf().Exists(1), 1);
        ASSERT_EQ(CTelefonnummer().Exists(1), 1);
        ASSERT_EQ(CPlz().Exists(1), 1);
        CUser user;
        user.Name = "chefin";
        user.SetPassword("chefin-Pass1");
        user.Rights = 10;
        m_user = user.QuickInsert();
        ASSERT_NE(m_user, 0u);
        ASSERT_TRUE(CKvApp::SetUser("chefin"));
        exec("INSERT INTO vorgangstandard (Titel, Kontaktereignis) VALUES ('Messe', 1), ('Rundschreiben', 0)");
    }
    void TearDown() override
    {
        if (m_secondDesk)
            mysql_close(m_secondDesk);
        CKvApp::SetUser("");
        m_app.reset();
        SetDatabasePointer(nullptr, nullptr);
        std::filesystem::remove_all(m_dir);
        kvtest::DbTest::TearDown();
    }

    // Every row of the tables an edit run may touch, in one text.
    std::string snapshot()
    {
        std::string all;
        for (const char* table : {"adressen", "personen", "personadresszuordnung", "telefonanruf", "telefonnummer"})
            all += std::string(table) + ":" + rowsOf(table) + "\n";
        return all;
    }
    unsigned addAdresse(const char* firma, const char* vorwahl = "", const char* telefon = "")
    {
        CAdresse a;
        a.FirmenName = firma;
        a.Suchbegriff = firma;
        a.Strasse = "Ring 1";
        a.Plz = "50667";
        a.Ort = "Köln";
        a.TelefonVorwahl = vorwahl;
        a.Telefon = telefon;
        return a.QuickInsert(false);
    }
    std::string count(const char* table) { return value(std::string("SELECT COUNT(*) FROM ") + table); }
    // Another desk: a connection of its own to the test database, closed with the test.
    void openSecondDesk(CDatenbank& db)
    {
        std::string error;
        m_secondDesk = kvtest::connectTestServer(databaseName(), &error);
        ASSERT_NE(m_secondDesk, nullptr) << error;
        db.m_strName = databaseName();
        ASSERT_EQ(db.OpenDatabase(m_secondDesk), 1);
    }
    static bool enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }

    CDatenbank m_db;
    std::filesystem::path m_dir;
    std::unique_ptr<CKvApp> m_app;
    unsigned m_user = 0;
    MYSQL* m_secondDesk = nullptr;
};
} // namespace

// The address editor's fields hold no more than their columns; a postcode of six characters
// keeps the five the column stores, visibly, and the row gets what the field shows.
TEST_F(AdresseEditDlgTest, AddressFieldsHoldWhatTheirColumnsStore)
{
    struct Case
    {
        int id;
        std::string typed;
        std::string shown;
        const char* told; // what the user is told of the rest, nothing when all fits
    };
    const Case cases[] = {
        {IDC_PLZ, "8O331x", "8O331", "In dieses Feld passen höchstens 5 Zeichen"},
        {IDC_NAME, std::string(60, 'm'), std::string(50, 'm'), "In dieses Feld passen höchstens 50 Zeichen"},
        {IDC_EMAIL, "max@example.invalid", "max@example.invalid", nullptr},
    };
    for (const Case& c : cases)
    {
        CAdresseEditDlg dlg(nullptr);
        TestScript::OnDialog(IDD_ADRESSEEDIT, [&](CDialog& d) {
            if (c.told)
                TestScript::OnMessageBox(IDOK, c.told);
            TestScript::TypeKeys(d, c.id, c.typed.c_str());
            EXPECT_EQ(TestScript::Text(d, c.id), CString(c.shown.c_str())) << c.typed;
            TestScript::Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

// A new address exists from the opening on; Cancel gives back every table as it was, the calls
// and the phone index that the typed number took over included.
TEST_F(AdresseEditDlgTest, CancelLeavesEveryTouchedTableAsItWas)
{
    const unsigned alt = addAdresse("Alt GmbH", "0221", "555");
    exec("INSERT INTO telefonanruf (IDAdr, IDPerson, Telefon) VALUES (" + std::to_string(alt) +
         ", 0, '02219876'), (0, 0, '02219876'), (0, 0, '0171222')");
    exec("INSERT INTO telefonnummer (IDAdr, IDPerson, Telefon) VALUES (" + std::to_string(alt) + ", 0, '02219876')");
    const std::string vorher = snapshot();

    CAdresseEditDlg dlg(nullptr);
    TestScript::OnDialog(IDD_ADRESSEEDIT, [&](CDialog& d) {
        EXPECT_EQ(count("adressen"), "2") << "the new address is inserted at opening";
        TestScript::Type(d, IDC_FIRMENNAME, "Neu GmbH");
        TestScript::Type(d, IDC_TELEFONVORWAHL, "0221");
        TestScript::Type(d, IDC_TELEFON, "9876");
        TestScript::Type(d, IDC_VORNAME, "Anna Maria Muster");
        TestScript::Type(d, IDC_MOBILVORWAHL, "0171");
        TestScript::Type(d, IDC_MOBILTELEFON, "222");
        TestScript::Focus(d, IDC_ABTEILUNG);
        EXPECT_EQ(value("SELECT COUNT(*) FROM telefonanruf WHERE Telefon='02219876' AND IDAdr=" +
                        std::to_string(alt)),
                  "0")
            << "the calls of the number now belong to the new address";
        EXPECT_EQ(value("SELECT CONCAT(Vorname, '|', Name) FROM personen"), "Anna Maria|Muster");
        EXPECT_EQ(count("personadresszuordnung"), "1");
        EXPECT_EQ(value("SELECT COUNT(*) FROM telefonnummer WHERE Telefon='0171222'"), "1");
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(snapshot(), vorher);
}

// OK keeps what was written and logs the contact event as the logged-in user; with the event
// made compulsory, a changed new address asks for one first.
TEST_F(AdresseEditDlgTest, OkKeepsTheRowsAndLogsTheContactEvent)
{
    CGlobal().Set("ADRESSEN Kontaktereignis ist Pflicht", 1);
    CAdresseEditDlg dlg(nullptr);
    TestScript::OnDialog(IDD_ADRESSEEDIT, [&](CDialog& d) {
        TestScript::Type(d, IDC_ANREDE, "Herr");
        TestScript::Type(d, IDC_TITEL, "Dr.");
        TestScript::Type(d, IDC_VORNAME, "Hans");
        TestScript::Type(d, IDC_NAME, "Muster");
        TestScript::Focus(d, IDC_STRASSE);
        EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern"));
        TestScript::OnMessageBox(IDOK, "Bitte wählen Sie ein Kontaktereignis!");
        TestScript::Click(d, IDOK);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(count("vorgang"), "0");
        TestScript::Type(d, IDC_KONTAKTEREIGNIS, "Messe");
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const std::string id = std::to_string(dlg.m_Adresse.ID);
    EXPECT_EQ(value("SELECT Suchbegriff FROM adressen WHERE ID=" + id), "Muster Hans Dr.");
    EXPECT_EQ(value("SELECT CONCAT(Anrede, '|', Titel, '|', Vorname, '|', Name) FROM personen WHERE IDAdr=" + id),
              "Herr|Dr.|Hans|Muster");
    EXPECT_EQ(value("SELECT CONCAT(IDAdr, '|', IDUser, '|', Titel) FROM vorgang"),
              id + "|" + std::to_string(m_user) + "|Messe");
    EXPECT_EQ(unsigned(dlg.m_Adresse.getIDPerson()), unsigned(std::stoul(value("SELECT ID FROM personen"))));
}

// OK without a firm's name or surname says so and keeps the dialog open; an untouched new
// address needs no contact event.
TEST_F(AdresseEditDlgTest, OkWithoutANameAsksForOne)
{
    CGlobal().Set("ADRESSEN Kontaktereignis ist Pflicht", 1);
    CAdresseEditDlg dlg(nullptr);
    TestScript::OnDialog(IDD_ADRESSEEDIT, [&](CDialog& d) {
        TestScript::OnMessageBox(IDOK, "Bitte geben Sie einen Firmen- oder Nachnamen ein.");
        TestScript::Click(d, IDOK);
        EXPECT_FALSE(d.IsEnded());
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(count("adressen"), "0");
}

TEST_F(AdresseEditDlgTest, EnterInAFieldMovesTheFocusOn)
{
    CAdresseEditDlg dlg(nullptr);
    TestScript::OnDialog(IDD_ADRESSEEDIT, [&](CDialog& d) {
        TestScript::Focus(d, IDC_STRASSE);
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_TRUE(kvtest::waitFor([&] { return CWnd::GetFocus() && CWnd::GetFocus()->GetDlgCtrlID() != IDC_STRASSE; }));
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Rules applied while typing: the telefax follows the telephone, Enter in the extension leads
// to the end of the telefax number while a field clicked keeps the focus, a typed salutation
// stays, a post code with letters keeps the typed town, a known one brings its town.
TEST_F(AdresseEditDlgTest, FieldsFollowTheEntryRules)
{
    exec("INSERT INTO postleitzahlen (IDOrt, Plz, Ort) VALUES (1, 50667, 'Köln')");
    CAdresseEditDlg dlg(nullptr);
    TestScript::OnDialog(IDD_ADRESSEEDIT, [&](CDialog& d) {
        TestScript::Type(d, IDC_FIRMENNAME, "Muster GmbH");
        TestScript::Type(d, IDC_TELEFONVORWAHL, "0123");
        TestScript::Type(d, IDC_TELEFON, "4567-0");
        TestScript::Click(d, IDC_DURCHWAHL);
        EXPECT_EQ(TestScript::Text(d, IDC_TELEFAXVORWAHL), CString("0123"));
        EXPECT_EQ(TestScript::Text(d, IDC_TELEFAX), CString("4567-"));
        EXPECT_EQ(TestScript::Text(d, IDC_SUCHBEGRIFF), CString("Muster GmbH"));
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_TRUE(kvtest::waitFor([&] { return CWnd::GetFocus() == d.GetDlgItem(IDC_TELEFAX); }));
        int from = -1, to = -1;
        static_cast<CEdit*>(d.GetDlgItem(IDC_TELEFAX))->GetSel(from, to);
        EXPECT_EQ(from, 5) << "the caret at the end of the telefax number";
        EXPECT_EQ(to, 5);

        TestScript::Click(d, IDC_DURCHWAHL);
        TestScript::Type(d, IDC_ORT, "Eigenort");
        TestScript::Type(d, IDC_PLZ, "5O667");
        TestScript::Click(d, IDC_LAND);
        EXPECT_EQ(TestScript::Text(d, IDC_ORT), CString("Eigenort")) << "letters find no town";
        TestScript::Type(d, IDC_PLZ, "50667");
        TestScript::Click(d, IDC_LAND);
        EXPECT_EQ(TestScript::Text(d, IDC_ORT), CString("Köln"));

        TestScript::Type(d, IDC_ANREDE, "Frau");
        TestScript::Type(d, IDC_NAME, "Muster");
        TestScript::Type(d, IDC_ANSPRACHE, "Liebe Anna");
        TestScript::Click(d, IDC_ANSPRACHEPRIVAT);
        TestScript::Type(d, IDC_NAME, "Muster-Lang");
        TestScript::Click(d, IDC_ANSPRACHEPRIVAT);
        EXPECT_EQ(TestScript::Text(d, IDC_ANSPRACHE), CString("Liebe Anna")) << "a typed salutation stays";
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const std::string id = std::to_string(dlg.m_Adresse.ID);
    EXPECT_EQ(value("SELECT CONCAT(TelefaxVorwahl, '|', Telefax, '|', Plz, '|', Ort) FROM adressen WHERE ID=" + id),
              "0123|4567-|50667|Köln");
    EXPECT_EQ(value("SELECT Ansprache FROM personen WHERE IDAdr=" + id), "Liebe Anna");
}

// "Eheleute" on a new address opens the couples dialog; the surname is copied to the partner,
// Escape leaves the dialog open, and "Schließen" brings the family name back to the editor.
TEST_F(AdresseEditDlgTest, CouplesDialogOpensForANewAddress)
{
    bool opened = false;
    CAdresseEditDlg dlg(nullptr);
    TestScript::OnDialog(IDD_ADRESSEEDIT, [&](CDialog& d) {
        TestScript::OnDialog(IDD_EHELEUTEEDIT, [&](CDialog& e) {
            opened = true;
            TestScript::Type(e, IDC_EHE_ANREDE1, "Herr");
            TestScript::Type(e, IDC_EHE_VORNAME1, "Hans");
            TestScript::Type(e, IDC_EHE_NAME1, "Muster");
            TestScript::Focus(e, IDC_EHE_GEBURTSDATUM1);
            EXPECT_EQ(TestScript::Text(e, IDC_EHE_NAME2), CString("Muster"));
            TestScript::Type(e, IDC_EHE_ANREDE2, "Frau");
            TestScript::Type(e, IDC_EHE_VORNAME2, "Anna");
            TestScript::Focus(e, IDC_EHE_EMAIL2);
            TestScript::PressKey(e, VK_ESCAPE);
            EXPECT_FALSE(e.IsEnded()) << "Escape does not close it";
            EXPECT_TRUE(kvtest::waitFor(
                [&] { return TestScript::Text(e, IDC_EHE_FIRMENNAME) == CString("Hans und Anna Muster"); }));
            TestScript::Click(e, IDOK);
        });
        TestScript::Type(d, IDC_FIRMENANREDE, "Eheleute");
        EXPECT_TRUE(opened);
        EXPECT_EQ(TestScript::Text(d, IDC_FIRMENNAME), CString("Hans und Anna Muster"));
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const std::string id = std::to_string(dlg.m_Adresse.ID);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Vorname ORDER BY Vorname) FROM personen WHERE IDAdr=" + id), "Anna,Hans");
    EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung WHERE IDAdr=" + id), "2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung"),
              value("SELECT COUNT(DISTINCT IDPerson, IDAdr) FROM personadresszuordnung"))
        << "one link per person and address";
}

// Choosing "Eheleute" for an address that exists changes only the salutation text.
TEST_F(AdresseEditDlgTest, CouplesDialogStaysShutForAnExistingAddress)
{
    const unsigned id = addAdresse("Bestand GmbH");
    CAdresseEditDlg dlg(nullptr);
    ASSERT_TRUE(dlg.m_Adresse.Seek(int(id)));
    TestScript::OnDialog(IDD_ADRESSEEDIT, [&](CDialog& d) {
        TestScript::Type(d, IDC_FIRMENANREDE, "Eheleute");
        TestScript::Focus(d, IDC_FIRMENNAME);
        TestScript::Focus(d, IDC_FIRMENNAME2);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(value("SELECT CONCAT(FirmenAnrede, '|', FirmenName) FROM adressen WHERE ID=" + std::to_string(id)),
              "Eheleute|Bestand GmbH");
}

// A firm's name that another address has brings up the list of similar addresses; after
// "nicht mehr anzeigen" the same editor stays silent.
TEST_F(AdresseEditDlgTest, DuplicateWindowListsMatchesUntilSilenced)
{
    addAdresse("Muster GmbH", "0221", "555");
    int shown = 0;
    CAdresseEditDlg dlg(nullptr);
    TestScript::OnDialog(IDD_ADRESSEEDIT, [&](CDialog& d) {
        TestScript::OnDialog(IDD_ADRESSEBEREITSVORHANDEN, [&](CDialog& v) {
            ++shown;
            const CString text = TestScript::Text(v, IDC_VORHANDEN_TEXT);
            EXPECT_NE(text.Find("Muster GmbH"), -1) << text.str();
            EXPECT_NE(text.Find("Ring 1"), -1) << text.str();
            EXPECT_NE(text.Find("0221 / 555"), -1) << text.str();
            EXPECT_NE(text.Find("-------------------------------------"), -1);
            TestScript::Click(v, IDC_NICHT_MEHR_ANZEIGEN);
            TestScript::Click(v, IDCANCEL);
        });
        TestScript::Type(d, IDC_FIRMENNAME, "Muster GmbH");
        TestScript::Focus(d, IDC_FIRMENNAME2);
        EXPECT_EQ(shown, 1);
        TestScript::Type(d, IDC_TELEFONVORWAHL, "0221");
        TestScript::Type(d, IDC_TELEFON, "555");
        TestScript::Focus(d, IDC_DURCHWAHL);
        EXPECT_EQ(shown, 1) << "silenced for the rest of this editor";
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The kinds already used are offered once each; blank kinds are not, and a blank text keeps OK
// disabled. A kind typed with leading blanks is handed back as typed.
TEST_F(AdresseEditDlgTest, AddressKindDialogOffersUsedKinds)
{
    exec("INSERT INTO personadresszuordnung (IDPerson, IDAdr, Adressart) VALUES (1, 1, 'Privat'), (2, 1, ''), "
         "(3, 2, '   '), (4, 2, 'Firma'), (5, 3, 'Privat')");
    struct Case
    {
        const char* what;
        const char* typed; // null: a double click on the first row
        bool okEnabled;
        const char* result;
    };
    const Case cases[] = {
        {"double click takes the row", nullptr, true, "Firma"},
        {"blanks only", "   ", false, nullptr},
        {"leading blanks kept", "  Mieter", true, "  Mieter"},
    };
    for (const Case& c : cases)
    {
        CAdressartEditDlg dlg(nullptr);
        TestScript::OnDialog(IDD_ADRESSARTEDIT, [&](CDialog& d) {
            auto* list = dynamic_cast<CListCtrl*>(d.GetDlgItem(IDC_ADRESSART_LISTE));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->GetItemCount(), 2) << c.what;
            EXPECT_FALSE(enabled(d, IDOK)) << c.what;
            if (!c.typed)
            {
                wxWindow* w = list->GetWx();
                wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, w->GetId());
                e.SetEventObject(w);
                e.m_itemIndex = 0;
                w->GetEventHandler()->ProcessEvent(e);
                return;
            }
            TestScript::Type(d, IDC_ADRESSART, c.typed);
            EXPECT_EQ(enabled(d, IDOK), c.okEnabled) << c.what;
            TestScript::Click(d, c.okEnabled ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), c.result ? IDOK : IDCANCEL) << c.what;
        if (c.result)
        {
            EXPECT_EQ(dlg.m_strArt, CString(c.result)) << c.what;
        }
    }
}

// A connection lost during a store step: the layer's message once, the editor stays open, and
// once the server is back "Abbrechen" leaves every table as it was. The editor's records run on
// a connection whose account goes away for a while, so the layer's reconnect fails as it would
// with a server out of reach.
TEST_F(AdresseEditDlgTest, ADroppedConnectionDuringAStoreStepLeavesNothingAfterAbbrechen)
{
    kvtest::LostAccount account(databaseName());
    ASSERT_NE(account.connection(), nullptr);
    CDatenbank db;
    db.m_strName = databaseName();
    ASSERT_EQ(db.OpenDatabase(account.connection()), 1);
    SetDatabasePointer(&db, &db);
    const std::string vorher = snapshot();

    CAdresseEditDlg dlg(nullptr);
    TestScript::OnDialog(IDD_ADRESSEEDIT, [&](CDialog& d) {
        TestScript::Type(d, IDC_FIRMENNAME, "Neu GmbH");
        TestScript::Focus(d, IDC_STRASSE);
        ASSERT_EQ(value("SELECT COUNT(*) FROM adressen WHERE FirmenName='Neu GmbH'"), "1");

        account.Lose();
        const size_t shown = TestScript::MessageBoxTexts().size();
        TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
        TestScript::Type(d, IDC_STRASSE, "Weg 9");
        TestScript::Focus(d, IDC_ORT);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(value("SELECT COUNT(*) FROM adressen WHERE Strasse='Weg 9'"), "0") << "not written";
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), shown + 1) << "the layer's message, once";

        account.Restore();
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    SetDatabasePointer(&m_db, &m_db);
    EXPECT_EQ(snapshot(), vorher);
}

// Another desk changes the same address and person while the editor is open: what this desk
// stores, by OK or written through and then cancelled, leaves the other desk's fields as that
// desk wrote them, and the editor shows them once it has stored.
TEST_F(AdresseEditDlgTest, AnotherDesksChangesSurviveThisDesksStore)
{
    CDatenbank zweite;
    ASSERT_NO_FATAL_FAILURE(openSecondDesk(zweite));
    struct Case
    {
        const char* what;
        int button;
        const char* strasse; // what this desk's street is afterwards
    };
    const Case cases[] = {
        {"Speichern", IDOK, "Weg 9"},
        {"Abbrechen", IDCANCEL, "Ring 1"},
    };
    for (const Case& c : cases)
    {
        const unsigned id = addAdresse("Muster GmbH", "0221", "555");
        CPerson person;
        person.IDAdr = int(id);
        person.Name = "Muster";
        person.Abteilung = "Einkauf";
        const unsigned idPerson = person.QuickInsert();
        CAdresseEditDlg dlg(nullptr);
        ASSERT_TRUE(dlg.m_Adresse.Seek(int(id)));
        // The other desk's own records on its own connection.
        auto andererPlatz = [&](const char* telefon, const char* bemerkung, const char* abteilung) {
            CAdresse adresse;
            adresse.SetDatabase(&zweite);
            ASSERT_TRUE(adresse.Seek(int(id)));
            CAdresse gelesen = adresse;
            adresse.Telefon = telefon;
            adresse.Bemerkung = bemerkung;
            ASSERT_TRUE(adresse.UpdateChanged(gelesen));
            CPerson p;
            p.SetDatabase(&zweite);
            ASSERT_TRUE(p.Seek(int(idPerson)));
            CPerson pGelesen = p;
            p.Abteilung = abteilung;
            ASSERT_TRUE(p.UpdateChanged(pGelesen));
        };
        TestScript::OnDialog(IDD_ADRESSEEDIT, [&](CDialog& d) {
            andererPlatz("777", "Rückruf erbeten", "Vertrieb");
            TestScript::Type(d, IDC_STRASSE, "Weg 9");
            TestScript::Type(d, IDC_POSITION, "Leitung");
            TestScript::Focus(d, IDC_URL);
            KV_EXPECT_EQ_SOON(value(Format("SELECT Strasse FROM adressen WHERE ID=%u", id)), "Weg 9")
                << c.what;
            KV_EXPECT_EQ_SOON(TestScript::Text(d, IDC_TELEFON), CString("777")) << c.what;
            KV_EXPECT_EQ_SOON(TestScript::Text(d, IDC_BEMERKUNG), CString("Rückruf erbeten")) << c.what;
            // Changed again after this desk's last store.
            andererPlatz("888", "Rückruf erledigt", "Service");
            TestScript::Click(d, c.button);
        });
        EXPECT_EQ(dlg.DoModal(), c.button) << c.what;
        EXPECT_EQ(value(Format(
                      "SELECT CONCAT(Strasse, '|', Telefon, '|', Bemerkung, '|', FirmenName) FROM adressen "
                      "WHERE ID=%u",
                      id)),
                  std::string(c.strasse) + "|888|Rückruf erledigt|Muster GmbH")
            << c.what;
        EXPECT_EQ(
            value(Format("SELECT CONCAT(Abteilung, '|', Position) FROM personen WHERE ID=%u", idPerson)),
            std::string("Service|") + (c.button == IDOK ? "Leitung" : ""))
            << c.what;
    }
}

// Another desk deletes the address while the editor is open here: a field left here writes
// nothing (no person for the missing address either), and says so once.
TEST_F(AdresseEditDlgTest, AnAddressAnotherDeskDeletedGetsNothingMore)
{
    CDatenbank zweite;
    ASSERT_NO_FATAL_FAILURE(openSecondDesk(zweite));
    struct Case
    {
        const char* what;
        int feld;
        const char* text;
    };
    const Case cases[] = {
        {"a contact person typed", IDC_NAME, "Neumann"},
        {"an address field", IDC_STRASSE, "Weg 9"},
    };
    for (const Case& c : cases)
    {
        const unsigned id = addAdresse("Muster GmbH");
        CAdresseEditDlg dlg(nullptr);
        ASSERT_TRUE(dlg.m_Adresse.Seek(int(id)));
        const size_t shown = TestScript::MessageBoxTexts().size();
        std::string nachLoeschen;
        TestScript::OnMessageBox(IDOK, "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht");
        TestScript::OnDialog(IDD_ADRESSEEDIT, [&](CDialog& d) {
            CAdresse andere;
            andere.SetDatabase(&zweite);
            ASSERT_TRUE(andere.Seek(int(id)));
            ASSERT_EQ(andere.Delete(""), 1);
            nachLoeschen = snapshot();
            TestScript::Type(d, c.feld, c.text);
            TestScript::Focus(d, IDC_URL);
            KV_EXPECT_EQ_SOON(TestScript::MessageBoxTexts().size(), shown + 1) << c.what;
            // Told once: the next field left stays silent and writes nothing either.
            TestScript::Type(d, IDC_URL, "www.example.de");
            TestScript::Focus(d, IDC_TELEFON);
            TestScript::Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.what;
        EXPECT_EQ(snapshot(), nachLoeschen) << c.what;
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), shown + 1) << c.what;
    }
}
