// The notary pane reached from the program: menu "Immobilienadministration...", the unit list's
// and the unit editor's "Protokollierung", and the editor's purchase and sale notices.
#include "platform/afx/Script.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "propadmin/IMBriefpapierRes.h"
#include "propadmin/IMBriefpapierSelectDlg.h"
#include "propadmin/IMCopyRes.h"
#include "propadmin/IMEditDlg.h"
#include "propadmin/IMFormView.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/IMNotarDlg.h"
#include "propadmin/IMNotarRes.h"
#include "propadmin/records/IMTabellen.h"
#include "propadmin/resource.h"
#include "shell/MainFrameRes.h"
#include "app/tests/IMListRouteFixture.h"
#include "testsupport/DesktopOpenRecorder.h"
#include "testsupport/LockedStatementKiller.h"
#include "app/tests/IMAndererArbeitsplatz.h"

#include <iterator>
#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::IMListRoute;

namespace
{
// Stands in for the unit list as the window told of each save.
class CMeldungen : public CDialog
{
  public:
    CMeldungen() : CDialog(IDD_IMCOPYDLG, nullptr) {}
    std::vector<std::pair<long, long>> empfangen;

  protected:
    LRESULT OnReload(WPARAM w, LPARAM l)
    {
        empfangen.emplace_back(long(w), long(l));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMeldungen, CDialog)
ON_MESSAGE(WM_IM_RELOAD, OnReload)
END_MESSAGE_MAP()

class IMNotarRoute : public IMListRoute
{
  protected:
    // Building A (owner, initials AB) with unit A (price 150.000 and a garage of 50.000) and
    // unit B; building B without owner and its unit C.
    void fixture() override
    {
        m_eigentuemer = adresse("Eigner GmbH");
        m_kaeufer = adresse("Käufer KG");
        CPerson p;
        p.IDAdr = m_kaeufer;
        p.Vorname = "Karla";
        p.Name = "Kauf";
        m_person = int(p.QuickInsert());
        CIMEigentuemer ei;
        ei.SaveEigentuemer(m_eigentuemer, "", "AB");
        CIMObjekt a;
        a.Objekt = "Amselweg 1";
        a.IDAEigentum = m_eigentuemer;
        m_objektA = int(a.QuickInsert());
        CIMObjekt b;
        b.Objekt = "Birkenhof 2";
        m_objektB = int(b.QuickInsert());
        m_einheitA = einheit(m_objektA, "1", 150000, 1);
        m_einheitB = einheit(m_objektA, "2", 90000, 0);
        m_einheitC = einheit(m_objektB, "7", 0, 0);
        CIMGarage g;
        g.IDIMEinheit = m_einheitA;
        g.Beschreibung = "TG 1";
        g.VkGarage = 50000;
        g.QuickInsert();
    }
    static int adresse(const char* name)
    {
        CAdresse a;
        a.Suchbegriff = name;
        a.FirmenName = name;
        return int(a.QuickInsert());
    }
    static int einheit(int objekt, const char* nr, double preis, int aav)
    {
        CIMEinheit e;
        e.IDIMObjekt = objekt;
        e.Einheit = nr;
        e.VkObjekt = preis;
        e.PAAAVerfahren = aav;
        e.PVAAVerfahren = aav;
        e.EKN1 = 5;
        e.EKN2 = 1;
        e.VKN1 = 6;
        e.VKN2 = 2;
        return int(e.QuickInsert());
    }
    // The notary pane on the unit as a user brings it up: the open pane, which lies over the
    // list's links, follows the selection of another row; a closed one comes with the list's
    // "Protokollierung".
    CIMNotarDlg* notar(CIMListDlg& dlg, int id)
    {
        CIMNotarDlg* n = dlg.GetNotarDlg();
        const bool folgt = n->IsWindowVisible() && dlg.m_Einheit.ID != unsigned(id);
        dlg.m_Liste.SelectRowByID(unsigned(id));
        if (!kvtest::waitFor([&] {
                return dlg.m_Einheit.ID == unsigned(id) && (folgt || enabled(dlg, IDC_IML_PROTOKOLLIERUNG));
            }))
            return nullptr;
        if (!folgt)
            TestScript::Click(dlg, IDC_IML_PROTOKOLLIERUNG);
        if (!kvtest::waitFor([&] { return n->IsWindowVisible() && n->Einheit().ID == unsigned(id); }))
            return nullptr;
        return n;
    }
    // Types into a field of the pane and leaves it, as a user would. Leaving stores every
    // changed field of the pane: the caller waits for the column it expects.
    static void eingeben(CIMNotarDlg& n, int id, const char* text)
    {
        TestScript::Type(n, id, text);
        TestScript::Focus(n, IDC_IMN_PA_URNUMMER == id ? IDC_IMN_CC : IDC_IMN_PA_URNUMMER);
    }
    std::string spalte(const char* spalte, int id)
    {
        return value(std::string("SELECT ") + spalte + " FROM imeinheiten WHERE ID=" + std::to_string(id));
    }
    int m_eigentuemer = 0, m_kaeufer = 0, m_person = 0, m_objektA = 0, m_objektB = 0, m_einheitA = 0,
        m_einheitB = 0, m_einheitC = 0;
};
} // namespace

// "Protokollierung" shows the unit with the total as proposal; looking stores nothing, a change
// stores the proposal and the editor's name, the discount fields work on the total price.
TEST_F(IMNotarRoute, ProposalDiscountAndEditorFromTheList)
{
    // Driven in code for now: typed through the keyboard, a notary time of another length is not stored as 00:00:00
    // and "Ungültiges Datum" comes.
    kvafx::TestScript::CodeDriven codeDriven;
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMNotarDlg* n = notar(*list, m_einheitA);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->m_Notariell.Str(), "200.000,00") << "unit and garage";
    EXPECT_EQ(n->m_Rabatt.Str(), "");
    EXPECT_TRUE(enabled(*n, IDC_IMN_BRIEFPAPIER));
    const std::string vorher = rowsOf("imeinheiten");
    TestScript::Click(*n, IDC_IMN_SCHLIESSEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return n->IsWindowVisible() == FALSE; }));
    EXPECT_EQ(rowsOf("imeinheiten"), vorher) << "closing without a change stores nothing";

    n = notar(*list, m_einheitA);
    ASSERT_NE(n, nullptr);
    CMeldungen probe;
    ASSERT_TRUE(probe.Create(IDD_IMCOPYDLG, nullptr));
    n->SetNotifyWnd(&probe);
    eingeben(*n, IDC_IMN_PA_URNUMMER, "UR 12/2024");
    EXPECT_TRUE(kvtest::waitFor([&] { return spalte("VkNotariell", m_einheitA) == "200000.00"; }));
    EXPECT_EQ(probe.empfangen, (std::vector<std::pair<long, long>>{{1, m_einheitA}}));
    n->SetNotifyWnd(list);
    probe.DestroyWindow();
    EXPECT_EQ(spalte("PAUrNummer", m_einheitA), "UR 12/2024");
    EXPECT_EQ(spalte("PABearbeiter", m_einheitA), "chefin");
    EXPECT_FALSE(n->IsModified()) << "cleared after the save";

    // 10 % off a total of 200.000.
    eingeben(*n, IDC_IMN_RABATT_PRZ, "10");
    EXPECT_TRUE(kvtest::waitFor([&] { return n->m_Notariell.Str() == "180.000,00"; }));
    EXPECT_EQ(n->m_Rabatt.Str(), "20.000,00");
    EXPECT_TRUE(kvtest::waitFor([&] { return spalte("VkNotariell", m_einheitA) == "180000.00"; }));

    // An editor name once written stays; the sale side gets the current user.
    exec("UPDATE imeinheiten SET PABearbeiter='Anna' WHERE ID=" + std::to_string(m_einheitA));
    eingeben(*n, IDC_IMN_PA_URNUMMER, "UR 13/2024");
    eingeben(*n, IDC_IMN_PV_URNUMMER, "UR 99/2025");
    EXPECT_TRUE(kvtest::waitFor([&] { return spalte("PVUrNummer", m_einheitA) == "UR 99/2025"; }));
    EXPECT_EQ(spalte("PABearbeiter", m_einheitA), "Anna");
    EXPECT_EQ(spalte("PVBearbeiter", m_einheitA), "chefin");

    // Dates and times as the firm types them; an impossible date is not stored.
    eingeben(*n, IDC_IMN_PA_ZEIT, "9:30");
    EXPECT_TRUE(kvtest::waitFor([&] { return spalte("PAZeit", m_einheitA) == "00:00:00"; }))
        << "a time of another length";
    eingeben(*n, IDC_IMN_PA_ZEIT, "09:30");
    EXPECT_TRUE(kvtest::waitFor([&] { return spalte("PAZeit", m_einheitA) == "09:30:00"; }));
    eingeben(*n, IDC_IMN_PA_DATUM, "15.03.2009");
    EXPECT_TRUE(kvtest::waitFor([&] { return spalte("PADatum", m_einheitA) == "2009-03-15"; }));
    eingeben(*n, IDC_IMN_PA_DATUM, "31.02.2009");
    // The impossible date must not replace the stored one.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(spalte("PADatum", m_einheitA), "2009-03-15");
}

// Unit B after unit A shows B's flags in both halves; moving on without a change writes nothing.
// Original and CC fall back to the company's values, which an empty CC does not clear.
TEST_F(IMNotarRoute, AnotherUnitAndTheCompanyDistribution)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMNotarDlg* n = notar(*list, m_einheitA);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->m_PAAAVerfahren.GetCheck());
    EXPECT_TRUE(n->m_PVAAVerfahren.GetCheck());
    eingeben(*n, IDC_IMN_ORIGINAL, "Zentrale");
    eingeben(*n, IDC_IMN_CC, "Buchhaltung");
    ASSERT_TRUE(kvtest::waitFor([&] { return spalte("AKM_CC", m_einheitA) == "Buchhaltung"; }));

    const std::string vorher = rowsOf("imeinheiten");
    // The selection moves on while the pane is open.
    list->m_Liste.SelectRowByID(unsigned(m_einheitB));
    ASSERT_TRUE(kvtest::waitFor([&] { return n->Einheit().ID == unsigned(m_einheitB); }));
    EXPECT_FALSE(n->m_PAAAVerfahren.GetCheck());
    EXPECT_FALSE(n->m_PVAAVerfahren.GetCheck());
    EXPECT_EQ(n->m_Original.Str(), "Zentrale");
    EXPECT_EQ(n->m_CC.Str(), "Buchhaltung");
    EXPECT_EQ(n->m_Notariell.Str(), "90.000,00");
    n = notar(*list, m_einheitC);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(rowsOf("imeinheiten"), vorher) << "looking at B wrote nothing";
    EXPECT_FALSE(enabled(*n, IDC_IMN_BRIEFPAPIER)) << "a building without owner";
    EXPECT_FALSE(enabled(*n, IDC_IMN_BRIEFPAPIER_CHECK));

    // An empty CC stored with unit C keeps the company's value.
    eingeben(*n, IDC_IMN_CC, "");
    eingeben(*n, IDC_IMN_PV_URNUMMER, "7");
    ASSERT_TRUE(kvtest::waitFor([&] { return spalte("PVUrNummer", m_einheitC) == "7"; }));
    EXPECT_EQ(value("SELECT Text FROM global WHERE Wert='VAZADAZOR AKM CC'"), "Buchhaltung");
    EXPECT_EQ(value("SELECT Text FROM global WHERE Wert='VAZADAZOR AKM Original'"), "Zentrale");
}

// The buyer through the address pane is bound to the unit it was asked for; the additional text
// goes through the text pane; "Briefpapier" opens the owner's dialog.
TEST_F(IMNotarRoute, BuyerAdditionalTextAndLetterPaper)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMNotarDlg* n = notar(*list, m_einheitA);
    ASSERT_NE(n, nullptr);
    CAdresseDlg& karte = *list->GetAdresseDlg();
    TestScript::Click(*n, IDC_IMN_ERWERBER1_LINK);
    ASSERT_TRUE(kvtest::waitFor([&] { return karte.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(karte.m_ctrlHeader.Str(), "Erwerber 1, Amselweg 1, Einheit 1");
    CAdresseDlgListener& listener = *n;
    listener.OnAdresseChanged(m_kaeufer, m_person, karte.GetRolle());
    EXPECT_EQ(spalte("CONCAT(IDErwerber1,'/',IDErwerberP1)", m_einheitA),
              std::to_string(m_kaeufer) + "/" + std::to_string(m_person));
    EXPECT_EQ(n->m_Erwerber1.Str(), "Karla Kauf");
    // Another unit: a further pick changes neither.
    n = notar(*list, m_einheitB);
    ASSERT_NE(n, nullptr);
    const std::string vorher = rowsOf("imeinheiten");
    listener.OnAdresseChanged(m_eigentuemer, 0, karte.GetRolle());
    EXPECT_EQ(rowsOf("imeinheiten"), vorher);

    // "Zusatzinfo" edits the sale's additional text of the shown unit.
    CTextEditDlg& text = *list->GetTextEditDlg();
    TestScript::Click(*n, IDC_IMN_ZUSATZINFO);
    ASSERT_TRUE(kvtest::waitFor([&] { return text.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(text.m_editTitle.Str(), "Zusatzinfo Protokollierung Verkauf");
    text.m_editText.SetText("Schlüssel \"2\" bei %n Müller");
    TestScript::Click(text, text.m_linkSpeichern.GetDlgCtrlID());
    EXPECT_TRUE(kvtest::waitFor(
        [&] { return spalte("PVZusatzinfo", m_einheitB) == "Schlüssel \"2\" bei %n Müller"; }));

    // "Briefpapier" opens the owner's dialog; cancelled, it stores nothing.
    bool gezeigt = false;
    TestScript::OnDialog<CIMBriefpapierSelectDlg>([&](CIMBriefpapierSelectDlg& d) {
        gezeigt = d.m_nIDAEigentum == m_eigentuemer;
        TestScript::Click(d, IDCANCEL);
    });
    const std::string eigentuemer = rowsOf("imeigentuemer");
    TestScript::Click(*n, IDC_IMN_BRIEFPAPIER);
    KV_EXPECT_SOON(gezeigt);
    EXPECT_EQ(rowsOf("imeigentuemer"), eigentuemer);
}

// The unit editor: "Protokollierung" brings the pane up on its unit; the two notices store the
// pending edit first and are written into the private folder, the sale notice on letter paper
// when the pane's box is checked.
TEST_F(IMNotarRoute, NoticesFromTheUnitEditor)
{
    // Driven in code for now: after the form's "Ankaufsmeldung" the notary pane's letter-paper check box lies
    // under that link: the pane, opened from the form, is behind it.
    kvafx::TestScript::CodeDriven codeDriven;
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    exec("UPDATE imeinheiten SET PADatum=20090315, PVDatum=20240410 WHERE ID=" + std::to_string(m_einheitA));
    list->m_Liste.SelectRowByID(unsigned(m_einheitA));
    ASSERT_TRUE(kvtest::waitFor([&] { return enabled(*list, IDC_IML_BEARBEITEN); }));
    TestScript::Click(*list, IDC_IML_BEARBEITEN);
    CIMEditDlg* ed = list->GetEditDlg();
    ASSERT_TRUE(
        kvtest::waitFor([&] { return ed->IsWindowVisible() && ed->m_Einheit.ID == unsigned(m_einheitA); }));
    for (int id : {IDC_IME_PROTOKOLLIERUNG, IDC_IME_ANKAUFSMELDUNG, IDC_IME_VERKAUFSMELDUNG})
        EXPECT_TRUE(enabled(*ed, id)) << id;

    TestScript::Click(*ed, IDC_IME_PROTOKOLLIERUNG);
    CIMNotarDlg* n = list->GetNotarDlg();
    ASSERT_TRUE(
        kvtest::waitFor([&] { return n->IsWindowVisible() && n->Einheit().ID == unsigned(m_einheitA); }));

    kvtest::DesktopOpenRecorder geoeffnet;
    // An edit still in its field is stored first.
    TestScript::Type(*ed, IDC_IME_STOCKWERK, "3. OG");
    TestScript::Click(*ed, IDC_IME_ANKAUFSMELDUNG);
    ASSERT_TRUE(kvtest::waitFor([&] { return geoeffnet.opened.size() == 1; }));
    EXPECT_EQ(spalte("Stockwerk", m_einheitA), "3. OG");
    const std::string ankauf = geoeffnet.opened.back();
    EXPECT_NE(ankauf.find("Ankaufsmeldung"), std::string::npos);
    const std::string text = kvtest::PdfText(ankauf);
    EXPECT_NE(text.find("E5AB1/09"), std::string::npos) << text;
    EXPECT_NE(text.find("1 / 3. OG"), std::string::npos);

    // The sale notice with the pane's letter-paper box checked.
    CGlobal().Set("STAMMDATEN Briefpapier",
                  std::string(KV_SOURCE_DIR) + "/resources/testpictures/quadrants.jpg");
    if (!n->m_BriefpapierCheck.GetCheck())
        TestScript::Click(*n, IDC_IMN_BRIEFPAPIER_CHECK);
    ASSERT_TRUE(kvtest::waitFor([&] {
        return value("SELECT Zahl FROM userval WHERE Wert='VAZADAZOR Ankaufsmeldung Briefpapier'") == "1";
    }));
    TestScript::Click(*ed, IDC_IME_VERKAUFSMELDUNG);
    ASSERT_TRUE(kvtest::waitFor([&] { return geoeffnet.opened.size() == 2; }));
    const std::string verkauf = geoeffnet.opened.back();
    EXPECT_NE(kvtest::PdfText(verkauf).find("V6AB2/24"), std::string::npos);
    EXPECT_TRUE(kvtest::Near(kvtest::PdfPicture(verkauf, 1).at(5, 100), 0, 0, 255, 40)) << "letter paper";

    // The pane's own link writes the purchase notice too.
    TestScript::Click(*n, IDC_IMN_ANKAUFSMELDUNG);
    ASSERT_TRUE(kvtest::waitFor([&] { return geoeffnet.opened.size() == 3; }));
    EXPECT_NE(kvtest::PdfText(geoeffnet.opened.back()).find("E5AB1/09"), std::string::npos);
}

// A connection lost while the pane stores: the record layer's message, the fields and the
// modified flag stay, and the next save writes them.
TEST_F(IMNotarRoute, ADroppedConnectionKeepsTheFieldsForTheNextSave)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMNotarDlg* n = notar(*list, m_einheitA);
    ASSERT_NE(n, nullptr);
    const unsigned long thread = mysql_thread_id(n->Einheit().GetDatabase()->GetMySQL());
    const size_t vorher = TestScript::MessageBoxTexts().size();
    {
        // Reads pass the lock, the row's update waits for it and dies.
        kvtest::LockedStatementKiller killer(thread, "`" + databaseName() + "`.imeinheiten READ",
                                             "INFO LIKE 'SELECT%imeinheiten%FOR UPDATE'");
        ASSERT_TRUE(killer.locked()) << killer.error();
        TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
        eingeben(*n, IDC_IMN_PA_URNUMMER, "UR 7/2025");
        KV_EXPECT_EQ_SOON(TestScript::MessageBoxTexts().size(), vorher + 1) << "the killed update is reported";
        killer.join();
        ASSERT_TRUE(killer.killed()) << "the update never waited on the lock";
    }
    // The lost write must not be reported a second time.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), vorher + 1);
    EXPECT_EQ(spalte("PAUrNummer", m_einheitA), "");
    EXPECT_EQ(n->m_PAUrNummer.Str(), "UR 7/2025");
    EXPECT_TRUE(n->IsModified());
    TestScript::Click(*n, IDC_IMN_SCHLIESSEN);
    EXPECT_TRUE(kvtest::waitFor([&] { return spalte("PAUrNummer", m_einheitA) == "UR 7/2025"; }));
    EXPECT_EQ(spalte("VkNotariell", m_einheitA), "200000.00");
}

// Another desk works on a unit, on a connection of its own, while the notary pane shows it here:
// a field left here writes only itself, over what this desk read; a refusal or a deleted unit is
// told once, the pane shows the unit as it now is, and a deleted one is not brought back.
TEST_F(IMNotarRoute, AnotherDesksWorkOnTheUnitSurvivesThePanesStores)
{
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    using kvtest::Anderer;
    struct Fall
    {
        const char* name;
        Anderer anderer;
        const char* zeile;     // PAUrNummer|PVUrNummer at the end; empty: the unit is gone
        const char* angezeigt; // the purchase deed's number then, or nullptr
    } const faelle[] = {
        {"the other desk stored the sale's deed", Anderer::andereSpalte, "UR 9|UR 2", "UR 9"},
        {"the other desk stored the purchase's deed", Anderer::gleicheSpalte, "UR X|", "UR X"},
        {"the other desk deleted the unit", Anderer::loeschen, "", nullptr},
    };
    std::vector<int> einheiten;
    CIMListDlg* list = openModule_([&] {
        for (size_t i = 0; i < std::size(faelle); ++i)
            einheiten.push_back(einheit(m_objektB, std::to_string(20 + i).c_str(), 0, 0));
    });
    ASSERT_NE(list, nullptr);
    for (size_t i = 0; i < std::size(faelle); ++i)
    {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        CIMNotarDlg* n = notar(*list, einheiten[i]);
        ASSERT_NE(n, nullptr);

        kvtest::andererArbeitet<CIMEinheit>(
            zweiter, f.anderer, unsigned(einheiten[i]), [](CIMEinheit& e) { e.PVUrNummer = "UR 2"; },
            [](CIMEinheit& e) { e.PAUrNummer = "UR X"; });

        const size_t vorher = TestScript::MessageBoxTexts().size();
        const char* meldung = kvtest::meldungNach(f.anderer);
        if (meldung)
            TestScript::OnMessageBox(IDOK, meldung);
        const std::string zeile =
            "SELECT IFNULL(MAX(CONCAT(PAUrNummer, '|', PVUrNummer)), '') FROM imeinheiten WHERE ID=" +
            std::to_string(einheiten[i]);
        eingeben(*n, IDC_IMN_PA_URNUMMER, "UR 9");
        kvtest::nachDemSpeichern(f.anderer, vorher, [&] { return value(zeile); }, std::string(f.zeile));
        if (f.angezeigt)
        {
            KV_EXPECT_EQ_SOON(n->m_PAUrNummer.Str(), std::string(f.angezeigt));
            EXPECT_EQ(n->m_PVUrNummer.Str(), spalte("PVUrNummer", einheiten[i]));
        }
        // Leaving the next field neither tells again nor brings the unit back.
        eingeben(*n, IDC_IMN_PA_SONSTIGES, "Termin");
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), vorher + (kvtest::meldungNach(f.anderer) ? 1 : 0));
        EXPECT_EQ(value(zeile), f.zeile);
        EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten WHERE ID=" + std::to_string(einheiten[i])),
                  f.angezeigt ? "1" : "0");
    }
}

// Another desk works on the owner's letter paper while its dialog is open here: "OK" writes only
// what was changed here; after another desk's change of the same field it writes nothing, tells
// and shows the row as it now is; an owner row another desk deleted is told and not brought back.
TEST_F(IMNotarRoute, TheOwnersLetterPaperKeepsAnotherDesksWork)
{
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    using kvtest::Anderer;
    struct Fall
    {
        const char* name;
        Anderer anderer;
        const char* zeile;     // Initialien|Papier2H at the end; empty: the row is gone
        const char* angezeigt; // the initials in the still open dialog, or nullptr when it closed
    } const faelle[] = {
        {"the other desk stored the paper", Anderer::andereSpalte, "EF|/briefe/neu.jpg", nullptr},
        {"the other desk stored the initials", Anderer::gleicheSpalte, "ZZ|nicht hinterlegt", "ZZ"},
        {"the other desk deleted the row", Anderer::loeschen, "", nullptr},
    };
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMNotarDlg* n = notar(*list, m_einheitA);
    ASSERT_NE(n, nullptr);
    const std::string zeile = "SELECT IFNULL(MAX(CONCAT(Initialien, '|', Papier2H)), '') FROM imeigentuemer "
                              "WHERE IDAEigentum=" +
                              std::to_string(m_eigentuemer);
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        exec("UPDATE imeigentuemer SET Initialien='AB', Papier2H='nicht hinterlegt'");
        const size_t vorher = TestScript::MessageBoxTexts().size();
        bool gekommen = false;
        std::string offen;
        TestScript::OnDialog<CIMBriefpapierSelectDlg>([&](CIMBriefpapierSelectDlg& d) {
            gekommen = true;
            kvtest::andererArbeitet<CIMEigentuemer>(
                zweiter, f.anderer, unsigned(std::stoi(value("SELECT ID FROM imeigentuemer WHERE IDAEigentum=" +
                                                             std::to_string(m_eigentuemer)))),
                [](CIMEigentuemer& ei) { ei.Papier2H = "/briefe/neu.jpg"; },
                [](CIMEigentuemer& ei) { ei.Initialien = "ZZ"; });
            if (const char* meldung = kvtest::meldungNach(f.anderer))
                TestScript::OnMessageBox(IDOK, meldung);
            TestScript::Type(d, IDC_IMB_INITIALEN, "EF");
            TestScript::Click(d, IDOK);
            if (d.IsWindowVisible())
            {
                offen = d.m_Initialen.Str();
                EXPECT_EQ(d.m_Papier.Str(), "nicht hinterlegt");
                TestScript::Click(d, IDCANCEL);
            }
        });
        TestScript::Click(*n, IDC_IMN_BRIEFPAPIER);
        KV_ASSERT_SOON(gekommen) << "the dialog comes";
        KV_EXPECT_EQ_SOON(TestScript::MessageBoxTexts().size(), vorher + (kvtest::meldungNach(f.anderer) ? 1 : 0));
        EXPECT_EQ(value(zeile), f.zeile);
        EXPECT_EQ(offen, f.angezeigt ? f.angezeigt : "") << "the dialog stays open only after a refusal";
    }
}
