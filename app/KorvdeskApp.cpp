/*
 * Carries the application from start to exit. InitInstance installs the callbacks through which
 * the shell reaches the modules, registers tables and document templates and shows the main frame.
 * It then hands over to startAfterMainWindow, which connects to the data server, opens the
 * databases, has the tables checked if need be, opens the last data set and asks for the login.
 * The databases sit in raw pointers, some of them global, which this class deletes and replaces
 * itself; the pointers published to the record classes have to follow each change. ExitInstance
 * drops the documents before the databases they may still read.
 */
#include "app/KorvdeskApp.h"

#include "addresses/AdresseDoc.h"
#include "addresses/AdresseEditDlg.h"
#include "addresses/AdresseEinstellungenDlg.h"
#include "addresses/AdresseFrame.h"
#include "addresses/AdresseView.h"
#include "controls/HtmlOutputView.h"
#include "controls/XPicture.h"
#include "controls/resource.h"
#include "core/Datenstamm.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "core/InsertFailure.h"
#include "core/KVTabellen.h"
#include "core/Transaktion.h"
#include "core/UserVal.h"
#include "family/kvdata/records/Hauptdatenbank.h"
#include "fibu/Bankkonto.h"
#include "fibu/FibuEinstellungenDlg.h"
#include "fibu/FibuFrame.h"
#include "fibu/FibuView.h"
#include "immoass/property/DarlehenTabellen.h"
#include "immoass/property/ImmoLayout.h"
#include "immoass/property/AngebotTabellen.h"
#include "immoass/property/GaragenEinzelpreis.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/ImmoErwerberText.h"
#include "immoass/property/ImmoHinweisTexte.h"
#include "immoass/property/ImmoassTabelle.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/Objektsteckbrief.h"
#include "immoass/property/Reservierung.h"
#include "immoass/property/Steuerdaten.h"
#include "immoass/property/Texte.h"
#include "immoass/view/ImmoassDoc.h"
#include "immoass/view/ImmoassFrame.h"
#include "immoass/view/ImmoassTablesCheck.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/ImmobilienEinstellungenDlg.h"
#include "immoass/view/ImmobilienPrintOptions.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/records/AdressVerbindung.h"
#include "family/kvdata/records/AuswahlPersonen.h"
#include "family/kvdata/records/Autokorrektur.h"
#include "family/kvdata/records/Bewirtungsbeleg.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvdata/records/Wertauswahl.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/Ort.h"
#include "family/kvdata/windows/Plz.h"
#include "family/kvdata/windows/ProgressionDlg.h"
#include "family/kvdata/windows/TabellenReorganisierenDlg.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvdata/records/WordDocs.h"
#include "family/kvdata/records/Zahlungsauftrag.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/windows/Brief.h"
#include "family/kvimmoass/windows/Serienbrief.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "family/kvimmoass/records/Email.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/Telefonanruf.h"
#include "family/kvimmoass/records/Telefonnummer.h"
#include "family/kvimmoass/records/Zugriff.h"
#include "platform/winbase/Registry.h"
#include "platform/net/OnlineSettings.h"
#include "platform/winbase/ProductVersion.h"
#include "platform/winbase/TempDir.h"
#include "propadmin/IMDoc.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/IMFormView.h"
#include "propadmin/IMFrame.h"
#include "propadmin/records/Grundbuch.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMList.h"
#include "propadmin/records/IMTabellen.h"
#include "shell/AccessImport.h"
#include "shell/AddressLink.h"
#include "shell/AddressModule.h"
#include "shell/ChildFrame.h"
#include "shell/ComboDatenstamm.h"
#include "shell/EinstellungenDlg.h"
#include "shell/GeburtstagslisteDlg.h"
#include "shell/InternetAdresse.h"
#include "shell/LoginDlg.h"
#include "shell/LogoDlg.h"
#include "shell/MainFrame.h"
#include "shell/MainFrameRes.h"
#include "shell/Reminder.h"
#include "shell/Setting.h"
#include "app/ExchangeCommandOpeners.h"
#include "app/ImportFromKvDlg.h"
#include "app/FibuOpeners.h"
#include "app/KasseOpeners.h"
#include "app/SelectionOpeners.h"
#include "shell/UpdaterStart.h"
#include "shell/WiedervorlagenDlg.h"
#include "telemarketing/TelefonmarketingDoc.h"
#include "telemarketing/TelefonmarketingFrame.h"
#include "telemarketing/TelefonmarketingView.h"
#include "telemarketing/TelemarketingTabellen.h"
#include "things/ThingsDoc.h"
#include "things/ThingsFormView.h"
#include "things/ThingsFrame.h"
#include "things/catalogue/ThingsTabellen.h"
#include "trade/FakturierungView.h"
#include "trade/HandelTabellen.h"
#include "trade/RechnungDoc.h"
#include "trade/RechnungEinstellungen.h"
#include "trade/RechnungFrame.h"
#include "trade/RechnungView.h"

#include <wx/app.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

BEGIN_MESSAGE_MAP(CKorvdeskApp, CKvApp)
// The new-file command makes no document: modules open through their own menu items.
ON_COMMAND(ID_FILE_NEW, OnFileNew)
END_MESSAGE_MAP()

CKorvdeskApp::CKorvdeskApp() : CKvApp("korvane desk") {}

CKorvdeskApp::~CKorvdeskApp() = default;

// The shell opens the modules' dialogs and settings pages only through what is installed here.
void CKorvdeskApp::installModuleHooks()
{
    // Each factory makes a new page per call and gives up its ownership to the caller.
    CEinstellungenDlg::SetPageFactory(CEinstellungenDlg::kAdressePage,
                                      [] { return std::make_unique<CAdresseEinstellungenDlg>(); });
    CEinstellungenDlg::SetPageFactory(CEinstellungenDlg::kFibuPage,
                                      [] { return std::make_unique<CFibuEinstellungenDlg>(); });
    CEinstellungenDlg::SetPageFactory(CEinstellungenDlg::kImmobilienPage,
                                      [] { return std::make_unique<CImmobilienEinstellungenDlg>(); });
    CEinstellungenDlg::SetPageFactory(CEinstellungenDlg::kRechnungPage,
                                      [] { return std::make_unique<CRechnungEinstellungen>(); });
    CStammdatenDlg::SetBackgroundLoader([this](const CString& file) { LoadBackgroundPicture(file); });
    SetAddressShower([this](int idAdr) {
        // The address module is open when its template holds a document; its first view shows.
        CDocTemplate* t = m_pAdresseTemplate;
        // Each step yields null when the one before did, so without an open document, without a
        // view or with a first view of another class the request is dropped silently.
        POSITION pos = t ? t->GetFirstDocPosition() : nullptr;
        CDocument* doc = pos ? t->GetNextDoc(pos) : nullptr;
        POSITION view = doc ? doc->GetFirstViewPosition() : nullptr;
        if (auto* adressen = view ? dynamic_cast<CAdresseView*>(doc->GetNextView(view)) : nullptr)
            adressen->ShowAdresse(idAdr);
    });
    InstallSelectionOpeners(*this);
    InstallFibuOpeners();
    CImmobilienPrintOptions::SetAnzeige([this](const CString& path) { Navigate(path); });
    // The header and footer found before blanking stay in members, from which
    // RestorePageSetupHeaderFooter can write them back.
    CImmobilienPrintOptions::SetSeiteneinrichtung([this](const char* orientation) {
        SetPageSetupOrientation(orientation);
        SetPageSetupHeaderFooter("", "");
    });
    InstallExchangeOpeners(*this);
    InstallKasseOpeners(*this);
    InstallImportFromKvOpener();
}

BOOL CKorvdeskApp::InitInstance()
{
    // Goes with this function at every exit.
    CLogoDlg splash;
    splash.ShowModeless();

    // Sockets need no start-up here; the one thing to keep from them is a broken pipe
    // ending the process, which the sockets send without (MSG_NOSIGNAL).
    SetRegistryKey("Quillmark");
    SetParentApp(this);
    RemoveOrphanedTempDirs();
    InstallKvAppDialogs();
    kvdata::InstallRightsSources();
    // m_pMainWnd is still null at this point; the callback reads it when it runs, not when it is
    // installed.
    CComboDatenstamm::SetDatenstammOpener([this] { OpenLastDatenstamm(m_pMainWnd); });
    SetAddressEditor(EditAdresse);
    CVermittler::SetVorgangWriter([](UINT idAdr, const std::string& titel) {
        CVorgang vorgang;
        return vorgang.InsertUserVorgang(idAdr, titel);
    });
    installModuleHooks();
    LoadOnlineSettings();
    RegisterTables();

    addTemplates();
    parseProgramCommandline();

    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
    {
        delete frame;
        return FALSE;
    }
    // From here on LoadBackgroundPicture and Navigate find the frame; before, their cast gives
    // null and they do nothing. The picture is therefore loaded after this line.
    m_pMainWnd = frame;
    // The shell file types are the installer's to register, not every start's.

    LoadBackgroundPicture(GetProfileString("Main", "Hintergrundbild",
                                           DefaultBackgroundPicture(wxGetDisplaySize().GetHeight())));
    // The normal size has to be read before the window is maximised, because waitUntilShown
    // measures the later sizes against it.
    CRect normal;
    frame->GetWindowRect(&normal);
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->UpdateWindow();
    // Left to its destructor, the splash would stay up through the connection, the login and the
    // start's dialogs.
    splash.Close();
    waitUntilShown(*frame, normal.Width(), normal.Height());
    // Webbrowser/Last URL is put into the address field when the frame makes its bars.

    return startAfterMainWindow(frame);
}

// A window manager maps and maximises the main window a moment after it is shown; the start's
// dialogs are centred on it and stacked above it, so they wait until it has settled. The
// maximised state can be reported before the window has its new size, and on the way the window
// can pass through a tiny size, so settled means: shown, maximised, at least its normal size, and
// either larger or at one size for a while (a screen as small as the normal size).
void CKorvdeskApp::waitUntilShown(CMainFrame& frame, int normalWidth, int normalHeight)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(frame.GetWx());
    if (!top || !wxTheApp)
        return;
    using clock = std::chrono::steady_clock;
    // Ten seconds at most: under a window manager that never maximises the window, the start goes
    // on all the same.
    const auto until = clock::now() + std::chrono::seconds(10);
    wxSize last = top->GetSize();
    auto sameSince = clock::now();
    while (clock::now() < until)
    {
        const wxSize size = top->GetSize();
        if (size != last)
        {
            last = size;
            sameSince = clock::now();
        }
        // With a normal size of 800 x 600, a maximised window of 1920 x 1050 passes at once, one
        // of exactly 800 x 600 passes after staying so for more than 300 ms, and one of 200 x 100
        // does not pass however long it stays.
        const bool grown = size.x >= normalWidth && size.y >= normalHeight;
        const bool resized = size != wxSize(normalWidth, normalHeight);
        if (top->IsShownOnScreen() && top->IsMaximized() && grown &&
            (resized || clock::now() - sameSince > std::chrono::milliseconds(300)))
            break;
        // The reported size and state change only as window events are handled, so the loop must
        // let them through; the short sleep keeps it from occupying a processor.
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    // One more round, also after a timeout, for events that arrived with the last change.
    wxTheApp->Yield(true);
}

// Returns FALSE, which by the MFC convention ends the program before its message loop, when there
// is no server connection, a database does not open or the login is not completed. What was opened
// by then is not freed here but in ExitInstance.
BOOL CKorvdeskApp::startAfterMainWindow(CMainFrame* frame)
{
    m_pMySQL = ConnectToDataServer(frame);
    if (!m_pMySQL)
        return FALSE;
    // The start ends even after the connection dialog was used; the databases are not tried a
    // second time.
    if (!OpenDatabases(frame))
    {
        AfxMessageBox(g_strDatenbankFehler.c_str(), MB_OK | MB_ICONERROR);
        OpenConnectDlg(frame);
        return FALSE;
    }
    // Published before the first record object is made below, so that the records find their
    // database.
    SetDatabasePointer(g_pDatenbank, g_pDatenbankPlz);
    // Both databases were opened on the same connection, "plz" last, so the main one is selected
    // again before its tables are read.
    selectMainDatabase();

    CString stored = GetProfileString("Main", "Version", "1000");
    CString current = GetProductVersion();
    // A text such as "2, 0, 1, 5" shrinks to "2015", the form kept in the profile and compared by
    // IsNewerVersion.
    current.Remove(' ');
    current.Remove(',');
    // Stored before the check runs, so a check that fails half-way is not repeated forever.
    WriteProfileString("Main", "Version", current);
    // A new or emptied main database needs its tables whatever the profile says.
    CUser users;
    // A newer version alone decides for the check; the user table is then not queried, which
    // matters when the tables are still to be made.
    if (IsNewerVersion(current, stored) || !users.Exists(0))
        CheckTablesAfterUpdate();

    // Gives no result: a data set that cannot be opened does not stop the start.
    OpenLastDatenstamm(frame);

    CGlobal company;
    g_bSchattenUnterdruecken = company.GetZahl("ALLGEMEIN Schatten unterdruecken", 1) != 0;

    // The password is asked also with Main/Quick Login: the dialog only has the last name filled in.
    if (LoginUser(frame) != 1)
        return FALSE;

    CPAZ paz;
    paz.FillIfEmpty();
    FixGarageUnitPrices();
    // Values of the user can be read only after the login, which settles whose id GetCurrentUserID
    // returns.
    CUserVal user(GetCurrentUserID());
    SetSQL_Debug(user.GetZahl("ALLGEMEIN SQLDebug", 0) != 0);

    // Both dialogs are local to their methods and gone on return, so the last module is restored
    // only after them.
    showBirthdayListAtStart();
    showFollowUpsAtStart();
    frame->RestoreLastModule();
    return TRUE;
}

void CKorvdeskApp::showBirthdayListAtStart()
{
    CGeburtstagslisteDlg dlg(nullptr);
    dlg.OpenAtStartup();
}

// Two conditions must hold: the user's setting is not 0, and the load reports something other than
// 0. Otherwise the dialog object goes away without having been shown.
void CKorvdeskApp::showFollowUpsAtStart()
{
    if (CUserVal(GetCurrentUserID()).GetZahl("Autostart Wiedervorlagen", 1) == 0)
        return;
    CWiedervorlagenDlg dlg(nullptr);
    if (dlg.LoadForCurrentUser() != 0)
        dlg.DoModal();
}

// By the MFC convention a template belongs to the document manager once it is added. The members
// are plain references, which ExitInstance sets to null after the manager has removed everything.
void CKorvdeskApp::addTemplates()
{
    auto add = [this](UINT resource, CRuntimeClass* doc, CRuntimeClass* frame, CRuntimeClass* view) {
        auto* t = new CMultiDocTemplate(resource, doc, frame, view);
        AddDocTemplate(t);
        return t;
    };
    m_pAdresseTemplate = add(IDR_MAINFRAME, RUNTIME_CLASS(CAdresseDoc), RUNTIME_CLASS(CAdresseFrame),
                             RUNTIME_CLASS(CAdresseView));
    m_pImmoassTemplate = add(IDR_MAINFRAME, RUNTIME_CLASS(CImmoassDoc), RUNTIME_CLASS(CImmoassFrame),
                             RUNTIME_CLASS(CImmoassView));
    m_pIMTemplate =
        add(IDR_MAINFRAME, RUNTIME_CLASS(CIMDoc), RUNTIME_CLASS(CIMFrame), RUNTIME_CLASS(CIMFormView));
    // Decided once per start, so a changed profile entry takes effect at the next one. A missing
    // entry counts as 0 and gives CFakturierungView.
    CRuntimeClass* rechnungView = GetProfileInt("Fakturierung", "Alter Dialog", 0)
                                      ? RUNTIME_CLASS(CRechnungView)
                                      : RUNTIME_CLASS(CFakturierungView);
    m_pRechnungTemplate =
        add(IDR_MAINFRAME, RUNTIME_CLASS(CRechnungDoc), RUNTIME_CLASS(CRechnungFrame), rechnungView);
    m_pTelefonmarketingTemplate =
        add(IDR_MAINFRAME, RUNTIME_CLASS(CTelefonmarketingDoc), RUNTIME_CLASS(CTelefonmarketingFrame),
            RUNTIME_CLASS(CTelefonmarketingView));
    m_pThingsTemplate = add(IDR_MAINFRAME, RUNTIME_CLASS(CThingsDoc), RUNTIME_CLASS(CThingsFrame),
                            RUNTIME_CLASS(CThingsFormView));
    // Shares its document class with the address module; only frame and view differ. The class of
    // a document therefore does not tell which of the two modules it belongs to, but its template
    // does.
    m_pFibuTemplate =
        add(IDR_MAINFRAME, RUNTIME_CLASS(CAdresseDoc), RUNTIME_CLASS(CFibuFrame), RUNTIME_CLASS(CFibuView));
    m_pHtmlTemplate = add(IDR_HTMLTYPE, RUNTIME_CLASS(CHtmlDoc), RUNTIME_CLASS(CChildFrame),
                          RUNTIME_CLASS(CHtmlOutputView));

    // The main frame switches modules through the same templates.
    CModuleTemplates& modules = ModuleTemplates();
    // These copies must match the members: a template added above needs its line here too, or the
    // frame will not find it. ExitInstance clears the whole set with one assignment.
    modules.m_pAdresseTemplate = m_pAdresseTemplate;
    modules.m_pFibuTemplate = m_pFibuTemplate;
    modules.m_pImmoassTemplate = m_pImmoassTemplate;
    modules.m_pRechnungTemplate = m_pRechnungTemplate;
    modules.m_pTelefonmarketingTemplate = m_pTelefonmarketingTemplate;
    modules.m_pThingsTemplate = m_pThingsTemplate;
    modules.m_pIMTemplate = m_pIMTemplate;
    modules.m_pHtmlTemplate = m_pHtmlTemplate;
}

// Works from the users of the data down to the data: documents, callbacks, template and window
// pointers, the published database pointers and last the databases themselves. Changing this order
// would let something read through a database already deleted.
int CKorvdeskApp::ExitInstance()
{
    // Documents and views go first: they may still read through the databases.
    CDocManager::Get().RemoveAll();
    ModuleTemplates() = CModuleTemplates();
    // Emptied while the databases still exist, because what these callbacks open would need them.
    CComboDatenstamm::SetDatenstammOpener(nullptr);
    SetAddressEditor(nullptr);
    SetAddressShower(nullptr);
    RemoveSelectionOpeners();
    RemoveFibuOpeners();
    RemoveExchangeOpeners();
    RemoveKasseOpeners();
    RemoveImportFromKvOpener();
    m_pAdresseTemplate = m_pFibuTemplate = m_pRechnungTemplate = m_pHtmlTemplate = nullptr;
    m_pImmoassTemplate = m_pTelefonmarketingTemplate = m_pThingsTemplate = m_pIMTemplate = nullptr;
    m_pMainWnd = nullptr;

    DisconnectFromForeignDataServer();
    // Cleared before the deletes below, so that a record class is not left with a pointer to a
    // freed database.
    SetDatabasePointer(nullptr, nullptr);
    SetFibuDatabasePointer(nullptr);
    // Deleting a null pointer does nothing, so an exit after a start that never reached
    // OpenDatabases takes the same path.
    delete g_pDatenbank;
    g_pDatenbank = nullptr;
    delete g_pDatenbankPlz;
    g_pDatenbankPlz = nullptr;
    delete m_pDatenstamm;
    m_pDatenstamm = nullptr;
    return CKvApp::ExitInstance();
}

// Runs the check without comparing versions, unlike the start.
void CKorvdeskApp::WhenCheckKvTables()
{
    CheckTablesAfterUpdate();
}

void CKorvdeskApp::WhenReorganizeTables()
{
    CTabellenReorganisierenDlg dlg(m_pMainWnd);
    dlg.DoModal();
}

// May be called again: the old objects are deleted first, after which SetDatabasePointer must be
// given the new ones. The post-code database is tried even when the main one failed, and the
// result is TRUE only if both opened.
BOOL CKorvdeskApp::OpenDatabases(CWnd*)
{
    delete g_pDatenbank;
    g_pDatenbank = new CDatenbank;
    // The command line goes before the profile, and "korvane" serves when neither names a
    // database.
    CString name = GetCommandlineDatabase();
    if (name.IsEmpty())
        name = GetProfileString("Main", "Database", "korvane");
    g_pDatenbank->m_strName = name.str();
    BOOL main = g_pDatenbank->OpenDatabase(m_pMySQL);

    delete g_pDatenbankPlz;
    g_pDatenbankPlz = new CDatenbank;
    g_pDatenbankPlz->m_strName = "plz";
    BOOL plz = g_pDatenbankPlz->OpenDatabase(m_pMySQL);
    return main && plz;
}

// Serves the start and also the opener given to CComboDatenstamm, so an earlier data set may be
// open. The published pointer is cleared before that one is deleted, and it is set again only
// after a successful open. After a failed open m_pDatenstamm still holds an object, so a non-null
// member does not prove an open data set.
void CKorvdeskApp::OpenLastDatenstamm(CWnd*)
{
    SetFibuDatabasePointer(nullptr);
    delete m_pDatenstamm;
    m_pDatenstamm = nullptr;

    CString name = GetProfileString("Aktienverwaltung", "letzter Datenstamm", "Unbenannt");
    CString error;
    // An empty result means the name was not accepted; error then holds the text shown to the
    // user.
    CString database = CheckedDatenstammDatabaseName(name, &error);
    if (database.IsEmpty())
    {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_pDatenstamm = new CDatenbank;
    m_pDatenstamm->m_strName = database.str();
    if (!m_pDatenstamm->OpenDatabase(m_pMySQL))
        return;
    // The data set's tables bind to the data-set database when they are made.
    SetFibuDatabasePointer(m_pDatenstamm);
    // The answers of Exists are not used. What counts is that each record object is made, and used
    // once, after SetFibuDatabasePointer has named the new data set.
    CKonto konto;
    konto.Exists(1);
    CBuchung buchung;
    buchung.Exists(1);
    CBuchungszeile zeile;
    zeile.Exists(1);
    CBewirtungsbeleg beleg;
    beleg.Exists(1);
    CBewirtungsbelegPeronenliste personen;
    personen.Exists(1);
    // The data set was opened on the connection it shares with the main database, which is
    // therefore selected again.
    selectMainDatabase();
}

void CKorvdeskApp::selectMainDatabase()
{
    HauptdatenbankWaehlen();
}

void CKorvdeskApp::parseProgramCommandline()
{
    std::vector<std::string> words;
    if (wxTheApp)
        for (int i = 0; i < wxTheApp->argc; ++i)
            words.push_back(wxTheApp->argv[i].utf8_string());
    // Pointers are taken only when words is complete: a growing vector moves its strings, and a
    // short string keeps its text inside the object, so earlier pointers would dangle. For the
    // same reason words must stay untouched until ParseCommandline returns. Without wxTheApp both
    // lists are empty and the count is 0.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    ParseCommandline(int(argv.size()), argv.data());
}

// TRUE only when the other server is reached, the data set's name is accepted and its database
// opens there. A failure in the last two steps leaves the connection in m_pForeignMySQL;
// ExitInstance calls DisconnectFromForeignDataServer. An object from an earlier call is deleted as
// soon as the new connection stands.
BOOL CKorvdeskApp::ConnectForeignDatabase(CWnd* parent, const CString& datenstamm, int showDialog,
                                          int direction)
{
    m_pForeignMySQL = ConnectToForeignDataServer(parent, showDialog, direction);
    if (!m_pForeignMySQL)
        return FALSE;
    delete m_pForeignDatenbank;
    m_pForeignDatenbank = new CDatenbank;
    CString error;
    CString database = CheckedDatenstammDatabaseName(datenstamm, &error);
    if (database.IsEmpty())
    {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_pForeignDatenbank->m_strName = database.str();
    return m_pForeignDatenbank->OpenDatabase(m_pForeignMySQL);
}

// InitInstance calls this before any database is open, so registering must not need one.
// CheckTablesAfterUpdate later walks the registry; a record class left out here is passed over
// there unless it is added by hand, as CPlz and COrt are.
void CKorvdeskApp::RegisterTables()
{
    // The registry serves the table check, the reorganisation and the backup alike.
    RegisterCoreTables();
    RegisterUserTables();
    RegisterDarlehenTables();
    RegisterAngebotTables();
    RegisterKvTabelle<CDatenstamm>("freedatabaselist");
    RegisterKvTabelle<CSetting>("setting");
    RegisterKvTabelle<CReminder>("reminder");
    RegisterKvTabelle<CInternetAdresse>("internetadressen");
    RegisterKvTabelle<CAdresse>("adressen");
    RegisterKvTabelle<CPerson>("personen");
    RegisterKvTabelle<CPAZ>("personadresszuordnung");
    RegisterKvTabelle<CBankverbindung>("bankverbindung");
    RegisterKvTabelle<CAdressVerbindung>("adressverbindung");
    RegisterKvTabelle<CAdressVerbindungText>("adressverbindungtext");
    RegisterKvTabelle<CBrief>("brief");
    RegisterKvTabelle<CSerienbrief>("serienbrief");
    RegisterKvTabelle<CVorgang>("vorgang");
    RegisterKvTabelle<CVorgangStandard>("vorgangstandard");
    RegisterKvTabelle<CImmobilie>("immobilien");
    RegisterKvTabelle<CZugriff>("zugriffe");
    RegisterKvTabelle<CImmoBild>("immobild");
    RegisterKvTabelle<CReservierung>("reservierungen");
    RegisterKvTabelle<CObjektsteckbrief>("objektsteckbrief");
    RegisterKvTabelle<CTelefonnummer>("telefonnummer");
    RegisterKvTabelle<CTelefonanruf>("telefonanruf");
    RegisterKvTabelle<CEmail>("emails");
    RegisterKvTabelle<CEmailVersand>("emailversand");
    RegisterKvTabelle<CEmailAnhang>("emailanhang");
    RegisterKvTabelle<CWordDocs>("worddocs");
    RegisterHandelTables();
    RegisterKvTabelle<CGrundbuch>("grundbuch");
    RegisterKvTabelle<CIMEigentuemer>("imeigentuemer");
    RegisterKvTabelle<CIMProjekt>("improjekte");
    RegisterKvTabelle<CIMObjekt>("imobjekte");
    RegisterKvTabelle<CIMGarage>("imgaragen");
    RegisterKvTabelle<CIMReservierung>("imreservierungen");
    RegisterKvTabelle<CIMVertrieb>("imvertriebe");
    RegisterKvTabelle<CIMVertriebskond>("imvertriebskond");
    RegisterKvTabelle<CIMMiete>("immieten");
    RegisterKvTabelle<CIMEinheit>("imeinheiten");
    RegisterKvTabelle<CIMList>("imlist");
    RegisterKvTabelle<CIMListCol>("imlistcol");
    RegisterTelemarketingTables();
    RegisterKvTabelle<CBankkonto>("bankkonto");
    RegisterKvTabelle<CZahlungsauftrag>("zahlungsauftrag");
    RegisterKvTabelle<CAutokorrektur>("autokorrektur");
    RegisterKvTabelle<CWertauswahl>("wertauswahl");
    RegisterKvTabelle<CAuswahlPersonen>("auswahlpersonen");
    RegisterKvTabelle<CAccessImportEintrag>("accessimport");
    RegisterKvTabelle<CSteuerdaten>("steuerdaten");
    RegisterKvTabelle<CEinkommen>("einkommen");
    RegisterKvTabelle<CTexte>("texte");
    // The capital T matters wherever the server tells upper from lower case in table names, as
    // MySQL on Linux does by default.
    RegisterKvTabelle<CImmoassTabelle>("immoassTabellen");
    RegisterKvTabelle<CImmoassTabellenSpalte>("immoasstabellenspalte");
    RegisterKvTabelle<CXAttachment>("xattachment");
    RegisterKvTabelle<CXPicture>("xpicture");
    RegisterKvTabelle<CImmoLayout>("immolayout");
    RegisterKvTabelle<CImmoPages>("immopages");
    RegisterKvTabelle<CImmoassTab>("immoasstab");
    RegisterKvTabelle<CImmoassTabSpalte>("immoasstabspalte");
    RegisterKvTabelle<CErwerber>("erwerber");
    RegisterKvTabelle<CWerbungskosten>("werbungskosten");
    RegisterKvTabelle<CMietJahr>("mieten");
    RegisterKvTabelle<CImmoErwerberText>("immoerwerbertext");
    RegisterKvTabelle<CImmoHinweisTexte>("immohinweistexte");
    RegisterThingsTables();
}

void CKorvdeskApp::CheckTablesAfterUpdate()
{
    CWaitCursor wait;
    CKVTabellen registered;
    std::vector<CTabelle*> tables;
    // Each call hands out the next registered table, and null ends the walk. Collecting them first
    // gives the number the progress bar needs.
    while (CTabelle* table = registered.GetTabelle())
        tables.push_back(table);
    // The post-code tables live in "plz".
    CPlz plz;
    COrt ort;
    // The list points at two local objects here and must not outlive this function.
    tables.push_back(&plz);
    tables.push_back(&ort);
    // A new database makes all its tables now; the user sees how far that has come. The
    // tables are made in one batch that cannot stop half way, so there is nothing to cancel.
    CProgressionDlg progress(m_pMainWnd);
    if (CWnd* cancel = progress.GetDlgItem(IDCANCEL))
        cancel->EnableWindow(FALSE);
    progress.Show("Die Tabellen der Datenbank werden angelegt und geprüft ...");
    progress.Start(int(tables.size()));
    // The figures handed to the callback are ignored; the bar moves one step per call, out of
    // tables.size() steps.
    CheckTables(tables, [&](size_t, size_t) { progress.IncreasePos(); });
    progress.Close();
    // Not among the counted tables, hence run after the bar has closed.
    CreateSelectionTables();
    // The address properties are named at run time, so no registered class makes them.
    CheckImmoassTables();
}

// Equal texts are not newer, so a further start of the same version gives false. Against the
// default "1000", "2015" is newer because "2" sorts after "1".
bool CKorvdeskApp::IsNewerVersion(const CString& current, const CString& stored)
{
    // Byte order, as the stored texts have always been compared: "9" comes after "10".
    return current.str() > stored.str();
}

CString CKorvdeskApp::GetProductVersion()
{
    // Without the leading colons the method would call itself without end.
    return ::GetProductVersion();
}

// Cuts the last part off the path of the running program: "/opt/desk/bin/app" gives
// "/opt/desk/bin". readlink writes no closing zero, so the text is built from the returned length.
// An empty result means that the link could not be read or that the program lies directly in the
// root.
CString CKorvdeskApp::GetProgramFolder()
{
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return CString();
    std::string full(path, size_t(n));
    return CString(full.substr(0, full.rfind('/')));
}

// The pointer leads into a member buffer that the next call overwrites, so a caller who needs the
// path longer must copy it. A path too long for the buffer comes back as an empty text, not cut
// off.
const char* CKorvdeskApp::GetProgramFilePath(const CString& name)
{
    CString folder = GetProgramFolder();
    int n = std::snprintf(m_szProgramFilePath, sizeof m_szProgramFilePath, "%s/%s", folder.GetString(),
                          name.GetString());
    // snprintf returns the length the whole text needs without its closing zero. With a buffer of
    // 10 bytes, a text of 10 characters returns 10 and has already lost its last one, hence the
    // test for equal as well.
    if (n < 0 || size_t(n) >= sizeof m_szProgramFilePath)
        m_szProgramFilePath[0] = '\0';
    return m_szProgramFilePath;
}

// Hands on the profile's number as it stands, so callers should test for non-zero and not compare
// with TRUE.
BOOL CKorvdeskApp::IsAktienverwaltungActive()
{
    return GetProfileInt("Aktienverwaltung", "aktivieren", 0);
}

// Only the exact heights listed count: 1024 gives the 1280 x 1024 picture, while 1080 matches no
// case and gets the 800 x 600 one.
CString CKorvdeskApp::DefaultBackgroundPicture(int screenHeight)
{
    const char* name = "korvane 800 x 600.jpg";
    switch (screenHeight)
    {
    case 768:
        name = "korvane 1024 x 768.jpg";
        break;
    case 1024:
        name = "korvane 1280 x 1024.jpg";
        break;
    case 1200:
        name = "korvane 1600 x 1200.jpg";
        break;
    default:
        break;
    }
    // The pictures ship in the resources folder beside the program.
    return CString(kvafx::ResourceFolder() + "/pictures/" + name);
}

// Does nothing while there is no main frame, since the cast of a null pointer gives null. The
// picture is loaded into the frame's own member.
void CKorvdeskApp::LoadBackgroundPicture(const CString& file)
{
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        LoadPictureFromFile(file, &frame->m_pPicture, frame);
}

void CKorvdeskApp::Navigate(const CString& url)
{
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->Navigate(url);
}

namespace
{
const char kPageSetupKey[] = "Software\\Microsoft\\Internet Explorer\\PageSetup";

// A missing value and a numeric one both come back as an empty text, so callers cannot tell them
// from a value that is empty.
CString pageSetupText(const char* name)
{
    auto value = kvwin::Registry::Get(kPageSetupKey, name);
    return value && !value->isDword ? value->text : CString();
}
} // namespace

// Returns the former orientation, which a caller can pass to this same method to put it back. When
// KeyFile names no file for the key, nothing is written and the result is empty.
CString CKorvdeskApp::SetPageSetupOrientation(const CString& orientation)
{
    if (kvwin::Registry::KeyFile(kPageSetupKey).empty())
        return CString();
    CString old = pageSetupText("orientation");
    kvwin::Registry::SetString(kPageSetupKey, "orientation", orientation);
    return old;
}

// Each old text is read before its new one is written. Only one pair is kept: a second call
// replaces the saved texts with those it finds.
void CKorvdeskApp::SetPageSetupHeaderFooter(const CString& header, const CString& footer)
{
    if (kvwin::Registry::KeyFile(kPageSetupKey).empty())
        return;
    m_strPageSetupHeader = pageSetupText("header");
    kvwin::Registry::SetString(kPageSetupKey, "header", header);
    m_strPageSetupFooter = pageSetupText("footer");
    kvwin::Registry::SetString(kPageSetupKey, "footer", footer);
}

// Belongs after SetPageSetupHeaderFooter, which fills the members. A value that was missing before
// is written back as an empty text, not removed.
void CKorvdeskApp::RestorePageSetupHeaderFooter()
{
    if (kvwin::Registry::KeyFile(kPageSetupKey).empty())
        return;
    kvwin::Registry::SetString(kPageSetupKey, "header", m_strPageSetupHeader);
    kvwin::Registry::SetString(kPageSetupKey, "footer", m_strPageSetupFooter);
}

void CKorvdeskApp::FixGarageUnitPrices()
{
    GaragenEinzelpreiseErsetzen();
}

void CKorvdeskApp::StartUpdater()
{
    StartUpdaterAndExit(*this);
}

void CKorvdeskApp::LoadOnlineSettings()
{
    // Fills the shared settings in place. The fallbacks come from a fresh object, not from the
    // shared one, so loading again returns an entry deleted from the profile to its built-in
    // default instead of keeping the value loaded earlier.
    COnlineSettings& s = OnlineSettings();
    const COnlineSettings defaults;
    auto text = [this](const char* section, const char* entry, const std::string& fallback) {
        return GetProfileString(section, entry, fallback.c_str()).str();
    };
    auto number = [this](const char* section, const char* entry, int fallback) {
        return int(GetProfileInt(section, entry, fallback));
    };
    s.serviceHost = text("Online", "Service-Server", defaults.serviceHost);
    s.servicePort = number("Online", "Service-Port", defaults.servicePort);
    s.updatePublicKey = text("Online", "Update-Schluessel", defaults.updatePublicKey);
    s.tlsCaFile = text("Online", "Zertifizierungsstelle", defaults.tlsCaFile);
    s.msgServerHost = text("MsgServer", "ServerName/IP", defaults.msgServerHost);
    s.msgClientPort = number("MsgServer", "ClientPort", defaults.msgClientPort);
    s.ftpHost = text("Online", "FTP-Server", defaults.ftpHost);
    s.ftpUser = text("Online", "FTP-Benutzer", defaults.ftpUser);
    s.ftpPassword = text("Online", "FTP-Kennwort", defaults.ftpPassword);
}
