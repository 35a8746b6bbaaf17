// The list chooser and the list editor, reached from the unit list's link "Listen": new and
// copied definitions, columns added, moved and removed in the preview, and the list's PDF and
// CSV output over the units handed over.
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/winbase/TempDir.h"
#include "propadmin/records/IMList.h"
#include "propadmin/IMListSelectDlg.h"
#include "propadmin/IMListSelectRes.h"
#include "app/tests/IMListRouteFixture.h"
#include "app/tests/IMAndererArbeitsplatz.h"
#include "testsupport/DesktopOpenRecorder.h"

#include <wx/event.h>
#include <wx/listctrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
class IMListSelectRoute : public kvtest::IMListRoute
{
  protected:
    // One building with two units and a saved list "Preise" of four columns.
    void fixture() override
    {
        const int o = objekt(projekt("Parkblick"), m_gebaeude);
        for (auto [nr, preis] : {std::pair{"1", 100000.0}, std::pair{"2", 250000.0}})
        {
            CIMEinheit e;
            e.IDIMObjekt = o;
            e.Einheit = nr;
            e.VkObjekt = CMoney(preis);
            m_units.push_back(int(e.QuickInsert()));
        }
        m_preise = liste("Preise", {"Lage", "Gebäude", "Mieter", "WE-Nr."});
    }
    static int liste(const char* titel, const std::vector<std::string>& namen, int breite = 0)
    {
        CIMList l;
        l.Titel = titel;
        l.QuickInsert();
        CIMSpaltenkatalog katalog;
        for (const std::string& name : namen)
        {
            CIMSpalte s = katalog.GetSpalte(name);
            if (breite)
                s.Width = breite;
            int pos = -1;
            l.AddColumn(s, pos);
        }
        return int(l.ID);
    }
    // The chooser, shown by "Listen" with both units selected.
    CIMListSelectDlg* chooser(CIMListDlg& dlg)
    {
        if (!waehle(dlg, {m_units[0], m_units[1]}))
            return nullptr;
        TestScript::Click(dlg, IDC_IML_LISTEN);
        CIMListSelectDlg* c = dlg.GetListSelectDlg();
        return kvtest::waitFor([&] { return visible(c); }) ? c : nullptr;
    }
    // The module opened on `n` saved lists "Liste 1", ... (their IDs into `listen`), and its chooser.
    CIMListSelectDlg* chooserUeber(size_t n, std::vector<int>& listen)
    {
        CIMListDlg* list = openModule_([&] {
            for (size_t i = 0; i < n; ++i)
                listen.push_back(liste(("Liste " + std::to_string(i + 1)).c_str(), {"Lage", "Mieter"}, 80));
        });
        return list ? chooser(*list) : nullptr;
    }
    // The editor on a saved list, through the chooser's "Bearbeiten".
    CIMListEditDlg* editor(CIMListDlg& dlg, int idList)
    {
        CIMListSelectDlg* c = chooser(dlg);
        return c ? bearbeiten(*c, idList) : nullptr;
    }
    CIMListEditDlg* bearbeiten(CIMListSelectDlg& c, int idList)
    {
        if (!c.m_Liste.SelectRowByID(unsigned(idList)) ||
            !kvtest::waitFor([&] { return enabled(c, IDC_IMLS_BEARBEITEN) && c.m_List.ID == unsigned(idList); }))
            return nullptr;
        TestScript::Click(c, IDC_IMLS_BEARBEITEN);
        CIMListEditDlg* ed = c.GetEditDlg();
        return kvtest::waitFor([&] { return visible(ed) && ed->m_List.ID == unsigned(idList); }) ? ed : nullptr;
    }
    // "Name@Pos" of the list's columns in position order.
    std::string spalten(int idList)
    {
        return value("SELECT IFNULL(GROUP_CONCAT(CONCAT(Name,'@',Pos) ORDER BY Pos SEPARATOR ' '), '') FROM "
                     "imlistcol WHERE IDIMList=" +
                     std::to_string(idList));
    }
    // A double click on a catalogue name.
    static void katalog(CIMListEditDlg& ed, const char* name)
    {
        const int index = ed.m_KatalogListe.FindStringExact(-1, name);
        ASSERT_GE(index, 0) << name;
        ed.m_KatalogListe.SetCurSel(index);
        ed.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IMLE_KATALOG, LBN_DBLCLK), 0);
    }
    // A mouse click on a heading of the preview, where the heading shows it now.
    static void kopf(CIMListEditDlg& ed, int column)
    {
        CXListHeader& header = ed.m_Vorschau.GetHeader();
        const CRect r = header.GetItemRect(column);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        up.SetEventObject(header.GetWx());
        header.GetWx()->GetEventHandler()->ProcessEvent(up);
    }
    // Types into a field and leaves it for the list's title field.
    static void eingeben(CIMListEditDlg& ed, int id, const char* text, int weiter = IDC_IMLE_OBERTEXT)
    {
        TestScript::Focus(ed, id);
        TestScript::Type(ed, id, text);
        TestScript::Focus(ed, weiter);
    }
    static std::string lesen(const std::string& pfad)
    {
        std::ifstream in(pfad, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const char* m_gebaeude = "Amselweg 1";
    std::vector<int> m_units;
    int m_preise = 0;
};
} // namespace

// "Hinzufügen" opens an empty definition; a column added before the title was left already
// belongs to the new list, and leaving the title lists the definition in the chooser, selected.
TEST_F(IMListSelectRoute, ANewDefinitionGetsItsRowAndItsColumns)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListSelectDlg* c = chooser(*list);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(text(*c, IDC_IMLS_TITEL), "Listen bearbeiten / ausgeben");
    for (int id : {IDC_IMLS_BEARBEITEN, IDC_IMLS_LOESCHEN, IDC_IMLS_KOPIEREN, IDC_IMLS_PDF, IDC_IMLS_CSV})
        EXPECT_FALSE(enabled(*c, id)) << id;
    EXPECT_EQ(c->m_Liste.GetCount(), 1);

    TestScript::Click(*c, IDC_IMLS_HINZUFUEGEN);
    CIMListEditDlg& ed = *c->GetEditDlg();
    ASSERT_TRUE(kvtest::waitFor([&] { return visible(&ed); }));
    EXPECT_EQ(text(ed, IDC_IMLE_LISTENTITEL), "");
    EXPECT_EQ(ed.m_KatalogListe.GetCount(), int(ed.m_Katalog.GetSpalten().size()));
    EXPECT_FALSE(enabled(ed, IDC_IMLE_PDF)) << "no column yet";

    katalog(ed, "Lage");
    const std::string neu = value("SELECT ID FROM imlist WHERE ID<>" + std::to_string(m_preise));
    ASSERT_NE(neu, "") << "the header was saved first";
    EXPECT_EQ(spalten(std::stoi(neu)), "Lage@0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM imlistcol WHERE IDIMList=0"), "0");
    EXPECT_EQ(ed.m_KatalogListe.FindStringExact(-1, "Lage"), -1) << "a used name leaves the catalogue";
    EXPECT_EQ(ed.GetSelected(), 0);
    EXPECT_EQ(ed.m_List.GetTable()->GetRowCount(), 3) << "two units and the sum row";

    eingeben(ed, IDC_IMLE_LISTENTITEL, "Übersicht 'A'");
    KV_EXPECT_EQ_SOON(value("SELECT Titel FROM imlist WHERE ID=" + neu), "Übersicht 'A'");
    EXPECT_EQ(value("SELECT COUNT(*) FROM imlist"), "2");
    EXPECT_TRUE(kvtest::waitFor([&] { return c->m_Liste.GetCount() == 2 && c->m_Liste.GetSelectedCount() == 1; }));
    EXPECT_EQ(c->m_List.ID, unsigned(std::stoi(neu)));
    EXPECT_TRUE(enabled(*c, IDC_IMLS_KOPIEREN));
}

// Columns added, selected, moved and removed, each step from the state the one before left.
TEST_F(IMListSelectRoute, ColumnsAreAddedMovedAndRemovedInThePreview)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListEditDlg* pane = editor(*list, m_preise);
    ASSERT_NE(pane, nullptr);
    CIMListEditDlg& ed = *pane;
    struct Schritt
    {
        const char* name;
        std::function<void()> tun;
        const char* spalten;
        int gewaehlt;
        bool links, rechts; // "<<" and ">>" enabled
    };
    const Schritt schritte[] = {
        {"opened", [] {}, "Lage@0 Gebäude@1 Mieter@2 WE-Nr.@3", -1, false, false},
        {"add, none selected", [&] { katalog(ed, "Objekt"); }, "Lage@0 Gebäude@1 Mieter@2 WE-Nr.@3 Objekt@4", 4,
         true, false},
        {"heading 2", [&] { kopf(ed, 2); }, "Lage@0 Gebäude@1 Mieter@2 WE-Nr.@3 Objekt@4", 2, true, true},
        {"add behind 2", [&] { katalog(ed, "Plz"); }, "Lage@0 Gebäude@1 Mieter@2 Plz@3 WE-Nr.@4 Objekt@5", 3, true,
         true},
        {"heading 0", [&] { kopf(ed, 0); }, "Lage@0 Gebäude@1 Mieter@2 Plz@3 WE-Nr.@4 Objekt@5", 0, false, true},
        {">>", [&] { TestScript::Click(ed, IDC_IMLE_RECHTS); }, "Gebäude@0 Lage@1 Mieter@2 Plz@3 WE-Nr.@4 Objekt@5",
         1, true, true},
        {"<<", [&] { TestScript::Click(ed, IDC_IMLE_LINKS); }, "Lage@0 Gebäude@1 Mieter@2 Plz@3 WE-Nr.@4 Objekt@5",
         0, false, true},
        {"heading 5", [&] { kopf(ed, 5); }, "Lage@0 Gebäude@1 Mieter@2 Plz@3 WE-Nr.@4 Objekt@5", 5, true, false},
        {"remove the last", [&] { TestScript::Click(ed, IDC_IMLE_ENTFERNEN); },
         "Lage@0 Gebäude@1 Mieter@2 Plz@3 WE-Nr.@4", -1, false, false},
        {"heading 1", [&] { kopf(ed, 1); }, "Lage@0 Gebäude@1 Mieter@2 Plz@3 WE-Nr.@4", 1, true, true},
        {"remove in the middle", [&] { TestScript::Click(ed, IDC_IMLE_ENTFERNEN); },
         "Lage@0 Mieter@1 Plz@2 WE-Nr.@3", 1, true, true},
        {"the selected heading again", [&] { kopf(ed, 1); }, "Lage@0 Mieter@1 Plz@2 WE-Nr.@3", -1, false, false},
    };
    for (const Schritt& s : schritte)
    {
        SCOPED_TRACE(s.name);
        s.tun();
        // Every step leaves another order or selection than the one before.
        KV_EXPECT_SOON(spalten(m_preise) == s.spalten && ed.GetSelected() == s.gewaehlt);
        EXPECT_EQ(spalten(m_preise), s.spalten);
        EXPECT_EQ(ed.GetSelected(), s.gewaehlt);
        EXPECT_EQ(enabled(ed, IDC_IMLE_LINKS), s.links);
        EXPECT_EQ(enabled(ed, IDC_IMLE_RECHTS), s.rechts);
        for (int id : {IDC_IMLE_ENTFERNEN, IDC_IMLE_SPALTENTITEL, IDC_IMLE_BREITE, IDC_IMLE_FUSSNOTE})
            EXPECT_EQ(enabled(ed, id), s.gewaehlt >= 0) << id;
        EXPECT_FALSE(enabled(ed, IDC_IMLE_ORIGINAL));
        EXPECT_EQ(ed.m_Vorschau.GetColumnCount(), ed.m_List.GetNextPos());
        EXPECT_EQ(ed.m_Vorschau.HighlightColumn, s.gewaehlt) << "the highlighted heading";
    }
    EXPECT_EQ(ed.m_KatalogListe.FindStringExact(-1, "Objekt") >= 0, true) << "a removed name comes back";
    EXPECT_EQ(ed.m_KatalogListe.FindStringExact(-1, "Plz"), -1);

    // Title, width and footnote of the selected column are stored when left.
    kopf(ed, 2);
    EXPECT_EQ(text(ed, IDC_IMLE_ORIGINAL), "Plz");
    EXPECT_EQ(text(ed, IDC_IMLE_SPALTENTITEL), "Plz");
    eingeben(ed, IDC_IMLE_SPALTENTITEL, "PLZ %s 'x'", IDC_IMLE_BREITE);
    eingeben(ed, IDC_IMLE_BREITE, "1.200", IDC_IMLE_FUSSNOTE);
    eingeben(ed, IDC_IMLE_FUSSNOTE, "nur Inland", IDC_IMLE_OBERTEXT);
    EXPECT_TRUE(kvtest::waitFor([&] {
        return value("SELECT CONCAT_WS('|',Titel,Width,Fussnote) FROM imlistcol WHERE Name='Plz'") ==
               "PLZ %s 'x'|1200|nur Inland";
    }));
    EXPECT_EQ(ed.m_List.GetTable()->GetColumn(2)->Title, "PLZ %s 'x'");
    EXPECT_EQ(ed.GetSelected(), 2);
}

// Seven columns of width 80 in a preview narrower than they are: selecting position 5 scrolls the
// preview to the width before position 2, 160 pixels (in the list's whole scroll steps).
TEST_F(IMListSelectRoute, SelectingAColumnScrollsThreeColumnsBeforeItIntoView)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    const int breit = liste("Breit", {"Lage", "Gebäude", "Art", "Mieter", "WE-Nr.", "Balkon", "Bemerkungen"}, 80);
    CIMListSelectDlg* c = chooser(*list);
    ASSERT_NE(c, nullptr);
    c->Reload(); // the definition came after the chooser was filled
    CIMListEditDlg* pane = editor(*list, breit);
    ASSERT_NE(pane, nullptr);
    CIMListEditDlg& ed = *pane;
    ASSERT_EQ(ed.m_List.GetWidthBefore(2), 160);
    wxWindow* vorschau = ed.m_Vorschau.GetWx();
    vorschau->SetSize(wxSize(250, 200));
    // The preview scrolls its item area, which takes the new width with the list's layout.
    const auto schmal = [&] {
        for (wxWindow* teil : vorschau->GetChildren())
            if (teil->GetSize().x > 250)
                return false;
        return true;
    };
    KV_ASSERT_SOON(schmal());
    int schritt = 0;
    dynamic_cast<wxListCtrl*>(ed.m_Vorschau.GetWx())->GetScrollPixelsPerUnit(&schritt, nullptr);
    ASSERT_GT(schritt, 0);
    kopf(ed, 5);
    ASSERT_EQ(ed.GetSelected(), 5);
    EXPECT_TRUE(kvtest::waitFor([&] { return std::abs(ed.m_Vorschau.GetScrollX() - 160) <= schritt / 2; }))
        << ed.m_Vorschau.GetScrollX();
}

// "Kopieren" copies a definition with all its columns under a numbered title; deleting one ("Ja")
// removes its columns too, and the undo puts both back.
TEST_F(IMListSelectRoute, CopyDeleteAndUndo)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListSelectDlg* pane = chooser(*list);
    ASSERT_NE(pane, nullptr);
    CIMListSelectDlg& c = *pane;
    ASSERT_TRUE(c.m_Liste.SelectRowByID(unsigned(m_preise)));
    ASSERT_TRUE(kvtest::waitFor([&] { return enabled(c, IDC_IMLS_KOPIEREN); }));
    TestScript::Click(c, IDC_IMLS_KOPIEREN);
    const std::string kopie = value("SELECT ID FROM imlist WHERE Titel='Preise1'");
    ASSERT_NE(kopie, "");
    EXPECT_EQ(spalten(std::stoi(kopie)), spalten(m_preise));
    EXPECT_EQ(c.m_Liste.GetCount(), 2);
    EXPECT_TRUE(kvtest::waitFor([&] { return c.m_List.ID == unsigned(std::stoi(kopie)); })) << "the copy selected";

    const std::string vorher = value("SELECT GROUP_CONCAT(CONCAT_WS('|',ID,IDIMList,Pos,Name) ORDER BY ID) FROM "
                                     "imlistcol");
    struct Fall
    {
        const char* name;
        int antwort;
        const char* listen;
    };
    const Fall faelle[] = {{"Nein", IDNO, "2"}, {"Ja", IDYES, "1"}};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(kvtest::waitFor([&] { return enabled(c, IDC_IMLS_LOESCHEN); }));
        const size_t fragen = TestScript::MessageBoxTexts().size();
        TestScript::OnMessageBox(f.antwort, "wirklich gelöscht");
        TestScript::Click(c, IDC_IMLS_LOESCHEN);
        KV_ASSERT_EQ_SOON(TestScript::MessageBoxTexts().size(), fragen + 1) << "the question comes";
        EXPECT_EQ(value("SELECT COUNT(*) FROM imlist"), f.listen);
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM imlistcol WHERE IDIMList=" + kopie), "0");
    EXPECT_EQ(spalten(m_preise), "Lage@0 Gebäude@1 Mieter@2 WE-Nr.@3") << "the other list keeps its columns";
    EXPECT_EQ(c.m_Liste.GetCount(), 1);

    c.m_Liste.UndoDeletes();
    EXPECT_EQ(value("SELECT Titel FROM imlist WHERE ID=" + kopie), "Preise1");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('|',ID,IDIMList,Pos,Name) ORDER BY ID) FROM imlistcol"), vorher);
}

// The CSV copy: titles without line breaks, no double quotes, "," for ";", every row and the
// sums, CR LF, the Windows code page; the folder is the same afterwards, and Cancel writes nothing.
TEST_F(IMListSelectRoute, TheCsvExportWritesACleanedCopyOfTheTable)
{
    int csv = 0;
    m_gebaeude = "Haus \"A\"; Süd";
    CIMListDlg* list = openModule_([&] {
        csv = liste("Kauf/preise", {"Objekt", "Kaufpreis\r\nObjekt"});
    });
    ASSERT_NE(list, nullptr);
    CIMListEditDlg* pane = editor(*list, csv);
    ASSERT_NE(pane, nullptr);
    CIMListEditDlg& ed = *pane;
    ASSERT_TRUE(enabled(ed, IDC_IMLE_CSV));
    // A row marked in the preview limits nothing: the whole table goes out.
    ed.m_List.GetTable()->SetMarked(0, true);

    const std::filesystem::path ordner = m_dir / "export";
    std::filesystem::create_directories(ordner);
    const std::string datei = (ordner / "preise.csv").string();
    const std::filesystem::path vorher = std::filesystem::current_path();
    struct Fall
    {
        const char* name;
        int antwort;
    };
    for (const Fall& f : {Fall{"Abbrechen", IDCANCEL}, Fall{"OK", IDOK}})
    {
        SCOPED_TRACE(f.name);
        bool gefragt = false;
        TestScript::OnFileDialog([&](CFileDialog& d) {
            gefragt = true;
            EXPECT_FALSE(d.IsOpen());
            EXPECT_EQ(d.m_strTitle, CString("Auswahl in csv-Datei exportieren"));
            EXPECT_EQ(d.GetFilter(), CString("CSV Dateien (*.csv)|*.csv||"));
            EXPECT_EQ(d.GetDefaultExt(), CString("csv"));
            EXPECT_EQ(d.GetFileName(), CString("Kauf_preise.csv")) << "the title made fit for a file name";
            EXPECT_TRUE(d.m_flags & OFN_OVERWRITEPROMPT);
            d.SetPathName(datei.c_str());
            // The picker may change the working folder; the export puts it back.
            std::filesystem::current_path(ordner);
            return f.antwort;
        });
        TestScript::Click(ed, IDC_IMLE_CSV);
        KV_ASSERT_SOON(gefragt) << "the file picker comes";
        EXPECT_EQ(std::filesystem::current_path(), vorher);
        EXPECT_EQ(std::filesystem::exists(datei), f.antwort == IDOK);
    }
    EXPECT_EQ(lesen(datei), "Objekt;Kaufpreis Objekt\r\n"
                            "Haus A, S\xFC"
                            "d;100.000,00\r\n"
                            "Haus A, S\xFC"
                            "d;250.000,00\r\n"
                            ";350.000,00\r\n");
    EXPECT_EQ(ed.m_List.GetTable()->GetColumn(1)->Title, "Kaufpreis\r\nObjekt") << "the preview is unchanged";
    EXPECT_EQ(ed.m_List.GetTable()->GetCellText(0, 0), "Haus \"A\"; Süd");
}

// The list's PDF from the chooser and from the editor: written under the list's title into the
// private folder, even when the title reads like a path.
TEST_F(IMListSelectRoute, ThePdfGoesIntoThePrivateFolderUnderTheTitle)
{
    int pfad = 0;
    CIMListDlg* list = openModule_([&] {
        pfad = liste("../Liste/1", {"Objekt", "Kaufpreis\r\nObjekt"});
    });
    ASSERT_NE(list, nullptr);
    kvtest::DesktopOpenRecorder recorder;
    CIMListSelectDlg* pane = chooser(*list);
    ASSERT_NE(pane, nullptr);
    CIMListSelectDlg& c = *pane;
    ASSERT_TRUE(c.m_Liste.SelectRowByID(unsigned(pfad)));
    ASSERT_TRUE(kvtest::waitFor([&] { return enabled(c, IDC_IMLS_PDF); }));
    TestScript::Click(c, IDC_IMLS_PDF);
    KV_ASSERT_EQ_SOON(recorder.opened.size(), 1u);
    const std::filesystem::path pdf(recorder.opened[0]);
    EXPECT_EQ(pdf.parent_path(), std::filesystem::path(PrivateTempDir()));
    EXPECT_EQ(pdf.extension(), ".pdf");
    EXPECT_EQ(pdf.filename().string().find('/'), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(lesen(pdf.string()).substr(0, 5), "%PDF-");
    EXPECT_FALSE(visible(c.GetEditDlg())) << "printed without showing the editor";
    // The table it printed: both units handed over, and the sums.
    EXPECT_EQ(c.GetEditDlg()->m_List.GetTable()->GetRowCount(), 3);
    EXPECT_EQ(c.GetEditDlg()->m_List.GetTable()->GetCellText(2, 1), "350.000,00");

    TestScript::Click(c, IDC_IMLS_BEARBEITEN);
    CIMListEditDlg& ed = *c.GetEditDlg();
    ASSERT_TRUE(kvtest::waitFor([&] { return visible(&ed); }));
    TestScript::Click(ed, IDC_IMLE_PDF);
    KV_ASSERT_EQ_SOON(recorder.opened.size(), 2u);
    EXPECT_EQ(std::filesystem::path(recorder.opened[1]).parent_path(), std::filesystem::path(PrivateTempDir()));
}

// Another desk works on a list definition or one of its columns, on a connection of its own,
// while the list editor shows it here: a field left here writes only itself, over what this desk
// read; a refusal or a deleted row is told once, the editor shows the row as it now is, and a
// deleted one is not brought back.
TEST_F(IMListSelectRoute, AnotherDesksWorkOnADefinitionSurvivesThisDesksStores)
{
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    using kvtest::Anderer;
    struct Fall
    {
        const char* name;
        bool spalte; // the selected column's width, else the text above the list
        Anderer anderer;
        const char* zeile;     // Obertext|Untertext or Width|Fussnote at the end; empty: gone
        const char* angezeigt; // the typed field then, or nullptr
    } const faelle[] = {
        {"header: the other desk stored the text below", false, Anderer::andereSpalte, "Oben|Vom Zweiten", "Oben"},
        {"header: the other desk stored the text above", false, Anderer::gleicheSpalte, "Vom Zweiten|",
         "Vom Zweiten"},
        {"header: the other desk deleted the definition", false, Anderer::loeschen, "", nullptr},
        {"column: the other desk stored the footnote", true, Anderer::andereSpalte, "150|Vom Zweiten", "150"},
        {"column: the other desk stored the width", true, Anderer::gleicheSpalte, "90|", "90"},
        {"column: the other desk deleted the column", true, Anderer::loeschen, "", nullptr},
    };
    std::vector<int> listen;
    CIMListSelectDlg* c = chooserUeber(std::size(faelle), listen);
    ASSERT_NE(c, nullptr);
    CIMListEditDlg& ed = *c->GetEditDlg();
    for (size_t i = 0; i < std::size(faelle); ++i)
    {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        // The editor lies over the chooser's links: it is closed after each case.
        ASSERT_EQ(bearbeiten(*c, listen[i]), &ed);
        const std::string liste = std::to_string(listen[i]);
        int spalte = 0;
        if (f.spalte)
        {
            kopf(ed, 0);
            ASSERT_TRUE(kvtest::waitFor([&] { return ed.GetSelected() == 0 && ed.m_Spalte.ID != 0; }));
            EXPECT_EQ(text(ed, IDC_IMLE_BREITE), "80");
            spalte = int(ed.m_Spalte.ID);
        }

        if (f.spalte)
            kvtest::andererArbeitet<CIMListCol>(
                zweiter, f.anderer, unsigned(spalte), [](CIMListCol& c) { c.Fussnote = "Vom Zweiten"; },
                [](CIMListCol& c) { c.Width = 90; });
        else
            kvtest::andererArbeitet<CIMList>(
                zweiter, f.anderer, unsigned(listen[i]), [](CIMList& l) { l.Untertext = "Vom Zweiten"; },
                [](CIMList& l) { l.Obertext = "Vom Zweiten"; });

        const size_t vorher = TestScript::MessageBoxTexts().size();
        const char* meldung = kvtest::meldungNach(f.anderer);
        if (meldung)
            TestScript::OnMessageBox(IDOK, meldung);
        const std::string zeile =
            f.spalte ? "SELECT IFNULL(MAX(CONCAT(Width, '|', IFNULL(Fussnote, ''))), '') FROM imlistcol WHERE ID=" +
                           std::to_string(spalte)
                     : "SELECT IFNULL(MAX(CONCAT(IFNULL(Obertext, ''), '|', IFNULL(Untertext, ''))), '') FROM imlist "
                       "WHERE ID=" +
                           liste;
        const int feld = f.spalte ? IDC_IMLE_BREITE : IDC_IMLE_OBERTEXT;
        const int weiter = f.spalte ? IDC_IMLE_FUSSNOTE : IDC_IMLE_UNTERTEXT;
        eingeben(ed, feld, f.spalte ? "150" : "Oben", weiter);
        kvtest::nachDemSpeichern(f.anderer, vorher, [&] { return value(zeile); }, std::string(f.zeile));
        if (f.angezeigt)
        {
            KV_EXPECT_EQ_SOON(text(ed, feld), std::string(f.angezeigt));
            EXPECT_EQ(text(ed, weiter), f.anderer == Anderer::andereSpalte ? "Vom Zweiten" : "");
        }
        // Leaving the next field neither tells again nor brings the row back.
        TestScript::Focus(ed, feld);
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), vorher + (kvtest::meldungNach(f.anderer) ? 1 : 0));
        EXPECT_EQ(value(zeile), f.zeile);
        TestScript::Click(ed, IDC_IMLE_SCHLIESSEN);
        ASSERT_TRUE(kvtest::waitFor([&] { return !visible(&ed); }));
    }
}

// A catalogue name double-clicked in the editor while another desk works on the definition on
// a connection of its own: a renamed definition gets the column; one the other desk deleted is
// told and gets no column rows of no list.
TEST_F(IMListSelectRoute, AColumnIsAddedOnlyToADefinitionThatIsStillThere)
{
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    using kvtest::Anderer;
    struct Fall
    {
        const char* name;
        Anderer anderer;
        const char* spalten; // the definition's column rows afterwards
    } const faelle[] = {
        {"the other desk renamed the definition", Anderer::andereSpalte, "3"},
        {"the other desk deleted the definition", Anderer::loeschen, "2"},
    };
    std::vector<int> listen;
    CIMListSelectDlg* c = chooserUeber(std::size(faelle), listen);
    ASSERT_NE(c, nullptr);
    CIMListEditDlg& ed = *c->GetEditDlg();
    for (size_t i = 0; i < std::size(faelle); ++i)
    {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        ASSERT_EQ(bearbeiten(*c, listen[i]), &ed);

        kvtest::andererArbeitet<CIMList>(
            zweiter, f.anderer, unsigned(listen[i]), [](CIMList& l) { l.Titel = "Vom Zweiten"; }, {});

        const size_t vorher = TestScript::MessageBoxTexts().size();
        const char* meldung = kvtest::meldungNach(f.anderer);
        if (meldung)
            TestScript::OnMessageBox(IDOK, meldung);
        const std::string zeilen = "SELECT COUNT(*) FROM imlistcol WHERE IDIMList=" + std::to_string(listen[i]);
        TestScript::DoubleClick(ed, IDC_IMLE_KATALOG);
        kvtest::nachDemSpeichern(f.anderer, vorher, [&] { return value(zeilen); }, f.spalten);
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), vorher + (meldung ? 1 : 0));
        EXPECT_EQ(value(zeilen), f.spalten);
        TestScript::Click(ed, IDC_IMLE_SCHLIESSEN);
        ASSERT_TRUE(kvtest::waitFor([&] { return !visible(&ed); }));
    }
}
