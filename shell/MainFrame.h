#pragma once
// CMainFrame: the program's main window. It holds the menu, the two tool bars and the address
// bar in a rebar, the status bar, the tray icon and the reminder timer; it switches between
// the modules (one document template each), remembers the last one and prunes its menu by
// the user's rights and a few settings.

#include "core/DatumZeit.h"
#include "platform/afx/ControlBar.h"
#include "platform/afx/Frame.h"

#include <functional>
#include <vector>

class CErinnerungDlg;
class CTrayNot;
class CPicture;

// The templates of the modules. The application object registers them at start-up; a
// module whose template is missing opens nothing.
struct CModuleTemplates
{
    CDocTemplate* m_pAdresseTemplate = nullptr;
    CDocTemplate* m_pFibuTemplate = nullptr;
    CDocTemplate* m_pImmoassTemplate = nullptr;
    CDocTemplate* m_pRechnungTemplate = nullptr;
    CDocTemplate* m_pTelefonmarketingTemplate = nullptr;
    CDocTemplate* m_pThingsTemplate = nullptr;
    CDocTemplate* m_pIMTemplate = nullptr;
    CDocTemplate* m_pHtmlTemplate = nullptr;
};
CModuleTemplates& ModuleTemplates();

// Whether the desktop's handler may open the address: http(s) pages and existing local
// .htm/.html files only.
bool IsDesktopBrowsable(const CString& address);

// The main menu's commands whose dialog lives in a module run an opener that the application
// installs at start. Such a command is grey, and no accelerator reaches it, while it has none.
using CommandOpener = std::function<void()>;
// Installs the opener of a command; an empty one removes it.
void SetCommandOpener(UINT id, CommandOpener opener);
// Whether the command is one that runs an opener instead of a handler of the frame's own.
bool IsOpenerCommand(UINT id);

// Reads a picture file into *picture (null when it cannot be read) and repaints the window.
void LoadPictureFromFile(const CString& file, CPicture** picture, CWnd* window);

class CMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNAMIC(CMainFrame)

  public:
    static constexpr UINT kReminderTimer = 528;
    static constexpr UINT kReminderPeriod = 240000;
    static constexpr UINT kTrayMessage = WM_USER + 2;

    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;
    // Reopens the module of Main/Last Modul (the real-estate assistant when none is stored).
    void RestoreLastModule();
    // Prunes the menu shown now by the user's rights and the settings.
    void UpdateMenu();
    // Puts the address into the address bar and goes there.
    void Navigate(const CString& url);
    int GetControlId(CWnd* wnd) const { return wnd ? wnd->GetDlgCtrlID() : 0; }
    // Opens a window for each reminder of the current user due within five minutes.
    void OpenDueReminders();
    void RestoreFromTray();
    // The clock of the due check; tests set their own, null restores the real one.
    void SetClock(std::function<CDatumZeit()> clock) { m_clock = std::move(clock); }

    CDocument* m_pAdresseDoc = nullptr;
    CDocument* m_pFibuDoc = nullptr;
    CDocument* m_pImmoassDoc = nullptr;
    CDocument* m_pRechnungDoc = nullptr;
    CDocument* m_pTelefonmarketingDoc = nullptr;
    CDocument* m_pThingsDoc = nullptr;
    CDocument* m_pIMDoc = nullptr;
    CDocument* m_pHtmlDoc = nullptr;
    CDialogBar m_wndDlgBar;
    CPicture* m_pPicture = nullptr;
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    CToolBar m_wndExplorerBar;
    CReBar m_wndReBar;
    bool m_bHidden = false;
    CTrayNot* m_pTrayNot = nullptr;
    HICON m_hIcons[3] = {};
    std::vector<CErinnerungDlg*> m_reminders;

  protected:
    // A window's menu shown anew is pruned as after a module switch.
    void OnUpdateFrameMenu(CMenu* menu) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    LRESULT OnTrayNotify(WPARAM id, LPARAM mouse);
    void OnClose();
    void OnDestroy();
    void OnToggleHideMinimized();
    void OnBeenden();
    void OnNavigate();
    void OnHome();
    void OnNothing() {}

    // The module switch.
    void OnAdressverwaltung();
    void OnFinanzbuchhaltung();
    void OnImmobilienassistent();
    void OnFakturierung();
    void OnTelefonmarketing();
    void OnArtikelverwaltung();
    void OnImmobilienadministration();

    // The menu's commands (their dialogs come with the parts that own them).
    void OnDatenImportieren();
    void OnDatenbankeinstellungen();
    void OnLogin();
    // The printer and paper chosen stay for the session's printing.
    void OnFilePrintSetup();
    void OnAdressenselektion();
    void OnGeburtstagsliste();
    void OnWiedervorlagen();
    void OnAktivitaetenAuswerten();
    void OnEmailVersenden();
    void OnTelefonanrufeListen();
    void OnZahlungsauftraege();
    void OnWaage();
    void OnBenutzerverwaltung();
    void OnVermittlerverwaltung();
    void OnUpdateSuchen();
    void OnSqlScript();
    void OnSqlBefehl();
    void OnRufidentifikationReorganisieren();
    void OnTabellenReorganisieren();
    void OnAppAbout();
    void OnDatensicherungExportieren();
    void OnDatensicherungImportieren();
    void OnAccessDatenImportieren();
    void OnOnlineExportieren();
    void OnOnlineImportieren();
    void OnAdressdatenstammExportieren();
    void OnAdressdatenstammImportieren();
    void OnService();
    void OnEinstellungen();
    void OnImmobilienZugriffe();
    void OnUpdateMaxRights(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

  private:
    static void restoreWaage(CMenu& menu);
    struct Module;
    static const Module s_modules[7];
    void switchModule(int index);
    // A marker whose document was closed by the user is cleared, so the module can open again.
    CDocument*& liveMarker(int index);
    bool createBars();
    void startTrayAndTimer();
    void paintBackground(CDC& dc);

    std::function<CDatumZeit()> m_clock;
};
