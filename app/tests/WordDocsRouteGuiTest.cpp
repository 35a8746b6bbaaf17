// The correspondence of an address reached from the invoicing screen: new letters from the
// template, opening stored ones on the desktop, deleting them with or without their files, and
// the serial letters of the address.
#include "addresses/BriefEditDlg.h"
#include "addresses/BriefRes.h"
#include "addresses/WordDocsDlg.h"
#include "addresses/WordDocsRes.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/Script.h"
#include "family/kvdata/records/Auswahl.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvimmoass/records/Adresse.h"
#include "shell/AdresseSuchen.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/DesktopOpenRecorder.h"
#include "trade/FakturierungView.h"
#include "trade/RechnungFrame.h"
#include "trade/resource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Reads in binary so that the bytes are compared as they were written. A file that cannot be
// opened gives an empty string, and the searches in the tests then fail on it.
std::string lies(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Brings the program to the invoicing screen with one address shown, and runs the correspondence
// dialog from there. The tests pass their steps to korrespondenz() and check the table, the files
// and the paths handed to the desktop.
class WordDocsRoute : public KorvdeskApp
{
  protected:
    // Starts the program, opens the invoicing screen and shows an address on it.
    CFakturierungView* open()
    {
        if (!startAsFirstAdministrator() || !frame())
            return nullptr;
        // Has to be set before the dialog is opened, because opening it writes the control file;
        // the tests then read it back from their own folder.
        m_app->WriteProfileString("Word", "Serienbriefsteuerdatei", (m_dir / "steuer.txt").string().c_str());
        sendCommand(ID_FAKTURIERUNG);
        CFakturierungView* v = nullptr;
        // The condition stores the view it finds, so after a timeout v is still null and the check
        // below returns that to the test.
        kvtest::waitFor([&] { return (v = moduleView<CFakturierungView>(m_app->m_pRechnungTemplate)) != nullptr; });
        if (!v)
            return nullptr;
        CAdresse a;
        // The umlauts, the ampersand and the angle brackets are there on purpose: the letter is
        // XML and must contain the name as "Müller &amp; Söhne &lt;Bau&gt;".
        a.FirmenName = "Müller & Söhne <Bau>";
        a.Suchbegriff = "MUELLER";
        a.Strasse = "Hafenweg 3";
        a.Plz = "50667";
        a.Ort = "Köln";
        // A line break inside a value, which must not split the record when the control file is
        // read back into its fields.
        a.Bemerkung = "erste Zeile\r\nzweite Zeile";
        m_adr = a.QuickInsert();
        CEigenschaft e;
        e.Init("adreigenschaft");
        EXPECT_EQ(e.Exists(0), 1);
        EXPECT_EQ(e.GetText().Exists(0), 1);
        // Added as "Mieter" and then "Kunde", but expected in the letter as "Kunde, Mieter"; the
        // output does not follow the order of entry.
        e.Add("Mieter", m_adr);
        e.Add("Kunde", m_adr);
        CAdresse b;
        b.FirmenName = "Andere Firma";
        b.Suchbegriff = "ANDERE";
        m_andere = b.QuickInsert();
        // A selection the dialog's export must not follow.
        EXPECT_EQ(CAuswahl(CKvApp::GetCurrentUserID()).Exists(0), 1);
        // The user's selection holds the other address alone. An export that followed it would put
        // "Andere Firma" into the control file, which the first test searches for.
        exec("INSERT INTO auswahl (IDOwner, IDObject) VALUES (" + std::to_string(CKvApp::GetCurrentUserID()) +
             ", " + std::to_string(m_andere) + ")");
        bool gesucht = false;
        // Prepared before the command that opens the search. The steps load the address into the
        // dialog's record and close it with OK, as if the user had found it.
        TestScript::OnDialog<CAdresseSuchen>([this, &gesucht](CAdresseSuchen& s) {
            gesucht = true;
            EXPECT_TRUE(s.m_Adresse.Seek(int(m_adr)));
            s.EndDialog(IDOK);
        });
        sendCommand(ID_SPEICHERN);
        // Waits until the search has run, so that no test starts before the address was chosen.
        // The steps also write to this local flag, which must still exist at that time.
        KV_EXPECT_SOON(gesucht);
        return v;
    }
    // Runs the correspondence dialog from the screen's button with the steps given.
    void korrespondenz(CFakturierungView& v, std::function<void(CWordDocsDlg&)> steps)
    {
        ASSERT_TRUE(v.GetDlgItem(IDC_FAKT_KORRESPONDENZ)->IsWindowEnabled());
        bool opened = false;
        // The steps are called as a function of their own: a fatal check inside them returns to
        // this point, and the dialog is still closed instead of staying open and blocking the
        // test.
        TestScript::OnDialog<CWordDocsDlg>([&](CWordDocsDlg& d) {
            opened = true;
            steps(d);
            d.EndDialog(IDCANCEL);
        });
        TestScript::Click(v, IDC_FAKT_KORRESPONDENZ);
        KV_EXPECT_SOON(opened);
    }
    // "Hi&nzufügen" with the file dialog answering the path; returns once the button's work is done.
    static void hinzufuegen(CWordDocsDlg& d, const fs::path& path)
    {
        bool gefragt = false;
        // The answer is set before the click that asks for the file. The path is copied into it,
        // while the flag is shared so that the check below sees the question was asked.
        TestScript::OnFileDialog([path, &gefragt](CFileDialog& f) {
            gefragt = true;
            EXPECT_EQ(f.GetFilter(), CString("Textdokument (*.fodt)|*.fodt|"));
            f.SetPathName(path.string().c_str());
            return IDOK;
        });
        TestScript::Click(d, IDC_WD_HINZUFUEGEN);
        KV_ASSERT_SOON(gefragt) << path;
    }
    // Selects the one row of the path.
    void waehle(CWordDocsDlg& d, const std::string& path)
    {
        // A new state of 0 with the mask LVIS_SELECTED clears the selection and leaves the other
        // state bits of the row as they are.
        for (int i = 0; i < d.m_ListeWordDocs.GetCount(); ++i)
            d.m_ListeWordDocs.SetItemState(i, 0, LVIS_SELECTED);
        const std::string id = value("SELECT ID FROM worddocs WHERE DateiPfad='" + path + "'");
        // Stops here when the path has no row, since std::stoul throws on an empty string.
        ASSERT_FALSE(id.empty()) << path;
        d.m_ListeWordDocs.SelectRowByID(unsigned(std::stoul(id)));
        // The button follows the selection with a delay, so callers can click it as soon as this
        // returns.
        KV_ASSERT_SOON(d.GetDlgItem(IDC_WD_LOESCHEN)->IsWindowEnabled()) << path;
    }
    std::string rows() { return value("SELECT COUNT(*) FROM worddocs WHERE IDAdr=" + std::to_string(m_adr)); }

    unsigned m_adr = 0;
    unsigned m_andere = 0;
    kvtest::DesktopOpenRecorder m_desktop;
    // Bound to the recorder's list, so m_desktop must stay declared above it; clearing one clears
    // the other.
    std::vector<std::string>& m_opened = m_desktop.opened;
};
} // namespace

// Follows one new letter from the control file through the filled template to its row and the
// desktop, and finally switches the open dialog to another address.
TEST_F(WordDocsRoute, ANewLetterIsTheTemplateFilledWithTheAddressThenItsRowThenOpened)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    // The space and the umlaut in the name must come through unchanged, both in the stored path
    // and in the one given to the desktop.
    const fs::path brief = m_dir / "brief an müller.fodt";
    korrespondenz(*v, [&](CWordDocsDlg& d) {
        EXPECT_EQ(d.m_Adresse.ID, m_adr);
        EXPECT_FALSE(d.GetDlgItem(IDC_WD_BEARBEITEN)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_WD_LOESCHEN)->IsWindowEnabled());
        // Opening wrote the control file for this address alone, not for the selection.
        const std::string steuer = lies(m_dir / "steuer.txt");
        const auto felder = CWordDocsDlg::ReadSteuerdatei(steuer);
        EXPECT_EQ(felder.size(), 25u);
        EXPECT_EQ(felder.at("Eigenschaften"), "Kunde, Mieter");
        EXPECT_EQ(steuer.find("Andere Firma"), std::string::npos);

        // Checked first, so that a template missing from the installation is reported as such and
        // not as a letter with wrong content.
        ASSERT_TRUE(fs::is_regular_file(d.m_strVorlage)) << d.m_strVorlage;
        hinzufuegen(d, brief);
        const std::string xml = lies(brief);
        // The parts cover fixed text of the template, a plain field, the joined properties, the
        // escaped name and the document element itself.
        for (const char* teil : {"Sehr geehrte Damen und Herren", "Hafenweg 3", "Kunde, Mieter",
                                 "Müller &amp; Söhne &lt;Bau&gt;", "<office:document"})
            EXPECT_NE(xml.find(teil), std::string::npos) << teil << "\n" << xml;
        EXPECT_EQ(xml.find("«"), std::string::npos) << "every placeholder is filled";
        EXPECT_EQ(rows(), "1");
        EXPECT_EQ(value("SELECT DateiPfad FROM worddocs"), brief.string());
        // Fatal, because the next line reads the first entry.
        ASSERT_EQ(m_opened.size(), 1u);
        EXPECT_EQ(m_opened[0], brief.string());
        EXPECT_EQ(d.m_ListeWordDocs.GetCount(), 1);
        // No row was selected by the test, so the new letter must already be the selected one when
        // it appears in the list.
        EXPECT_TRUE(d.GetDlgItem(IDC_WD_BEARBEITEN)->IsWindowEnabled());

        // "B&earbeiten" hands the stored path to the desktop.
        m_opened.clear();
        TestScript::Click(d, IDC_WD_BEARBEITEN);
        KV_ASSERT_EQ_SOON(m_opened.size(), 1u);
        EXPECT_EQ(m_opened[0], brief.string());

        // The address panel's change message shows another address and rewrites the file.
        d.SendMessage(WM_SHOWADRESSE_PERSON, 0, LPARAM(m_andere));
        // The message carries the address ID in its last parameter. The other address has no
        // letters, so the list must become empty.
        KV_EXPECT_EQ_SOON(d.m_Adresse.ID, m_andere);
        KV_EXPECT_EQ_SOON(d.m_ListeWordDocs.GetCount(), 0);
        EXPECT_EQ(CWordDocsDlg::ReadSteuerdatei(lies(m_dir / "steuer.txt")).at("Name"), "Andere Firma");
    });
}

// Goes from a cancelled file choice through two failed letters to one that is written but cannot
// be opened. The steps share one dialog, so a row left by any of them would spoil the counts that
// follow.
TEST_F(WordDocsRoute, FailuresSayWhatWentWrongAndLeaveNoRowBehind)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    korrespondenz(*v, [&](CWordDocsDlg& d) {
        struct Fall
        {
            const char* name;
            bool vorlageFehlt;
            fs::path ziel;
            // A part of the expected message, enough to tell a failed template from a failed
            // target.
            const char* meldung;
        } faelle[] = {
            {"missing template", true, m_dir / "a.fodt", "Die Briefvorlage"},
            {"unwritable folder", false, m_dir / "gibt es nicht" / "b.fodt",
             "konnte nicht geschrieben werden"},
        };
        // Cancelling the file choice writes nothing and asks nothing more.
        TestScript::OnFileDialog([](CFileDialog&) { return IDCANCEL; });
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        TestScript::Click(d, IDC_WD_HINZUFUEGEN);
        // The cancelled choice must not write a document nor ask anything.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(rows(), "0");
        EXPECT_TRUE(m_opened.empty());
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen);

        // The real template path is kept because the first case replaces it, and the second must
        // fail on its target folder alone.
        const std::string vorlage = d.m_strVorlage;
        for (const Fall& f : faelle)
        {
            d.m_strVorlage = f.vorlageFehlt ? (m_dir / "fehlt.fodt").string() : vorlage;
            const size_t vorher = TestScript::MessageBoxTexts().size();
            TestScript::OnMessageBox(IDOK, f.meldung);
            hinzufuegen(d, f.ziel);
            // A failure must leave no file, no row and no opened document, and must show exactly
            // one message.
            EXPECT_FALSE(fs::exists(f.ziel)) << f.name;
            EXPECT_EQ(rows(), "0") << f.name;
            EXPECT_TRUE(m_opened.empty()) << f.name;
            ASSERT_EQ(TestScript::MessageBoxTexts().size(), vorher + 1) << f.name;
        }
        // A desktop without a handler for the document says where it was written; the letter
        // and its row stay.
        d.m_strVorlage = vorlage;
        // From here on the recorder answers that the desktop could not open the document, while
        // writing the letter and its row still works.
        m_desktop.answer = false;
        TestScript::OnMessageBox(IDOK, ("gespeichert unter:\n" + (m_dir / "c.fodt").string()).c_str());
        hinzufuegen(d, m_dir / "c.fodt");
        EXPECT_TRUE(fs::exists(m_dir / "c.fodt"));
        // The count of 1 belongs to this letter alone, since the failed attempts before it left no
        // row.
        EXPECT_EQ(rows(), "1");
    });
}

// Each case removes its row from the list, but the file goes only when the answer is yes and it is
// a document in its own right. Opening is tried first, under the same rule.
TEST_F(WordDocsRoute, DeletingRemovesRowsAndOnlyRealDocumentsAsAnswered)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    fs::create_directories(m_dir / "ziel");
    std::ofstream(m_dir / "ziel" / "fremd.txt") << "fremd";
    // The link has the extension of a letter but leads to the foreign text file, so judging by the
    // name would not be enough.
    fs::create_symlink(m_dir / "ziel" / "fremd.txt", m_dir / "link.fodt");
    struct Fall
    {
        const char* name;
        const char* datei;
        int dateienLoeschen;
        // Whether something still exists under the stored path afterwards; for the link this means
        // the link itself.
        bool dateiBleibt;
        // True where both opening and deleting the file must be refused with a message.
        bool meldung;
    } faelle[] = {
        {"yes removes the document", "ja.fodt", IDYES, false, false},
        {"no keeps the document", "nein.fodt", IDNO, true, false},
        {"a link is never followed", "link.fodt", IDYES, true, true},
        {"not a document", "ziel/fremd.txt", IDYES, true, true},
    };
    // fs::exists follows links, so link.fodt counts as present and is skipped. Writing to it would
    // go through the link and overwrite fremd.txt.
    for (const Fall& f : faelle)
        if (!fs::exists(m_dir / f.datei))
            std::ofstream(m_dir / f.datei) << "<office:document/>";
    // The rows are stored before the dialog opens, so that it lists all four at once.
    for (const Fall& f : faelle)
        exec("INSERT INTO worddocs (IDAdr, DateiPfad) VALUES (" + std::to_string(m_adr) + ", '" +
             (m_dir / f.datei).string() + "')");
    korrespondenz(*v, [&](CWordDocsDlg& d) {
        EXPECT_EQ(d.m_ListeWordDocs.GetCount(), 4);
        int uebrig = 4;
        for (const Fall& f : faelle)
        {
            const std::string path = (m_dir / f.datei).string();
            waehle(d, path);
            ASSERT_TRUE(d.GetDlgItem(IDC_WD_LOESCHEN)->IsWindowEnabled()) << f.name;
            // "B&earbeiten" opens only a document of its own.
            m_opened.clear();
            if (f.meldung)
                TestScript::OnMessageBox(IDOK, "konnte nicht geöffnet werden");
            const size_t boxen = TestScript::MessageBoxTexts().size();
            TestScript::Click(d, IDC_WD_BEARBEITEN);
            // Waits for the outcome the case expects, either a further message box or an opened
            // path; the next line then confirms that a refused file was not handed over.
            KV_EXPECT_SOON(f.meldung ? TestScript::MessageBoxTexts().size() > boxen : !m_opened.empty()) << f.name;
            EXPECT_EQ(m_opened.size(), f.meldung ? 0u : 1u) << f.name;

            // The answers are prepared in the order of the boxes: the question about the files, a
            // confirmation that is always yes, and in the refused cases the message about the
            // file.
            TestScript::OnMessageBox(f.dateienLoeschen, "Sollen die markierten Dokumente gelöscht werden?");
            TestScript::OnMessageBox(IDYES);
            if (f.meldung)
                TestScript::OnMessageBox(IDOK, "kein Textdokument");
            TestScript::Click(d, IDC_WD_LOESCHEN);
            --uebrig;
            // The row goes in all four cases, also when the file is kept or refused, so the count
            // runs 3, 2, 1, 0.
            KV_EXPECT_EQ_SOON(rows(), std::to_string(uebrig)) << f.name;
            KV_EXPECT_EQ_SOON(d.m_ListeWordDocs.GetCount(), uebrig) << f.name;
            // symlink_status looks at the link and not at its target. A plain exists would still
            // report a link as present by what it points to, and as gone if the target were
            // deleted.
            EXPECT_EQ(fs::exists(fs::symlink_status(path)), f.dateiBleibt) << f.name;
        }
        // The target was reachable through the link and by its own path, both times with the
        // answer yes, and must have survived both.
        EXPECT_TRUE(fs::exists(m_dir / "ziel" / "fremd.txt"));
    });
}

// Adds, edits and deletes one serial letter through the second list of the dialog, with the letter
// dialog answered by prepared steps.
TEST_F(WordDocsRoute, SerialLettersAreAddedThroughTheLetterDialogAndListed)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    korrespondenz(*v, [&](CWordDocsDlg& d) {
        EXPECT_EQ(d.m_ListePDF.GetCount(), 0);
        EXPECT_FALSE(d.GetDlgItem(IDC_WD_PDF_BEARBEITEN)->IsWindowEnabled());
        unsigned empfaenger = 0;
        TestScript::OnDialog<CBriefEditDlg>([&](CBriefEditDlg& b) {
            // Read on opening, before anything is typed: the new letter must already belong to the
            // address whose correspondence is shown.
            empfaenger = unsigned(b.m_Serienbrief.IDAdr);
            TestScript::Type(b, IDC_BE_TITEL, "Mieterhöhung");
            b.EndDialog(IDOK);
        });
        TestScript::Click(d, IDC_WD_PDF_HINZUFUEGEN);
        KV_EXPECT_EQ_SOON(empfaenger, m_adr);
        EXPECT_EQ(value("SELECT COUNT(*) FROM serienbrief WHERE IDAdr=" + std::to_string(m_adr)), "1");
        EXPECT_EQ(d.m_ListePDF.GetCount(), 1);
        // The new letter is selected at once, which the edit step below relies on, as it clicks
        // its button without choosing a row.
        EXPECT_EQ(d.m_ListePDF.GetSelectedCount(), 1u);
        EXPECT_TRUE(d.GetDlgItem(IDC_WD_PDF_LOESCHEN)->IsWindowEnabled());

        // "Bearbeiten..." opens the letter dialog on the selected serial letter.
        const std::string id = value("SELECT ID FROM serienbrief WHERE IDAdr=" + std::to_string(m_adr));
        unsigned bearbeitet = 0;
        TestScript::OnDialog<CBriefEditDlg>([&](CBriefEditDlg& b) {
            // The ID is taken from the dialog's record and compared with the one in the table,
            // which shows that the existing letter was opened and not a new one.
            bearbeitet = b.m_Serienbrief.ID;
            b.EndDialog(IDOK);
        });
        TestScript::Click(d, IDC_WD_PDF_BEARBEITEN);
        KV_EXPECT_EQ_SOON(std::to_string(bearbeitet), id);
        EXPECT_EQ(d.m_ListePDF.GetCount(), 1);

        // Selects the letter explicitly, so the deletion does not depend on whether the list kept
        // its selection after the edit.
        d.m_ListePDF.SelectRowByID(unsigned(std::stoul(id)));
        KV_ASSERT_SOON(d.GetDlgItem(IDC_WD_PDF_LOESCHEN)->IsWindowEnabled());
        // The confirmation must be prepared before the click that asks for it.
        TestScript::OnMessageBox(IDYES);
        TestScript::Click(d, IDC_WD_PDF_LOESCHEN);
        KV_EXPECT_EQ_SOON(value("SELECT COUNT(*) FROM serienbrief WHERE IDAdr=" + std::to_string(m_adr)), "0");
        EXPECT_EQ(d.m_ListePDF.GetCount(), 0);
    });
}
