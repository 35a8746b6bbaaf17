#pragma once
// Frame windows. A frame holds a menu, bars along its top and bottom edge and, between
// them, its client: a view, or in the main frame the module windows (child frames).
// Commands from the menu, accelerators and tool bars walk from the active view through its
// document to the frames and the application; the same walk decides which are enabled.
//
// Child frames are panels inside the main frame's client area and fill it; the active one
// is shown, its template's menu becomes the main frame's menu. A child frame that shows a
// document beside the modules (a report) is a window of its own instead, with its template's
// menu in its own menu bar: the module, its menu and its buttons stay as they were.

#include "platform/afxbase/AfxRes.h"
#include "platform/afx/Document.h"
#include "platform/afx/Menu.h"
#include "platform/afx/Wnd.h"

#include <memory>
#include <vector>

class CView;
class CControlBar;
class CMDIChildWnd;
class wxAcceleratorTable;
class wxIcon;

struct HICON__;
using HICON = HICON__*;

struct CREATESTRUCT
{
    void* lpCreateParams = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0, cx = 0, y = 0, x = 0;
    DWORD style = 0;
    CString lpszName;
    CString lpszClass;
    DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// An icon of the program's resources by id; icons live as long as the program.
HICON AfxLoadIcon(UINT id);

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)

  public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Creates the frame with the menu, accelerators, icon and title of the resource id.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, LPCTSTR menuName = nullptr,
                DWORD exStyle = 0, CCreateContext* context = nullptr);
    BOOL DestroyWindow() override;

    CView* GetActiveView() const;
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CFrameWnd* GetActiveFrame() { return this; }
    virtual CDocument* GetActiveDocument();
    void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    virtual void ActivateFrame(int cmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    void SetTitle(LPCTSTR title) { m_strTitle = title ? title : ""; }
    CString GetTitle() const { return m_strTitle; }
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

    // The menu bar shown now (null when none).
    CMenu* GetMenu() const override;
    // Shows a menu bar; the frame does not own it.
    BOOL SetMenu(CMenu* menu);
    CMenu* GetDefaultMenu() { return &m_menuDefault; }

    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    CControlBar* GetControlBar(UINT id) const;
    virtual void RecalcLayout(BOOL notify = TRUE);
    // The area between the bars, in client coordinates.
    CRect GetClientArea() const;
    void SetMessageText(LPCTSTR text);
    void SetMessageText(UINT id);
    HICON SetIcon(HICON icon, BOOL big);

    BOOL OnCmdMsg(UINT id, int code, void* extra) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A command as the menu, an accelerator or a tool bar gives it: it runs only when enabled.
    virtual BOOL OnCommand(UINT id);
    // Whether a command is enabled now, as its menu item or button shows it.
    BOOL IsCommandEnabled(UINT id);
    // Runs the enabling handlers for the menu and the tool bars, as opening a menu or idle time does.
    void UpdateCommandUI();

    // Control bars register with the frame they were created in.
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);

    BOOL m_bAutoMenuEnable = TRUE;
    CString m_strTitle;

  protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    // The toolkit window: a top-level window here, a panel for child frames.
    virtual wxWindow* createFrameWindow(CWnd* parent, const CREATESTRUCT& cs);
    virtual bool isTopLevel() const { return true; }
    // Places the client windows inside the area between the bars.
    virtual void layoutClient(const CRect& area);
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnClose();
    void OnDestroy();
    void OnBarCheck(UINT id);
    void OnUpdateControlBarMenu(CCmdUI* cmdUI);
    void OnEditCommand(UINT id);
    void OnUpdateEditCommand(CCmdUI* cmdUI);

    CMenu m_menuDefault;
    CMenu* m_pMenuShown = nullptr;
    std::unique_ptr<wxAcceleratorTable> m_accelerators;
    std::vector<CControlBar*> m_bars;
    CView* m_pViewActive = nullptr;
    CCreateContext* m_pCreateContext = nullptr;
    UINT m_nIDResource = 0;
    CRect m_rcClientArea;
    // Set while the window goes: nothing is re-shown or re-attached then.
    bool m_destroying = false;

    DECLARE_MESSAGE_MAP()

  private:
    void bindFrameEvents();
    void routeUpdate(class wxUpdateUIEvent& e);
    void applyPendingChecks();
    std::vector<UINT> m_pendingChecks;
};

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(CMDIFrameWnd)

  public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    const std::vector<CMDIChildWnd*>& Children() const { return m_children; }

    // Child frames join and leave their main frame.
    void AddChild(CMDIChildWnd* child);
    void RemoveChild(CMDIChildWnd* child);
    // Closes the active child window as its close box would (Ctrl+F4); false when none is open.
    bool CloseActiveChild();
    // A command of a child frame's own window: the main frame's route without the module
    // shown in it.
    BOOL OnCmdMsgBesideModules(UINT id, int code, void* extra);

  protected:
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    void layoutClient(const CRect& area) override;
    // Shows the active child's template menu, or the frame's own.
    void showMenuFor(CMDIChildWnd* child);
    // The menu bar changed with the active window; a frame adjusts the menu shown now.
    virtual void OnUpdateFrameMenu(CMenu*) {}

    std::vector<CMDIChildWnd*> m_children;
    CMDIChildWnd* m_pActiveChild = nullptr;

  private:
    bool m_bRoutingBesideModules = false;
};

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
    friend class CMDIFrameWnd;

  public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
    BOOL DestroyWindow() override;
    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    void MDIActivate();
    void MDIDestroy() { DestroyWindow(); }
    void ActivateFrame(int cmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra) override;
    // The menu of the template that made this frame, null for none.
    CMenu* m_pSharedMenu = nullptr;

  protected:
    wxWindow* createFrameWindow(CWnd* parent, const CREATESTRUCT& cs) override;
    bool isTopLevel() const override { return m_bOwnWindow; }
    // True for a frame that opens in a window of its own beside the modules.
    virtual bool ShowsBesideModules() const { return false; }

    CMDIFrameWnd* m_pMDIFrame = nullptr;

  private:
    bool m_bOwnWindow = false;
};

namespace kvafx
{
// The program's main frame: the multiple-document frame that exists now, or null.
CMDIFrameWnd* MainFrame();
bool IsLiveFrame(const CFrameWnd* frame);
wxIcon* IconFromHandle(HICON icon);
} // namespace kvafx
