/*
 * Puts the class library's frame windows on top of toolkit windows: plain frames, the main frame
 * and the module windows inside or beside it. bindFrameEvents() turns toolkit events into window
 * messages and commands. A command goes from the active view to its frame and on to the
 * application, with the main frame asking its active child first; questions about enabling take
 * the same way. RecalcLayout() stacks the bars and layoutClient() gives the remaining area to the
 * view or the module windows. Stored view and frame pointers are checked against sets of live
 * objects, because windows can go at any time.
 */
#include "platform/afx/Frame.h"
#include "platform/afx/ControlBar.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Rights.h"
#include "platform/afx/Toolkit.h"
#include "platform/afx/View.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

namespace kvafx
{
// GetActiveView() looks its stored pointer up in this set before handing it out.
std::set<const CView*>& LiveViews();

// A child window of ours by its control id.
CWnd* FindChildById(wxWindow* parent, int id)
{
    if (!parent)
        return nullptr;
    // Only direct children are searched, and toolkit windows without an object of ours attached
    // are passed over.
    for (wxWindow* child : parent->GetChildren())
        if (CWnd* c = CWnd::FromWxAttached(child); c && c->GetDlgCtrlID() == id)
            return c;
    return nullptr;
}

namespace
{
CMDIFrameWnd*& mainFrame()
{
    static CMDIFrameWnd* frame = nullptr;
    return frame;
}
// Filled by the CFrameWnd constructor and emptied by its destructor, so child frames and the main
// frame are in it too.
std::set<const CFrameWnd*>& liveFrames()
{
    static std::set<const CFrameWnd*> frames;
    return frames;
}
} // namespace

CMDIFrameWnd* MainFrame()
{
    return mainFrame();
}

bool IsLiveFrame(const CFrameWnd* frame)
{
    // Compares addresses without following the pointer, so it may be asked about a frame that has
    // already been deleted.
    return frame && liveFrames().count(frame) > 0;
}

// The reverse of the cast at the end of AfxLoadIcon(): the handle is the address of a wxIcon.
wxIcon* IconFromHandle(HICON icon)
{
    return reinterpret_cast<wxIcon*>(icon);
}
} // namespace kvafx

HICON AfxLoadIcon(UINT id)
{
    // The cache owns the icons, and each stays at its address, so a returned handle remains valid
    // while the program runs. After a failed load the slot stays empty and the next call tries
    // again.
    static std::map<UINT, std::unique_ptr<wxIcon>> icons;
    auto& slot = icons[id];
    if (!slot)
    {
        const auto& files = kvafx::Resources().icons;
        auto it = files.find(int(id));
        if (it == files.end())
            return nullptr;
        auto path = kvafx::FindResourceFile(it->second.str());
        if (!path)
            return nullptr;
        kvafx::EnsureImageHandlers();
        wxImage image;
        if (!image.LoadFile(wxString::FromUTF8(*path)))
            return nullptr;
        slot = std::make_unique<wxIcon>();
        slot->CopyFromBitmap(wxBitmap(image));
    }
    return reinterpret_cast<HICON>(slot.get());
}

// A left edge of INT32_MIN is the mark for "place and size are up to the frame"; Create() and both
// createFrameWindow() versions test for it.
const CRect CFrameWnd::rectDefault(INT32_MIN, INT32_MIN, 0, 0);

// The ranges include both ends. An id in the edit range that the switches below do not name is
// greyed by OnUpdateEditCommand() and ignored by OnEditCommand().
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
ON_COMMAND_RANGE(ID_EDIT_CLEAR, ID_EDIT_UNDO, OnEditCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_CLEAR, ID_EDIT_UNDO, OnUpdateEditCommand)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd()
{
    kvafx::liveFrames().insert(this);
}

CFrameWnd::~CFrameWnd()
{
    // Taken out first, so that IsLiveFrame() already says no while the bars are being detached.
    kvafx::liveFrames().erase(this);
    for (CControlBar* bar : m_bars)
        bar->DetachFromFrame();
    // A menu bar the frame shows is ours or a template's; the toolkit must not delete it.
    if (auto* f = dynamic_cast<wxFrame*>(m_pWnd))
        f->SetMenuBar(nullptr);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&)
{
    // A derived frame may change the place, size or style here before the window exists, or return
    // FALSE to stop the creation.
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDResource = resourceId;
    CString title;
    AfxLoadString(resourceId, title);
    // The resource string may hold several parts separated by line breaks; the title is the first
    // one, "Editor" from "Editor\nText".
    int nl = title.Find('\n');
    if (nl >= 0)
        title = title.Left(nl);
    // A title set before loading wins over the one from the resource.
    if (m_strTitle.IsEmpty())
        m_strTitle = title;
    if (!Create(nullptr, m_strTitle, style, rectDefault, parent, nullptr, 0, context))
        return FALSE;
    // A module window inside the main frame has no menu bar, accelerators or icon of its own. For
    // the others these need the toolkit window, so they follow Create().
    if (isTopLevel())
    {
        if (m_menuDefault.LoadMenu(resourceId))
            SetMenu(&m_menuDefault);
        m_accelerators = kvafx::LoadAccelerators(resourceId);
        if (m_accelerators && m_pWnd)
            m_pWnd->SetAcceleratorTable(*m_accelerators);
        if (HICON icon = AfxLoadIcon(resourceId))
            SetIcon(icon, TRUE);
    }
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

wxWindow* CFrameWnd::createFrameWindow(CWnd* parent, const CREATESTRUCT& cs)
{
    // The mark in x stands for the size as well, so cx and cy are not read in that case.
    wxPoint pos = cs.x == INT32_MIN ? wxDefaultPosition : wxPoint(cs.x, cs.y);
    wxSize size = cs.x == INT32_MIN ? wxSize(1024, 768) : wxSize(cs.cx, cs.cy);
    return new wxFrame(parent ? parent->GetWx() : nullptr, wxID_ANY, kvafx::ToWx(cs.lpszName), pos, size,
                       wxDEFAULT_FRAME_STYLE);
}

BOOL CFrameWnd::Create(LPCTSTR, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, LPCTSTR,
                       DWORD exStyle, CCreateContext* context)
{
    CREATESTRUCT cs;
    cs.style = style;
    cs.dwExStyle = exStyle;
    cs.lpszName = title ? title : "";
    cs.x = rect.left;
    cs.y = rect.top;
    // The default rectangle asks for the default size too; its width would not fit an int.
    const bool defaultPlace = rect.left == INT32_MIN;
    cs.cx = defaultPlace ? INT32_MIN : rect.right - rect.left;
    cs.cy = defaultPlace ? INT32_MIN : rect.bottom - rect.top;
    cs.hwndParent = parent ? parent->GetSafeHwnd() : nullptr;
    cs.lpCreateParams = context;
    // May alter cs, which is why the style is taken from it afterwards and not from the argument.
    if (!PreCreateWindow(cs))
        return FALSE;
    m_dwStyle = cs.style;
    if (title)
        m_strTitle = title;
    wxWindow* w = createFrameWindow(parent, cs);
    if (!w)
        return FALSE;
    // Attached and bound before WM_CREATE is sent, because the handlers of that message already
    // create views and bars in this window.
    SetWx(w, true);
    bindFrameEvents();
    // Held just for the duration of WM_CREATE, so that OnCreate() can pass it to OnCreateClient();
    // the context belongs to the caller and must not be kept.
    m_pCreateContext = context;
    LRESULT created = WindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
    m_pCreateContext = nullptr;
    if (created == -1)
    {
        // The object stays with the caller, as after any failed creation.
        if (auto* f = dynamic_cast<wxFrame*>(m_pWnd))
        {
            f->SetMenuBar(nullptr);
            f->SetStatusBar(nullptr);
        }
        // Detached before it is destroyed, so the events sent on the way down no longer find this
        // object.
        wxWindow* gone = Detach();
        if (gone)
        {
            gone->DestroyChildren();
            gone->Destroy();
        }
        return FALSE;
    }
    // Places the bars and the view that were made during WM_CREATE.
    RecalcLayout();
    return TRUE;
}

void CFrameWnd::bindFrameEvents()
{
    wxWindow* w = m_pWnd;
    // The handlers hold the toolkit window and look the frame up each time, since the window can
    // outlive its object or be detached from it. They get null then.
    auto self = [w]() { return dynamic_cast<CFrameWnd*>(CWnd::FromWxAttached(w)); };
    w->Bind(wxEVT_SIZE, [w, self](wxSizeEvent&) {
        // Laid out here, not by the toolkit, which would stretch a lone bar over the window.
        if (CFrameWnd* f = self())
        {
            f->RecalcLayout();
            wxSize s = w->GetClientSize();
            f->WindowProc(WM_SIZE, 0, MAKELPARAM(s.x, s.y));
            // A WM_SIZE handler may have detached or destroyed the frame, so it is looked up again
            // before the second message.
            if (self() == f)
                f->WindowProc(WM_WINDOWPOSCHANGED, 0, 0);
        }
    });
    // A panel inside the main frame needs only the size handler; what follows concerns windows the
    // desktop can close, activate or minimise.
    if (!isTopLevel())
        return;
    w->Bind(wxEVT_CLOSE_WINDOW, [self](wxCloseEvent& e) {
        CFrameWnd* f = self();
        if (!f)
        {
            e.Skip();
            return;
        }
        // A close that may be refused is held back and sent as WM_CLOSE, so that OnClose() can ask
        // about documents and destroy the window itself. One that cannot be refused destroys the
        // frame without asking.
        if (e.CanVeto())
        {
            e.Veto();
            f->WindowProc(WM_CLOSE, 0, 0);
        }
        else
            f->DestroyWindow();
    });
    w->Bind(wxEVT_MENU, [self](wxCommandEvent& e) {
        if (CFrameWnd* f = self())
            f->OnCommand(kvafx::FromWxId(e.GetId()));
        else
            e.Skip();
    });
    w->Bind(wxEVT_UPDATE_UI, [self](wxUpdateUIEvent& e) {
        if (CFrameWnd* f = self())
            f->routeUpdate(e);
        else
            e.Skip();
    });
    w->Bind(wxEVT_ACTIVATE, [self](wxActivateEvent& e) {
        // The low word says whether the frame is active, the high word whether it is minimised.
        if (CFrameWnd* f = self())
            f->WindowProc(WM_ACTIVATE,
                          MAKEWPARAM(e.GetActive() ? WA_ACTIVE : WA_INACTIVE, f->IsIconic() ? 1 : 0), 0);
        e.Skip();
    });
    w->Bind(wxEVT_ICONIZE, [self](wxIconizeEvent& e) {
        // Minimising is reported as a loss of activation; restoring sends nothing from here.
        if (CFrameWnd* f = self(); f && e.IsIconized())
            f->WindowProc(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
        e.Skip();
    });
}

// Menus and tool bars ask here whether their commands are enabled. Controls of a dialog bar
// ask too; like the class library, only their buttons go grey for want of a handler.
void CFrameWnd::routeUpdate(wxUpdateUIEvent& e)
{
    wxObject* source = e.GetEventObject();
    auto* menu = dynamic_cast<wxMenu*>(source);
    bool tool = dynamic_cast<wxToolBar*>(source) != nullptr;
    auto* control = dynamic_cast<wxWindow*>(source);
    bool barControl = !menu && !tool && control && control->GetParent() &&
                      dynamic_cast<CDialogBar*>(CWnd::FromWxAttached(control->GetParent()));
    // Menus and tools carry ids translated for the toolkit, controls carry theirs unchanged. A
    // negative id, as the toolkit gives to controls without one, becomes 0 and is skipped below.
    UINT id = (menu || tool) ? kvafx::FromWxId(e.GetId()) : UINT(std::max(e.GetId(), 0));
    if (id == 0 || (!menu && !tool && !barControl))
    {
        e.Skip();
        return;
    }
    // Rights come before the handlers, so no handler can enable a menu item or tool the user may
    // not use.
    if ((menu || tool) && !kvafx::CommandAllowed(id))
    {
        e.Enable(false);
        return;
    }
    CCmdUI ui;
    ui.m_nID = id;
    // A handler that answers decides the state itself. If none does, the entry is enabled when
    // something on the same route would handle the command.
    bool handled = OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui) != 0;
    if (!handled)
    {
        bool mayDisable = menu || tool || dynamic_cast<wxButton*>(control) != nullptr;
        if (!mayDisable || !m_bAutoMenuEnable)
            return;
        ui.Enable(OnCmdMsg(ui.m_nID, CN_COMMAND_QUERY, nullptr));
    }
    // A handler that set only a text or a check mark leaves the enabled state as it is.
    if (ui.m_bEnableChanged)
        e.Enable(ui.m_bEnabled);
    if (!ui.m_strText.IsEmpty())
        e.SetText(kvafx::ToWx(kvafx::MenuLabel(ui.m_strText)));
    // A negative m_nCheck leaves the mark alone. Marks are set here for menus, not for tools or
    // controls.
    if (ui.m_nCheck < 0 || !menu)
        return;
    wxMenuItem* item = menu->FindItem(e.GetId());
    if (item && item->IsCheckable())
        item->Check(ui.m_nCheck != 0);
    else if (item && ui.m_nCheck)
    {
        // A plain item becomes a check item, but not while the toolkit walks the menu.
        bool first = m_pendingChecks.empty();
        m_pendingChecks.push_back(id);
        wxWindow* w = m_pWnd;
        if (first)
            w->CallAfter([w] {
                if (auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromWxAttached(w)))
                    f->applyPendingChecks();
            });
    }
}

void CFrameWnd::applyPendingChecks()
{
    std::vector<UINT> pending;
    // Taken out in one step, so that ids added while the marks are being set land in a fresh list.
    // Without a menu the pending marks are dropped. A queued call that comes after
    // UpdateCommandUI() has done the work finds nothing to do.
    pending.swap(m_pendingChecks);
    if (CMenu* menu = GetMenu())
        for (UINT id : pending)
            menu->CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED);
}

BOOL CFrameWnd::DestroyWindow()
{
    if (!m_pWnd)
        return FALSE;
    wxWindow* w = m_pWnd;
    WindowProc(WM_DESTROY, 0, 0);
    // A WM_DESTROY handler may already have given up or replaced the window, and then nothing is
    // left to do here.
    if (m_pWnd != w)
        return TRUE;
    // Keeps CMDIFrameWnd from bringing the next module window forward for each child that goes
    // during the teardown.
    m_destroying = true;
    // The toolkit frame must let go of both bars before its children are destroyed, or it would
    // take along a menu bar it does not own and keep a pointer to a deleted status bar.
    if (auto* f = dynamic_cast<wxFrame*>(w))
    {
        f->SetMenuBar(nullptr);
        f->SetStatusBar(nullptr);
    }
    m_pMenuShown = nullptr;
    // Children go now, while this object still stands: views and child frames talk to it.
    w->DestroyChildren();
    return CWnd::DestroyWindow();
}

void CFrameWnd::PostNcDestroy()
{
    // The frame owns itself: it has to be created with new, and no pointer to it may be used once
    // its window is gone.
    delete this;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs)
{
    // The -1 makes Create() take the new window down again and return FALSE.
    return OnCreateClient(cs, m_pCreateContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    // A frame without a view class is no failure; it simply stays empty.
    if (context && context->m_pNewViewClass)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context || !context->m_pNewViewClass)
        return nullptr;
    CObject* object = context->m_pNewViewClass->CreateObject();
    // The run-time class can name any CObject; one that is not a view is deleted again and the
    // creation fails.
    auto* view = dynamic_cast<CView*>(object);
    if (!view)
    {
        delete object;
        return nullptr;
    }
    if (!view->Create(this, id, context))
    {
        delete view;
        return nullptr;
    }
    RecalcLayout();
    return view;
}

void CFrameWnd::OnClose()
{
    // For the main frame this is the document of the active module window, so that one is asked
    // first.
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    if (this == kvafx::MainFrame())
    {
        // The main frame takes every document along; any of them may refuse.
        if (!CDocManager::Get().SaveAllModified())
            return;
        // Passes FALSE because SaveAllModified() has just dealt with unsaved changes.
        CDocManager::Get().CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    if (doc && doc->m_bAutoDelete)
    {
        bool otherFrame = false;
        // Looks for a view of the same document in another frame. If there is none, the document
        // is closed and its frame goes with it, so DestroyWindow() is not called here. If there is
        // one, only this frame goes and the document stays open.
        for (POSITION pos = doc->GetFirstViewPosition(); pos;)
            if (CView* v = doc->GetNextView(pos); v && v->GetParentFrame() != this)
                otherFrame = true;
        if (!otherFrame)
        {
            doc->OnCloseDocument();
            return;
        }
        doc->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {}

CView* CFrameWnd::GetActiveView() const
{
    // The view may have been destroyed without SetActiveView() being told, so a pointer that is no
    // longer in the set counts as no view.
    return m_pViewActive && kvafx::LiveViews().count(m_pViewActive) ? m_pViewActive : nullptr;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* old = GetActiveView();
    // Stored before anyone is notified, so a view that asks for the active view in its handler
    // gets the new one. The old view hears of the change before the new one does.
    m_pViewActive = view;
    if (notify && old && old != view)
        old->OnActivateView(FALSE, view, old);
    if (notify && view)
        view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* v = GetActiveView();
    return v ? v->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible)
{
    CView* view = GetActiveView();
    if (!view && m_pWnd)
    {
        // The view is made active silently, because OnActivateView() should reach it only after
        // OnInitialUpdate() has filled it and the frame is up.
        view = dynamic_cast<CView*>(kvafx::FindChildById(m_pWnd, int(AFX_IDW_PANE_FIRST)));
        if (view)
            SetActiveView(view, FALSE);
    }
    if (makeVisible)
    {
        if (view)
            view->OnInitialUpdate();
        ActivateFrame();
        // Showing the frame runs handlers that may change or destroy the active view, so it is
        // compared again.
        if (view && GetActiveView() == view)
            view->OnActivateView(TRUE, view, view);
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int cmdShow)
{
    if (!m_pWnd)
        return;
    // The default of -1 leaves the choice to the style the frame was created with.
    if (cmdShow == -1)
        cmdShow = (m_dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW;
    ShowWindow(cmdShow);
    m_pWnd->Raise();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CString title = m_strTitle;
    CDocument* doc = GetActiveDocument();
    // Document "Brief" in frame "Editor" gives "Brief - Editor". The main frame has its own form
    // with the names the other way round.
    if (addToTitle && (m_dwStyle & FWS_ADDTOTITLE) && doc && !doc->GetTitle().IsEmpty())
        title = m_strTitle.IsEmpty() ? doc->GetTitle() : doc->GetTitle() + " - " + m_strTitle;
    if (isTopLevel())
        SetWindowText(title);
}

CMenu* CFrameWnd::GetMenu() const
{
    return m_pMenuShown;
}

BOOL CFrameWnd::SetMenu(CMenu* menu)
{
    auto* f = dynamic_cast<wxFrame*>(m_pWnd);
    if (!f)
        return FALSE;
    wxMenuBar* bar = menu ? menu->GetWxMenuBar() : nullptr;
    if (f->GetMenuBar() != bar)
    {
        f->SetMenuBar(bar);
        // The new bar may be lower or narrower: what the old one and its open menus covered
        // is painted again.
        f->Refresh();
    }
    // Remembered only when the menu yields a bar, so GetMenu() tells what is really shown.
    m_pMenuShown = bar ? menu : nullptr;
    // A menu bar that comes or goes changes the height left for bars and view.
    RecalcLayout();
    return TRUE;
}

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    // Adding a bar twice has no effect. The order of this list is the order in which
    // RecalcLayout() stacks the bars, and the frame does not own them.
    if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end())
        m_bars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), bar), m_bars.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const
{
    // Several bars may share an id; the first one that has a window is returned.
    for (CControlBar* bar : m_bars)
        if (bar->GetWx() && UINT(bar->GetDlgCtrlID()) == id)
            return bar;
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL)
{
    if (!bar || !bar->GetWx())
        return;
    bar->GetWx()->Show(show != 0);
    if (wxWindow* parent = bar->GetWx()->GetParent(); parent && parent != m_pWnd)
    {
        // A band's bar: the rebar's height follows what it still shows.
        parent->InvalidateBestSize();
        parent->Layout();
    }
    // The toolkit places the status bar itself, so it has to be told to work out the client area
    // anew before the bars are laid out.
    if (dynamic_cast<CStatusBar*>(bar) && m_pWnd)
        m_pWnd->SendSizeEvent();
    RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (!m_pWnd)
        return;
    wxSize client = m_pWnd->GetClientSize();
    int top = 0;
    int bottom = client.y;
    for (CControlBar* bar : m_bars)
    {
        wxWindow* w = bar->GetWx();
        // Passes over hidden bars, bars that sit in a rebar and are placed by it, and the status
        // bar, which the toolkit's client size already leaves out.
        if (!w || w->GetParent() != m_pWnd || !w->IsShown() || dynamic_cast<CStatusBar*>(bar))
            continue;
        int height = w->GetBestSize().y;
        // In a client area 600 high, two upper bars of 30 and 20 and a lower one of 25 give top 50
        // and bottom 575, which leaves 525 for the content.
        if (bar->GetBarStyle() & CBRS_ALIGN_BOTTOM)
        {
            bottom -= height;
            w->SetSize(0, bottom, client.x, height);
        }
        else
        {
            w->SetSize(0, top, client.x, height);
            top += height;
        }
    }
    // In a window too small for its bars bottom can fall above top; the larger value keeps the
    // height at 0 instead of below it.
    m_rcClientArea = CRect(0, top, client.x, std::max(top, bottom));
    // Virtual: a plain frame sizes its view here, the main frame its module windows.
    layoutClient(m_rcClientArea);
}

CRect CFrameWnd::GetClientArea() const
{
    return m_rcClientArea;
}

void CFrameWnd::layoutClient(const CRect& area)
{
    if (!m_pWnd)
        return;
    if (CWnd* pane = kvafx::FindChildById(m_pWnd, int(AFX_IDW_PANE_FIRST)))
        pane->GetWx()->SetSize(area.left, area.top, area.Width(), area.Height());
}

void CFrameWnd::SetMessageText(LPCTSTR text)
{
    // Without a status bar the text is dropped.
    if (auto* f = dynamic_cast<wxFrame*>(m_pWnd); f && f->GetStatusBar())
        f->SetStatusText(kvafx::ToWx(text), 0);
}

void CFrameWnd::SetMessageText(UINT id)
{
    CString text;
    AfxLoadString(id, text);
    // Only the part before the line break is shown in the status bar.
    int nl = text.Find('\n');
    SetMessageText(nl >= 0 ? CString(text.Left(nl)) : text);
}

HICON CFrameWnd::SetIcon(HICON icon, BOOL)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(m_pWnd);
    if (top && icon)
        top->SetIcon(*kvafx::IconFromHandle(icon));
    return icon;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra)
{
    // The active view has the first say, so its handlers win over the frame's for the same
    // command.
    if (CView* v = GetActiveView(); v && v->OnCmdMsg(id, code, extra))
        return TRUE;
    // A frame without the bar leaves its show/hide command to the frame that has it: a module's
    // child frame would otherwise take the main frame's "Symbolleiste" and do nothing.
    const bool barElsewhere = id >= ID_VIEW_TOOLBAR && id <= ID_VIEW_STATUS_BAR && !GetControlBar(id);
    if (!barElsewhere && CWnd::OnCmdMsg(id, code, extra))
        return TRUE;
    // A module window inside the main frame stops here. The main frame goes on with the command
    // after it and asks the application itself, so the application is not asked twice.
    if (isTopLevel())
        if (CCmdTarget* app = kvafx::ApplicationTarget(); app && app->OnCmdMsg(id, code, extra))
            return TRUE;
    return FALSE;
}

BOOL CFrameWnd::IsCommandEnabled(UINT id)
{
    // A command that needs more rights than the user has is grey, whoever handles it.
    if (!kvafx::CommandAllowed(id))
        return FALSE;
    CCmdUI ui;
    ui.m_nID = id;
    // A handler's answer counts as it stands. Without one the command is enabled if something
    // would handle it, or in any case when m_bAutoMenuEnable is off.
    if (OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui))
        return ui.m_bEnabled;
    return !m_bAutoMenuEnable || OnCmdMsg(id, CN_COMMAND_QUERY, nullptr);
}

BOOL CFrameWnd::OnCommand(UINT id)
{
    // A command whose item is grey is not reachable by accelerator or button either.
    if (!IsCommandEnabled(id))
        return FALSE;
    return OnCmdMsg(id, CN_COMMAND, nullptr);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
    {
        // The id is in the low word and the notification code in the high word: 0x00010064 is code
        // 1 from control 100. Code 0 without a control handle comes from a menu or an accelerator.
        UINT id = LOWORD(wParam);
        int code = HIWORD(wParam);
        if (code == 0 && lParam == 0)
            return OnCommand(id);
        // A control's notification (from a dialog bar) takes the same route.
        if (!kvafx::CommandAllowed(id))
            return 0;
        // Notifications need the rights but are not held back by a grey state, unlike the commands
        // that go through OnCommand(). An unhandled one falls through to the base class.
        if (OnCmdMsg(id, code, reinterpret_cast<void*>(lParam)))
            return TRUE;
    }
    // A module window shown or hidden is named in the main window's title, or no longer.
    if (message == WM_WINDOWPOSCHANGED)
        if (auto* child = dynamic_cast<CMDIChildWnd*>(this))
            if (CMDIFrameWnd* main = child->GetMDIFrame();
                main && kvafx::IsLiveFrame(main) && main->MDIGetActive() == child)
                main->OnUpdateFrameTitle(TRUE);
    return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::UpdateCommandUI()
{
    auto* f = dynamic_cast<wxFrame*>(m_pWnd);
    if (!f)
        return;
    if (f->GetMenuBar())
        f->DoMenuUpdates();
    // Sets the marks collected by the menu update at once, without waiting for the queued call.
    applyPendingChecks();
    f->UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

void CFrameWnd::OnBarCheck(UINT id)
{
    CControlBar* first = GetControlBar(id);
    if (!first)
        return;
    // Bars that share the id (the tool bars side by side in a rebar) go and come together.
    const bool show = !first->GetWx()->IsShown();
    // Runs over a copy, so the loop is not disturbed if showing a bar changes m_bars.
    for (CControlBar* bar : std::vector<CControlBar*>(m_bars))
        if (bar->GetWx() && UINT(bar->GetDlgCtrlID()) == id)
            ShowControlBar(bar, show, FALSE);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui)
{
    CControlBar* bar = GetControlBar(ui->m_nID);
    if (!bar)
    {
        // Lets the next target on the route answer, to match OnCmdMsg(), which leaves this id to
        // the frame that has the bar.
        ui->ContinueRouting();
        return;
    }
    ui->Enable(TRUE);
    ui->SetCheck(bar->GetWx()->IsShown() ? 1 : 0);
}

namespace
{
wxTextEntry* focusedEntry()
{
    // Null when nothing has the focus or when the focused window is not a text field.
    return dynamic_cast<wxTextEntry*>(wxWindow::FindFocus());
}
} // namespace

// Without a handler of their own the edit commands act on the text field that has the focus,
// so the frame's accelerators do not take Ctrl+C and friends away from it.
void CFrameWnd::OnEditCommand(UINT id)
{
    wxTextEntry* entry = focusedEntry();
    if (!entry)
        return;
    switch (id)
    {
    case ID_EDIT_COPY:
        entry->Copy();
        break;
    case ID_EDIT_CUT:
        entry->Cut();
        break;
    case ID_EDIT_PASTE:
        entry->Paste();
        break;
    case ID_EDIT_UNDO:
        entry->Undo();
        break;
    case ID_EDIT_CLEAR:
        entry->RemoveSelection();
        break;
    case ID_EDIT_SELECT_ALL:
        entry->SelectAll();
        break;
    default:
        break;
    }
}

void CFrameWnd::OnUpdateEditCommand(CCmdUI* ui)
{
    wxTextEntry* entry = focusedEntry();
    // Without a focused text field each of these commands is grey, and OnCommand() then does not
    // let it through either.
    bool on = false;
    if (entry)
        switch (ui->m_nID)
        {
        case ID_EDIT_COPY:
            on = entry->CanCopy();
            break;
        case ID_EDIT_CUT:
        // Clearing removes the selection, so it has the same conditions as cutting: selected text
        // in a field that can be edited.
        case ID_EDIT_CLEAR:
            on = entry->CanCut();
            break;
        case ID_EDIT_PASTE:
            on = entry->CanPaste();
            break;
        case ID_EDIT_UNDO:
            on = entry->CanUndo();
            break;
        case ID_EDIT_SELECT_ALL:
            on = true;
            break;
        default:
            break;
        }
    ui->Enable(on);
}

// The main frame

CMDIFrameWnd::CMDIFrameWnd()
{
    // Known from construction on, so MainFrame() can return a frame whose window does not exist
    // yet; callers have to check GetWx().
    kvafx::mainFrame() = this;
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // Children that outlive the main frame must not call back into it from their destructors.
    for (CMDIChildWnd* child : m_children)
        child->m_pMDIFrame = nullptr;
    // A main frame built later may have taken the place; that one stays registered.
    if (kvafx::mainFrame() == this)
        kvafx::mainFrame() = nullptr;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    // Ctrl+F4 closes the active module window, as the desktop's window menu would.
    wxWindow* w = m_pWnd;
    // This event comes before the focused control sees the key. The key is used up only if there
    // was a module window to close; otherwise it is passed on.
    w->Bind(wxEVT_CHAR_HOOK, [w](wxKeyEvent& e) {
        auto* self = dynamic_cast<CMDIFrameWnd*>(CWnd::FromWxAttached(w));
        if (self && e.GetKeyCode() == WXK_F4 && e.GetModifiers() == wxMOD_CONTROL && self->CloseActiveChild())
            return;
        e.Skip();
    });
    return TRUE;
}

bool CMDIFrameWnd::CloseActiveChild()
{
    if (!m_pActiveChild || !m_pActiveChild->GetWx())
        return false;
    // The child may refuse in its OnClose(), so true means that it was asked, not that it is gone.
    m_pActiveChild->SendMessage(WM_CLOSE, 0, 0);
    return true;
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* child)
{
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        m_children.push_back(child);
    // Gives the new child its size. It is not shown until MDIActivate() is called for it.
    RecalcLayout();
}

void CMDIFrameWnd::RemoveChild(CMDIChildWnd* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    // Removing a child in the background leaves the active one alone, and during the teardown no
    // successor is chosen.
    if (m_pActiveChild != child || m_destroying)
    {
        if (m_pActiveChild == child)
            m_pActiveChild = nullptr;
        return;
    }
    // Cleared before MDIActivate(), which would otherwise send a deactivation to the view of the
    // child being removed.
    m_pActiveChild = nullptr;
    // The last one opened before it comes forward.
    for (auto r = m_children.rbegin(); r != m_children.rend(); ++r)
        if ((*r)->GetWx())
        {
            // With A, B and C open and C active, removing C brings B forward.
            MDIActivate(*r);
            return;
        }
    // No module window is left: the main frame's own menu and plain title come back.
    showMenuFor(nullptr);
    OnUpdateFrameTitle(TRUE);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    // Module windows fill the whole area, so an active one counts as maximised.
    if (maximized)
        *maximized = m_pActiveChild != nullptr;
    return m_pActiveChild;
}

void CMDIFrameWnd::MDIActivate(CWnd* wnd)
{
    auto* child = dynamic_cast<CMDIChildWnd*>(wnd);
    // Windows that are not in the child list are ignored, among them module windows that have a
    // frame of their own.
    if (m_destroying || !child || !child->GetWx() ||
        std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        return;
    CMDIChildWnd* old = m_pActiveChild;
    m_pActiveChild = child;
    for (CMDIChildWnd* c : m_children)
        if (c != child && c->GetWx())
            c->GetWx()->Hide();
    // Sized while still hidden, so that it does not appear at an old size first.
    layoutClient(GetClientArea());
    child->GetWx()->Show();
    // Activating the same child again shows it and refreshes menu and title, but sends its view no
    // further notification.
    if (old != child)
    {
        CView* oldView = old ? old->GetActiveView() : nullptr;
        CView* newView = child->GetActiveView();
        if (oldView)
            oldView->OnActivateView(FALSE, newView, oldView);
        if (newView)
            newView->OnActivateView(TRUE, newView, oldView);
    }
    showMenuFor(child);
    OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::showMenuFor(CMDIChildWnd* child)
{
    if (!m_pWnd)
        return;
    // A child without a shared menu gets the main frame's default menu.
    CMenu* menu = child && child->m_pSharedMenu ? child->m_pSharedMenu : &m_menuDefault;
    // Leaves the menu bar alone if the wanted menu is already up, which avoids a repaint and a new
    // layout on each activation.
    if (!menu->GetSafeHmenu() || menu == m_pMenuShown)
        return;
    SetMenu(menu);
    OnUpdateFrameMenu(menu);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    return m_pActiveChild ? static_cast<CFrameWnd*>(m_pActiveChild) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    return m_pActiveChild ? m_pActiveChild->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra)
{
    // The active module window comes before the main frame's own handlers, except while
    // OnCmdMsgBesideModules() is running.
    if (m_pActiveChild && !m_bRoutingBesideModules && m_pActiveChild->OnCmdMsg(id, code, extra))
        return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, extra);
}

BOOL CMDIFrameWnd::OnCmdMsgBesideModules(UINT id, int code, void* extra)
{
    // The earlier value is put back and not simply false, so that a nested call does not end the
    // outer one's bypass.
    const bool before = std::exchange(m_bRoutingBesideModules, true);
    const BOOL handled = OnCmdMsg(id, code, extra);
    m_bRoutingBesideModules = before;
    return handled;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CString title = m_strTitle;
    // A module window hidden while a dialog runs in its stead is not what the user sees.
    CDocument* doc = m_pActiveChild && !m_pActiveChild->IsWindowVisible() ? nullptr : GetActiveDocument();
    // Main title "Editor" and document "Brief" give "Editor - [Brief]".
    if (addToTitle && (m_dwStyle & FWS_ADDTOTITLE) && doc && !doc->GetTitle().IsEmpty())
        title = m_strTitle + " - [" + doc->GetTitle() + "]";
    SetWindowText(title);
}

void CMDIFrameWnd::layoutClient(const CRect& area)
{
    // Module windows fill the area between the bars, as maximised child windows do.
    for (CMDIChildWnd* child : m_children)
    {
        if (!child->GetWx())
            continue;
        MINMAXINFO info;
        info.ptMaxSize.x = area.Width();
        info.ptMaxSize.y = area.Height();
        info.ptMaxTrackSize = info.ptMaxSize;
        // The child is told the size it is about to get; what it writes into info is not read
        // back.
        child->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        // The handler may have given up the window, so it is fetched again.
        if (child->GetWx())
            child->GetWx()->SetSize(area.left, area.top, area.Width(), area.Height());
    }
}

// Child frames

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd()
{
    // Needed for a child deleted without DestroyWindow(), which otherwise has already signed it
    // off and cleared the pointer.
    if (m_pMDIFrame && kvafx::IsLiveFrame(m_pMDIFrame))
        m_pMDIFrame->RemoveChild(this);
}

wxWindow* CMDIChildWnd::createFrameWindow(CWnd* parent, const CREATESTRUCT& cs)
{
    // A parent that is not a main frame is replaced by the registered one. Without a main window
    // the creation fails, since both kinds of child window are placed under it.
    m_pMDIFrame = dynamic_cast<CMDIFrameWnd*>(parent);
    if (!m_pMDIFrame)
        m_pMDIFrame = kvafx::MainFrame();
    if (!m_pMDIFrame || !m_pMDIFrame->GetWx())
        return nullptr;
    if (ShowsBesideModules())
    {
        // Decides from here on whether the child acts for itself or through the main frame in
        // titles, activation and command routing.
        m_bOwnWindow = true;
        // Kept above the main window, as a window inside it would be.
        const bool defaultPlace = cs.x == INT32_MIN;
        wxWindow* w = new wxFrame(m_pMDIFrame->GetWx(), wxID_ANY, kvafx::ToWx(cs.lpszName),
                                  defaultPlace ? wxDefaultPosition : wxPoint(cs.x, cs.y),
                                  defaultPlace ? wxSize(1024, 768) : wxSize(cs.cx, cs.cy),
                                  wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
        // Ctrl+F4 closes it, as it closes a module window.
        w->Bind(wxEVT_CHAR_HOOK, [w](wxKeyEvent& e) {
            CWnd* self = CWnd::FromWxAttached(w);
            if (self && e.GetKeyCode() == WXK_F4 && e.GetModifiers() == wxMOD_CONTROL)
            {
                self->SendMessage(WM_CLOSE, 0, 0);
                return;
            }
            e.Skip();
        });
        return w;
    }
    auto* panel = new wxPanel(m_pMDIFrame->GetWx(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE);
    // Stays hidden until MDIActivate() has given it its size and hidden the others.
    panel->Hide();
    return panel;
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    if (!CFrameWnd::LoadFrame(resourceId, style, parent, context))
        return FALSE;
    // Signed on only after loading has succeeded. A child with its own window stays out of the
    // list, so the main frame neither sizes nor hides it.
    if (m_pMDIFrame && !m_bOwnWindow)
        m_pMDIFrame->AddChild(this);
    return TRUE;
}

BOOL CMDIChildWnd::OnCmdMsg(UINT id, int code, void* extra)
{
    if (CFrameWnd::OnCmdMsg(id, code, extra))
        return TRUE;
    // The commands of its own menu that belong to the main frame ("Beenden", the settings)
    // reach the main frame's own handlers, not the module shown there.
    CMDIFrameWnd* frame = m_pMDIFrame;
    // A child inside the main frame returns FALSE here, because the main frame is the one that
    // asked it and carries on by itself.
    return m_bOwnWindow && frame && kvafx::IsLiveFrame(frame) &&
           frame->OnCmdMsgBesideModules(id, code, extra);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (!m_pWnd)
        return FALSE;
    CMDIFrameWnd* frame = m_pMDIFrame;
    // Leaves the main frame first, so the next module window comes forward.
    if (frame && kvafx::IsLiveFrame(frame))
        frame->RemoveChild(this);
    // Keeps the destructor from signing the child off a second time.
    m_pMDIFrame = nullptr;
    return CFrameWnd::DestroyWindow();
}

void CMDIChildWnd::MDIActivate()
{
    // The base version is named outright, because this class's own ActivateFrame() calls
    // MDIActivate() and the two would call each other without end.
    if (m_bOwnWindow)
        CFrameWnd::ActivateFrame();
    else if (m_pMDIFrame)
        m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::ActivateFrame(int)
{
    // The show state is not used: InitialUpdateFrame() comes through here, and the child is
    // brought forward in the way that suits its kind of window.
    MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (m_bOwnWindow)
        CFrameWnd::OnUpdateFrameTitle(addToTitle);
    else if (m_pMDIFrame && m_pMDIFrame->MDIGetActive() == this)
        m_pMDIFrame->OnUpdateFrameTitle(addToTitle);
}
