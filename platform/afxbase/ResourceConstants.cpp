/*
 * Holds what the script parser has to know about Windows: a table from symbol names to numbers,
 * and a mapping from a window class and its style bits to a ControlKind. The table is built from
 * the same constants the C++ code uses, so scripts and code agree on the values. Both functions
 * depend only on their arguments and constant data.
 */
#include "platform/afxbase/ResourceConstants.h"
#include "platform/afxbase/AfxRes.h"
#include "platform/afxbase/WinConstants.h"

namespace kvafx::rc
{
// Built on the first call and kept for the run, so the reference may be held. Names match
// case-sensitively, unlike the window classes below.
const std::map<std::string, long long>& builtinSymbols()
{
// The list macros pass a name and a value, but the value is ignored here: the entry takes the C++
// constant of that name, so the table cannot drift from it.
#define KV_CONSTANT_SYMBOL(name, value) {#name, (long long)(name)},
// The # operator turns the argument into text before macro expansion, while the second use is
// expanded. The key therefore stays "ID_FILE_NEW" although the value is the number behind it.
#define KV_DEFINED_SYMBOL(name) {#name, (long long)(name)},
    // clang-format off
    static const std::map<std::string, long long> symbols = {
        KV_WINDOW_STYLES(KV_CONSTANT_SYMBOL)
        KV_DIALOG_STYLES(KV_CONSTANT_SYMBOL)
        KV_CONTROL_STYLES(KV_CONSTANT_SYMBOL)
        KV_VIRTUAL_KEYS(KV_CONSTANT_SYMBOL)
        KV_DIALOG_IDS(KV_CONSTANT_SYMBOL)
        // The frame's command and pane ids, as AfxRes.h defines them for scripts and code.
        KV_DEFINED_SYMBOL(ID_SEPARATOR)
        KV_DEFINED_SYMBOL(ID_FILE_NEW)
        KV_DEFINED_SYMBOL(ID_FILE_OPEN)
        KV_DEFINED_SYMBOL(ID_FILE_CLOSE)
        KV_DEFINED_SYMBOL(ID_FILE_SAVE)
        KV_DEFINED_SYMBOL(ID_FILE_SAVE_AS)
        KV_DEFINED_SYMBOL(ID_FILE_PAGE_SETUP)
        KV_DEFINED_SYMBOL(ID_FILE_PRINT_SETUP)
        KV_DEFINED_SYMBOL(ID_FILE_PRINT)
        KV_DEFINED_SYMBOL(ID_FILE_PRINT_DIRECT)
        KV_DEFINED_SYMBOL(ID_FILE_PRINT_PREVIEW)
        KV_DEFINED_SYMBOL(ID_FILE_SEND_MAIL)
        KV_DEFINED_SYMBOL(ID_EDIT_CLEAR)
        KV_DEFINED_SYMBOL(ID_EDIT_COPY)
        KV_DEFINED_SYMBOL(ID_EDIT_CUT)
        KV_DEFINED_SYMBOL(ID_EDIT_PASTE)
        KV_DEFINED_SYMBOL(ID_EDIT_SELECT_ALL)
        KV_DEFINED_SYMBOL(ID_EDIT_UNDO)
        KV_DEFINED_SYMBOL(ID_NEXT_PANE)
        KV_DEFINED_SYMBOL(ID_PREV_PANE)
        KV_DEFINED_SYMBOL(ID_APP_ABOUT)
        KV_DEFINED_SYMBOL(ID_APP_EXIT)
        KV_DEFINED_SYMBOL(ID_HELP_INDEX)
        KV_DEFINED_SYMBOL(ID_HELP_FINDER)
        KV_DEFINED_SYMBOL(ID_HELP_USING)
        KV_DEFINED_SYMBOL(ID_CONTEXT_HELP)
        KV_DEFINED_SYMBOL(ID_HELP)
        KV_DEFINED_SYMBOL(ID_DEFAULT_HELP)
        KV_DEFINED_SYMBOL(ID_VIEW_TOOLBAR)
        KV_DEFINED_SYMBOL(ID_VIEW_STATUS_BAR)
        KV_DEFINED_SYMBOL(ID_VIEW_REBAR)
        KV_DEFINED_SYMBOL(ID_INDICATOR_EXT)
        KV_DEFINED_SYMBOL(ID_INDICATOR_CAPS)
        KV_DEFINED_SYMBOL(ID_INDICATOR_NUM)
        KV_DEFINED_SYMBOL(ID_INDICATOR_SCRL)
        KV_DEFINED_SYMBOL(AFX_IDW_TOOLBAR)
        KV_DEFINED_SYMBOL(AFX_IDW_STATUS_BAR)
        KV_DEFINED_SYMBOL(AFX_IDW_REBAR)
        KV_DEFINED_SYMBOL(AFX_IDW_DIALOGBAR)
        KV_DEFINED_SYMBOL(AFX_IDW_PANE_FIRST)
        KV_DEFINED_SYMBOL(AFX_IDS_IDLEMESSAGE)
    };
    // clang-format on
#undef KV_CONSTANT_SYMBOL
#undef KV_DEFINED_SYMBOL
    return symbols;
}

// Window classes a CONTROL statement may name, case-insensitively.
ControlKind classKind(const CString& windowClass, DWORD style, bool& known)
{
    // Lowering a copy makes the match case-insensitive, so a class name added below must be
    // written in lower case or it will not match.
    CString c = windowClass;
    c.MakeLower();
    known = true;
    if (c == "button")
    {
        // The low four bits choose the button type and the rest are ignored: a style of 0x50010003
        // leaves 0x3, a check box. Values not listed fall back to a push button.
        switch (style & 0xF)
        {
        case 0x2:
        case 0x3:
        case 0x5:
        case 0x6:
            return ControlKind::CheckBox;
        case 0x4:
        case 0x9:
            return ControlKind::RadioButton;
        case 0x7:
            return ControlKind::Frame;
        case 0x1:
        default:
            return ControlKind::PushButton;
        }
    }
    if (c == "static")
    {
        // Five bits are needed here, because with four the types 0x10 to 0x12 would fold onto 0x0
        // to 0x2 and come out as plain text instead of frames.
        DWORD t = style & 0x1F;
        if (t == 0x3 || t == 0xE)
            return ControlKind::Picture;
        if ((t >= 0x4 && t <= 0x9) || t == 0x10 || t == 0x11 || t == 0x12)
            return ControlKind::Frame;
        return ControlKind::Static;
    }
    if (c == "edit" || c == "richedit" || c == "richedit20a" || c == "richedit20w")
        return ControlKind::Edit;
    if (c == "combobox" || c == "comboboxex32")
        return ControlKind::ComboBox;
    if (c == "listbox")
        return ControlKind::ListBox;
    if (c == "syslistview32")
        return ControlKind::ListView;
    if (c == "msctls_updown32")
        return ControlKind::SpinButton;
    if (c == "msctls_progress32")
        return ControlKind::Progress;
    if (c == "sysdatetimepick32")
        return ControlKind::DateTime;
    if (c == "systabcontrol32")
        return ControlKind::Tab;
    if (c == "msctls_trackbar32")
        return ControlKind::Slider;
    if (c == "scrollbar")
        return ControlKind::ScrollBar;
    // Windows of the program's own that a dialog hosts; they are created as panels and
    // subclassed by their classes.
    if (c == "kvcustom" || c == "sysmonthcal32" || c == "systreeview32" || c == "sysipaddress32" ||
        c == "mfcgridctrl" || c == "kvgrid")
        return ControlKind::Custom;
    // An unrecognised class also returns Custom, so callers must test known to tell it from a real
    // panel class.
    known = false;
    return ControlKind::Custom;
}
} // namespace kvafx::rc
