/*
 * Defines named integer constants through list macros: each list takes the name of another macro
 * and applies it to every pair of name and value, so one list can yield enumerators here and other
 * code elsewhere. The enumerators land in three unnamed enums at global scope, one of unsigned
 * style bits and two of signed ints for keys and ids. Every entry carries its own value, so the
 * order within a list does not affect the numbers. A name may occur only once across all the
 * lists, while a value may recur, as 0x1 does in many style groups.
 */
#pragma once
// The Windows constants that resource scripts and code both name: window, dialog and control
// styles, virtual keys and the dialog's own control ids, each listed once with its Windows
// value (some code tests style bits). The lists expand into the enums below and into the
// resource parser's symbol table. No toolkit header: the script check builds without one.

#include "platform/afxbase/WinTypes.h"

// Window styles and extended styles.
#define KV_WINDOW_STYLES(X)                                                                                  \
    X(WS_OVERLAPPED, 0x0)                                                                                    \
    X(WS_POPUP, 0x80000000)                                                                                  \
    X(WS_CHILD, 0x40000000)                                                                                  \
    X(WS_MINIMIZE, 0x20000000)                                                                               \
    X(WS_VISIBLE, 0x10000000)                                                                                \
    X(WS_DISABLED, 0x08000000)                                                                               \
    X(WS_CLIPSIBLINGS, 0x04000000)                                                                           \
    X(WS_CLIPCHILDREN, 0x02000000)                                                                           \
    X(WS_MAXIMIZE, 0x01000000)                                                                               \
    X(WS_CAPTION, 0x00C00000)                                                                                \
    X(WS_BORDER, 0x00800000)                                                                                 \
    X(WS_DLGFRAME, 0x00400000)                                                                               \
    X(WS_VSCROLL, 0x00200000)                                                                                \
    X(WS_HSCROLL, 0x00100000)                                                                                \
    X(WS_SYSMENU, 0x00080000)                                                                                \
    X(WS_THICKFRAME, 0x00040000)                                                                             \
    X(WS_GROUP, 0x00020000)                                                                                  \
    X(WS_TABSTOP, 0x00010000)                                                                                \
    X(WS_MINIMIZEBOX, 0x00020000)                                                                            \
    X(WS_MAXIMIZEBOX, 0x00010000)                                                                            \
    X(WS_OVERLAPPEDWINDOW, 0x00CF0000)                                                                       \
    X(WS_EX_TOOLWINDOW, 0x80)                                                                                \
    X(WS_EX_TOPMOST, 0x8)                                                                                    \
    X(WS_EX_TRANSPARENT, 0x20)                                                                               \
    X(WS_EX_CLIENTEDGE, 0x200)                                                                               \
    X(WS_EX_STATICEDGE, 0x20000)                                                                             \
    X(WS_EX_APPWINDOW, 0x40000)                                                                              \
    X(WS_EX_DLGMODALFRAME, 0x1)                                                                              \
    X(WS_EX_CONTROLPARENT, 0x10000)                                                                          \
    X(WS_EX_ACCEPTFILES, 0x10)                                                                               \
    X(WS_EX_RIGHT, 0x1000)                                                                                   \
    X(WS_EX_WINDOWEDGE, 0x100)                                                                               \
    X(WS_EX_NOPARENTNOTIFY, 0x4)

// Dialog styles.
#define KV_DIALOG_STYLES(X)                                                                                  \
    X(DS_MODALFRAME, 0x80)                                                                                   \
    X(DS_SETFONT, 0x40)                                                                                      \
    X(DS_FIXEDSYS, 0x8)                                                                                      \
    X(DS_3DLOOK, 0x4)                                                                                        \
    X(DS_CENTER, 0x800)                                                                                      \
    X(DS_SYSMODAL, 0x2)                                                                                      \
    X(DS_CONTROL, 0x400)                                                                                     \
    X(DS_SHELLFONT, 0x48)                                                                                    \
    X(DS_SETFOREGROUND, 0x200)                                                                               \
    X(DS_ABSALIGN, 0x1)                                                                                      \
    X(DS_CENTERMOUSE, 0x1000)                                                                                \
    X(DS_CONTEXTHELP, 0x2000)                                                                                \
    X(DS_NOFAILCREATE, 0x10)

// Styles of the control classes: edit, button, static, combo and list box, list view,
// spin, progress, date picker, tab, slider, scroll bar.
#define KV_CONTROL_STYLES(X)                                                                                 \
    X(ES_LEFT, 0x0)                                                                                          \
    X(ES_CENTER, 0x1)                                                                                        \
    X(ES_RIGHT, 0x2)                                                                                         \
    X(ES_MULTILINE, 0x4)                                                                                     \
    X(ES_UPPERCASE, 0x8)                                                                                     \
    X(ES_LOWERCASE, 0x10)                                                                                    \
    X(ES_PASSWORD, 0x20)                                                                                     \
    X(ES_AUTOVSCROLL, 0x40)                                                                                  \
    X(ES_AUTOHSCROLL, 0x80)                                                                                  \
    X(ES_NOHIDESEL, 0x100)                                                                                   \
    X(ES_READONLY, 0x800)                                                                                    \
    X(ES_WANTRETURN, 0x1000)                                                                                 \
    X(ES_NUMBER, 0x2000)                                                                                     \
    X(BS_PUSHBUTTON, 0x0)                                                                                    \
    X(BS_DEFPUSHBUTTON, 0x1)                                                                                 \
    X(BS_CHECKBOX, 0x2)                                                                                      \
    X(BS_AUTOCHECKBOX, 0x3)                                                                                  \
    X(BS_RADIOBUTTON, 0x4)                                                                                   \
    X(BS_3STATE, 0x5)                                                                                        \
    X(BS_AUTO3STATE, 0x6)                                                                                    \
    X(BS_GROUPBOX, 0x7)                                                                                      \
    X(BS_AUTORADIOBUTTON, 0x9)                                                                               \
    X(BS_OWNERDRAW, 0xB)                                                                                     \
    X(BS_LEFTTEXT, 0x20)                                                                                     \
    X(BS_BITMAP, 0x80)                                                                                       \
    X(BS_ICON, 0x40)                                                                                         \
    X(BS_LEFT, 0x100)                                                                                        \
    X(BS_RIGHT, 0x200)                                                                                       \
    X(BS_CENTER, 0x300)                                                                                      \
    X(BS_TOP, 0x400)                                                                                         \
    X(BS_BOTTOM, 0x800)                                                                                      \
    X(BS_VCENTER, 0xC00)                                                                                     \
    X(BS_MULTILINE, 0x2000)                                                                                  \
    X(BS_FLAT, 0x8000)                                                                                       \
    X(BS_NOTIFY, 0x4000)                                                                                     \
    X(BS_PUSHLIKE, 0x1000)                                                                                   \
    X(SS_LEFT, 0x0)                                                                                          \
    X(SS_CENTER, 0x1)                                                                                        \
    X(SS_RIGHT, 0x2)                                                                                         \
    X(SS_ICON, 0x3)                                                                                          \
    X(SS_BLACKRECT, 0x4)                                                                                     \
    X(SS_GRAYRECT, 0x5)                                                                                      \
    X(SS_WHITERECT, 0x6)                                                                                     \
    X(SS_BLACKFRAME, 0x7)                                                                                    \
    X(SS_GRAYFRAME, 0x8)                                                                                     \
    X(SS_WHITEFRAME, 0x9)                                                                                    \
    X(SS_SIMPLE, 0xB)                                                                                        \
    X(SS_LEFTNOWORDWRAP, 0xC)                                                                                \
    X(SS_OWNERDRAW, 0xD)                                                                                     \
    X(SS_BITMAP, 0xE)                                                                                        \
    X(SS_ETCHEDHORZ, 0x10)                                                                                   \
    X(SS_ETCHEDVERT, 0x11)                                                                                   \
    X(SS_ETCHEDFRAME, 0x12)                                                                                  \
    X(SS_NOPREFIX, 0x80)                                                                                     \
    X(SS_NOTIFY, 0x100)                                                                                      \
    X(SS_CENTERIMAGE, 0x200)                                                                                 \
    X(SS_SUNKEN, 0x1000)                                                                                     \
    X(SS_REALSIZEIMAGE, 0x800)                                                                               \
    X(SS_ENDELLIPSIS, 0x4000)                                                                                \
    X(CBS_SIMPLE, 0x1)                                                                                       \
    X(CBS_DROPDOWN, 0x2)                                                                                     \
    X(CBS_DROPDOWNLIST, 0x3)                                                                                 \
    X(CBS_OWNERDRAWFIXED, 0x10)                                                                              \
    X(CBS_OWNERDRAWVARIABLE, 0x20)                                                                           \
    X(CBS_AUTOHSCROLL, 0x40)                                                                                 \
    X(CBS_SORT, 0x100)                                                                                       \
    X(CBS_HASSTRINGS, 0x200)                                                                                 \
    X(CBS_NOINTEGRALHEIGHT, 0x400)                                                                           \
    X(CBS_DISABLENOSCROLL, 0x800)                                                                            \
    X(CBS_UPPERCASE, 0x2000)                                                                                 \
    X(CBS_LOWERCASE, 0x4000)                                                                                 \
    X(LBS_NOTIFY, 0x1)                                                                                       \
    X(LBS_SORT, 0x2)                                                                                         \
    X(LBS_NOREDRAW, 0x4)                                                                                     \
    X(LBS_MULTIPLESEL, 0x8)                                                                                  \
    X(LBS_OWNERDRAWFIXED, 0x10)                                                                              \
    X(LBS_HASSTRINGS, 0x40)                                                                                  \
    X(LBS_USETABSTOPS, 0x80)                                                                                 \
    X(LBS_NOINTEGRALHEIGHT, 0x100)                                                                           \
    X(LBS_EXTENDEDSEL, 0x800)                                                                                \
    X(LBS_DISABLENOSCROLL, 0x1000)                                                                           \
    X(LBS_NOSEL, 0x4000)                                                                                     \
    X(LBS_STANDARD, 0xA00003)                                                                                \
    X(LVS_ICON, 0x0)                                                                                         \
    X(LVS_REPORT, 0x1)                                                                                       \
    X(LVS_SMALLICON, 0x2)                                                                                    \
    X(LVS_LIST, 0x3)                                                                                         \
    X(LVS_SINGLESEL, 0x4)                                                                                    \
    X(LVS_SHOWSELALWAYS, 0x8)                                                                                \
    X(LVS_SORTASCENDING, 0x10)                                                                               \
    X(LVS_SORTDESCENDING, 0x20)                                                                              \
    X(LVS_SHAREIMAGELISTS, 0x40)                                                                             \
    X(LVS_NOLABELWRAP, 0x80)                                                                                 \
    X(LVS_AUTOARRANGE, 0x100)                                                                                \
    X(LVS_EDITLABELS, 0x200)                                                                                 \
    X(LVS_OWNERDATA, 0x1000)                                                                                 \
    X(LVS_NOSCROLL, 0x2000)                                                                                  \
    X(LVS_NOCOLUMNHEADER, 0x4000)                                                                            \
    X(LVS_NOSORTHEADER, 0x8000)                                                                              \
    X(LVS_OWNERDRAWFIXED, 0x400)                                                                             \
    X(LVS_ALIGNLEFT, 0x800)                                                                                  \
    X(UDS_WRAP, 0x1)                                                                                         \
    X(UDS_SETBUDDYINT, 0x2)                                                                                  \
    X(UDS_ALIGNRIGHT, 0x4)                                                                                   \
    X(UDS_ALIGNLEFT, 0x8)                                                                                    \
    X(UDS_AUTOBUDDY, 0x10)                                                                                   \
    X(UDS_ARROWKEYS, 0x20)                                                                                   \
    X(UDS_HORZ, 0x40)                                                                                        \
    X(UDS_NOTHOUSANDS, 0x80)                                                                                 \
    X(UDS_HOTTRACK, 0x100)                                                                                   \
    X(PBS_SMOOTH, 0x1)                                                                                       \
    X(PBS_VERTICAL, 0x4)                                                                                     \
    X(DTS_SHORTDATEFORMAT, 0x0)                                                                              \
    X(DTS_UPDOWN, 0x1)                                                                                       \
    X(DTS_SHOWNONE, 0x2)                                                                                     \
    X(DTS_LONGDATEFORMAT, 0x4)                                                                               \
    X(DTS_TIMEFORMAT, 0x9)                                                                                   \
    X(DTS_APPCANPARSE, 0x10)                                                                                 \
    X(DTS_RIGHTALIGN, 0x20)                                                                                  \
    X(TCS_TABS, 0x0)                                                                                         \
    X(TCS_BUTTONS, 0x100)                                                                                    \
    X(TCS_MULTILINE, 0x200)                                                                                  \
    X(TCS_FIXEDWIDTH, 0x400)                                                                                 \
    X(TCS_FOCUSNEVER, 0x8000)                                                                                \
    X(TCS_BOTTOM, 0x2)                                                                                       \
    X(TCS_HOTTRACK, 0x40)                                                                                    \
    X(TBS_AUTOTICKS, 0x1)                                                                                    \
    X(TBS_VERT, 0x2)                                                                                         \
    X(TBS_HORZ, 0x0)                                                                                         \
    X(TBS_BOTH, 0x8)                                                                                         \
    X(TBS_NOTICKS, 0x10)                                                                                     \
    X(SBS_HORZ, 0x0)                                                                                         \
    X(SBS_VERT, 0x1)

// Virtual keys.
#define KV_VIRTUAL_KEYS(X)                                                                                   \
    X(VK_BACK, 0x08)                                                                                         \
    X(VK_TAB, 0x09)                                                                                          \
    X(VK_RETURN, 0x0D)                                                                                       \
    X(VK_SHIFT, 0x10)                                                                                        \
    X(VK_CONTROL, 0x11)                                                                                      \
    X(VK_ESCAPE, 0x1B)                                                                                       \
    X(VK_SPACE, 0x20)                                                                                        \
    X(VK_PRIOR, 0x21)                                                                                        \
    X(VK_NEXT, 0x22)                                                                                         \
    X(VK_END, 0x23)                                                                                          \
    X(VK_HOME, 0x24)                                                                                         \
    X(VK_LEFT, 0x25)                                                                                         \
    X(VK_UP, 0x26)                                                                                           \
    X(VK_RIGHT, 0x27)                                                                                        \
    X(VK_DOWN, 0x28)                                                                                         \
    X(VK_INSERT, 0x2D)                                                                                       \
    X(VK_DELETE, 0x2E)                                                                                       \
    X(VK_F1, 0x70)                                                                                           \
    X(VK_F2, 0x71)                                                                                           \
    X(VK_F3, 0x72)                                                                                           \
    X(VK_F4, 0x73)                                                                                           \
    X(VK_F5, 0x74)                                                                                           \
    X(VK_F6, 0x75)                                                                                           \
    X(VK_F7, 0x76)                                                                                           \
    X(VK_F8, 0x77)                                                                                           \
    X(VK_F9, 0x78)                                                                                           \
    X(VK_F10, 0x79)                                                                                          \
    X(VK_F11, 0x7A)                                                                                          \
    X(VK_F12, 0x7B)

// The ids of the standard dialog buttons (also the answers of a message box) and of
// labels without one.
#define KV_DIALOG_IDS(X)                                                                                     \
    X(IDOK, 1)                                                                                               \
    X(IDCANCEL, 2)                                                                                           \
    X(IDABORT, 3)                                                                                            \
    X(IDRETRY, 4)                                                                                            \
    X(IDIGNORE, 5)                                                                                           \
    X(IDYES, 6)                                                                                              \
    X(IDNO, 7)                                                                                               \
    X(IDC_STATIC, -1)                                                                                        \
    X(IDHELP, 9)

// Turns one list entry into one enumerator: X(WS_CHILD, 0x40000000) becomes "WS_CHILD =
// 0x40000000,". The comma at the end lets several lists follow each other within one enum, and C++
// accepts it before the closing brace too. The names must not be macros already when the lists
// expand here: after the Windows headers, IDOK would be replaced by its number and the enumerator
// would become "1 = 1", which does not compile. This helper is needed only for the enums below and
// is undefined after them, while the lists stay defined for other expansions.
#define KV_CONSTANT_ENUMERATOR(name, value) name = value,
// One enum for all styles, so that code may combine any of them; the frame's title styles
// belong to the code only.
// clang-format off
enum : DWORD
{
    // Several names are sums: WS_CAPTION is WS_BORDER plus WS_DLGFRAME (0x800000 + 0x400000), so
    // test it with (style & WS_CAPTION) == WS_CAPTION, as a mere border also gives a nonzero
    // result. Others are numbers within a field, not bits: BS_AUTOCHECKBOX is 3 and shares bits
    // with BS_CHECKBOX, 2. Zero values such as ES_LEFT cannot be found with & at all. A value has
    // meaning only with its window class and style word: 0x20000 is WS_GROUP on a control,
    // WS_MINIMIZEBOX on a frame and WS_EX_STATICEDGE among the extended styles.
    KV_WINDOW_STYLES(KV_CONSTANT_ENUMERATOR)
    KV_DIALOG_STYLES(KV_CONSTANT_ENUMERATOR)
    KV_CONTROL_STYLES(KV_CONSTANT_ENUMERATOR)
    FWS_ADDTOTITLE = 0x00008000,
    // These two bits stand outside the lists, so an expansion of the lists elsewhere does not
    // contain them. They lie in the low 16 bits, which Windows leaves to each window class, and
    // there they share values with control styles: 0x8000 is also BS_FLAT, and 0x4000 is also
    // BS_NOTIFY and SS_ENDELLIPSIS. They can therefore be told apart only by knowing that the
    // style belongs to a frame. The two do not overlap, so a frame may carry both, 0xC000
    // together.
    FWS_PREFIXTITLE = 0x00004000,
};
// clang-format on
enum : int
{
    // These are key codes, to be compared for equality and not combined as bits. Some match the
    // ASCII control character of the same key, such as VK_TAB 0x09 and VK_RETURN 0x0D, but others
    // match unrelated printable characters: VK_LEFT 0x25 is the code of "%", VK_DELETE 0x2E of "."
    // and VK_F1 0x70 of "p". A typed character must therefore not be tested against them. The
    // function keys are consecutive, so key n is VK_F1 + n - 1, for example 0x74 for F5, and the
    // arrows run from 0x25 to 0x28 as left, up, right, down. Letters and digits need no entry, as
    // Windows uses their uppercase ASCII codes.
    KV_VIRTUAL_KEYS(KV_CONSTANT_ENUMERATOR)
};
// The ids need a signed type of their own because of IDC_STATIC, -1: in the unsigned style enum
// that value would be a narrowing conversion and would not compile. A new id of -1 or below must
// stay in a signed enum for the same reason.
enum : int
{
    // The button ids are plain numbers, not flags, and all of them are nonzero, so an answer must
    // be compared with a name: a bare truth test would take IDCANCEL, 2, for agreement just like
    // IDOK, 1. They also overlap as bits, as IDABORT, 3, contains both of those. IDC_STATIC is
    // meant to be shared by many labels, so a lookup by it cannot single out one control; a label
    // that code must reach needs its own id. Kept in 16 bits, -1 is 0xFFFF and must be
    // sign-extended before it compares equal to IDC_STATIC.
    KV_DIALOG_IDS(KV_CONSTANT_ENUMERATOR)
};
#undef KV_CONSTANT_ENUMERATOR
