#pragma once
// The buyer's consultation of the real-estate assistant opened from its screen, with the
// buyers, properties, offers and tax-data person the route tests start from.
#include "core/Escape.h"
#include "core/Global.h"
#include "immoass/property/Erwerber.h"
#include "immoass/property/Immobilie.h"
#include "immoass/view/BeratungRes.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/ImmoassViewRes.h"
#include "immoass/view/ImmobilienAngebotDlg.h"
#include "immoass/view/ImmobilienReservierungDlg.h"
#include "immoass/view/ImmobilienSteuerdatenDlg.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvdata/windows/User.h"
#include "shell/AdminDlgRes.h"
#include "shell/MainFrameRes.h"
#include "app/tests/ImmoassRouteHelpers.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/ConnectionKiller.h"

#include <wx/listctrl.h>

#include <functional>
#include <memory>
#include <string>

namespace kvtest
{
using kvafx::TestScript;

// Quotes, a format and a 4-byte character in the bank of the offer's loan.
inline const char* const kAngebotText = "O'Neil %s \\\" 😀";

class ImmoassBeratungRoute : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
        exec("SET SESSION sql_mode=''");
        m_user = unsigned(CKvApp::GetCurrentUserID());
    }
    CImmoassView* oeffnen()
    {
        sendCommand(ID_ADRESSVERWALTUNG);
        sendCommand(ID_IMMOBILIENASSISTENT);
        CImmoassView* v = nullptr;
        kvtest::waitFor([&] { return (v = moduleView<CImmoassView>(m_app->m_pImmoassTemplate)) != nullptr; });
        return v;
    }
    static unsigned adresse(const char* firma)
    {
        CAdresse a;
        a.FirmenName = firma;
        a.Suchbegriff = firma;
        a.Ort = "Köln";
        return a.QuickInsert(false);
    }
    static unsigned objekt(const char* bezeichnung, const char* einheit)
    {
        CImmobilie i;
        i.Bezeichnung = bezeichnung;
        i.Einheit = einheit;
        return i.QuickInsert();
    }
    unsigned erwerber(unsigned idAdr, double anteil)
    {
        CErwerber e(m_user);
        EXPECT_TRUE(e.InsertErwerber(idAdr, anteil));
        return e.ID;
    }
    // The user's buyers as "address:share", in the order of their rows.
    std::string anteile()
    {
        return value(Format("SELECT IFNULL(GROUP_CONCAT(IDAdr, ':', Anteil ORDER BY ID), '') FROM erwerber "
                            "WHERE IDOwner=%u",
                            m_user));
    }
    int count(const std::string& table, const std::string& condition)
    {
        return std::stoi(value("SELECT COUNT(*) FROM " + table + " WHERE " + condition));
    }
    static bool enabled(CWnd& w, int id)
    {
        CWnd* c = w.GetDlgItem(id);
        return c && c->IsWindowEnabled();
    }
    // Clicks the view's button and waits until the dialog it opens has run the action. The flag
    // is shared: a dialog that comes only after the wait gave up still finds it.
    static void mitDialog(CImmoassView& v, int knopf, UINT templateId, std::function<void(CDialog&)> aktion)
    {
        const auto gelaufen = std::make_shared<bool>(false);
        TestScript::OnDialog(templateId, [aktion, gelaufen](CDialog& d) {
            aktion(d);
            *gelaufen = true;
        });
        TestScript::Click(v, knopf);
        KV_EXPECT_SOON(*gelaufen) << "dialog " << templateId;
    }
    static void suche(const char* firma)
    {
        TestScript::OnDialog(IDD_ADRESSESUCHEN, [firma](CDialog& d) {
            TestScript::Type(d, IDC_ADR_SUCHBEGRIFF, firma);
            auto* list = d.GetDlgItem(IDC_ADR_LISTE)->GetWx();
            wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
            e.SetEventObject(list);
            e.m_itemIndex = 0;
            list->GetEventHandler()->ProcessEvent(e);
        });
    }
    // Adds the address found under "Mitkäufer" as co-buyer with the share typed in.
    static void mitkaeuferHinzufuegen(CImmoassView& v, const char* anteil)
    {
        suche("Mitkäufer");
        mitDialog(v, IDC_IA_ERWERBER_HINZUFUEGEN, IDD_IMMOBILIEN_ERWERBER_NEW, [anteil](CDialog& d) {
            TestScript::Type(d, IDC_EN_ANTEIL, anteil);
            TestScript::Click(d, IDOK);
        });
    }
    static std::string heutePlus(int tage)
    {
        CDatum d;
        d.Today();
        d += tage;
        return Format("%02d.%02d.%04d", d.day, d.month, d.year);
    }

    // Every column of the matching rows, so a test sees any byte that changed.
    std::string zeilen(const std::string& table, const std::string& condition)
    {
        return kvtest::zeilenText([this](const std::string& sql) { return value(sql); }, table, condition);
    }
    static void pfeil(CDialog& d, int spinId, int richtung)
    {
        kvtest::spinPfeil(d, spinId, richtung);
    }
    // The agent "Vera Verkauf", and reservations allowed for 8 days; the agent's ID.
    unsigned vermittlerVera()
    {
        exec("INSERT INTO vermittler (Vorname, Name) VALUES ('Vera', 'Verkauf')");
        const unsigned id = unsigned(std::stoul(value("SELECT MAX(ID) FROM vermittler")));
        CGlobal().Set("IMMOASS Reservierungen für Tage zulassen", 8);
        return id;
    }
    // The view opened with the property selected; null when either fails.
    CImmoassView* mitImmobilie(unsigned id)
    {
        CImmoassView* v = oeffnen();
        EXPECT_NE(v, nullptr);
        if (!v)
            return nullptr;
        const bool gewaehlt = v->m_ListeImmobilien.SelectRowByID(id);
        EXPECT_TRUE(gewaehlt) << "property " << id << " not listed";
        if (!gewaehlt)
            return nullptr;
        KV_EXPECT_EQ_SOON(v->m_Immobilie.ID, id) << "the view shows the selected property";
        return v;
    }
    // A buyer whose address has a person born on 04.05.1970; the view opened with him selected.
    CImmoassView* mitKaeufer(unsigned& idAdr)
    {
        idAdr = adresse("Steuerkunde");
        CPerson p;
        p.IDAdr = int(idAdr);
        p.Vorname = "Sven";
        p.Name = "Steuer";
        p.Geburtsdatum = CDatum("04.05.1970");
        EXPECT_NE(p.QuickInsert(), 0u);
        erwerber(idAdr, 100);
        CImmoassView* v = oeffnen();
        EXPECT_NE(v, nullptr);
        if (v)
        {
            EXPECT_TRUE(enabled(*v, IDC_IA_STEUERDATEN));
        }
        return v;
    }
    // The buyer's tax-data row: married, two children; the income rows are the test's own.
    void steuerdatenAnlegen(unsigned idAdr)
    {
        EXPECT_EQ(CSteuerdaten().Exists(0), 1);
        EXPECT_EQ(CEinkommen().Exists(0), 1);
        exec(
            Format("INSERT INTO steuerdaten (IDAdr, Familienstand, Gueterstand, Kinder) VALUES (%u, 1, 0, 2)",
                   idAdr));
    }
    void steuerdaten(CImmoassView& v, std::function<void(CImmobilienSteuerdatenDlg&)> aktion)
    {
        mitDialog(v, IDC_IA_STEUERDATEN, IDD_IMMOBILIEN_STEUERDATEN,
                  [aktion](CDialog& d) { aktion(dynamic_cast<CImmobilienSteuerdatenDlg&>(d)); });
    }
    static void ok(CDialog& d)
    {
        TestScript::Click(d, IDOK);
    }
    static int jetzt()
    {
        CDatum d;
        d.Today();
        return d.year;
    }

    // A buyer with tax data and incomes and a property with a loan (two interest stages),
    // two rent years and the buyer's text; the view opened with both selected.
    CImmoassView* mitAngebotsdaten(unsigned& idAdr, unsigned& park)
    {
        idAdr = adresse("Angebotskunde");
        erwerber(idAdr, 100);
        EXPECT_EQ(CSteuerdaten().Exists(0), 1);
        EXPECT_EQ(CEinkommen().Exists(0), 1);
        exec(Format("INSERT INTO steuerdaten (IDAdr, Familienstand, Kinder) VALUES (%u, 1, 2)", idAdr));
        exec(Format("INSERT INTO einkommen (IDAdr, Jahr, Einkommen) VALUES (%u, 2025, 60000)", idAdr));
        park = objekt("Parkstraße", "WE 2");
        exec(Format("INSERT INTO darlehen (IDImmobilie, Kreditinstitut, NominalProzent) VALUES (%u, '%s', 3.5)", park,
                    UnmarkEscaped(Escape(kAngebotText)).c_str()));
        const unsigned loan = unsigned(std::stoul(value("SELECT MAX(ID) FROM darlehen")));
        exec(Format("INSERT INTO zinssatz (IDDarlehen, Dauer, Zinssatz) VALUES (%u, 5, 3.5), (%u, 10, 4.25)", loan,
                    loan));
        exec(Format("INSERT INTO mieten (IDImmobilie, Jahr, Objekt) VALUES (%u, 2025, 650), (%u, 2027, 700)", park,
                    park));
        exec(Format("INSERT INTO immoerwerbertext (IDImmobilie, IDAdr, EkZusatztext) VALUES (%u, %u, 'Eigenkapital')",
                    park, idAdr));
        CImmoassView* v = mitImmobilie(park);
        if (!v)
            return nullptr;
        EXPECT_TRUE(enabled(*v, IDC_IA_ANGEBOT));
        return v;
    }
    void angebote(CImmoassView& v, std::function<void(CImmobilienAngebotDlg&)> aktion)
    {
        mitDialog(v, IDC_IA_ANGEBOT, IDD_IMMOBILIEN_ANGEBOT,
                  [aktion](CDialog& d) { aktion(dynamic_cast<CImmobilienAngebotDlg&>(d)); });
    }
    // Saves the calculation under the name in one run of the offers dialog; the offer's ID.
    unsigned angebotSpeichern(CImmoassView& v, const char* name)
    {
        angebote(v, [name](CImmobilienAngebotDlg& d) {
            TestScript::Type(d, IDC_ANG_NAME, name);
            TestScript::Click(d, IDOK);
        });
        return unsigned(std::stoul(value("SELECT IFNULL(MAX(ID), 0) FROM immobilienangebote")));
    }
    // The offer's rows in each of the eleven offer tables; with alle the rows of every offer.
    std::string angebotsZeilen(unsigned idAngebot, bool alle = false)
    {
        const auto wo = [&](const char* spalte) { return alle ? std::string("1") : Format("%s=%u", spalte, idAngebot); };
        std::string text = Format("immobilienangebote:%d", count("immobilienangebote", wo("ID")));
        for (const char* t : {"darlehenangebote", "zinssatzangebote", "tilgungssatzangebote", "mietenangebote",
                              "werbungskostenangebote", "vkostenangebote", "depoteinzahlungangebote",
                              "steuerdatenangebote", "einkommenangebote", "immoerwerbertextangebote"})
            text += Format(" %s:%d", t, count(t, wo("IDAngebot")));
        return text;
    }
    // Every byte of an offer: its row and the rows kept under it.
    std::string angebotsAbbild(unsigned id)
    {
        std::string text = zeilen("immobilienangebote", Format("ID=%u", id));
        for (const char* t :
             {"darlehenangebote", "zinssatzangebote", "tilgungssatzangebote", "mietenangebote",
              "werbungskostenangebote", "vkostenangebote", "depoteinzahlungangebote", "steuerdatenangebote",
              "einkommenangebote", "immoerwerbertextangebote"})
            text += "\n#" + zeilen(t, Format("IDAngebot=%u", id));
        return text;
    }
    // Every byte of the tables a load writes.
    std::string rechnungsTabellen()
    {
        std::string text;
        for (const char* t : {"immobilien", "darlehen", "zinssatz", "tilgungssatz", "mieten", "werbungskosten",
                              "vkosten", "depoteinzahlungen", "steuerdaten", "einkommen", "immoerwerbertext"})
            text += zeilen(t, "1") + "\n#";
        return text;
    }
    static void markieren(CListe& list, std::initializer_list<int> rows)
    {
        list.UnselectAll();
        for (int r : rows)
            list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    }

    unsigned m_user = 0;
};
} // namespace kvtest
