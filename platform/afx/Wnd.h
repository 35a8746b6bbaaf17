#pragma once
// CWnd: a window of the program. It owns or attaches a toolkit window and knows its control
// id; toolkit events reach it as the window messages and notifications of its handler table,
// first at the control itself, then at its parent. The toolkit stays out of this header.

#include "platform/afx/CmdTarget.h"
#include "platform/afx/Rights.h"
#include "platform/afxbase/String.h"
#include "platform/afxbase/WinConstants.h"

#include <map>
#include <memory>
#include <vector>

class wxWindow;
class CDC;
class CFont;
class CDataExchange;
class CFrameWnd;
class CMenu;

// ShowWindow commands
enum : int
{
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_RESTORE = 9,
};

// SetWindowPos flags and z-order
enum : UINT
{
    SWP_NOSIZE = 0x0001,
    SWP_NOMOVE = 0x0002,
    SWP_NOZORDER = 0x0004,
    SWP_NOREDRAW = 0x0008,
    SWP_NOACTIVATE = 0x0010,
    SWP_FRAMECHANGED = 0x0020,
    SWP_SHOWWINDOW = 0x0040,
    SWP_HIDEWINDOW = 0x0080,
};

struct WINDOWPLACEMENT
{
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

namespace kvafx
{
struct WndTimers;
}

// The mouse position in screen coordinates.
BOOL GetCursorPos(POINT* point);

class CWnd : public CCmdTarget
{
    DECLARE_DYNAMIC(CWnd)

  public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The toolkit window behind this object; null before creation or attachment.
    wxWindow* GetWx() const { return m_pWnd; }
    HWND GetSafeHwnd() const { return reinterpret_cast<HWND>(m_pWnd); }
    operator HWND() const { return GetSafeHwnd(); }
    // The object that stands for a toolkit window: the attached one, or a temporary one
    // owned by the window's top-level parent.
    static CWnd* FromWx(wxWindow* window);
    static CWnd* FromHandle(HWND hwnd) { return FromWx(reinterpret_cast<wxWindow*>(hwnd)); }
    // The object attached to a toolkit window, or null; makes no temporary one.
    static CWnd* FromWxAttached(wxWindow* window);

    // Attaches an existing toolkit window (controls of a dialog), sending its notifications here.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    BOOL SubclassWindow(HWND hwnd);
    void Attach(wxWindow* window);
    wxWindow* Detach();
    virtual BOOL DestroyWindow();

    int GetDlgCtrlID() const;
    // The toolkit takes window ids below 32767 only; the class library's bar and pane ids
    // (0xE800 and up) are kept here instead.
    void SetDlgCtrlID(int id);
    CWnd* GetDlgItem(int id) const;
    CWnd* GetParent() const;
    CWnd* GetTopLevelParent() const;
    // The frame window this window sits in (a child frame before the main frame).
    CFrameWnd* GetParentFrame() const;
    BOOL SetForegroundWindow();
    // The menu of a frame window; null for other windows.
    virtual CMenu* GetMenu() const { return nullptr; }
    void DrawMenuBar() {}
    BOOL IsChild(const CWnd* other) const;
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;

    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    CString GetWindowText() const;
    int GetWindowTextLength() const { return GetWindowText().GetLength(); }
    void SetDlgItemText(int id, LPCTSTR text);
    UINT GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;

    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();

    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    DWORD GetStyle() const { return m_dwStyle; }
    void ModifyStyle(DWORD remove, DWORD add) { m_dwStyle = (m_dwStyle & ~remove) | add; }

    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void UpdateWindow();
    void RedrawWindow() { Invalidate(), UpdateWindow(); }

    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const { return m_pFont; }

    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Messages: Send runs the handler now, Post after the current event.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Rights: a window that needs a higher rights level than the current user's stays
    // disabled, and its commands are refused however they come (click, key, accelerator).
    void SetRequiredRights(UINT level);
    UINT GetRequiredRights() const { return m_nRequiredRights; }
    BOOL UserHasRights() const;

    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);
    virtual BOOL PreTranslateMessage(void* msg);

    // Routes a message through this window's handler table, then its base classes'.
    // A control notification goes to the control first, then to its parent.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, bool reflected = false);
    // Delivers a control's notification: first its own reflected handler, then the parent.
    static void Notify(wxWindow* control, UINT message, int code, LPARAM lParam = 0);

    // Whether the handler table of this object's class handles a message at all.
    bool HandlesMessage(UINT message) const;

    // True the first time it is asked for a toolkit window and a tag: the caller binds its
    // toolkit handlers then, and they ask which object stands for the window when they run.
    // The tags go with the toolkit window, so a new window at a freed address binds again.
    static bool BindOnce(wxWindow* window, const void* tag);
    bool BindOnce(const void* tag) { return BindOnce(m_pWnd, tag); }

  protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;
    // Subclasses hook toolkit events of their own kind of control here.
    virtual void BindControlEvents();
    // Called before the window goes; the object stays.
    virtual void PostNcDestroy() {}

    void SetWx(wxWindow* window, bool owned);
    void DefaultPaint();
    // Keeps the restored rectangle of a top-level window for GetWindowPlacement.
    void noteNormal();

    wxWindow* m_pWnd = nullptr;
    bool m_bOwned = false;
    DWORD m_dwStyle = 0;
    int m_nLargeId = 0;
    CFont* m_pFont = nullptr;
    bool m_minimized = false;
    bool m_haveNormal = false;
    CRect m_rcNormal;
    UINT m_nRequiredRights = 0;

  private:
    friend struct kvafx::WndTimers;
    void BindEvents();
    static void releaseChildren(wxWindow* window);
    std::unique_ptr<kvafx::WndTimers> m_timers;
    mutable std::map<wxWindow*, std::unique_ptr<CWnd>> m_temporary;
};
