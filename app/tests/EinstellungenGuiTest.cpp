// The settings window from korvdesk's menu, on the started application: the address page first,
// the master-data page last, the focus rule of Enter, what OK and Cancel keep.
#include "addresses/AdresseEinstellungenDlg.h"
#include "addresses/resource.h"
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/Resource.h"
#include "family/kvimmoass/records/Adresse.h"
#include "shell/AdresseSuchen.h"
#include "shell/EinstellungenDlg.h"
#include "shell/EinstellungenRes.h"
#include "shell/MainFrameRes.h"

#include "KorvdeskAppFixture.h"

#include <wx/notebook.h>

#include <fstream>
#include <map>
#include <sstream>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Starts the whole application and reaches the settings sheet through the main frame's menu
// command. A test drives the open sheet inside openSettings() and then compares what the controls
// did with what is stored: company values through company(), values per user through userValue(),
// and whole tables or the profile folder through rows() and profileFiles().
class Einstellungen : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both prepare for dialogs of the program start, so they have to come before start().
        createAdministratorOnStart();
        closeBirthdayListOnStart();
        ASSERT_TRUE(start());
        ASSERT_NE(frame(), nullptr);
    }
    void TearDown() override
    {
        // The debug flag and the screen height source outlive a single test. One test switches SQL
        // debug on, another installs a lambda that refers to its loop variable, so both are reset
        // before the application goes down.
        SetSQL_Debug(false);
        CStammdatenDlg::SetScreenHeightSource({});
        KorvdeskApp::TearDown();
    }
    // Runs the sheet from the menu; the action drives it and must close it.
    void openSettings(std::function<void(CEinstellungenDlg&)> action)
    {
        bool opened = false;
        TestScript::OnDialog<CEinstellungenDlg>([&](CEinstellungenDlg& sheet) {
            opened = true;
            action(sheet);
        });
        // The sheet runs inside this call, so the action has finished and the sheet is closed when
        // opened is checked. That also keeps the locals captured by reference alive long enough.
        frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EINSTELLUNGEN, 0), 0);
        EXPECT_TRUE(opened);
    }
    // Gives null when the tab control is not a wxNotebook underneath.
    static wxNotebook* tabs(CPropertySheet& sheet)
    {
        return dynamic_cast<wxNotebook*>(sheet.GetTabControl()->GetWx());
    }

    // Finds the page by its address and uses its index in the sheet as the tab index. The
    // assertion at the end leaves only this helper; the calling action goes on after a failure.
    static void showPage(CEinstellungenDlg& sheet, CPropertyPage& page)
    {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (sheet.GetPage(i) == &page)
                tabs(sheet)->SetSelection(size_t(i));
        ASSERT_EQ(sheet.GetActivePage(), &page);
    }
    // The page belongs to the open sheet, so the reference must not be used after the sheet has
    // closed.
    static CPropertyPage& adressPage(CEinstellungenDlg& sheet) { return *sheet.m_pAdresseEinstellungen; }
    std::string rows(const char* table)
    {
        // NULL is written as '-' because CONCAT_WS drops NULL arguments: a 5 in Betrag and a 5 in
        // Zahl would otherwise give the same text. Ordering by ID makes two snapshots comparable
        // as strings.
        return value(std::string("SELECT GROUP_CONCAT(CONCAT_WS('|', ID, IDOwner, Wert, IFNULL(Text, '-'), "
                                 "IFNULL(Betrag, '-'), IFNULL(Zahl, '-'), IFNULL(Datum, '-')) ORDER BY ID "
                                 "SEPARATOR '\\n') FROM ") +
                     table);
    }
    // Every file of the profile folder with its bytes.
    std::map<std::string, std::string> profileFiles()
    {
        // Keyed by path, so an added or removed file makes two snapshots differ just as changed
        // bytes do.
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir))
            if (entry.is_regular_file())
            {
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream bytes;
                bytes << in.rdbuf();
                files[entry.path().string()] = bytes.str();
            }
        return files;
    }
    std::string company(const char* key, const char* column = "Zahl")
    {
        // Owner 0 marks the company's values. The column has to match the kind of value: Zahl for
        // numbers and switches, Text for strings.
        return value(std::string("SELECT ") + column + " FROM global WHERE IDOwner=0 AND Wert='" + key + "'");
    }
    std::string userValue(const char* key)
    {
        // Joins the owner:value pairs of all users, so comparing with a single pair also proves
        // that no other user has the key. Two owners would give something like "1:1,2:1".
        return value("SELECT GROUP_CONCAT(CONCAT(IDOwner, ':', Zahl)) FROM userval WHERE Wert='" + std::string(key) +
                     "'");
    }
};
} // namespace

// Compares both settings tables and the profile files before and after, so a default written on
// loading a page or on OK would show up as a difference.
TEST_F(Einstellungen, OkAtOnceChangesNothing)
{
    CGlobal global;
    global.Set("ADRESSEN Kundennummern automatisch vergeben", 1);
    global.Set("ADRESSEN Kundennummern Werk", std::string("Nord"));
    global.Set("STAMMDATEN Name", std::string("Quillmark GmbH"));
    // The snapshots are taken after the test's own values are stored and before the sheet opens,
    // so a write caused by opening counts as a change too.
    const std::string globalBefore = rows("global");
    const std::string userBefore = rows("userval");
    const auto profileBefore = profileFiles();

    openSettings([](CEinstellungenDlg& sheet) {
        CString caption;
        sheet.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Einstellungen"));
        wxNotebook* book = tabs(sheet);
        // An assertion in here leaves only the lambda; the comparisons after openSettings() run
        // all the same.
        ASSERT_NE(book, nullptr);
        // Only the first and the last tab are fixed, so further pages may stand between them.
        ASSERT_GE(book->GetPageCount(), 2u);
        EXPECT_EQ(book->GetPageText(0), wxString("Adressverwaltung"));
        EXPECT_EQ(book->GetPageText(book->GetPageCount() - 1), wxString("Stammdaten"));
        EXPECT_EQ(sheet.GetDlgItem(ID_APPLY_NOW), nullptr) << "no apply button";
        EXPECT_EQ(TestScript::Text(adressPage(sheet), IDC_KUNDENNUMMERN_WERK), CString("Nord"));
        // The second page is brought up as well, so that OK is tried after both pages have been
        // shown.
        showPage(sheet, sheet.m_Stammdaten);
        EXPECT_EQ(TestScript::Text(sheet.m_Stammdaten, IDC_STAMMDATEN_NAME), CString("Quillmark GmbH"));
        TestScript::Click(sheet, IDOK);
    });
    EXPECT_EQ(rows("global"), globalBefore);
    EXPECT_EQ(rows("userval"), userBefore);
    EXPECT_EQ(profileFiles(), profileBefore);
}

TEST_F(Einstellungen, EnterMovesTheFocusOnAndNeverCloses)
{
    // Without automatic numbering the number fields are disabled and could not take the focus.
    CGlobal().Set("ADRESSEN Kundennummern automatisch vergeben", 1);
    struct Case
    {
        const char* what;
        bool masterData;
        int from;
        int to;
    };
    // The first two cases chain: Enter leads from "Beginnen mit" to Werk, and from Werk to Bezirk.
    const Case cases[] = {
        {"address page, Werk", false, IDC_KUNDENNUMMERN_WERK, IDC_KUNDENNUMMERN_BEZIRK},
        {"address page, Beginnen mit", false, IDC_KUNDENNUMMERN_BEGINN, IDC_KUNDENNUMMERN_WERK},
        {"master data, Anrede", true, IDC_STAMMDATEN_ANREDE, IDC_STAMMDATEN_NAME},
        {"master data, Plz", true, IDC_STAMMDATEN_PLZ, IDC_STAMMDATEN_ORT},
    };
    openSettings([&cases](CEinstellungenDlg& sheet) {
        for (const Case& c : cases)
        {
            CPropertyPage& page = c.masterData ? static_cast<CPropertyPage&>(sheet.m_Stammdaten) : adressPage(sheet);
            showPage(sheet, page);
            TestScript::Focus(page, c.from);
            // 0x0D is the Enter key. In a dialog it normally presses the default button, so the
            // test first makes sure the sheet has not ended and then looks where the focus went.
            TestScript::PressKey(sheet, 0x0D);
            EXPECT_FALSE(sheet.IsEnded()) << c.what;
            CWnd* focus = CWnd::GetFocus();
            ASSERT_NE(focus, nullptr) << c.what;
            EXPECT_EQ(focus->GetDlgCtrlID(), c.to) << c.what;
        }
        TestScript::Click(sheet, IDCANCEL);
    });
}

// Separates two kinds of settings that the same sheet writes while it is open. Values in the
// global table go back to their old state on Cancel; the user's own values in userval and the
// background picture in the profile stay as chosen.
TEST_F(Einstellungen, CancelRestoresTheCompanyValuesAndKeepsTheOthers)
{
    CGlobal global;
    // Gives each company value a known old state that Cancel has to bring back.
    global.Set("ADRESSEN Kundennummern automatisch vergeben", 1);
    global.Set("ADRESSEN Kundennummern Werk", std::string("Alt"));
    global.Set("STAMMDATEN Module nur Immoass", 0);
    global.Set("STAMMDATEN ID der eigenen Adresse", 0);
    CAdresse eigene;
    eigene.Suchbegriff = "Quillmark";
    ASSERT_NE(eigene.Insert(), 0);
    const unsigned eigeneID = eigene.ID;
    const unsigned chefin = CKvApp::GetCurrentUserID();
    const std::string picture = (m_dir / "hintergrund.jpg").string();

    // Answers the address search that the button for the own address opens. It is registered
    // beforehand because that search runs while the sheet is open; the record loaded into
    // m_Adresse together with IDOK is the choice.
    TestScript::OnDialog<CAdresseSuchen>([eigeneID](CAdresseSuchen& d) {
        ASSERT_TRUE(d.m_Adresse.Seek(int(eigeneID)));
        d.EndDialog(IDOK);
    });
    TestScript::OnFileDialog([&picture](CFileDialog& d) {
        d.SetPathName(picture.c_str());
        return IDOK;
    });
    openSettings([&](CEinstellungenDlg& sheet) {
        CPropertyPage& adresse = adressPage(sheet);
        TestScript::Type(adresse, IDC_KUNDENNUMMERN_WERK, "Neu");
        // Moving the focus away is what stores the typed text. The check that follows proves that
        // "Neu" had reached the database, so that "Alt" at the end is a real restoration.
        TestScript::Focus(adresse, IDC_KUNDENNUMMERN_BEZIRK);
        EXPECT_EQ(company("ADRESSEN Kundennummern Werk", "Text"), "Neu") << "written when the field is left";
        // The switch is on for a user who never chose, so one click turns it off; this is why 0 is
        // expected after Cancel.
        TestScript::Click(adresse, IDC_TELEFAX_AUTOMATISCH);
        showPage(sheet, sheet.m_Stammdaten);
        TestScript::Click(sheet.m_Stammdaten, IDC_STAMMDATEN_NUR_IMMOASS);
        TestScript::Click(sheet.m_Stammdaten, IDC_STAMMDATEN_EIGENE_ADRESSE);
        EXPECT_EQ(company("STAMMDATEN ID der eigenen Adresse"), std::to_string(eigeneID));
        TestScript::Click(sheet.m_Stammdaten, IDC_STAMMDATEN_SQL_DEBUG);
        EXPECT_TRUE(g_bSqlDebug) << "SQL debug takes effect before the sheet closes";
        EXPECT_EQ(userValue("ALLGEMEIN SQLDebug"), std::to_string(chefin) + ":1") << "for this user only";
        TestScript::Click(sheet.m_Stammdaten, IDC_STAMMDATEN_HINTERGRUND_WAEHLEN);
        EXPECT_EQ(TestScript::Text(sheet.m_Stammdaten, IDC_STAMMDATEN_HINTERGRUNDBILD), CString(picture.c_str()));
        TestScript::Click(sheet, IDCANCEL);
    });
    EXPECT_EQ(company("ADRESSEN Kundennummern Werk", "Text"), "Alt");
    EXPECT_EQ(company("STAMMDATEN Module nur Immoass"), "0");
    EXPECT_EQ(company("STAMMDATEN ID der eigenen Adresse"), "0");
    EXPECT_EQ(userValue("ALLGEMEIN SQLDebug"), std::to_string(chefin) + ":1");
    EXPECT_EQ(userValue("ADRESSEN Eingabe Telefaxnummer automatisch einsetzen"), std::to_string(chefin) + ":0");
    // The picture is kept in the application's profile, not in the database, and so is read from
    // there.
    EXPECT_EQ(m_app->GetProfileString("Main", "Hintergrundbild", ""), CString(picture.c_str()));
}

// Follows one path from the store into the file dialog, from there into the page and at OK back
// into the store.
TEST_F(Einstellungen, LetterPaperIsChosenAndStoredAtOk)
{
    CGlobal().Set("STAMMDATEN Briefpapier", std::string("/briefe/alt.jpg"));
    CString offered;
    TestScript::OnFileDialog([&offered](CFileDialog& d) {
        // The proposal has to be read before SetPathName() replaces it.
        offered = d.GetPathName();
        d.SetPathName("/briefe/kopf.jpg");
        return IDOK;
    });
    openSettings([](CEinstellungenDlg& sheet) {
        showPage(sheet, sheet.m_Stammdaten);
        // Typed before the file is chosen, so a reload of the page after the file dialog would
        // lose the name and be noticed.
        TestScript::Type(sheet.m_Stammdaten, IDC_STAMMDATEN_NAME, "Neue Firma");
        TestScript::Click(sheet.m_Stammdaten, IDC_STAMMDATEN_BRIEFPAPIER_WAEHLEN);
        EXPECT_EQ(TestScript::Text(sheet.m_Stammdaten, IDC_STAMMDATEN_BRIEFPAPIER), CString("/briefe/kopf.jpg"));
        EXPECT_EQ(TestScript::Text(sheet.m_Stammdaten, IDC_STAMMDATEN_NAME), CString("Neue Firma"))
            << "the typed name stays";
        TestScript::Click(sheet, IDOK);
    });
    EXPECT_EQ(offered, CString("/briefe/alt.jpg")) << "the stored path is offered as it is";
    EXPECT_EQ(company("STAMMDATEN Briefpapier", "Text"), "/briefe/kopf.jpg");
    EXPECT_EQ(company("STAMMDATEN Name", "Text"), "Neue Firma");
}

// No picture is stored here, so the field shows the default, which is picked by the screen height:
// 600 gives the 800 x 600 picture, 768 the 1024 x 768 one.
TEST_F(Einstellungen, BackgroundDefaultFollowsTheScreenHeight)
{
    struct Case
    {
        int height;
        const char* picture;
    };
    for (const Case& c : {Case{600, "/pictures/korvane 800 x 600.jpg"}, Case{768, "/pictures/korvane 1024 x 768.jpg"}})
    {
        // Has to be set before the sheet opens. The lambda refers to the loop variable and must
        // not be called after the loop; TearDown() removes it.
        CStammdatenDlg::SetScreenHeightSource([&c] { return c.height; });
        openSettings([&c](CEinstellungenDlg& sheet) {
            showPage(sheet, sheet.m_Stammdaten);
            CString shown = TestScript::Text(sheet.m_Stammdaten, IDC_STAMMDATEN_HINTERGRUNDBILD);
            EXPECT_EQ(shown, CString((kvafx::ResourceFolder() + c.picture).c_str())) << c.height;
            TestScript::Click(sheet, IDCANCEL);
        });
    }
}

TEST_F(Einstellungen, NumberingFieldsFollowTheAutomaticSwitch)
{
    // Each input is listed together with its label, as both are switched on and off.
    const int numbering[] = {IDC_KUNDENNUMMERN_BEGINN,    IDC_KUNDENNUMMERN_BEGINN_TEXT, IDC_KUNDENNUMMERN_WERK,
                             IDC_KUNDENNUMMERN_WERK_TEXT, IDC_KUNDENNUMMERN_BEZIRK,      IDC_KUNDENNUMMERN_BEZIRK_TEXT};
    openSettings([&](CEinstellungenDlg& sheet) {
        CPropertyPage& page = adressPage(sheet);
        for (int id : numbering)
            EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_TELEFAX_AUTOMATISCH), 1u) << "a user who never chose sees it on";
        TestScript::Click(page, IDC_KUNDENNUMMERN_AUTOMATISCH);
        for (int id : numbering)
            EXPECT_TRUE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
        // The click itself stores the switch; OK has not been pressed yet.
        EXPECT_EQ(company("ADRESSEN Kundennummern automatisch vergeben"), "1");
        TestScript::Click(page, IDC_KUNDENNUMMERN_AUTOMATISCH);
        for (int id : numbering)
            EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
        // After the second click OK leaves a stored 0 behind, where there was no choice at the
        // beginning.
        TestScript::Click(sheet, IDOK);
    });
    EXPECT_EQ(company("ADRESSEN Kundennummern automatisch vergeben"), "0");
}
