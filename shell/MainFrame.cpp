/*
 * Runs the main window from creation to shutdown. OnCreate builds the bars and starts the tray
 * icon and reminder timer, and OnClose and OnDestroy take them down. Module commands meet in
 * switchModule, which uses the s_modules table to close the other modules, store the choice and
 * open the chosen one. Addresses go through OnNavigate to the internal HTML document or the
 * desktop. Profile entries carry the last module, last address and menu options between runs.
 * Document pointers held by the frame are checked against their template's open documents before
 * they are used.
 */
#include "shell/ActivityLog.h"
#include "shell/MainFrame.h"
#include "controls/HtmlOutputView.h"
#include "controls/HtmlReport.h"
#include "controls/Picture.h"
#include "core/Global.h"
#include "platform/afx/Dc.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/win/WinApp.h"
#include "shell/ErinnerungDlg.h"
#include "shell/MainFrameRes.h"
#include "platform/winbase/ProductVersion.h"
#include "shell/Reminder.h"
#include "shell/TrayNot.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

CModuleTemplates& ModuleTemplates()
{
    // Built on the first call, so the table exists whenever the application registers its
    // templates. Every caller shares this one instance.
    static CModuleTemplates templates;
    return templates;
}

// The old picture is freed before the new file is read, so *picture must be null or a picture
// created with new. A failed load leaves it null, and the caller owns whatever is stored there.
void LoadPictureFromFile(const CString& file, CPicture** picture, CWnd* window)
{
    if (!picture)
        return;
    if (*picture)
    {
        delete *picture;
        *picture = nullptr;
    }
    // Held by a unique_ptr until the load succeeds, so the early return frees it. release() then
    // hands ownership to *picture.
    auto loaded = std::make_unique<CPicture>();
    if (!loaded->Load(file))
        return;
    *picture = loaded.release();
    if (window)
        window->Invalidate(TRUE);
}

// The modules, in the order the last module is looked up.
struct CMainFrame::Module
{
    // Name written to Main/Last Modul and compared by RestoreLastModule. Renaming one makes
    // entries already stored under the old name match nothing.
    const char* lastModul;
    // Pointer to a member, not to a template: it is resolved against ModuleTemplates() at each
    // use, so templates registered after this table was initialised are still found.
    CDocTemplate* CModuleTemplates::*templ;
    // The frame's member that remembers the module's open document. It may be stale, so read it
    // through liveMarker.
    CDocument* CMainFrame::*marker;
};

// Row order must match ModuleIndex, because switchModule(kFibu) simply takes row 1. A new module
// needs a row, an enum value, the array size here and in the header, and the loops that count to
// 7.
const CMainFrame::Module CMainFrame::s_modules[7] = {
    {"Adressen", &CModuleTemplates::m_pAdresseTemplate, &CMainFrame::m_pAdresseDoc},
    {"Fibu", &CModuleTemplates::m_pFibuTemplate, &CMainFrame::m_pFibuDoc},
    {"Immobilienassistent", &CModuleTemplates::m_pImmoassTemplate, &CMainFrame::m_pImmoassDoc},
    {"Fakturierung", &CModuleTemplates::m_pRechnungTemplate, &CMainFrame::m_pRechnungDoc},
    {"Telefonmarketing", &CModuleTemplates::m_pTelefonmarketingTemplate, &CMainFrame::m_pTelefonmarketingDoc},
    {"Things", &CModuleTemplates::m_pThingsTemplate, &CMainFrame::m_pThingsDoc},
    {"Immo-Admin", &CModuleTemplates::m_pIMTemplate, &CMainFrame::m_pIMDoc},
};

namespace
{
// Row numbers of s_modules, starting at 0: kAdressen is 0 and kImmoAdmin is 6.
enum ModuleIndex
{
    kAdressen,
    kFibu,
    kImmoass,
    kFakturierung,
    kTelefonmarketing,
    kThings,
    kImmoAdmin,
};

CWinApp* app()
{
    return AfxGetApp();
}

// Falls back to the default while there is no application object. The result is unsigned, so a
// negative default would come back as a large number.
UINT profileInt(LPCTSTR section, LPCTSTR entry, int defaultValue)
{
    return app() ? app()->GetProfileInt(section, entry, defaultValue) : UINT(defaultValue);
}

CString profileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    return app() ? app()->GetProfileString(section, entry, defaultValue) : CString(defaultValue);
}

void writeProfile(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    if (app())
        app()->WriteProfileString(section, entry, value);
}

// A literal 0 as value selects this overload, since int is an exact match and a null pointer needs
// a conversion. OnToggleHideMinimized relies on that.
void writeProfile(LPCTSTR section, LPCTSTR entry, int value)
{
    if (app())
        app()->WriteProfileInt(section, entry, value);
}

bool hasMaxRights()
{
    return CKvApp::CurrentUserHasMaxRights() != 0;
}
} // namespace

// Commands listed in kOpenerCommands have entries here too, but OnCmdMsg catches them before this
// map is searched. Their ON_UPDATE_COMMAND_UI entries still count: OnCmdMsg passes the update on
// to the map once an opener is installed.
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_ACTIVATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_MESSAGE(CMainFrame::kTrayMessage, OnTrayNotify)
ON_COMMAND(ID_TRAY_OEFFNEN, RestoreFromTray)
ON_COMMAND(ID_TRAY_WIEDERHERSTELLEN, RestoreFromTray)
ON_COMMAND(ID_TRAY_BEENDEN, OnBeenden)
ON_COMMAND(ID_AUSBLENDEN_MINIMIERT, OnToggleHideMinimized)
ON_BN_CLICKED(IDC_WECHSELN_ZU, OnNavigate)
ON_EN_KILLFOCUS(IDC_ADRESSE, OnNothing)
ON_COMMAND(ID_STARTSEITE, OnHome)
ON_COMMAND(ID_APP_EXIT, OnBeenden)
ON_COMMAND(ID_ADRESSVERWALTUNG, OnAdressverwaltung)
ON_COMMAND(ID_FINANZBUCHHALTUNG, OnFinanzbuchhaltung)
ON_COMMAND(ID_IMMOBILIENASSISTENT, OnImmobilienassistent)
ON_COMMAND(ID_FAKTURIERUNG, OnFakturierung)
ON_COMMAND(ID_TELEFONMARKETING, OnTelefonmarketing)
ON_COMMAND(ID_ARTIKELVERWALTUNG, OnArtikelverwaltung)
ON_COMMAND(ID_IMMOBILIENADMINISTRATION, OnImmobilienadministration)
ON_COMMAND(ID_DATEN_IMPORTIEREN, OnDatenImportieren)
ON_COMMAND(ID_DATENBANKEINSTELLUNGEN, OnDatenbankeinstellungen)
ON_COMMAND(ID_LOGIN, OnLogin)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
ON_COMMAND(ID_ADRESSENSELEKTION, OnAdressenselektion)
ON_COMMAND(ID_GEBURTSTAGSLISTE, OnGeburtstagsliste)
ON_COMMAND(ID_WIEDERVORLAGEN, OnWiedervorlagen)
ON_COMMAND(ID_AKTIVITAETEN_AUSWERTEN, OnAktivitaetenAuswerten)
ON_COMMAND(ID_EMAIL_VERSENDEN, OnEmailVersenden)
ON_COMMAND(ID_TELEFONANRUFE_LISTEN, OnTelefonanrufeListen)
ON_COMMAND(ID_ZAHLUNGSAUFTRAEGE, OnZahlungsauftraege)
ON_COMMAND(ID_WAAGE, OnWaage)
ON_COMMAND(ID_BENUTZERVERWALTUNG, OnBenutzerverwaltung)
ON_COMMAND(ID_VERMITTLERVERWALTUNG, OnVermittlerverwaltung)
ON_COMMAND(ID_UPDATE_SUCHEN, OnUpdateSuchen)
ON_COMMAND(ID_SQL_SCRIPT, OnSqlScript)
ON_COMMAND(ID_SQL_BEFEHL, OnSqlBefehl)
ON_COMMAND(ID_RUFIDENTIFIKATION, OnRufidentifikationReorganisieren)
ON_COMMAND(ID_TABELLEN_REORGANISIEREN, OnTabellenReorganisieren)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_DATENSICHERUNG_EXPORTIEREN, OnDatensicherungExportieren)
ON_COMMAND(ID_DATENSICHERUNG_IMPORTIEREN, OnDatensicherungImportieren)
ON_COMMAND(ID_ACCESS_IMPORTIEREN, OnAccessDatenImportieren)
ON_COMMAND(ID_ONLINE_EXPORTIEREN, OnOnlineExportieren)
ON_COMMAND(ID_ONLINE_IMPORTIEREN, OnOnlineImportieren)
ON_COMMAND(ID_ADRESSDATENSTAMM_EXPORTIEREN, OnAdressdatenstammExportieren)
ON_COMMAND(ID_ADRESSDATENSTAMM_IMPORTIEREN, OnAdressdatenstammImportieren)
ON_COMMAND(ID_SERVICE, OnService)
ON_COMMAND(ID_EINSTELLUNGEN, OnEinstellungen)
ON_COMMAND(ID_IMMOBILIEN_ZUGRIFFE, OnImmobilienZugriffe)
// Handlers that do nothing, so these items stay enabled.
ON_COMMAND(ID_LEER_30067, OnNothing)
ON_COMMAND(ID_LEER_30059, OnNothing)
ON_COMMAND(ID_LEER_30045, OnNothing)
ON_COMMAND(ID_FILE_SEND_MAIL, OnNothing)
ON_COMMAND(ID_FILE_PRINT, OnNothing)
ON_UPDATE_COMMAND_UI(ID_VERMITTLERVERWALTUNG, OnUpdateMaxRights)
ON_UPDATE_COMMAND_UI(ID_BENUTZERVERWALTUNG, OnUpdateMaxRights)
ON_UPDATE_COMMAND_UI(ID_SQL_BEFEHL, OnUpdateMaxRights)
ON_UPDATE_COMMAND_UI(ID_SQL_SCRIPT, OnUpdateMaxRights)
ON_UPDATE_COMMAND_UI(ID_ONLINE_IMPORTIEREN, OnUpdateMaxRights)
ON_UPDATE_COMMAND_UI(ID_DATENSICHERUNG_IMPORTIEREN, OnUpdateMaxRights)
ON_UPDATE_COMMAND_UI(ID_ONLINE_EXPORTIEREN, OnUpdateMaxRights)
ON_UPDATE_COMMAND_UI(ID_DATENSICHERUNG_EXPORTIEREN, OnUpdateMaxRights)
ON_UPDATE_COMMAND_UI(ID_DATENBANKEINSTELLUNGEN, OnUpdateMaxRights)
ON_UPDATE_COMMAND_UI(ID_RUFIDENTIFIKATION, OnUpdateMaxRights)
// It drops and recreates every table.
ON_UPDATE_COMMAND_UI(ID_TABELLEN_REORGANISIEREN, OnUpdateMaxRights)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    // All three slots hold the same icon. The array is handed to CTrayNot in startTrayAndTimer.
    HICON icon = AfxLoadIcon(IDR_MAINFRAME);
    for (HICON& h : m_hIcons)
        h = icon;
}

// OnDestroy normally has emptied m_reminders and nulled m_pTrayNot already, which makes these
// deletes do nothing. They matter for a frame object that goes away without that handler having
// run. The picture is freed here alone.
CMainFrame::~CMainFrame()
{
    delete m_pPicture;
    for (CErinnerungDlg* dlg : m_reminders)
        delete dlg;
    delete m_pTrayNot;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Set after the base call so that it replaces whatever style the base class put in.
    // FWS_ADDTOTITLE lets the framework add the document's title to the caption.
    cs.style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE | WS_MAXIMIZE;
    return TRUE;
}

// Returning -1 makes window creation fail. The tray icon and timer come last, so a failure in the
// base class or the bars leaves neither of them running.
int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    // Finished reports come here to be shown.
    SetHtmlReportNavigator([this](const CString& path) { Navigate(path); });
    if (!createBars())
        return -1;
    SetIcon(AfxLoadIcon(IDR_MAINFRAME), TRUE);
    startTrayAndTimer();
    return 0;
}

// Stops at the first bar that fails, reports it on stderr and returns false, which OnCreate turns
// into -1. The tool bars and the dialog bar must exist before the rebar can take them in.
bool CMainFrame::createBars()
{
    const DWORD barStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, barStyle) || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
    {
        std::fprintf(stderr, "Symbolleiste konnte nicht erstellt werden\n");
        return false;
    }
    if (!m_wndExplorerBar.CreateEx(this, TBSTYLE_FLAT, barStyle) ||
        !m_wndExplorerBar.LoadToolBar(IDR_EXPLORERBAR))
    {
        std::fprintf(stderr, "Explorerleiste konnte nicht erstellt werden\n");
        return false;
    }
    if (!m_wndDlgBar.Create(this, IDR_MAINFRAME, CBRS_ALIGN_TOP, AFX_IDW_DIALOGBAR))
    {
        std::fprintf(stderr, "Dialogleiste konnte nicht erstellt werden\n");
        return false;
    }
    if (!m_wndReBar.Create(this) || !m_wndReBar.AddBar(&m_wndToolBar) ||
        !m_wndReBar.AddBar(&m_wndExplorerBar) || !m_wndReBar.AddBar(&m_wndDlgBar, "Adresse"))
    {
        std::fprintf(stderr, "Infoleiste konnte nicht erstellt werden\n");
        return false;
    }
    // The count passed to SetIndicators must equal the length of this array. ID_SEPARATOR makes
    // the first pane the one for message text.
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 4))
    {
        std::fprintf(stderr, "Statusleiste konnte nicht erstellt werden\n");
        return false;
    }
    // Added to the style each bar already has, so the flags given at creation stay.
    DWORD tips = CBRS_TOOLTIPS | CBRS_FLYBY;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | tips);
    m_wndExplorerBar.SetBarStyle(m_wndExplorerBar.GetBarStyle() | tips);
    // The address typed last comes back.
    m_wndDlgBar.SetDlgItemText(IDC_ADRESSE, profileString("Webbrowser", "Last URL", ""));
    return true;
}

// Called by OnCreate and again by OnClose when the window stays open. It overwrites m_pTrayNot
// without freeing it, so the caller must have deleted the previous one.
void CMainFrame::startTrayAndTimer()
{
    CString tip;
    tip.Format("Quillmark\nkorvane\nVersion %s", VersionForDisplay(GetProductVersion()).GetString());
    m_pTrayNot = new CTrayNot(this, kTrayMessage, tip, m_hIcons);
    m_pTrayNot->SetState(1);
    // The period is 240000 ms, four minutes, while OpenDueReminders looks five minutes ahead.
    // Consecutive checks therefore overlap: one at 12:00 reaches 12:05 and the next comes at about
    // 12:04. A longer period than the look-ahead would leave gaps.
    SetTimer(kReminderTimer, kReminderPeriod);
}

// Background

void CMainFrame::OnPaint()
{
    CPaintDC dc(this);
    paintBackground(dc);
}

// A loaded picture is tiled over the whole area and nothing else is drawn. Without one, the bitmap
// resource is tiled and the module icons go on top.
void CMainFrame::paintBackground(CDC& dc)
{
    // The background lies behind the module windows, in the area below the bars.
    CRect area = GetClientArea();
    if (m_pPicture && m_pPicture->IsLoaded())
    {
        CSize size = m_pPicture->GetSize(&dc);
        // A zero step would keep the loops below from ever ending.
        if (size.cx <= 0 || size.cy <= 0)
            return;
        // Tiles start at the top left corner and may run past the right and bottom edges. With an
        // area from 0 to 800 and a picture 300 wide, columns start at 0, 300 and 600.
        for (int x = area.left; x <= area.right; x += size.cx)
            for (int y = area.top; y <= area.bottom; y += size.cy)
                m_pPicture->Draw(&dc, x, y);
        return;
    }
    CBitmap tile;
    if (tile.LoadBitmap("#104"))
    {
        CSize size = tile.GetSize();
        if (size.cx > 0 && size.cy > 0)
            for (int x = area.left; x <= area.right; x += size.cx)
                for (int y = area.top; y <= area.bottom; y += size.cy)
                    dc.DrawBitmap(tile, x, y);
    }
    dc.SetBkMode(TRANSPARENT);
    // The icon row starts 230 pixels from the right edge and each icon takes 32. With a right edge
    // of 1000 they stand at 770, 802, 834 and so on. The logo goes 32 pixels below the row, at 42
    // instead of 10.
    int left = area.right - 230;
    // Walks the resource ids themselves, so the module icons must keep consecutive numbers from
    // IDI_MODUL_ADRESSEN to IDI_MODUL_THINGS.
    for (UINT id = IDI_MODUL_ADRESSEN; id <= IDI_MODUL_THINGS; ++id)
        dc.DrawIcon(left + int(id - IDI_MODUL_ADRESSEN) * 32, area.top + 10, AfxLoadIcon(id));
    dc.DrawIcon(left, area.top + 42, AfxLoadIcon(IDI_MODUL_LOGO));
}

// Modules

CDocument*& CMainFrame::liveMarker(int index)
{
    CDocument*& marker = this->*(s_modules[index].marker);
    CDocTemplate* t = ModuleTemplates().*(s_modules[index].templ);
    bool open = false;
    if (marker && t)
        for (POSITION pos = t->GetFirstDocPosition(); pos && !open;)
            open = t->GetNextDoc(pos) == marker;
    if (!open)
        marker = nullptr;
    return marker;
}

// Closes the other open modules, records the choice, then opens the module unless its document is
// still open. Opening comes last, so the previous modules have been told to close by then.
void CMainFrame::switchModule(int index)
{
    // The rights check comes before anything is closed or stored, so a refused switch leaves the
    // current module and Last Modul as they are. It also covers RestoreLastModule, which does not
    // pass through the menu.
    if (index == kFibu)
    {
        if (!hasMaxRights())
            return;
        CActivityLog log("hat im Menü Module Finanzbuchhaltung gewählt");
    }
    for (int i = 0; i < 7; ++i)
    {
        // liveMarker clears stale markers as a side effect, so modules the user has closed are
        // skipped here.
        if (i == index || !liveMarker(i))
            continue;
        if (CDocTemplate* t = ModuleTemplates().*(s_modules[i].templ))
            t->CloseAllDocuments(FALSE);
        this->*(s_modules[i].marker) = nullptr;
    }
    writeProfile("Main", "Last Modul", s_modules[index].lastModul);
    CDocument*& own = liveMarker(index);
    // A module whose template is not registered keeps a null marker. A null file name asks the
    // template for a new document instead of loading one.
    if (!own)
        if (CDocTemplate* t = ModuleTemplates().*(s_modules[index].templ))
            own = t->OpenDocumentFile(nullptr);
    UpdateMenu();
}

void CMainFrame::OnAdressverwaltung()
{
    switchModule(kAdressen);
}
void CMainFrame::OnFinanzbuchhaltung()
{
    switchModule(kFibu);
}
void CMainFrame::OnImmobilienassistent()
{
    switchModule(kImmoass);
}
void CMainFrame::OnFakturierung()
{
    switchModule(kFakturierung);
}
void CMainFrame::OnTelefonmarketing()
{
    switchModule(kTelefonmarketing);
}
void CMainFrame::OnArtikelverwaltung()
{
    switchModule(kThings);
}
void CMainFrame::OnImmobilienadministration()
{
    switchModule(kImmoAdmin);
}

// Goes through switchModule, so the rights check applies here as well. A stored name that matches
// no row opens nothing.
void CMainFrame::RestoreLastModule()
{
    CString last = profileString("Main", "Last Modul", "Immobilienassistent");
    for (int i = 0; i < 7; ++i)
        if (last == s_modules[i].lastModul)
        {
            switchModule(i);
            return;
        }
}

// May run many times on the same menu: after a module switch, after the settings dialog and when a
// window's menu is shown. Removing an entry that is already gone has no effect, so repeated calls
// do no harm.
void CMainFrame::UpdateMenu()
{
    CMenu* menu = GetMenu();
    if (!menu)
        return;
    if (!hasMaxRights())
        menu->EnableMenuItem(ID_VERMITTLERVERWALTUNG, MF_BYCOMMAND | MF_GRAYED);
    CGlobal settings;
    if (settings.GetZahl("STAMMDATEN Module nur Immoass", 0) != 0)
    {
        static const UINT others[] = {ID_ADRESSVERWALTUNG,         ID_ADRESSENSELEKTION,
                                      ID_GEBURTSTAGSLISTE,         ID_WIEDERVORLAGEN,
                                      ID_TELEFONANRUFE_LISTEN,     ID_AKTIVITAETEN_AUSWERTEN,
                                      ID_IMMOBILIENADMINISTRATION, ID_TELEFONMARKETING,
                                      ID_ARTIKELVERWALTUNG,        ID_DATEN_IMPORTIEREN};
        for (UINT id : others)
            menu->RemoveMenu(id, MF_BYCOMMAND);
    }
    if (profileInt("Main", "TBV", 0) == 0)
        menu->RemoveMenu(ID_ACCESS_IMPORTIEREN, MF_BYCOMMAND);
    // The till entry is the one removed entry that this method can also put back. GetMenuState
    // returns UINT(-1) for an entry that is not in the menu, which keeps a second one from being
    // inserted.
    if (profileInt("Main", "Brisko", 0) == 0)
        menu->RemoveMenu(ID_WAAGE, MF_BYCOMMAND);
    else if (menu->GetMenuState(ID_WAAGE, MF_BYCOMMAND) == UINT(-1))
        restoreWaage(*menu);
    // Changes to a menu show in the bar only after it is redrawn.
    DrawMenuBar();
    bool hide = profileInt("Main", "Ausblenden", 0) != 0;
    menu->CheckMenuItem(ID_AUSBLENDEN_MINIMIERT, MF_BYCOMMAND | (hide ? MF_CHECKED : MF_UNCHECKED));
}

// The till switched on in the settings after the menu lost it: back after telemarketing, or
// after invoicing where telemarketing is pruned.
void CMainFrame::restoreWaage(CMenu& menu)
{
    // The anchor is the outer loop, so telemarketing in any submenu wins over invoicing in an
    // earlier one. Only the first submenu level is searched, and nothing is inserted when neither
    // anchor is found.
    for (UINT anchor : {UINT(ID_TELEFONMARKETING), UINT(ID_FAKTURIERUNG)})
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
            if (CMenu* sub = menu.GetSubMenu(int(i)))
                for (UINT p = 0; p < sub->GetMenuItemCount(); ++p)
                    if (sub->GetMenuItemID(int(p)) == anchor)
                    {
                        // By position, directly after the anchor: an anchor at position 3 puts the
                        // entry at 4 and moves the later ones down. The return ends all loops, so
                        // just one entry is added.
                        sub->InsertMenu(p + 1, MF_BYPOSITION, ID_WAAGE, "Waage...");
                        return;
                    }
}

void CMainFrame::OnUpdateFrameMenu(CMenu*)
{
    UpdateMenu();
}

void CMainFrame::OnUpdateMaxRights(CCmdUI* cmdUI)
{
    cmdUI->Enable(hasMaxRights());
}

// Address bar

void CMainFrame::Navigate(const CString& url)
{
    m_wndDlgBar.SetDlgItemText(IDC_ADRESSE, url);
    OnNavigate();
}

// Reads the address back from the bar, so typed addresses and those passed to Navigate take the
// same path. An empty one is ignored and leaves Last URL unchanged.
void CMainFrame::OnNavigate()
{
    CString address;
    m_wndDlgBar.GetDlgItemText(IDC_ADRESSE, address);
    if (address.IsEmpty())
        return;
    writeProfile("Webbrowser", "Last URL", address);
    CDocTemplate* html = ModuleTemplates().m_pHtmlTemplate;
    if (profileInt("Internetexplorer", "Internen Explorer verwenden", 0) != 0 && html)
    {
        bool open = false;
        // m_pHtmlDoc may belong to a document the user has closed, so it is looked up in the
        // template's list before it is used again.
        for (POSITION pos = html->GetFirstDocPosition(); pos && !open;)
            open = html->GetNextDoc(pos) == m_pHtmlDoc;
        if (!open)
            m_pHtmlDoc = html->OpenDocumentFile(nullptr);
        // The cast gives null when no document could be opened or it is of another class, and then
        // nothing is shown.
        if (auto* doc = dynamic_cast<CHtmlDoc*>(m_pHtmlDoc))
        {
            doc->m_strAddress = address;
            doc->UpdateAllViews(nullptr);
        }
        return;
    }
    // The desktop's handler gets web pages and our own HTML files only: whatever else a typed
    // or stored address names (programs, scripts, other file types) is not started from here.
    if (!IsDesktopBrowsable(address))
    {
        AfxMessageBox("Die Adresse \"" + address + "\" kann nicht geöffnet werden.",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    OpenWithDesktop(address.str());
}

bool IsDesktopBrowsable(const CString& address)
{
    std::string text = address.str();
    // Lowers only the characters of the text, so each prefix must be written in lower case.
    auto startsWith = [&](const char* prefix) {
        size_t n = std::strlen(prefix);
        if (text.size() < n)
            return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
                return false;
        return true;
    };
    if (startsWith("http://") || startsWith("https://"))
        return true;
    std::string path = startsWith("file://") ? text.substr(7) : text;
    if (path.empty() || path.find("://") != std::string::npos)
        return false;
    std::string ext = std::filesystem::path(path).extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // umlauts can give. A file "Report.HTML" thus passes as ".html".
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    std::error_code error;
    // With the error_code the check returns false instead of throwing when the path cannot be
    // examined. Directories named like a page are refused as well.
    return (ext == ".htm" || ext == ".html") && std::filesystem::is_regular_file(path, error);
}

void CMainFrame::OnHome()
{
    CDocTemplate* html = ModuleTemplates().m_pHtmlTemplate;
    if (!html)
        return;
    bool open = false;
    for (POSITION pos = html->GetFirstDocPosition(); pos && !open;)
        open = html->GetNextDoc(pos) == m_pHtmlDoc;
    // If a document was found, m_pHtmlDoc equals an entry of the list and so cannot be null in the
    // else branch.
    if (!open)
        m_pHtmlDoc = html->OpenDocumentFile(nullptr);
    else
        m_pHtmlDoc->UpdateAllViews(nullptr);
}

// Reminders and tray

void CMainFrame::OnTimer(UINT_PTR id)
{
    if (id == kReminderTimer)
        OpenDueReminders();
}

// Each due reminder gets one window. The look-ahead makes the same id turn up in several checks,
// so an existing window with that id is shown again instead of a second one being made.
void CMainFrame::OpenDueReminders()
{
    CDatumZeit now;
    if (m_clock)
        now = m_clock();
    else
        now.Now();
    std::string until = now.GetLongString(5 * 60);
    if (until.empty())
        return;
    CReminder reminder;
    for (unsigned id : reminder.Faellige(CKvApp::GetCurrentUserID(), until))
    {
        CErinnerungDlg* window = nullptr;
        for (CErinnerungDlg* w : m_reminders)
            if (unsigned(w->GetID()) == id)
                window = w;
        if (!window)
        {
            window = new CErinnerungDlg(this);
            // The frame owns these windows from here on; OnDestroy or the destructor deletes them.
            m_reminders.push_back(window);
        }
        window->SetClock(m_clock);
        window->ShowReminder(id);
    }
}

void CMainFrame::OnActivate(UINT, CWnd*, BOOL minimized)
{
    // Without a tray nothing could bring the window back: it only minimises then.
    if (minimized && profileInt("Main", "Ausblenden", 0) != 0 && m_pTrayNot && m_pTrayNot->IsEnabled())
    {
        // The icon appears before the window vanishes, so there is a way back at every moment.
        // m_bHidden tells RestoreFromTray that the window has to be shown again.
        m_pTrayNot->ShowIcon();
        ShowWindow(SW_HIDE);
        m_bHidden = true;
    }
}

// The tray icon sends kTrayMessage with the mouse message in the second parameter.
LRESULT CMainFrame::OnTrayNotify(WPARAM, LPARAM mouse)
{
    switch (UINT(mouse))
    {
    // A double click arrives as several of these messages. Only the first finds m_bHidden set; the
    // later ones just bring the window to the front.
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        RestoreFromTray();
        break;
    case WM_RBUTTONDOWN: {
        CMenu menu;
        if (!menu.LoadMenu(IDR_TRAYMENU))
            break;
        // The popup belongs to the local menu, which must live until the tracking call returns.
        // The chosen entry is sent to this frame as a command.
        CMenu* popup = menu.GetSubMenu(0);
        popup->SetDefaultItem(ID_TRAY_WIEDERHERSTELLEN);
        CPoint at;
        GetCursorPos(&at);
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
        break;
    }
    default:
        break;
    }
    return 0;
}

void CMainFrame::RestoreFromTray()
{
    SetForegroundWindow();
    if (m_bHidden)
    {
        if (m_pTrayNot)
            m_pTrayNot->HideIcon();
        ShowWindow(SW_RESTORE);
    }
    m_bHidden = false;
}

void CMainFrame::OnToggleHideMinimized()
{
    CMenu* menu = GetMenu();
    if (profileInt("Main", "Ausblenden", 0) != 0)
    {
        if (menu)
            menu->CheckMenuItem(ID_AUSBLENDEN_MINIMIERT, MF_BYCOMMAND | MF_UNCHECKED);
        writeProfile("Main", "Ausblenden", 0);
    }
    else
    {
        if (menu)
            menu->CheckMenuItem(ID_AUSBLENDEN_MINIMIERT, MF_BYCOMMAND | MF_CHECKED);
        // Stores MF_CHECKED, which is 8, not 1. Readers must therefore test for nonzero, as
        // UpdateMenu and OnActivate do.
        writeProfile("Main", "Ausblenden", int(MF_CHECKED));
    }
}

void CMainFrame::OnBeenden()
{
    OnClose();
}

void CMainFrame::OnClose()
{
    // The timer and tray icon go before the base class closes the window. The pointer is nulled
    // because OnDestroy may run inside that call and deletes it again. Afterwards the frame itself
    // may be gone, so IsLiveFrame must be asked before any member is touched.
    KillTimer(kReminderTimer);
    delete m_pTrayNot;
    m_pTrayNot = nullptr;
    CMDIFrameWnd::OnClose();
    // A document that kept the window open must not cost the reminders and the tray icon for
    // the rest of the session.
    if (kvafx::IsLiveFrame(this) && GetWx())
        startTrayAndTimer();
}

void CMainFrame::OnDestroy()
{
    // The navigator captured this frame in OnCreate. Removing it first keeps a report finished
    // later from calling into a destroyed window.
    SetHtmlReportNavigator(nullptr);
    CMDIFrameWnd::OnDestroy();
    KillTimer(kReminderTimer);
    for (CErinnerungDlg* dlg : m_reminders)
        delete dlg;
    // Cleared after the deletes, so the destructor does not free the same windows a second time.
    m_reminders.clear();
    delete m_pTrayNot;
    m_pTrayNot = nullptr;
}
