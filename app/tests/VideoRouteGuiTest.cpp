// The video catalogue reached from the main menu's "&Service...": films added, edited and
// deleted, the label file of the selected cassettes and the picture PDF.
#include "platform/afx/FileDialog.h"
#include "platform/afx/Script.h"
#include "family/kvdata/records/Video.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/TempPath.h"
#include "trade/VideoDlg.h"
#include "trade/VideoEditDlg.h"
#include "trade/VideoRes.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Starts the application with three films on two cassettes: 7 holds m_pilot and m_heimat, 3 holds
// m_dritter. A test scripts the dialogs it expects first and then sends the command or click that
// opens them; what was stored is read back by SQL.
class VideoRoute : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        // A skip or fatal failure in the base only leaves the base's SetUp, so it is checked here
        // before anything relies on the application.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_files = kvtest::uniqueTempDir("video");
        // Both start-up dialogs are scripted before start(), because they come up while it runs.
        createAdministratorOnStart();
        closeBirthdayListOnStart();
        ASSERT_TRUE(start());
        ASSERT_NE(frame(), nullptr);
        ASSERT_EQ(CVideo().Exists(0), 1) << "made by the start";
        // The switch is read when the command is sent, not only at the start: the first test turns
        // it off and on again in the running application.
        m_app->WriteProfileInt("Video", "aktivieren", 1);
        // The values are chosen for the tests: the series "Akte X" carries a country and a
        // director to copy, Heimat lacks series, country and minutes for the label text, and both
        // films share the total 240 of cassette 7.
        m_pilot = film(7, "Akte X", "Pilot", "USA", 1999, 90, 88, 240, "Bowman");
        m_heimat = film(7, "", "Heimat", "", 1980, 0, 0, 240, "Reitz");
        m_dritter = film(3, "Tatort", "Reifezeugnis", "Deutschland", 1977, 100, 98, 180, "Petersen");
    }
    void TearDown() override
    {
        stop();
        // TearDown also runs after SetUp returned early; the path is then still empty and there is
        // no directory to remove.
        if (!m_files.empty())
            fs::remove_all(m_files);
        KorvdeskApp::TearDown();
    }
    // Inserts through the record class, past the edit dialog, so the dialog's number proposal and
    // its handling of the cassette total play no part. The result serves as the film's ID.
    static unsigned film(int kassette, const char* serie, const char* titel, const char* land, int jahr,
                         int brutto, int netto, int gesamt, const char* regie)
    {
        CVideo v;
        v.IDKassette = kassette;
        v.Serie = serie;
        v.Titel = titel;
        v.Land = land;
        v.Jahr = jahr;
        v.MinutenBrutto = brutto;
        v.MinutenNetto = netto;
        v.MinutenGesamt = gesamt;
        v.Regie = regie;
        return v.QuickInsert();
    }
    // The action runs inside the open catalogue and has to end the dialog itself, with OK or
    // Cancel. The flag is a local captured by reference, so the wait at the end also keeps it
    // alive until the handler has run.
    void imKatalog(std::function<void(CVideoDlg&)> action)
    {
        bool lief = false;
        TestScript::OnDialog(IDD_VIDEO, [&](CDialog& d) {
            lief = true;
            action(dynamic_cast<CVideoDlg&>(d));
        });
        sendCommand(ID_SERVICE);
        KV_EXPECT_SOON(lief) << "&Service... opens the catalogue";
    }
    // Makes the selection exactly the given films. Rows are found by ID because their position
    // depends on the list's order; an ID without a row selects nothing.
    static void waehlen(CVideoDlg& d, std::initializer_list<unsigned> ids)
    {
        d.m_Liste.UnselectAll();
        for (unsigned id : ids)
            for (int i = 0; i < d.m_Liste.GetCount(); ++i)
                if (d.m_Liste.GetRowID(i) == id)
                    d.m_Liste.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        // The buttons follow the selection with a delay; without this wait the next click could
        // meet a disabled button.
        KV_ASSERT_SOON(d.GetDlgItem(IDC_VIDEO_LOESCHEN)->IsWindowEnabled());
    }
    static void ausgabe(CVideoDlg& d, const fs::path& path)
    {
        // The handler runs only when the file dialog opens, so it keeps its own copy of the path
        // and has to be registered before the click.
        TestScript::OnFileDialog([path](CFileDialog& f) {
            f.SetPathName(path.c_str());
            return int(IDOK);
        });
        TestScript::Click(d, IDC_VIDEO_DURCHSUCHEN);
    }
    static std::string lesen(const fs::path& p)
    {
        // Binary mode leaves CR LF and the code page 1252 bytes untouched, which the label
        // comparison needs. A file that cannot be opened reads as an empty string.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static int seiten(const std::string& info)
    {
        // Skips the six characters of "Pages:" and lets atoi pass over the blanks, so "Pages:   2"
        // gives 2. Without such a line the result is -1, which no page count can equal.
        const auto pos = info.find("Pages:");
        return pos == std::string::npos ? -1 : std::atoi(info.c_str() + pos + 6);
    }
    // A snapshot for comparing before and after. With the IDs 1 to 3 it would read
    // "1|7|Pilot|240;2|7|Heimat|240;3|3|Reifezeugnis|180"; the ID is part of it, so a film
    // restored under a new ID counts as a difference.
    std::string filme()
    {
        return value("SELECT GROUP_CONCAT(CONCAT_WS('|', ID, IDKassette, Titel, MinutenGesamt) ORDER BY ID "
                     "SEPARATOR ';') FROM video");
    }

    fs::path m_files;
    unsigned m_pilot = 0, m_heimat = 0, m_dritter = 0;
};
} // namespace

TEST_F(VideoRoute, ServiceOpensTheCatalogueOnlyWhenVideoIsSwitchedOn)
{
    m_app->WriteProfileInt("Video", "aktivieren", 0);
    // No dialog is scripted for this command, and the pause that follows gives a wrongly opened
    // catalogue time to show up.
    sendCommand(ID_SERVICE);
    // With video switched off the command must not open the catalogue.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    // Switching back on and sending the same command shows that the switch alone made the
    // difference.
    m_app->WriteProfileInt("Video", "aktivieren", 1);
    imKatalog([&](CVideoDlg& d) {
        EXPECT_EQ(d.m_Liste.GetCount(), 3);
        EXPECT_EQ(d.m_Kassetten.GetCount(), 2);
        EXPECT_FALSE(d.GetDlgItem(IDC_VIDEO_BEARBEITEN)->IsWindowEnabled());
        // The focus is sent to the output field and must not stay there; the path gets in through
        // the browse button.
        TestScript::Focus(d, IDC_VIDEO_AUSGABEDATEI);
        EXPECT_NE(CWnd::GetFocus()->GetDlgCtrlID(), IDC_VIDEO_AUSGABEDATEI)
            << "the output file is not typed in";
        TestScript::Click(d, IDOK);
    });
}

TEST_F(VideoRoute, TheLabelFileHasOneLinePerSelectedCassette)
{
    const fs::path datei = m_files / "labels.txt";
    imKatalog([&](CVideoDlg& d) {
        // No output file has been chosen yet, so the first click on the label button has to end in
        // this message.
        TestScript::OnMessageBox(IDOK, "Bitte wählen Sie eine Ausgabedatei");
        waehlen(d, {m_pilot});
        TestScript::Click(d, IDC_VIDEO_LABELS);

        // The directory "fehlt" does not exist, so opening the file fails; the export must report
        // that and not create the directory.
        ausgabe(d, m_files / "fehlt" / "labels.txt");
        TestScript::OnMessageBox(IDOK, "Konnte die Ausgabedatei nicht zum Schreiben öffnen!");
        TestScript::Click(d, IDC_VIDEO_LABELS);
        EXPECT_FALSE(fs::exists(m_files / "fehlt"));

        ausgabe(d, datei);
        // The path is in the profile as soon as it is chosen, before any label is written.
        EXPECT_EQ(m_app->GetProfileString("Video", "Ausgabedatei", ""), CString(datei.c_str()));
        // A third film on cassette 7 with nothing but a title. It is inserted behind the open
        // dialog's back, so the list has to be reloaded before its row can be selected.
        const unsigned dritter7 = film(7, "", "Mündel", "", 0, 0, 0, 0, "");
        d.m_Liste.LoadData();
        // The order given here is mixed on purpose of the check: cassette 3 still comes first in
        // the file, and Pilot stands before Heimat.
        waehlen(d, {m_heimat, dritter7, m_dritter, m_pilot});
        TestScript::Click(d, IDC_VIDEO_LABELS);
        TestScript::Click(d, IDOK);
    });
    // A vertical tab (\x0B) parts the films of one cassette, so the cassette stays on one line.
    // Missing parts drop out: Heimat without minutes ends as "Heimat 1980 ", and year 0 leaves
    // "Mündel ", each with its blank. A title starting with a digit or A to F right after \x0B
    // would be read as part of the escape, so split the literal there.
    const std::string erwartet = "Kassette\tFilmdaten\r\n"
                                 "3\tTatort Reifezeugnis Deutschland 1977 100/98 min\r\n"
                                 "7\tAkte X Pilot USA 1999 90/88 min\x0BHeimat 1980 \x0BM\xFCndel \r\n";
    EXPECT_EQ(lesen(datei), erwartet) << "code page 1252, CR LF, each cassette once with all its films";
}

TEST_F(VideoRoute, FilmsAreAddedOnANewCassetteAndTheTotalIsKeptEqualOnTheCassette)
{
    imKatalog([&](CVideoDlg& d) {
        // "Neue Kassette": the largest number plus 1.
        TestScript::OnDialog(IDD_VIDEOEDIT, [&](CDialog& e) {
            // Cassettes 3 and 7 exist, so 7 + 1 = 8 is proposed and the gap from 4 to 6 is not
            // filled.
            EXPECT_EQ(TestScript::Text(e, IDC_VE_KASSETTE), CString("8"));
            TestScript::Type(e, IDC_VE_TITEL, "Neu");
            TestScript::Focus(e, IDC_VE_TITEL);
            // Enter would normally press the default button; here it must only move the focus to
            // the next field and leave the dialog open.
            TestScript::PressKey(e, VK_RETURN);
            EXPECT_FALSE(dynamic_cast<CDialog&>(e).IsEnded()) << "Enter in the title moves on";
            EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_VE_TITEL_ORIGINAL);
            TestScript::Click(e, IDOK);
        });
        TestScript::Click(d, IDC_VIDEO_NEUE_KASSETTE);
        // The film is already in the table while the catalogue is still open; the edit dialog's OK
        // stores it.
        EXPECT_EQ(value("SELECT IDKassette FROM video WHERE Titel='Neu'"), "8");
        EXPECT_EQ(d.m_Liste.GetCount(), 4);

        // "Hinzufügen...": a known cassette fills "Gesamt"; the series brings country and director.
        TestScript::OnDialog(IDD_VIDEOEDIT, [&](CDialog& e) {
            EXPECT_EQ(TestScript::Text(e, IDC_VE_KASSETTE), CString("0"));
            TestScript::Type(e, IDC_VE_KASSETTE, "7");
            // Leaving the cassette field triggers the lookup, so the focus has to move before the
            // total is read. The same holds for the series below.
            TestScript::Focus(e, IDC_VE_SERIE);
            EXPECT_EQ(TestScript::Text(e, IDC_VE_GESAMT), CString("240"));
            TestScript::Type(e, IDC_VE_SERIE, "Akte X");
            TestScript::Focus(e, IDC_VE_TITEL);
            EXPECT_EQ(TestScript::Text(e, IDC_VE_LAND), CString("USA"));
            EXPECT_EQ(TestScript::Text(e, IDC_VE_REGIE), CString("Bowman"));
            TestScript::Type(e, IDC_VE_TITEL, "Folge 2");
            TestScript::Type(e, IDC_VE_GESAMT, "300");
            TestScript::Click(e, IDOK);
        });
        TestScript::Click(d, IDC_VIDEO_HINZUFUEGEN);
        // DISTINCT folds equal totals into one. Had Pilot or Heimat kept 240, the result would
        // hold two values instead of "300".
        EXPECT_EQ(value("SELECT GROUP_CONCAT(DISTINCT MinutenGesamt) FROM video WHERE IDKassette=7"), "300")
            << "the new total holds for every film of the cassette";
        EXPECT_EQ(value("SELECT CONCAT(Land, '|', Regie) FROM video WHERE Titel='Folge 2'"), "USA|Bowman");

        // "Bearbeiten..." of one film; a series with a quote is only a name.
        waehlen(d, {m_dritter});
        TestScript::OnDialog(IDD_VIDEOEDIT, [&](CDialog& e) {
            EXPECT_EQ(TestScript::Text(e, IDC_VE_TITEL), CString("Reifezeugnis"));
            // The quote has to stay part of the name. Read as SQL, the condition would hold for
            // every film, and another film's director could replace Petersen.
            TestScript::Type(e, IDC_VE_SERIE, "Tatort' OR '1'='1");
            TestScript::Focus(e, IDC_VE_TITEL);
            EXPECT_EQ(TestScript::Text(e, IDC_VE_REGIE), CString("Petersen")) << "no film of that series";
            TestScript::Click(e, IDCANCEL);
        });
        TestScript::Click(d, IDC_VIDEO_BEARBEITEN);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(value("SELECT Serie FROM video WHERE ID=" + std::to_string(m_dritter)), "Tatort");
}

// "Neue Kassette" proposes 8; before the film is stored another desk puts a film on cassette 8.
// The new film gets a cassette of its own, and the user is told its number.
TEST_F(VideoRoute, ANewCassetteTakenOnAnotherDeskMeanwhileGetsTheNextNumber)
{
    imKatalog([&](CVideoDlg& d) {
        TestScript::OnDialog(IDD_VIDEOEDIT, [&](CDialog& e) {
            EXPECT_EQ(TestScript::Text(e, IDC_VE_KASSETTE), CString("8"));
            // Inserted from within the open edit dialog, between the proposal and OK. Its total of
            // 120 differs from the 180 typed below, so a total carried over to the wrong cassette
            // would show.
            exec("INSERT INTO video (IDKassette, Titel, MinutenGesamt) VALUES (8, 'Anderer Platz', 120)");
            TestScript::Type(e, IDC_VE_TITEL, "Meiner");
            TestScript::Type(e, IDC_VE_GESAMT, "180");
            TestScript::OnMessageBox(IDOK, "Die Kassette 8 wurde inzwischen an einem anderen Arbeitsplatz vergeben."
                                           "\n\nDer Film steht auf der neuen Kassette 9.");
            TestScript::Click(e, IDOK);
        });
        TestScript::Click(d, IDC_VIDEO_NEUE_KASSETTE);
        TestScript::Click(d, IDOK);
    });
    // The other desk's film was inserted first and so has the lower ID, which puts "8|120" in
    // front.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(IDKassette, '|', MinutenGesamt) ORDER BY ID) FROM video WHERE "
                    "Titel IN ('Anderer Platz', 'Meiner')"),
              "8|120,9|180")
        << "the other desk's cassette keeps its total";
}

TEST_F(VideoRoute, CancelBringsDeletedFilmsBackAndOkKeepsTheDeletion)
{
    const std::string vorher = filme();
    // Cancel has to go first: the second pass selects the same two films by their IDs and can find
    // them only if they came back unchanged.
    for (int ende : {IDCANCEL, IDOK})
    {
        imKatalog([&](CVideoDlg& d) {
            waehlen(d, {m_pilot, m_dritter});
            TestScript::OnMessageBox(IDYES);
            TestScript::Click(d, IDC_VIDEO_LOESCHEN);
            EXPECT_EQ(d.m_Liste.GetCount(), 1);
            // The rows have left the table while the dialog is still open, 3 - 2 = 1, so Cancel
            // really has to put them back.
            EXPECT_EQ(value("SELECT COUNT(*) FROM video"), "1");
            TestScript::Click(d, ende);
        });
        if (ende == IDCANCEL)
        {
            EXPECT_EQ(filme(), vorher) << "Cancel restores the films";
        }
    }
    EXPECT_EQ(value("SELECT Titel FROM video"), "Heimat") << "OK keeps the deletion";
}

TEST_F(VideoRoute, ThePicturePdfHasAPagePerReadablePicture)
{
    const std::string bilder = std::string(KV_SOURCE_DIR) + "/resources/testpictures/";
    const fs::path kaputt = m_files / "kaputt.jpg";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // picker hands the file over. The name says picture, the content does not.
    std::ofstream(kaputt) << "kein Bild";
    imKatalog([&](CVideoDlg& d) {
        // One at a time, until the picker is cancelled.
        for (const std::string& bild : {bilder + "quadrants.jpg", kaputt.string(), bilder + "quadrants.png"})
            TestScript::OnFileDialog([bild](CFileDialog& f) {
                f.SetPathName(bild.c_str());
                return int(IDOK);
            });
        // The scripted file dialogs are used in the order they were registered: two good pictures
        // with the broken one between them, then this Cancel, which ends the picking.
        TestScript::OnFileDialog([](CFileDialog&) { return int(IDCANCEL); });
        TestScript::OnMessageBox(IDOK, "kaputt.jpg");
        TestScript::Click(d, IDC_VIDEO_BILDER_PDF_EINZELN);
        const std::string einzeln = kvtest::runCommand("pdfinfo '" + d.m_strLetztesPdf + "'");
        EXPECT_EQ(seiten(einzeln), 2) << "the unreadable one is left out";
        // A4 upright in points; the landscape run below expects the same sides swapped.
        EXPECT_NE(einzeln.find("595 x 842"), std::string::npos) << einzeln;
        EXPECT_NE(kvtest::PdfText(d.m_strLetztesPdf).find("quadrants.png"), std::string::npos)
            << "the file name under the picture";

        // Several at once, in landscape.
        TestScript::Click(d, IDC_VIDEO_QUERFORMAT);
        TestScript::OnFileDialog([bilder](CFileDialog& f) {
            EXPECT_TRUE(f.m_flags & OFN_ALLOWMULTISELECT);
            // The first picture is named twice and must get a page each time, which makes three
            // pages.
            f.SetPathNames({bilder + "quadrants.jpg", bilder + "quadrants.png", bilder + "quadrants.jpg"});
            return int(IDOK);
        });
        TestScript::Click(d, IDC_VIDEO_BILDER_PDF);
        const std::string info = kvtest::runCommand("pdfinfo '" + d.m_strLetztesPdf + "'");
        EXPECT_EQ(seiten(info), 3) << info;
        EXPECT_NE(info.find("842 x 595"), std::string::npos) << info;
        TestScript::Click(d, IDOK);
    });
}
