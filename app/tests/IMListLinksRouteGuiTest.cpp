// Every link of the unit list, as a user reaches it from the menu "Immobilienadministration...":
// which selections enable it, and what it brings up on the current unit or the selected ones.
#include "platform/afx/FileDialog.h"
#include "platform/afx/Screen.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/winbase/TempDir.h"
#include "propadmin/GrundbuchEditDlg.h"
#include "propadmin/IMCopyDlg.h"
#include "propadmin/IMEditDlg.h"
#include "propadmin/IMGarageEditDlg.h"
#include "propadmin/IMListSelectDlg.h"
#include "propadmin/IMListVertriebeDlg.h"
#include "propadmin/IMNotarDlg.h"
#include "propadmin/IMNotarRes.h"
#include "propadmin/IMListSelectRes.h"
#include "propadmin/IMVertriebDlg.h"
#include "app/tests/IMListRouteFixture.h"
#include "testsupport/DesktopOpenRecorder.h"

#include <wx/window.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
class IMListLinksRoute : public kvtest::IMListRoute
{
  protected:
    // Two buildings, four units; listed as Amselweg 1/1, 1/2, 1/3, Birkenhof 2/1.
    void fixture() override
    {
        const int p = projekt("Parkblick");
        const int a = objekt(p, "Amselweg 1");
        const int b = objekt(p, "Birkenhof 2");
        m_units = {einheit(a, "1"), einheit(a, "2"), einheit(a, "3"), einheit(b, "1")};
        // The year boxes offer the years of the notices: sold 2009, bought 2008.
        exec("UPDATE imeinheiten SET PVDatum='2009-03-15', PADatum='2008-01-10' WHERE ID=" +
             std::to_string(m_units[3]));
    }
    std::vector<int> m_units;
};

// What a row's link must bring up; the recorder holds the documents handed to the desktop.
// The last argument is the current unit at the time of the click.
using Erwartung = std::function<bool(CIMListDlg&, const kvtest::DesktopOpenRecorder&, unsigned)>;

// The pane is shown on the current unit.
template <typename Pane, typename Getter> Erwartung paneOn(Getter pane, unsigned (*unit)(Pane&))
{
    return [pane, unit](CIMListDlg& dlg, const kvtest::DesktopOpenRecorder&, unsigned aktuell) {
        Pane* p = (dlg.*pane)();
        return p && p->IsWindowVisible() && unit(*p) == aktuell;
    };
}
template <typename Pane> unsigned einheitOf(Pane& p)
{
    return p.m_Einheit.ID;
}
unsigned notarEinheit(CIMNotarDlg& p)
{
    return p.Einheit().ID;
}
// A document of this name (without ".pdf") was written into the private folder and opened.
Erwartung dokument(const std::string& name)
{
    return [name](CIMListDlg&, const kvtest::DesktopOpenRecorder& rec, unsigned) {
        for (const std::string& pfad : rec.opened)
        {
            const std::filesystem::path p(pfad);
            if (p.filename() == name + ".pdf" && std::filesystem::exists(p) &&
                p.parent_path() == std::filesystem::path(PrivateTempDir()))
                return true;
        }
        return false;
    };
}
// A message box with this text came up (and was answered as the row's preparation says).
Erwartung meldung(const std::string& text)
{
    return [text](CIMListDlg&, const kvtest::DesktopOpenRecorder&, unsigned) {
        const auto& texte = TestScript::MessageBoxTexts();
        return std::any_of(texte.begin(), texte.end(), [&](const CString& t) { return t.str() == text; });
    };
}
Erwartung und(Erwartung a, Erwartung b)
{
    return [a, b](CIMListDlg& dlg, const kvtest::DesktopOpenRecorder& rec, unsigned e) {
        return a(dlg, rec, e) && b(dlg, rec, e);
    };
}
} // namespace

// Which links a selection of none, one or two units enables.
TEST_F(IMListLinksRoute, TheSelectionEnablesTheLinksThatNeedIt)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    struct Fall
    {
        const char* name;
        int link;
        bool keine, eine, zwei;
    };
    const Fall faelle[] = {
        {"Hinzufügen", IDC_IML_HINZUFUEGEN, true, true, true},
        {"Bearbeiten", IDC_IML_BEARBEITEN, false, true, false},
        {"Kopieren", IDC_IML_KOPIEREN, false, true, false},
        {"Garage", IDC_IML_GARAGE, false, true, false},
        {"Grundbuch", IDC_IML_GRUNDBUCH, false, true, false},
        {"Protokollierung", IDC_IML_PROTOKOLLIERUNG, false, true, false},
        {"Vertriebe (links)", IDC_IML_VERTRIEBE_EINHEIT, false, true, false},
        {"Vertriebe (rechts)", IDC_IML_VERTRIEBE, true, true, true},
        {"Löschen", IDC_IML_LOESCHEN, false, true, true},
        {"Listen", IDC_IML_LISTEN, false, true, true},
        {"Mieten-Liste", IDC_IML_MIETEN_LISTE, false, true, true},
        {"Preisliste", IDC_IML_PREISLISTE, false, true, true},
        {"Reservierungsliste", IDC_IML_RESERVIERUNGSLISTE, false, true, true},
        {"Export", IDC_IML_EXPORT, false, true, true},
        {"Import", IDC_IML_IMPORT, true, true, true},
    };
    const std::pair<const char*, std::vector<int>> auswahlen[] = {
        {"keine", {}}, {"eine", {m_units[1]}}, {"zwei", {m_units[1], m_units[3]}}};
    for (size_t a = 0; a < std::size(auswahlen); ++a)
    {
        SCOPED_TRACE(auswahlen[a].first);
        ASSERT_TRUE(waehle(dlg, auswahlen[a].second));
        for (const Fall& f : faelle)
        {
            const bool soll = a == 0 ? f.keine : a == 1 ? f.eine : f.zwei;
            EXPECT_TRUE(kvtest::waitFor([&] { return enabled(dlg, f.link) == soll; })) << f.name;
        }
    }
}

// The list opens without its side panes; a link makes the pane it brings up, with the unit form
// it lies on, and leaves the others unmade.
TEST_F(IMListLinksRoute, TheListOpensWithoutItsPanesAndALinkMakesItsOwn)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_Liste.GetCount() == int(m_units.size()); }));
    const auto gemacht = [&] {
        std::string namen;
        const std::pair<const char*, bool> panes[] = {
            {"Adresse", dlg.m_pAdresseDlg != nullptr},
            {"Bearbeiten", dlg.m_pEditDlg != nullptr},
            {"Kopieren", dlg.m_pCopyDlg != nullptr},
            {"Garage", dlg.m_pGarageDlg != nullptr},
            {"Grundbuch", dlg.m_pGrundbuchDlg != nullptr},
            {"Vertriebe", dlg.m_pVertriebDlg != nullptr},
            {"Miete", dlg.m_pMieteDlg != nullptr},
            {"Reservierung", dlg.m_pReservDlg != nullptr},
            {"Vertriebe der Einheit", dlg.m_pListVertriebeDlg != nullptr},
            {"Text", dlg.m_pTextDlg != nullptr},
            {"Protokollierung", dlg.m_pNotarDlg != nullptr},
            {"Listen", dlg.m_pListSelectDlg != nullptr},
            {"Listeneditor", dlg.m_pListEditDlg != nullptr}};
        for (const auto& [name, da] : panes)
            if (da)
                namen += std::string(namen.empty() ? "" : ", ") + name;
        return namen;
    };
    EXPECT_EQ(gemacht(), "");

    ASSERT_TRUE(waehle(dlg, {m_units[2]}));
    ASSERT_TRUE(kvtest::waitFor([&] { return enabled(dlg, IDC_IML_GRUNDBUCH); }));
    TestScript::Click(dlg, IDC_IML_GRUNDBUCH);
    EXPECT_TRUE(kvtest::waitFor([&] {
        return dlg.m_pGrundbuchDlg && dlg.m_pGrundbuchDlg->IsWindowVisible() &&
               dlg.m_pGrundbuchDlg->m_Einheit.ID == unsigned(m_units[2]);
    }));
    EXPECT_EQ(gemacht(), "Bearbeiten, Grundbuch");
    EXPECT_FALSE(visible(dlg.m_pEditDlg.get()));
}

// A reload that drops the selected unit from the list leaves no link enabled that needs a
// selection: the price list would print no unit at all.
TEST_F(IMListLinksRoute, AReloadThatLosesTheSelectionDisablesTheLinksThatNeedOne)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    const int brauchenAuswahl[] = {IDC_IML_BEARBEITEN, IDC_IML_KOPIEREN,       IDC_IML_GARAGE,
                                   IDC_IML_GRUNDBUCH,  IDC_IML_PROTOKOLLIERUNG, IDC_IML_VERTRIEBE_EINHEIT,
                                   IDC_IML_LOESCHEN,   IDC_IML_LISTEN,          IDC_IML_MIETEN_LISTE,
                                   IDC_IML_PREISLISTE, IDC_IML_RESERVIERUNGSLISTE, IDC_IML_EXPORT};
    struct Fall
    {
        const char* name;
        std::function<void()> neuLaden;
        int zeilen; // rows shown afterwards
    };
    const Fall faelle[] = {
        {"Suche ohne Treffer",
         [&] {
             TestScript::Type(dlg, IDC_IML_SUCHEN, "Niemand");
             TestScript::Focus(dlg, IDC_IML_STICHTAG);
         },
         0},
        {"nur Verkaufte", [&] { TestScript::Click(dlg, IDC_IML_BESTAND); }, 1},
        {"Alle anzeigen nach der Suche",
         [&] {
             TestScript::Type(dlg, IDC_IML_SUCHEN, "Niemand");
             TestScript::Focus(dlg, IDC_IML_STICHTAG);
             TestScript::Click(dlg, IDC_IML_ALLE_ANZEIGEN);
         },
         4},
        {"Klick unter die Zeilen",
         [&] {
             std::string error;
             wxWindow* liste = dlg.m_Liste.GetWx();
             EXPECT_TRUE(kvafx::screen::Click(liste, error, false, wxPoint(0, liste->GetSize().y / 4))) << error;
             EXPECT_TRUE(kvtest::waitFor([&] { return dlg.m_Liste.GetSelectedCount() == 0; }));
         },
         4},
        {"gelöschte Einheit",
         [&] {
             TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
             TestScript::Click(dlg, IDC_IML_LOESCHEN);
         },
         3},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        TestScript::Click(dlg, IDC_IML_ALLE_ANZEIGEN);
        ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_Liste.GetCount() >= 3; }));
        ASSERT_TRUE(waehle(dlg, {m_units[1]}));
        ASSERT_TRUE(kvtest::waitFor([&] { return enabled(dlg, IDC_IML_PREISLISTE); }));
        f.neuLaden();
        ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_Liste.GetCount() == f.zeilen; })) << dlg.m_Liste.GetCount();
        for (int link : brauchenAuswahl)
            EXPECT_TRUE(kvtest::waitFor([&] {
                return !enabled(dlg, link) || dlg.m_Liste.GetSelectedCount() > 0;
            })) << "link " << link << " enabled with " << dlg.m_Liste.GetSelectedCount() << " rows selected";
    }
}

// Each link with its selection: what appears on the current unit or for the selected units.
TEST_F(IMListLinksRoute, EachLinkBringsUpItsPaneDocumentOrQuestion)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    kvtest::DesktopOpenRecorder recorder;

    const auto bearbeiter = paneOn<CIMEditDlg>(&CIMListDlg::GetEditDlg, einheitOf<CIMEditDlg>);
    const auto listen = [&](CIMListDlg& d, const kvtest::DesktopOpenRecorder&, unsigned) {
        std::vector<int> gewaehlt;
        d.m_Liste.GetFirstSelectedItem();
        while (unsigned id = d.m_Liste.GetNextSelectedID())
            gewaehlt.push_back(int(id));
        CIMListEditDlg* ed = d.GetListEditDlg();
        CDatum heute;
        heute.Today();
        return visible(d.GetListSelectDlg()) && ed && ed->m_List.GetEinheiten() == gewaehlt &&
               ed->m_List.Stichtag.Long() == heute.Long();
    };
    const auto gefragt = meldung("Sollen die markierten Zeilen wirklich gelöscht werden?");
    // The file dialog of Export and Import came up; it is cancelled.
    bool dateiDialog = false;
    const auto dateiwahl = [&] {
        dateiDialog = false;
        TestScript::OnFileDialog([&](CFileDialog&) {
            dateiDialog = true;
            return IDCANCEL;
        });
    };
    const auto dateiGefragt = [&](CIMListDlg&, const kvtest::DesktopOpenRecorder&, unsigned) { return dateiDialog; };
    const auto jahr = [&](int box, const char* text) { return [&dlg, box, text] { TestScript::Type(dlg, box, text); }; };
    const auto alleDa = [&](CIMListDlg& d, const kvtest::DesktopOpenRecorder&, unsigned) {
        return d.m_Liste.GetCount() == int(m_units.size());
    };
    struct Fall
    {
        const char* name;
        int link; // 0: a double click on the "Objekt" cell of the current row
        int auswahl; // how many units are selected, from the second one on
        Erwartung erwartet;
        std::function<void()> vorher = {};
    };
    const Fall faelle[] = {
        {"Hinzufügen", IDC_IML_HINZUFUEGEN, 0,
         [](CIMListDlg& d, const kvtest::DesktopOpenRecorder&, unsigned) {
             return visible(d.GetEditDlg()) && d.GetEditDlg()->m_Einheit.ID == 0;
         }},
        {"Bearbeiten", IDC_IML_BEARBEITEN, 1, bearbeiter},
        {"Objekt-Doppelklick", 0, 1, bearbeiter},
        {"Kopieren", IDC_IML_KOPIEREN, 1, paneOn<CIMCopyDlg>(&CIMListDlg::GetCopyDlg, einheitOf<CIMCopyDlg>)},
        {"Garage", IDC_IML_GARAGE, 1, paneOn<CIMGarageEditDlg>(&CIMListDlg::GetGarageDlg, einheitOf<CIMGarageEditDlg>)},
        {"Grundbuch", IDC_IML_GRUNDBUCH, 1,
         paneOn<CGrundbuchEditDlg>(&CIMListDlg::GetGrundbuchDlg, einheitOf<CGrundbuchEditDlg>)},
        {"Protokollierung", IDC_IML_PROTOKOLLIERUNG, 1, paneOn<CIMNotarDlg>(&CIMListDlg::GetNotarDlg, notarEinheit)},
        {"Vertriebe (links)", IDC_IML_VERTRIEBE_EINHEIT, 1,
         paneOn<CIMListVertriebeDlg>(&CIMListDlg::GetListVertriebeDlg, einheitOf<CIMListVertriebeDlg>)},
        {"Vertriebe (rechts)", IDC_IML_VERTRIEBE, 0,
         [](CIMListDlg& d, const kvtest::DesktopOpenRecorder&, unsigned) { return visible(d.GetVertriebDlg()); }},
        {"Alle markieren", IDC_IML_ALLE_MARKIEREN, 0,
         [&](CIMListDlg& d, const kvtest::DesktopOpenRecorder&, unsigned) {
             return d.m_Liste.GetSelectedCount() == m_units.size();
         }},
        {"Listen, eine", IDC_IML_LISTEN, 1, listen},
        {"Listen, zwei", IDC_IML_LISTEN, 2, listen},
        {"Löschen, Nein", IDC_IML_LOESCHEN, 2, und(gefragt, alleDa),
         [] { TestScript::OnMessageBox(IDNO, "wirklich gelöscht"); }},
        {"Mieten-Liste", IDC_IML_MIETEN_LISTE, 1, dokument("Mietenliste Amselweg 1")},
        {"Preisliste", IDC_IML_PREISLISTE, 2, dokument("Preisliste")},
        {"Reservierungsliste", IDC_IML_RESERVIERUNGSLISTE, 2, dokument("Reservierungsliste"),
         [] { TestScript::OnMessageBox(IDYES, "für externe Verwendung eingeschränkt"); }},
        {"Export", IDC_IML_EXPORT, 2, dateiGefragt, dateiwahl},
        {"Import", IDC_IML_IMPORT, 0, dateiGefragt, dateiwahl},
        // Last: a year in its box also filters the list.
        {"VKM-Liste", IDC_IML_VKM_LISTE, 0, dokument("Verkaufsmeldungsliste 2009"),
         jahr(IDC_IML_VERKAUFSJAHR, "2009")},
        {"AKM-Liste", IDC_IML_AKM_LISTE, 0, dokument("Ankaufsmeldungsliste 2008"), jahr(IDC_IML_ANKAUFSJAHR, "2008")},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        for (CWnd* pane : std::initializer_list<CWnd*>{
                 dlg.GetEditDlg(), dlg.GetCopyDlg(), dlg.GetGarageDlg(), dlg.GetGrundbuchDlg(), dlg.GetNotarDlg(),
                 dlg.GetListVertriebeDlg(), dlg.GetVertriebDlg(), dlg.GetListSelectDlg(), dlg.GetListEditDlg()})
            pane->ShowWindow(SW_HIDE);
        // The current unit is the third one; a second selected unit comes before it in the list.
        const std::vector<int> keine, eine = {m_units[2]}, zwei = {m_units[0], m_units[2]};
        ASSERT_TRUE(waehle(dlg, f.auswahl == 0 ? keine : f.auswahl == 1 ? eine : zwei));
        if (f.vorher)
            f.vorher();
        const unsigned aktuell = dlg.m_Einheit.ID;
        if (f.link)
        {
            ASSERT_TRUE(kvtest::waitFor([&] { return enabled(dlg, f.link); }));
            TestScript::Click(dlg, f.link);
        }
        else
        {
            ASSERT_EQ(dlg.m_Liste.GetTitleText(3), "Objekt");
            doppelklick(dlg, zeile(dlg, int(dlg.m_Einheit.ID)), 3);
        }
        EXPECT_TRUE(kvtest::waitFor([&] { return f.erwartet(dlg, recorder, aktuell); }))
            << "current unit " << dlg.m_Einheit.ID << ", editor " << visible(dlg.GetEditDlg()) << " on "
            << dlg.GetEditDlg()->m_Einheit.ID;
    }
}

// Open panes follow the current unit: the notary pane stores first, the unit editor and the land
// register show the new unit, and the chooser takes the new selection for its lists.
TEST_F(IMListLinksRoute, OpenPanesFollowTheSelection)
{
    // Driven in code for now: the panes cover each other's way in: the unit form lies over the list's
    // "Grundbuch" and "Protokollierung", the land-register pane over "Listen", and opened first, the chooser's
    // list editor lies over "Bearbeiten".
    kvafx::TestScript::CodeDriven codeDriven;
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    ASSERT_TRUE(waehle(dlg, {m_units[0]}));
    for (int link : {IDC_IML_BEARBEITEN, IDC_IML_GRUNDBUCH, IDC_IML_PROTOKOLLIERUNG, IDC_IML_LISTEN})
    {
        ASSERT_TRUE(kvtest::waitFor([&] { return enabled(dlg, link); }));
        TestScript::Click(dlg, link);
    }
    CIMListEditDlg& listenEditor = *dlg.GetListEditDlg();
    TestScript::Click(*dlg.GetListSelectDlg(), IDC_IMLS_HINZUFUEGEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return visible(&listenEditor); }));
    // Typed into the notary pane, not yet left.
    CIMNotarDlg& notar = *dlg.GetNotarDlg();
    ASSERT_TRUE(kvtest::waitFor([&] { return notar.Einheit().ID == unsigned(m_units[0]); }));
    TestScript::Type(notar, IDC_IMN_PV_URNUMMER, "UR 17/2026");

    // The notary pane's store reloads the list, so the selection itself does not stay.
    dlg.m_Liste.UnselectAll();
    ASSERT_TRUE(dlg.m_Liste.SelectRowByID(unsigned(m_units[3])));
    const unsigned neu = unsigned(m_units[3]);
    EXPECT_TRUE(kvtest::waitFor([&] { return dlg.GetEditDlg()->m_Einheit.ID == neu; }));
    EXPECT_EQ(text(*dlg.GetEditDlg(), IDC_IME_OBJEKT), "Birkenhof 2");
    EXPECT_EQ(dlg.GetGrundbuchDlg()->m_Einheit.ID, neu);
    EXPECT_TRUE(visible(dlg.GetEditDlg()));
    EXPECT_TRUE(visible(dlg.GetGrundbuchDlg()));
    EXPECT_TRUE(visible(&listenEditor));
    EXPECT_TRUE(visible(dlg.GetListSelectDlg()));
    EXPECT_TRUE(kvtest::waitFor([&] { return notar.Einheit().ID == neu; }));
    EXPECT_EQ(value("SELECT PVUrNummer FROM imeinheiten WHERE ID=" + std::to_string(m_units[0])), "UR 17/2026")
        << "stored for the unit it was typed for";
    EXPECT_EQ(value("SELECT PVUrNummer FROM imeinheiten WHERE ID=" + std::to_string(neu)), "");
    // Closed panes stay closed.
    EXPECT_FALSE(visible(dlg.GetGarageDlg()));

    // Without the notary pane the selection stays, and the chooser and the editor take it over.
    notar.ShowWindow(SW_HIDE);
    ASSERT_TRUE(waehle(dlg, {m_units[1], m_units[2]}));
    EXPECT_TRUE(kvtest::waitFor([&] {
        return listenEditor.m_List.GetEinheiten() == std::vector<int>{m_units[1], m_units[2]};
    }));
    EXPECT_TRUE(visible(&listenEditor));
    EXPECT_TRUE(visible(dlg.GetListSelectDlg()));
}
