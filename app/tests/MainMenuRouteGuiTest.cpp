// Every command of the main menu, reached from the menu as an administrator and as a user with
// rights 1: the dialog or action it leads to (announced and closed), or its grey item. The
// administration commands stay out of a user's reach by accelerator and tool bar too.
#include "addresses/AdresseSelektieren.h"
#include "addresses/AktivitaetenAuswertenDlg.h"
#include "core/Datenstamm.h"
#include "fibu/ZahlungsauftragListeDlg.h"
#include "immoass/exchange/ImmobilienExportierenDlg.h"
#include "immoass/exchange/ImmobilienObjekteExportierenDlg.h"
#include "platform/afx/PrintDialog.h"
#include "platform/afx/Toolkit.h"
#include "platform/afx/View.h"
#include "family/kvdata/windows/TabellenReorganisierenDlg.h"
#include "platform/net/OnlineSettings.h"
#include "shell/AboutDlg.h"
#include "shell/ConnectDlg.h"
#include "shell/EinstellungenDlg.h"
#include "shell/EmailEditDlg.h"
#include "shell/GeburtstagslisteDlg.h"
#include "shell/MainFrameRes.h"
#include "shell/SQLCommand.h"
#include "shell/SqlScriptDlg.h"
#include "shell/TelefonanrufeListDlg.h"
#include "shell/UserEditDlg.h"
#include "shell/VermittlerEditDlg.h"
#include "shell/WiedervorlagenDlg.h"
#include "app/ImportFromKvDlg.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "shell/tests/TestUsers.h"
#include "trade/VideoDlg.h"
#include "trade/WaageDlg.h"

#include <wx/frame.h>
#include <wx/textentry.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// Who reaches a command.
enum class Recht
{
    Alle,         // every user
    Admin,        // administrators; grey for others
    AdminStumm,   // administrators; enabled for others but without effect, as the menu has it
};

struct Befehl
{
    UINT id;
    const char* text;
    Recht recht;
    // Announces what the command brings up for a user who may use it; null: nothing may come.
    std::function<void()> erwarte;
    // Checks after the command (for a user who may use it).
    std::function<void()> pruefe;
};

class MainMenuRoute : public kvtest::KorvdeskApp
{
  protected:
    void SetUp() override
    {
        kvtest::KorvdeskApp::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        {
            CKvApp profile("korvane desk");
            profile.SetRegistryKey("Quillmark");
            // The scale is in the menu only where it is switched on; the Access import is not.
            profile.WriteProfileInt("Main", "Brisko", 1);
            profile.WriteProfileInt("Main", "TBV", 0);
        }
        ASSERT_TRUE(startAsFirstAdministrator());
        addTestUser("azubi", 1);
        CDatenstamm d;
        d.DatabaseName = m_datenstamm.c_str();
        d.QuickInsert();
        m_online = OnlineSettings();
        // "Update suchen" finds no service server.
        OnlineSettings().serviceHost = "127.0.0.1";
        OnlineSettings().servicePort = 1;
    }
    void TearDown() override
    {
        OnlineSettings() = m_online;
        SessionPrintSetup() = CPrintSetup();
        kvtest::KorvdeskApp::TearDown();
    }

    // The next dialog of the class must come; it is closed as it is.
    template <class T> void dialog(std::function<void(T&)> action = {})
    {
        auto kam = std::make_shared<bool>(false);
        m_erwartet.push_back({typeid(T).name(), kam});
        TestScript::OnDialog<T>([kam, action](T& d) {
            *kam = true;
            if (action)
                action(d);
            if (!d.IsEnded())
                d.EndDialog(IDCANCEL);
        });
    }
    // Whether every dialog announced for the last command came.
    void allesGekommen(const char* text)
    {
        for (const auto& erwartet : m_erwartet)
            KV_EXPECT_SOON(*erwartet.second) << text << ": " << erwartet.first << " kam nicht";
        m_erwartet.clear();
    }
    bool grau(UINT id)
    {
        frame()->UpdateCommandUI();
        return (frame()->GetMenu()->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }
    bool imMenu(UINT id) { return frame()->GetMenu()->GetMenuState(id, MF_BYCOMMAND) != UINT(-1); }
    // Every command id of the menu, popup by popup.
    std::vector<UINT> menuBefehle()
    {
        std::vector<UINT> ids;
        CMenu* menu = frame()->GetMenu();
        for (UINT i = 0; i < menu->GetMenuItemCount(); ++i)
            if (CMenu* popup = menu->GetSubMenu(int(i)))
                for (UINT j = 0; j < popup->GetMenuItemCount(); ++j)
                    if (UINT id = popup->GetMenuItemID(int(j)); id != 0 && id != UINT(-1))
                        ids.push_back(id);
        return ids;
    }
    // The address bar's field with the text, selected and focused.
    wxTextEntry* adresszeileFeld()
    {
        CWnd* w = frame()->m_wndDlgBar.GetDlgItem(IDC_ADRESSE);
        return w ? dynamic_cast<wxTextEntry*>(w->GetWx()) : nullptr;
    }
    void adresszeile(const char* text)
    {
        wxTextEntry* e = adresszeileFeld();
        ASSERT_NE(e, nullptr);
        wxWindow* feld = frame()->m_wndDlgBar.GetDlgItem(IDC_ADRESSE)->GetWx();
        feld->SetFocus();
        e->ChangeValue(wxString::FromUTF8(text));
        e->SelectAll();
        KV_ASSERT_SOON(wxWindow::FindFocus() == feld) << "the edit commands act on the focused field";
    }
    std::string adresszeileText()
    {
        wxTextEntry* e = adresszeileFeld();
        return e ? e->GetValue().utf8_string() : std::string();
    }
    wxWindow* adressFenster()
    {
        CView* view = moduleView<CView>(m_app->m_pAdresseTemplate);
        CFrameWnd* f = view ? view->GetParentFrame() : nullptr;
        return f ? f->GetWx() : nullptr;
    }
    // The dialog runs while the address window is hidden; it is shown again afterwards.
    template <class T> void ohneAdressfenster()
    {
        dialog<T>([this](T&) {
            wxWindow* w = adressFenster();
            EXPECT_TRUE(w && !w->IsShown()) << "the address window is hidden meanwhile";
        });
    }
    void modul(const char* name)
    {
        KV_EXPECT_EQ_SOON(openModule(), CString(name));
    }

    std::vector<Befehl> tabelle(bool admin)
    {
        const char* name = admin ? "chefin" : "azubi";
        auto login = [name] {
            // Cancel asks again; the command ends only with a successful login.
            TestScript::OnDialog(IDD_KV_LOGIN, [](CDialog& d) { TestScript::Click(d, IDCANCEL); });
            TestScript::OnDialog(IDD_KV_LOGIN, [name](CDialog& d) {
                TestScript::Type(d, IDC_KV_LOGIN_NAME, name);
                TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, "Start!2026");
                TestScript::Click(d, IDOK);
            });
        };
        auto objekte = [this](int modus, const char* caption) {
            dialog<CImmobilienObjekteExportierenDlg>([modus, caption](CImmobilienObjekteExportierenDlg& d) {
                EXPECT_EQ(d.m_nModus, modus);
                if (!caption)
                    return;
                CString c;
                d.GetWindowText(c);
                EXPECT_EQ(c, CString(caption));
            });
        };
        auto adressdaten = [this](bool import) {
            dialog<CImmobilienExportierenDlg>([import](CImmobilienExportierenDlg& d) {
                EXPECT_EQ(d.m_bAdressen, 1);
                EXPECT_EQ(d.m_bImport, import ? 1 : 0);
            });
        };
        return {
            // "&Datei"
            {ID_DATEN_IMPORTIEREN, "Daten von anderem korvane importieren", Recht::Alle,
             [this] { dialog<CImportFromKvDlg>(); }, {}},
            {ID_DATENBANKEINSTELLUNGEN, "D&atenbankeinstellungen...", Recht::Admin,
             [this] { dialog<CConnectDlg>(); }, {}},
            {ID_FILE_PRINT_SETUP, "Drucker&einrichtung...", Recht::Alle,
             [] {
                 TestScript::OnPrintDialog([](CPrintDialog& p) {
                     EXPECT_TRUE(p.PrintSetupOnly());
                     return IDCANCEL;
                 });
             },
             {}},
            {ID_LOGIN, "&Login...", Recht::Alle, login,
             [name] { EXPECT_EQ(CKvApp::GetCurrentUser(), CString(name)); }},
            // "&Bearbeiten": they act on the text field that has the focus, here the address bar.
            {ID_EDIT_UNDO, "&Rückgängig", Recht::Alle, [this] { adresszeile("Alt"); },
             [this] {
                 // With nothing to take back the text must not change.
                 kvtest::pumpEvents(kvtest::kQuietInterval);
                 EXPECT_EQ(adresszeileText(), "Alt");
             }},
            {ID_EDIT_CUT, "&Ausschneiden", Recht::Alle,
             [this] {
                 adresszeile("Lindenweg 4");
                 EXPECT_FALSE(grau(ID_EDIT_CUT));
             },
             [this] { KV_EXPECT_EQ_SOON(adresszeileText(), ""); }},
            {ID_EDIT_COPY, "&Kopieren", Recht::Alle,
             [this] {
                 adresszeile("Parkweg 2");
                 EXPECT_FALSE(grau(ID_EDIT_COPY));
             },
             [this] {
                 // Copying must not change the text.
                 kvtest::pumpEvents(kvtest::kQuietInterval);
                 EXPECT_EQ(adresszeileText(), "Parkweg 2");
             }},
            {ID_EDIT_PASTE, "E&infügen", Recht::Alle, [this] { adresszeile(""); },
             [this] {
                 EXPECT_TRUE(kvtest::waitFor([this] { return adresszeileText() == "Parkweg 2"; }, 5));
                 adresszeile("");
             }},
            // "&Ansicht"
            // The class library's bar commands; with a module window open its frame takes them
            // first (see MainFrameGuiTest for the bars themselves).
            {ID_VIEW_TOOLBAR, "&Symbolleiste", Recht::Alle, {}, {}},
            {ID_VIEW_STATUS_BAR, "S&tatusleiste", Recht::Alle, {}, {}},
            {ID_AUSBLENDEN_MINIMIERT, "&Ausblenden wenn minimiert", Recht::Alle, {},
             [this] {
                 KV_EXPECT_EQ_SOON(m_app->GetProfileInt("Main", "Ausblenden", 0), int(MF_CHECKED));
                 sendCommand(ID_AUSBLENDEN_MINIMIERT);
                 KV_EXPECT_EQ_SOON(m_app->GetProfileInt("Main", "Ausblenden", 0), 0);
             }},
            // "&Module"
            {ID_ADRESSVERWALTUNG, "&Adressverwaltung...", Recht::Alle, {}, [this] { modul("Adressen"); }},
            {ID_ADRESSENSELEKTION, "Adressen&selektion...", Recht::Alle,
             [this] { ohneAdressfenster<CAdresseSelektieren>(); },
             [this] { KV_EXPECT_SOON(adressFenster() && adressFenster()->IsShown()); }},
            {ID_GEBURTSTAGSLISTE, "&Geburtstagsliste...", Recht::Alle, [this] { dialog<CGeburtstagslisteDlg>(); },
             {}},
            {ID_WIEDERVORLAGEN, "&Wiedervorlagen...", Recht::Alle, [this] { dialog<CWiedervorlagenDlg>(); }, {}},
            {ID_AKTIVITAETEN_AUSWERTEN, "Akti&vitäten auswerten...", Recht::Alle,
             [this] { dialog<CAktivitaetenAuswertenDlg>(); }, {}},
            // No mail is set up here; the editor says so and opens.
            {ID_EMAIL_VERSENDEN, "e&Mail versenden", Recht::Alle,
             [this] {
                 TestScript::OnMessageBox(IDOK, "Es ist kein E-Mail-Versand eingerichtet.");
                 dialog<CEmailEditDlg>();
             },
             {}},
            {ID_TELEFONANRUFE_LISTEN, "Telefonanrufe listen...", Recht::Alle,
             [this] { dialog<CTelefonanrufeListDlg>(); }, {}},
            {ID_WAAGE, "Waage...", Recht::Alle, [this] { ohneAdressfenster<CWaageDlg>(); },
             [this] { KV_EXPECT_SOON(adressFenster() && adressFenster()->IsShown()); }},
            {ID_IMMOBILIENASSISTENT, "&Immobilienassistent...", Recht::Alle, {},
             [this] { modul("Immobilienassistent"); }},
            {ID_IMMOBILIENADMINISTRATION, "Immobilienadministration...", Recht::Alle, {},
             [this] { modul("Immo-Admin"); }},
            {ID_FINANZBUCHHALTUNG, "&Finanzbuchhaltung...", Recht::AdminStumm, {}, [this] { modul("Fibu"); }},
            {ID_ZAHLUNGSAUFTRAEGE, "Zahlungsaufträge...", Recht::Alle, [this] { dialog<CZahlungsauftragListeDlg>(); },
             {}},
            {ID_FAKTURIERUNG, "Fa&kturierung...", Recht::Alle, {}, [this] { modul("Fakturierung"); }},
            {ID_TELEFONMARKETING, "Telefonmarketing...", Recht::Alle, {}, [this] { modul("Telefonmarketing"); }},
            {ID_ARTIKELVERWALTUNG, "Artikelverwaltung...", Recht::Alle,
             [admin] {
                 if (admin)
                     TestScript::OnMessageBox(IDOK, "Suchindex wird jetzt erzeugt");
             },
             [this] { modul("Things"); }},
            // "E&xtras"
            {ID_BENUTZERVERWALTUNG, "&Benutzerverwaltung...", Recht::Admin, [this] { dialog<CUserEditDlg>(); }, {}},
            {ID_VERMITTLERVERWALTUNG, "&Vermittlerverwaltung...", Recht::Admin,
             [this] { dialog<CVermittlerEditDlg>(); }, {}},
            {ID_UPDATE_SUCHEN, "Update suchen", Recht::Alle,
             [] { TestScript::OnMessageBox(IDOK, "nicht vom korvane Service-Server geladen"); },
             [this] {
                 // The program must not end.
                 kvtest::pumpEvents(kvtest::kQuietInterval);
                 EXPECT_TRUE(frame() && frame()->GetWx()) << "the program goes on";
             }},
            {ID_SQL_SCRIPT, "SQL-Script ausführen", Recht::Admin, [this] { dialog<CSqlScriptDlg>(); }, {}},
            {ID_SQL_BEFEHL, "&SQL-Befehl ausführen...", Recht::Admin, [this] { dialog<CSQLCommand>(); }, {}},
            // Rebuilds the phone-number index without a window.
            {ID_RUFIDENTIFIKATION, "Rufidentifikation reorganisieren", Recht::Admin, {}, {}},
            {ID_TABELLEN_REORGANISIEREN, "Tabellen &reorganisieren...", Recht::Admin,
             [this] { dialog<CTabellenReorganisierenDlg>(); }, {}},
            {ID_DATENSICHERUNG_EXPORTIEREN, "Datensicherung - Daten exportieren...", Recht::Admin,
             [objekte] { objekte(6, "Datensicherung - Daten exportieren"); }, {}},
            {ID_DATENSICHERUNG_IMPORTIEREN, "Datensicherung - Daten importieren...", Recht::Admin,
             [objekte] { objekte(7, "Datensicherung - Daten importieren"); }, {}},
            // The note comes first; the mode has no export of its own here.
            {ID_ONLINE_EXPORTIEREN, "Immobilien nach korvane online exportieren...", Recht::Admin,
             [objekte] {
                 TestScript::OnMessageBox(IDOK, "Bitte wählen Sie im Modul Immobilienassistent die zu exportierenden Objekte");
                 TestScript::OnMessageBox(IDOK, "Diese Funktion steht nicht zur Verfügung.");
                 objekte(9, nullptr);
             },
             {}},
            {ID_ONLINE_IMPORTIEREN, "Immobilien aus korvane online importieren...", Recht::Admin,
             [objekte] { objekte(10, "Objekte von korvane online importieren"); }, {}},
            {ID_ADRESSDATENSTAMM_EXPORTIEREN, "korvane Adressdatenstamm exportieren...", Recht::AdminStumm,
             [adressdaten] { adressdaten(false); }, {}},
            {ID_ADRESSDATENSTAMM_IMPORTIEREN, "korvane Adressdatenstamm importieren...", Recht::AdminStumm,
             [adressdaten] { adressdaten(true); }, {}},
            // "&?"
            {ID_APP_ABOUT, "Inf&o über korvane desk ...", Recht::Alle, [this] { dialog<CAboutDlg>(); }, {}},
            // Switched off: nothing happens.
            {ID_SERVICE, "&Service...", Recht::Alle, {}, {}},
            {ID_EINSTELLUNGEN, "&Einstellungen...", Recht::Alle, [this] { dialog<CEinstellungenDlg>(); }, {}},
            // Closes the program: its state only.
            {ID_APP_EXIT, "&Beenden", Recht::Alle, {}, {}},
        };
    }

    // Runs the whole menu as the user logged in now.
    void ganzesMenue(bool admin)
    {
        const std::vector<Befehl> befehle = tabelle(admin);
        std::set<UINT> bekannt;
        for (const Befehl& b : befehle)
            bekannt.insert(b.id);
        for (UINT id : menuBefehle())
            EXPECT_TRUE(bekannt.count(id)) << "command " << id << " of the menu has no row";
        EXPECT_FALSE(imMenu(ID_ACCESS_IMPORTIEREN)) << "the Access import is not switched on";

        // The bars are shown and the option is off before the rows that toggle them.
        m_app->WriteProfileInt("Main", "Ausblenden", 0);
        sendCommand(ID_ADRESSVERWALTUNG);
        KV_ASSERT_EQ_SOON(openModule(), CString("Adressen"));
        for (const Befehl& b : befehle)
        {
            SCOPED_TRACE(b.text);
            ASSERT_TRUE(imMenu(b.id)) << b.id;
            CString text;
            frame()->GetMenu()->GetMenuString(b.id, text, MF_BYCOMMAND);
            EXPECT_EQ(text.Left(int(std::string(b.text).size())), CString(b.text));
            const bool darf = admin || b.recht == Recht::Alle;
            // The edit commands follow the text field that has the focus.
            const bool editieren = b.id == ID_EDIT_UNDO || b.id == ID_EDIT_CUT || b.id == ID_EDIT_COPY ||
                                   b.id == ID_EDIT_PASTE;
            if (!editieren)
            {
                EXPECT_EQ(grau(b.id), !admin && b.recht == Recht::Admin);
            }
            // A grey item cannot be chosen; accelerator and tool bar are the next test's.
            if (b.id == ID_APP_EXIT || (!admin && b.recht == Recht::Admin))
                continue;
            const size_t boxen = TestScript::MessageBoxTexts().size();
            if (darf && b.erwarte)
                b.erwarte();
            sendCommand(b.id);
            allesGekommen(b.text);
            if (darf && b.pruefe)
                b.pruefe();
            if (!darf || !b.erwarte)
            {
                // A command refused, or with nothing to show, must show nothing.
                kvtest::pumpEvents(kvtest::kQuietInterval);
                EXPECT_EQ(TestScript::MessageBoxTexts().size(), boxen) << "nothing shown";
            }
        }
    }

    // A command as an accelerator or a tool-bar button delivers it to the frame.
    void taste(UINT id)
    {
        wxCommandEvent e(wxEVT_MENU, kvafx::ToWxId(id));
        e.SetEventObject(frame()->GetWx());
        frame()->GetWx()->GetEventHandler()->ProcessEvent(e);
    }

    COnlineSettings m_online;
    std::vector<std::pair<std::string, std::shared_ptr<bool>>> m_erwartet;
};
} // namespace

TEST_F(MainMenuRoute, EveryCommandReachesItsFunctionForAnAdministratorAndForAUser)
{
    ganzesMenue(true);
    // The login of the table leaves chefin logged in; the user comes through the same command.
    TestScript::OnDialog(IDD_KV_LOGIN, [](CDialog& d) {
        TestScript::Type(d, IDC_KV_LOGIN_NAME, "azubi");
        TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, "Start!2026");
        TestScript::Click(d, IDOK);
    });
    sendCommand(ID_LOGIN);
    ASSERT_EQ(CKvApp::GetCurrentUser(), CString("azubi"));
    ASSERT_FALSE(CKvApp::CurrentUserHasMaxRights());
    ganzesMenue(false);

    // Switched on, "&Service..." opens the video catalogue.
    m_app->WriteProfileInt("Video", "aktivieren", 1);
    dialog<CVideoDlg>();
    sendCommand(ID_SERVICE);
    allesGekommen("&Service...");
    m_app->WriteProfileInt("Video", "aktivieren", 0);
}

TEST_F(MainMenuRoute, AdministrationIsOutOfAUsersReachByAcceleratorAndToolBar)
{
    ASSERT_TRUE(CKvApp::SetUser("azubi"));
    const UINT administration[] = {ID_VERMITTLERVERWALTUNG, ID_BENUTZERVERWALTUNG, ID_SQL_BEFEHL,
                                   ID_SQL_SCRIPT, ID_ONLINE_IMPORTIEREN, ID_DATENSICHERUNG_IMPORTIEREN,
                                   ID_ONLINE_EXPORTIEREN, ID_DATENSICHERUNG_EXPORTIEREN, ID_DATENBANKEINSTELLUNGEN,
                                   ID_RUFIDENTIFIKATION, ID_TABELLEN_REORGANISIEREN, ID_ADRESSDATENSTAMM_EXPORTIEREN,
                                   ID_ADRESSDATENSTAMM_IMPORTIEREN, ID_FINANZBUCHHALTUNG};
    const std::string vorher = openModule().str();
    for (UINT id : administration)
        taste(id);
    // No dialog and no message may come, and no module open.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_TRUE(TestScript::MessageBoxTexts().empty());
    EXPECT_EQ(openModule().str(), vorher);
}

TEST_F(MainMenuRoute, TheBarsComeAndGoAlsoWhileAModuleIsOpen)
{
    sendCommand(ID_ADRESSVERWALTUNG);
    KV_ASSERT_EQ_SOON(openModule(), CString("Adressen"));
    for (CControlBar* bar : {static_cast<CControlBar*>(&frame()->m_wndToolBar),
                             static_cast<CControlBar*>(&frame()->m_wndStatusBar)})
    {
        const UINT id = UINT(bar->GetDlgCtrlID());
        ASSERT_TRUE(bar->GetWx()->IsShown()) << id;
        EXPECT_TRUE(frame()->IsCommandEnabled(id)) << id;
        sendCommand(id);
        KV_EXPECT_SOON(!bar->GetWx()->IsShown()) << id;
        sendCommand(id);
        KV_EXPECT_SOON(bar->GetWx()->IsShown()) << id;
    }
}

TEST_F(MainMenuRoute, HelpStaysGreyAndF1DoesNothing)
{
    // No help exists: its commands are grey on every path and show nothing.
    for (UINT id : {UINT(ID_HELP_FINDER), UINT(ID_CONTEXT_HELP), UINT(ID_HELP), UINT(ID_DEFAULT_HELP)})
    {
        EXPECT_FALSE(frame()->IsCommandEnabled(id)) << id;
        taste(id);
    }
    // The tool bar's help button.
    frame()->UpdateCommandUI();
    EXPECT_FALSE(frame()->m_wndToolBar.IsButtonEnabled(ID_CONTEXT_HELP));
    EXPECT_GE(frame()->m_wndToolBar.CommandToIndex(ID_CONTEXT_HELP), 0);
    // No help command may show anything.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_TRUE(TestScript::MessageBoxTexts().empty());
}

TEST_F(MainMenuRoute, ThePrinterSetUpKeepsPrinterAndPaperForTheSession)
{
    struct Fall
    {
        const char* was;
        const char* vorher; // the printer the dialog starts from
        int antwort;
        const char* drucker;
        int breite, hoehe;
    };
    const Fall faelle[] = {
        {"chosen", "", IDOK, "Etage 2", 148, 210},
        {"cancelled", "Etage 2", IDCANCEL, "Keller", 210, 297},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.was);
        TestScript::OnPrintDialog([&](CPrintDialog& p) {
            EXPECT_TRUE(p.PrintSetupOnly());
            // The dialog starts from the session's choice.
            EXPECT_EQ(p.GetDeviceName(), CString(f.vorher));
            p.Choice().printer = f.drucker;
            p.Choice().paper = "Eigenes";
            p.Choice().paperWidthMm = f.breite;
            p.Choice().paperHeightMm = f.hoehe;
            return f.antwort;
        });
        sendCommand(ID_FILE_PRINT_SETUP);
        EXPECT_EQ(SessionPrintSetup().printer, CString("Etage 2"));
        EXPECT_EQ(SessionPrintSetup().paperWidthMm, 148);
        EXPECT_EQ(SessionPrintSetup().paperHeightMm, 210);
    }
}
