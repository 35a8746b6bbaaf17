/*
 * Turns a window class's list of macros into a static array of rows. A row pairs a message, a
 * notification code and an ID range with a small function that unpacks wParam and lParam and calls
 * the member handler. The virtual GetMessageMap gives the table of the object's own class, and
 * pfnGetBaseMap leads from there to the base class's table, so inherited handlers stay reachable.
 * The entry macros work only between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP, because they cast to
 * the ThisClass alias that the first of these sets up.
 */
#pragma once
// Window messages, control notifications and the handler tables. Each window class declares
// its handlers once, in one table in its source file:
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_BN_CLICKED(IDC_SAVE, OnSave)
//       ON_WM_TIMER()
//   END_MESSAGE_MAP()
//
// The table lives in a static member function, so its entries may call protected handlers.

#include "platform/afxbase/Geometry.h"
#include "platform/afxbase/WinConstants.h"

class CWnd;
class CDC;
class CCmdTarget;
class CCmdUI;

enum : UINT
{
    // Shares the value 0 with the row that ends a table, so WM_NULL can't have a handler of its
    // own in a map.
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_ERASEBKGND = 0x0014,
    WM_GETMINMAXINFO = 0x0024,
    WM_SHOWWINDOW = 0x0018,
    WM_WINDOWPOSCHANGED = 0x0047,
    WM_NOTIFY = 0x004E,
    WM_NCPAINT = 0x0085,
    WM_NCLBUTTONDOWN = 0x00A1,
    WM_KEYDOWN = 0x0100,
    WM_CHAR = 0x0102,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_TIMER = 0x0113,
    WM_HSCROLL = 0x0114,
    WM_VSCROLL = 0x0115,
    WM_CTLCOLOR = 0x0019,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_USER = 0x0400,
    WM_APP = 0x8000,
};

// Notification codes carried in the high word of WM_COMMAND or in NMHDR::code.
enum : UINT
{
    // Equal to the code 0 that ON_COMMAND writes, so ON_BN_CLICKED and ON_COMMAND build the same
    // row for the same ID and handler: a button and a menu item can share a command.
    BN_CLICKED = 0,
    BN_DOUBLECLICKED = 5,
    BN_SETFOCUS = 6,
    BN_KILLFOCUS = 7,
    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
    EN_CHANGE = 0x0300,
    EN_UPDATE = 0x0400,
    // The numbers are unique only within one kind of control: 5 is BN_DOUBLECLICKED,
    // CBN_EDITCHANGE and LBN_KILLFOCUS alike. The ID in the row has to settle which is meant, so a
    // code must be used with the right kind of control.
    CBN_SELCHANGE = 1,
    CBN_DBLCLK = 2,
    CBN_SETFOCUS = 3,
    CBN_KILLFOCUS = 4,
    CBN_EDITCHANGE = 5,
    CBN_EDITUPDATE = 6,
    CBN_DROPDOWN = 7,
    CBN_CLOSEUP = 8,
    CBN_SELENDOK = 9,
    CBN_SELENDCANCEL = 10,
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
    LBN_SETFOCUS = 4,
    LBN_KILLFOCUS = 5,
    STN_CLICKED = 0,
    STN_DBLCLK = 1,
};

// Signed, like NMHDR::code and nCode, because these codes are negative. -2 is also
// CN_COMMAND_QUERY, but that goes with WM_COMMAND and NM_CLICK with WM_NOTIFY, so the pair of
// message and code stays unambiguous.
enum : int
{
    NM_CLICK = -2,
    NM_DBLCLK = -3,
    NM_RETURN = -4,
    NM_RCLICK = -5,
    NM_RDBLCLK = -6,
    NM_SETFOCUS = -7,
    NM_KILLFOCUS = -8,
    NM_CUSTOMDRAW = -12,
    LVN_ITEMCHANGED = -101,
    LVN_COLUMNCLICK = -108,
    LVN_GETDISPINFO = -150,
    LVN_KEYDOWN = -155,
    UDN_DELTAPOS = -722,
    TCN_SELCHANGE = -551,
    TCN_SELCHANGING = -552,
    DTN_DATETIMECHANGE = -759,
};

// Head of a WM_NOTIFY: lParam carries its address, and ON_NOTIFY hands that to the handler as it
// is. By the platform's convention a notification with more data puts this struct first in a
// larger one, and the handler casts to the type that belongs to the code.
struct NMHDR
{
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    int code = 0;
};

// Answers of the hit test, as a drag by the caption asks for.
enum : UINT
{
    HTCAPTION = 2
};

// Codes of the command route: a command's enabling handler, and the question whether a
// command handler exists at all (asked before a command without an enabling handler runs).
enum : int
{
    // The code in ON_COMMAND's rows. The two below are negative because the high word of wParam,
    // an unsigned 16-bit value, runs from 0 to 65535 and can't produce them; no control
    // notification can be mistaken for a question about a command.
    CN_COMMAND = 0,
    CN_UPDATE_COMMAND_UI = -1,
    CN_COMMAND_QUERY = -2,
};

// WM_ACTIVATE states
enum : UINT
{
    WA_INACTIVE = 0,
    WA_ACTIVE = 1,
    WA_CLICKACTIVE = 2,
};

// The handler of WM_GETMINMAXINFO edits this struct in place. Its entry returns 0 in any case, so
// the changed fields are the only answer the sender gets.
struct MINMAXINFO
{
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

using AFX_PMSG = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

// One row of a handler table. The macros fill it by position, so a new or moved field means
// changing each entry macro and END_MESSAGE_MAP too. Rows for plain window messages leave the code
// and both IDs 0.
struct AFX_MSGMAP_ENTRY
{
    UINT nMessage; // 0 ends the table
    int nCode;     // notification code for WM_COMMAND and WM_NOTIFY
    // First ID of the range a row serves; a row for one control holds the same ID here and in
    // nLastID. Reflecting rows have 0, as they concern the control itself.
    UINT nID;
    // Last ID, itself included. In a reflecting row it is no ID but a flag: 0 from
    // ON_CONTROL_REFLECT and ON_NOTIFY_REFLECT, 1 from ON_CONTROL_REFLECT_EX.
    UINT nLastID;
    bool reflect; // the control's own handler for its notification
    AFX_PMSG pfn;
};

struct AFX_MSGMAP
{
    // A function and not the map itself: each map is a static inside its class's
    // GetThisMessageMap, so the link to the base doesn't depend on the order in which source files
    // are initialised.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    // First row. There is no count beside it, so a reader has to stop at the row whose nMessage is
    // 0.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Goes into the class body. GetThisMessageMap is static, so a derived class can name exactly its
// base's table; GetMessageMap is virtual and yields the table of the object's real class. The
// macro ends in private:, so members declared after it are private until the next access
// specifier.
#define DECLARE_MESSAGE_MAP()                                                                                \
  protected:                                                                                                 \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;                                                        \
                                                                                                             \
  private:

// Opens GetThisMessageMap and its array and leaves both for END_MESSAGE_MAP to close. baseClass
// must be the nearest base with a map: naming one further up drops the handlers of the classes
// between from the chain.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                        \
    {                                                                                                        \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                          \
    {                                                                                                        \
        using ThisClass = theClass;                                                                          \
        using TheBaseClass = baseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The zero row ends the reading and also keeps the array from being empty when a class lists no
// handlers. messageMap is static, so the returned pointer stays valid and is the same on each
// call.
#define END_MESSAGE_MAP()                                                                                    \
    {                                                                                                        \
        0, 0, 0, 0, false, nullptr                                                                           \
    }                                                                                                        \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};            \
    return &messageMap;                                                                                      \
    }

// Wraps a handler call as an AFX_PMSG, which works because the lambda captures nothing. The cast
// is static, so the target must really be a ThisClass; it is when the table was reached through
// the object's own map. The preprocessor takes body as one argument: commas within parentheses are
// fine, but a bare one, as in int a, b, would split it.
#define KV_CALL(body)                                                                                        \
    [](CCmdTarget* w_, WPARAM wParam_, LPARAM lParam_) -> LRESULT {                                          \
        auto* self_ = static_cast<ThisClass*>(w_);                                                           \
        (void)self_, (void)wParam_, (void)lParam_;                                                           \
        body;                                                                                                \
    }

// Commands and control notifications (WM_COMMAND)
#define ON_COMMAND(id, fn)                                                                                   \
    {                                                                                                        \
        WM_COMMAND, 0, UINT(id), UINT(id), false, KV_CALL(self_->fn(); return 0)                             \
    }                                                                                                        \
    ,
// ON_EN_CHANGE(IDC_NAME, OnName), for example, comes out as WM_COMMAND, 0x0300, IDC_NAME,
// IDC_NAME, false and a call of OnName. The handler takes no arguments, and the entry answers 0
// whatever it returns. The comma at the end lets entries follow each other without separators.
#define ON_CONTROL(code, id, fn)                                                                             \
    {                                                                                                        \
        WM_COMMAND, int(code), UINT(id), UINT(id), false, KV_CALL(self_->fn(); return 0)                     \
    }                                                                                                        \
    ,
// The handler gets the command's ID, so one function can serve a run of commands: with 100 to 109
// and wParam 105 it is called with 105 and can take 105 - 100 = 5 as an index. Only the low 16
// bits arrive, so IDs must not exceed 65535.
#define ON_COMMAND_RANGE(first, last, fn)                                                                    \
    {                                                                                                        \
        WM_COMMAND, 0, UINT(first), UINT(last), false, KV_CALL(self_->fn(UINT(LOWORD(wParam_))); return 0)   \
    }                                                                                                        \
    ,
// The high word holds the code and is cut off before the call: wParam 0x03000065 is EN_CHANGE from
// control 0x65, and the handler gets 101.
#define ON_CONTROL_RANGE(code, first, last, fn)                                                              \
    {                                                                                                        \
        WM_COMMAND, int(code), UINT(first), UINT(last), false,                                               \
            KV_CALL(self_->fn(UINT(LOWORD(wParam_))); return 0)                                              \
    }                                                                                                        \
    ,
// Enabling handlers take the CCmdUI to fill.
#define ON_UPDATE_COMMAND_UI(id, fn)                                                                         \
    {                                                                                                        \
        WM_COMMAND, CN_UPDATE_COMMAND_UI, UINT(id), UINT(id), false,                                         \
            KV_CALL(self_->fn(reinterpret_cast<CCmdUI*>(lParam_)); return 0)                                 \
    }                                                                                                        \
    ,
// Unlike ON_COMMAND_RANGE this passes no ID; the handler has the CCmdUI alone to tell which
// command of the range is asked about.
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn)                                                          \
    {                                                                                                        \
        WM_COMMAND, CN_UPDATE_COMMAND_UI, UINT(first), UINT(last), false,                                    \
            KV_CALL(self_->fn(reinterpret_cast<CCmdUI*>(lParam_)); return 0)                                 \
    }                                                                                                        \
    ,
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
// A control's own handler for its notification, called before its parent's.
#define ON_CONTROL_REFLECT(code, fn)                                                                         \
    {                                                                                                        \
        WM_COMMAND, int(code), 0, 0, true, KV_CALL(self_->fn(); return 0)                                    \
    }                                                                                                        \
    ,

// The same, but the handler's answer decides: FALSE lets the parent see the notification too.
// (nLastID 1 marks these entries.)
#define ON_CONTROL_REFLECT_EX(code, fn)                                                                      \
    {WM_COMMAND, int(code), 0, 1, true, KV_CALL(return self_->fn() ? 1 : 0)},

// WM_NOTIFY: handlers take (NMHDR*, LRESULT*)
#define ON_NOTIFY(code, id, fn)                                                                              \
    {                                                                                                        \
        WM_NOTIFY, int(code), UINT(id), UINT(id), false,                                                     \
            KV_CALL(LRESULT r_ = 0; self_->fn(reinterpret_cast<NMHDR*>(lParam_), &r_); return r_)            \
    }                                                                                                        \
    ,
// Both IDs are 0, so there is no counterpart to the flag of ON_CONTROL_REFLECT_EX. What the
// handler stores through its LRESULT pointer goes back as the answer, and 0 does if it stores
// nothing.
#define ON_NOTIFY_REFLECT(code, fn)                                                                          \
    {                                                                                                        \
        WM_NOTIFY, int(code), 0, 0, true,                                                                    \
            KV_CALL(LRESULT r_ = 0; self_->fn(reinterpret_cast<NMHDR*>(lParam_), &r_); return r_)            \
    }                                                                                                        \
    ,

// Window messages
#define ON_MESSAGE(msg, fn) {UINT(msg), 0, 0, 0, false, KV_CALL(return self_->fn(wParam_, lParam_))},
// wParam is the timer's ID, so a window with several timers has one OnTimer that tells them apart
// by it.
#define ON_WM_TIMER()                                                                                        \
    {                                                                                                        \
        WM_TIMER, 0, 0, 0, false, KV_CALL(self_->OnTimer(UINT_PTR(wParam_)); return 0)                       \
    }                                                                                                        \
    ,
#define ON_WM_PAINT()                                                                                        \
    {                                                                                                        \
        WM_PAINT, 0, 0, 0, false, KV_CALL(self_->OnPaint(); return 0)                                        \
    }                                                                                                        \
    ,
// wParam carries a CDC pointer here, not a raw handle, so whoever sends the message has to pass
// one. OnEraseBkgnd's result goes back, where non-zero by convention means the background is done.
#define ON_WM_ERASEBKGND()                                                                                   \
    {WM_ERASEBKGND, 0, 0, 0, false, KV_CALL(return self_->OnEraseBkgnd(reinterpret_cast<CDC*>(wParam_)))},
#define ON_WM_NCPAINT()                                                                                      \
    {                                                                                                        \
        WM_NCPAINT, 0, 0, 0, false, KV_CALL(self_->OnNcPaint(); return 0)                                    \
    }                                                                                                        \
    ,
// There is no creation data to hand over: the handler gets null and must not read through it. Its
// result is passed on; by Windows convention 0 goes on and -1 gives up the window.
#define ON_WM_CREATE() {WM_CREATE, 0, 0, 0, false, KV_CALL(return self_->OnCreate(nullptr))},
#define ON_WM_DESTROY()                                                                                      \
    {                                                                                                        \
        WM_DESTROY, 0, 0, 0, false, KV_CALL(self_->OnDestroy(); return 0)                                    \
    }                                                                                                        \
    ,
#define ON_WM_CLOSE()                                                                                        \
    {                                                                                                        \
        WM_CLOSE, 0, 0, 0, false, KV_CALL(self_->OnClose(); return 0)                                        \
    }                                                                                                        \
    ,
#define ON_WM_SHOWWINDOW()                                                                                   \
    {                                                                                                        \
        WM_SHOWWINDOW, 0, 0, 0, false, KV_CALL(self_->OnShowWindow(BOOL(wParam_), UINT(lParam_)); return 0)  \
    }                                                                                                        \
    ,
// Width and height come packed in lParam and stay unsigned: 0x01E00280 gives 0x0280 = 640 across
// and 0x01E0 = 480 down. wParam is the kind of resize.
#define ON_WM_SIZE()                                                                                         \
    {                                                                                                        \
        WM_SIZE, 0, 0, 0, false,                                                                             \
            KV_CALL(self_->OnSize(UINT(wParam_), LOWORD(lParam_), HIWORD(lParam_)); return 0)                \
    }                                                                                                        \
    ,
// Unlike a size, a position can be negative, on a screen left of or above the main one. The detour
// by short restores the sign: a low word of 0xFFF6 becomes -10, where a direct int would give
// 65526.
#define ON_WM_MOVE()                                                                                         \
    {                                                                                                        \
        WM_MOVE, 0, 0, 0, false,                                                                             \
            KV_CALL(self_->OnMove(int(short(LOWORD(lParam_))), int(short(HIWORD(lParam_)))); return 0)       \
    }                                                                                                        \
    ,
#define ON_WM_GETMINMAXINFO()                                                                                \
    {                                                                                                        \
        WM_GETMINMAXINFO, 0, 0, 0, false,                                                                    \
            KV_CALL(self_->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam_)); return 0)                \
    }                                                                                                        \
    ,
// wParam: the state in the low word, non-zero in the high word when the window is minimised;
// lParam: the other window.
#define ON_WM_ACTIVATE()                                                                                     \
    {                                                                                                        \
        WM_ACTIVATE, 0, 0, 0, false,                                                                         \
            KV_CALL(self_->OnActivate(UINT(LOWORD(wParam_)), reinterpret_cast<CWnd*>(lParam_),               \
                                      BOOL(HIWORD(wParam_) != 0));                                           \
                    return 0)                                                                                \
    }                                                                                                        \
    ,
// The handler gets null instead of the new position and has to ask the window for it.
#define ON_WM_WINDOWPOSCHANGED()                                                                             \
    {                                                                                                        \
        WM_WINDOWPOSCHANGED, 0, 0, 0, false, KV_CALL(self_->OnWindowPosChanged(nullptr); return 0)           \
    }                                                                                                        \
    ,
// The mouse entries share one form: wParam holds the flags of the keys and buttons held down,
// lParam both coordinates, from which CPoint is built.
#define ON_WM_LBUTTONDOWN()                                                                                  \
    {                                                                                                        \
        WM_LBUTTONDOWN, 0, 0, 0, false,                                                                      \
            KV_CALL(self_->OnLButtonDown(UINT(wParam_), CPoint(lParam_)); return 0)                          \
    }                                                                                                        \
    ,
#define ON_WM_LBUTTONUP()                                                                                    \
    {                                                                                                        \
        WM_LBUTTONUP, 0, 0, 0, false, KV_CALL(self_->OnLButtonUp(UINT(wParam_), CPoint(lParam_)); return 0)  \
    }                                                                                                        \
    ,
#define ON_WM_LBUTTONDBLCLK()                                                                                \
    {                                                                                                        \
        WM_LBUTTONDBLCLK, 0, 0, 0, false,                                                                    \
            KV_CALL(self_->OnLButtonDblClk(UINT(wParam_), CPoint(lParam_)); return 0)                        \
    }                                                                                                        \
    ,
#define ON_WM_MOUSEMOVE()                                                                                    \
    {                                                                                                        \
        WM_MOUSEMOVE, 0, 0, 0, false, KV_CALL(self_->OnMouseMove(UINT(wParam_), CPoint(lParam_)); return 0)  \
    }                                                                                                        \
    ,
// The window that loses the focus isn't passed on; the handler gets null and must not rely on it.
// ON_WM_KILLFOCUS does the same with the window that gains it.
#define ON_WM_SETFOCUS()                                                                                     \
    {                                                                                                        \
        WM_SETFOCUS, 0, 0, 0, false, KV_CALL(self_->OnSetFocus(nullptr); return 0)                           \
    }                                                                                                        \
    ,
#define ON_WM_KILLFOCUS()                                                                                    \
    {                                                                                                        \
        WM_KILLFOCUS, 0, 0, 0, false, KV_CALL(self_->OnKillFocus(nullptr); return 0)                         \
    }                                                                                                        \
    ,

// WM_CTLCOLOR: a dialog chooses text colour and background of its children.
enum : UINT
{
    CTLCOLOR_MSGBOX = 0,
    CTLCOLOR_EDIT = 1,
    CTLCOLOR_LISTBOX = 2,
    CTLCOLOR_BTN = 3,
    CTLCOLOR_DLG = 4,
    CTLCOLOR_SCROLLBAR = 5,
    CTLCOLOR_STATIC = 6,
};
// Declared without a body: the tag only makes HBRUSH a pointer type of its own, which the compiler
// won't mix up with other handles.
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
// Packs three arguments behind the one pointer that lParam can carry. The sender must keep the
// struct alive until the call returns.
struct CtlColorArgs
{
    CDC* dc;
    CWnd* wnd;
    UINT type;
};
// lParam must hold the address of a CtlColorArgs, never 0. The handler's result is turned into an
// integer LRESULT, so the sender has to cast it back to get the brush.
#define ON_WM_CTLCOLOR()                                                                                     \
    {                                                                                                        \
        WM_CTLCOLOR, 0, 0, 0, false,                                                                         \
            KV_CALL(auto* a_ = reinterpret_cast<CtlColorArgs*>(lParam_);                                     \
                    return LRESULT(self_->OnCtlColor(a_->dc, a_->wnd, a_->type)))                            \
    }                                                                                                        \
    ,
