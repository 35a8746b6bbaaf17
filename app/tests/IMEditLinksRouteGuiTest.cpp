// The unit editor's right half and bottom line reached from the program: menu
// "Immobilienadministration...", the unit list's "Bearbeiten", then the rents and reservations
// lists and the links to the garages, the land register and the owner's letter paper.
#include "platform/afx/FileDialog.h"
#include "platform/afx/Script.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "propadmin/GrundbuchEditDlg.h"
#include "propadmin/IMBriefpapierRes.h"
#include "propadmin/IMBriefpapierSelectDlg.h"
#include "propadmin/IMEditDlg.h"
#include "propadmin/IMFormView.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/IMGarageEditDlg.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/records/IMTabellen.h"
#include "propadmin/resource.h"
#include "shell/MainFrameRes.h"
#include "app/tests/IMListRouteFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::IMListRoute;

namespace
{
class IMEditLinksRoute : public IMListRoute
{
  protected:
    // Building A has an owner, building B none; the unit of A has rents, a garage rent and two
    // reservations.
    void fixture() override
    {
        m_eigentuemer = adresse("Eigner GmbH");
        m_mieter = adresse("Mieter Meier");
        m_vertrieb = adresse("Vertrieb Nord");
        CIMObjekt a;
        a.Objekt = "Amselweg 1";
        a.IDAEigentum = m_eigentuemer;
        m_objektA = int(a.QuickInsert());
        CIMObjekt b;
        b.Objekt = "Birkenhof 2";
        m_objektB = int(b.QuickInsert());
        m_einheit = einheit(m_objektA, "1");
        m_ohne = einheit(m_objektB, "7");
        CIMGarage g;
        g.IDIMEinheit = m_einheit;
        g.Beschreibung = "Stellplatz";
        const int garage = int(g.QuickInsert());
        miete(0, 20230101, 0, 400, m_mieter);
        miete(0, 20250101, 1, 450, 0);
        miete(0, 20240101, 2, 420, 0);
        miete(0, 20220101, 3, 0, 0);
        miete(garage, 20260101, 0, 60, 0);
        reservierung(20250601, m_mieter, m_vertrieb);
        reservierung(20260301, m_vertrieb, 0);
    }
    static int adresse(const char* name)
    {
        CAdresse a;
        a.Suchbegriff = name;
        return int(a.QuickInsert());
    }
    static int einheit(int objekt, const char* nr)
    {
        CIMEinheit e;
        e.IDIMObjekt = objekt;
        e.Einheit = nr;
        return int(e.QuickInsert());
    }
    void miete(int garage, long ab, int status, double betrag, int mieter)
    {
        CIMMiete m;
        m.IDIMEinheit = m_einheit;
        m.IDIMGarage = garage;
        m.Ab = CDatum(ab);
        m.Status = status;
        m.Miete = CMoney(betrag);
        m.IDMieter = mieter;
        m.QuickInsert();
    }
    void reservierung(long bis, int fuer, int vertrieb)
    {
        CIMReservierung r;
        r.IDIMEinheit = m_einheit;
        r.Bis = CDatum(bis);
        r.IDAdr = fuer;
        r.IDAdrVertrieb = vertrieb;
        r.QuickInsert();
    }
    static std::vector<std::string> spalte(CMyList& liste, int s)
    {
        std::vector<std::string> texte;
        for (int i = 0; i < liste.GetCount(); ++i)
            texte.push_back(liste.GetCellText(i, s));
        return texte;
    }
    int m_eigentuemer = 0, m_mieter = 0, m_vertrieb = 0, m_objektA = 0, m_objektB = 0, m_einheit = 0,
        m_ohne = 0;
};
} // namespace

// The unit's own rents newest first with their status texts (its garage's rent not among them),
// its reservations by end date; adding and editing wait for their dialogs, deleting asks.
TEST_F(IMEditLinksRoute, RentsAndReservationsOfTheUnit)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMEditDlg* ed = bearbeiten(*list, m_einheit);
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(spalte(ed->m_Mieten, 0),
              (std::vector<std::string>{"01.01.2025", "01.01.2024", "01.01.2023", "01.01.2022"}));
    EXPECT_EQ(spalte(ed->m_Mieten, 3),
              (std::vector<std::string>{"Soll-Miete", "Wird-Miete", "Ist-Miete", "Leerstand"}));
    EXPECT_EQ(spalte(ed->m_Mieten, 2), (std::vector<std::string>{"", "", "Mieter Meier", ""}));
    EXPECT_EQ(spalte(ed->m_Reservierungen, 0), (std::vector<std::string>{"01.03.2026", "01.06.2025"}));
    EXPECT_EQ(spalte(ed->m_Reservierungen, 1), (std::vector<std::string>{"Vertrieb Nord", "Mieter Meier"}));
    EXPECT_EQ(spalte(ed->m_Reservierungen, 2), (std::vector<std::string>{"", "Vertrieb Nord"}));

    // A stored unit takes new rents and reservations, editing waits for a selected row.
    for (int id : {IDC_IME_MIETE_BEARBEITEN, IDC_IME_RES_BEARBEITEN})
        EXPECT_FALSE(enabled(*ed, id)) << id;
    // The notary pane and the notices work on a stored unit too.
    for (int id : {IDC_IME_MIETE_HINZUFUEGEN, IDC_IME_RES_HINZUFUEGEN, IDC_IME_PROTOKOLLIERUNG,
                   IDC_IME_ANKAUFSMELDUNG, IDC_IME_VERKAUFSMELDUNG})
        EXPECT_TRUE(enabled(*ed, id)) << id;
    EXPECT_FALSE(enabled(*ed, IDC_IME_MIETE_LOESCHEN)) << "no rent selected";

    struct Fall
    {
        const char* name;
        int antwort;
        const char* mietenDanach;
    };
    const Fall faelle[] = {{"Nein keeps the rent", IDNO, "5"}, {"Ja deletes it", IDYES, "4"}};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        ed->m_Mieten.SelectRow(0);
        ASSERT_TRUE(kvtest::waitFor([&] { return enabled(*ed, IDC_IME_MIETE_LOESCHEN); }));
        TestScript::OnMessageBox(f.antwort, "wirklich gelöscht");
        TestScript::Click(*ed, IDC_IME_MIETE_LOESCHEN);
        EXPECT_TRUE(
            kvtest::waitFor([&] { return value("SELECT COUNT(*) FROM immieten") == f.mietenDanach; }));
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM immieten WHERE Ab=20250101"), "0") << "the newest row went";
    EXPECT_EQ(spalte(ed->m_Mieten, 0), (std::vector<std::string>{"01.01.2024", "01.01.2023", "01.01.2022"}));

    ed->m_Reservierungen.SelectRow(1);
    ASSERT_TRUE(kvtest::waitFor([&] { return enabled(*ed, IDC_IME_RES_LOESCHEN); }));
    TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
    TestScript::Click(*ed, IDC_IME_RES_LOESCHEN);
    EXPECT_TRUE(kvtest::waitFor([&] { return value("SELECT COUNT(*) FROM imreservierungen") == "1"; }));
    EXPECT_EQ(spalte(ed->m_Reservierungen, 0), std::vector<std::string>{"01.03.2026"});
}

// A new unit has no rents, garages or land register yet; the editor's "Garage" and "Grundbuch"
// open their panes on a stored unit.
TEST_F(IMEditLinksRoute, GarageAndLandRegisterFromTheEditor)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    TestScript::Click(dlg, IDC_IML_HINZUFUEGEN);
    CIMEditDlg& ed = *dlg.GetEditDlg();
    ASSERT_TRUE(kvtest::waitFor([&] { return ed.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(ed.m_Mieten.GetCount(), 0);
    EXPECT_EQ(ed.m_Reservierungen.GetCount(), 0);
    for (int id : {IDC_IME_GARAGE, IDC_IME_GRUNDBUCH, IDC_IME_BRIEFPAPIER, IDC_IME_BRIEFPAPIER_CHECK,
                   IDC_IME_PROTOKOLLIERUNG, IDC_IME_ANKAUFSMELDUNG, IDC_IME_VERKAUFSMELDUNG})
        EXPECT_FALSE(enabled(ed, id)) << "new unit " << id;

    ASSERT_EQ(bearbeiten(dlg, m_einheit), &ed);
    ASSERT_TRUE(enabled(ed, IDC_IME_GARAGE));
    TestScript::Click(ed, IDC_IME_GARAGE);
    CIMGarageEditDlg& garagen = *dlg.GetGarageDlg();
    ASSERT_TRUE(kvtest::waitFor([&] { return garagen.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(garagen.m_Einheit.ID, unsigned(m_einheit));
    EXPECT_EQ(garagen.m_Garagen.GetCount(), 1);
    // The garage's rent shows in the garage pane, not in the unit's list.
    EXPECT_EQ(spalte(garagen.m_Mieten, 0), std::vector<std::string>{"01.01.2026"});

    TestScript::Click(ed, IDC_IME_GRUNDBUCH);
    CGrundbuchEditDlg& gb = *dlg.GetGrundbuchDlg();
    ASSERT_TRUE(kvtest::waitFor([&] { return gb.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(gb.m_Einheit.ID, unsigned(m_einheit));
    EXPECT_EQ(gb.m_Garage.ID, 0u);
}

// The owner's letter paper: only with an owner; initials trimmed, "nicht hinterlegt" without a
// picture, a picture that is no JPEG refused with its name, "Abbrechen" stores nothing, the
// check box stored per user at once.
TEST_F(IMEditLinksRoute, TheOwnersLetterPaper)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CIMEditDlg* ohne = bearbeiten(dlg, m_ohne);
    ASSERT_NE(ohne, nullptr);
    EXPECT_FALSE(enabled(*ohne, IDC_IME_BRIEFPAPIER)) << "a building without owner";
    EXPECT_FALSE(enabled(*ohne, IDC_IME_BRIEFPAPIER_CHECK));
    CIMEditDlg* ed = bearbeiten(dlg, m_einheit);
    ASSERT_NE(ed, nullptr);
    ASSERT_TRUE(enabled(*ed, IDC_IME_BRIEFPAPIER));

    const std::filesystem::path ordner =
        std::filesystem::temp_directory_path() / ("imbrief-" + databaseName());
    std::filesystem::create_directories(ordner);
    const std::string jpeg = (ordner / "kopf.jpg").string();
    const std::string text = (ordner / "kein.jpg").string();
    std::ofstream(jpeg, std::ios::binary) << std::string("\xFF\xD8\xFF\xE0rest", 8);
    std::ofstream(text) << "kein Bild";
    const std::string zeile = "SELECT CONCAT(Initialien,'|',Papier2H) FROM imeigentuemer WHERE IDAEigentum=" +
                              std::to_string(m_eigentuemer);

    struct Fall
    {
        const char* name;
        const char* initialen;
        std::string bild;    // chosen through "Durchsuchen...", empty for none
        const char* meldung; // expected message, or empty
        int knopf;
        std::string danach;
        const char* zuerst; // the picture label when the dialog opens
    };
    const Fall faelle[] = {
        {"no picture", "  AB ", "", "", IDOK, "AB|nicht hinterlegt", ""},
        {"not a JPEG", "CD", text, "ist kein JPEG-Bild", IDOK, "CD|nicht hinterlegt", "nicht hinterlegt"},
        {"missing file", "CD", (ordner / "fehlt.jpg").string(), "kann nicht gelesen werden", IDOK,
         "CD|nicht hinterlegt", "nicht hinterlegt"},
        {"a picture, then Abbrechen", "XY", jpeg, "", IDCANCEL, "CD|nicht hinterlegt", "nicht hinterlegt"},
        {"a picture", "EF", jpeg, "", IDOK, "EF|" + jpeg, "nicht hinterlegt"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        std::string gezeigt;
        bool gekommen = false;
        TestScript::OnDialog<CIMBriefpapierSelectDlg>([&](CIMBriefpapierSelectDlg& d) {
            gekommen = true;
            gezeigt = d.m_Papier.Str();
            TestScript::Type(d, IDC_IMB_INITIALEN, f.initialen);
            if (!f.bild.empty())
            {
                TestScript::OnFileDialog([&](CFileDialog& fd) {
                    EXPECT_EQ(fd.GetFilter(), CString("jpg Dateien (*.jpg)|*.jpg||"));
                    fd.SetPathName(f.bild.c_str());
                    return IDOK;
                });
                if (*f.meldung)
                    TestScript::OnMessageBox(IDOK, f.meldung);
                TestScript::Click(d, IDC_IMB_DURCHSUCHEN);
            }
            TestScript::Click(d, f.knopf);
        });
        TestScript::Click(*ed, IDC_IME_BRIEFPAPIER);
        KV_ASSERT_SOON(gekommen) << "the dialog comes";
        EXPECT_EQ(gezeigt, f.zuerst);
        EXPECT_EQ(value(zeile), f.danach);
        EXPECT_EQ(value("SELECT COUNT(*) FROM imeigentuemer"), "1");
    }
    // The check box is stored at once for the user.
    const std::string stand = ed->m_BriefpapierCheck.GetCheck() ? "0" : "1";
    TestScript::Click(*ed, IDC_IME_BRIEFPAPIER_CHECK);
    EXPECT_TRUE(kvtest::waitFor([&] {
        return value("SELECT COUNT(*) FROM userval WHERE Wert='VAZADAZOR Ankaufsmeldung Briefpapier' AND "
                     "Zahl=" +
                     stand) == "1";
    }));
    std::filesystem::remove_all(ordner);
}

// The parties list: eleven roles, a click opens the card titled for the role, the card's choice
// is written to the unit or its building, a buyer with a contact shows the person's name, the
// owner changes every unit of the building and enables the letter paper.
TEST_F(IMEditLinksRoute, PartiesOfTheUnitThroughTheAddressCard)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CIMEditDlg* ed = bearbeiten(dlg, m_ohne);
    ASSERT_NE(ed, nullptr);
    const std::vector<std::string> rollen = {
        "Verkäufer", "Notar Ankauf", "Vermittler Ankauf", "Eigentümer",    "Verwaltung WEG", "Verwaltung SE",
        "Bank",      "Erwerber 1",   "Erwerber 2",        "Notar Verkauf", "Vertrieb"};
    EXPECT_EQ(spalte(ed->m_Adressen, 0), rollen);
    EXPECT_EQ(spalte(ed->m_Adressen, 1), std::vector<std::string>(11, "")) << "no party yet";

    CAdresseDlg& karte = *dlg.GetAdresseDlg();
    const int hostile = adresse("a'b%_");
    CPerson p;
    p.IDAdr = hostile;
    p.Titel = "Dr.";
    p.Vorname = "Anna";
    p.Name = "Berg";
    const int person = int(p.QuickInsert());
    CAdresseDlgListener& listener = *ed;
    const std::string vonEinheit = "FROM imeinheiten WHERE ID=" + std::to_string(m_ohne);

    struct Fall
    {
        int zeile;
        const char* titel;
        int adresse;
        int person;
        const char* gespeichert; // statement on the row, after "SELECT "
        std::string erwartet;
        const char* zelle;
    };
    const Fall faelle[] = {
        {0, "Verkäufer, Birkenhof 2, Einheit 7", m_mieter, 0, "IDVoreigentuemer", std::to_string(m_mieter),
         "Mieter Meier"},
        {7, "Erwerber 1, Birkenhof 2, Einheit 7", hostile, person, "CONCAT(IDErwerber1,'/',IDErwerberP1)",
         std::to_string(hostile) + "/" + std::to_string(person), "Dr. Anna Berg"},
        {10, "Vertrieb, Birkenhof 2, Einheit 7", hostile, 0, "IDVertrieb", std::to_string(hostile), "a'b%_"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.titel);
        if (karte.IsWindowVisible())
            karte.ShowWindow(SW_HIDE);
        NMITEMACTIVATE nm{};
        nm.hdr.idFrom = IDC_IME_ADRESSEN;
        nm.hdr.code = NM_CLICK;
        nm.iItem = f.zeile;
        ed->SendMessage(WM_NOTIFY, IDC_IME_ADRESSEN, reinterpret_cast<LPARAM>(&nm));
        ASSERT_TRUE(kvtest::waitFor([&] { return karte.IsWindowVisible() != FALSE; }));
        EXPECT_EQ(karte.m_ctrlHeader.Str(), f.titel);
        EXPECT_EQ(karte.GetRolle(), CString(rollen[size_t(f.zeile)].c_str()));
        listener.OnAdresseChanged(f.adresse, f.person, karte.GetRolle());
        EXPECT_EQ(value(std::string("SELECT ") + f.gespeichert + " " + vonEinheit), f.erwartet);
        EXPECT_EQ(ed->m_Adressen.GetCellText(f.zeile, 1), f.zelle);
    }

    // The owner goes to the building: both of its units, and the letter paper is on.
    EXPECT_FALSE(enabled(*ed, IDC_IME_BRIEFPAPIER));
    const int zweite = einheit(m_objektB, "8");
    listener.OnAdresseChanged(m_eigentuemer, 0, "Eigentümer");
    EXPECT_EQ(value("SELECT IDAEigentum FROM imobjekte WHERE ID=" + std::to_string(m_objektB)),
              std::to_string(m_eigentuemer));
    EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten E JOIN imobjekte O ON E.IDIMObjekt=O.ID WHERE "
                    "O.IDAEigentum=" +
                    std::to_string(m_eigentuemer) + " AND E.ID IN (" + std::to_string(m_ohne) + "," +
                    std::to_string(zweite) + ")"),
              "2");
    EXPECT_TRUE(enabled(*ed, IDC_IME_BRIEFPAPIER));
    EXPECT_EQ(ed->m_Adressen.GetCellText(3, 1), "Eigner GmbH");
    // An unknown role changes nothing; the editor keeps its unit after the list's refresh.
    const std::string vorher =
        value("SELECT CONCAT_WS('|',IDVoreigentuemer,IDErwerber1,IDVertrieb) " + vonEinheit);
    listener.OnAdresseChanged(m_vertrieb, 0, "Hausmeister");
    // The unknown role must write nothing, nor move the editor when the list refreshes.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(value("SELECT CONCAT_WS('|',IDVoreigentuemer,IDErwerber1,IDVertrieb) " + vonEinheit), vorher);
    EXPECT_EQ(ed->m_Einheit.ID, unsigned(m_ohne));
}
