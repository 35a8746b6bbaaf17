/*
 * Makes the plus key in a bank posting edit trigger the posting of the surrounding panel. A
 * handler turns key events into characters and offers them to OnBankChar; what that does not take
 * goes on to the edit.
 */
#include "fibu/EditBankBuchen.h"

#include "fibu/FibuBankBuchenDlg.h"

#include <wx/event.h>
#include <wx/window.h>

namespace
{
char32_t typedChar(const wxKeyEvent& e)
{
    const int key = e.GetKeyCode();
    return e.GetUnicodeKey() != WXK_NONE ? char32_t(e.GetUnicodeKey())
           : key == WXK_BACK             ? U'\b'
           : key == WXK_RETURN           ? U'\r'
                                         : 0;
}
} // namespace

void CEditBankBuchen::BindControlEvents()
{
    CXEdit::BindControlEvents();
    // Its address serves as the key for binding only once per window.
    static const char tag = 0;
    wxWindow* w = GetWx();
    if (!w || !BindOnce(w, &tag))
        return;
    // Bound after the edit's own handler, so it runs first.
    w->Bind(wxEVT_CHAR, [w](wxKeyEvent& e) {
        // Looked up at each key, so a window without its edit object just passes the key on.
        auto* edit = dynamic_cast<CEditBankBuchen*>(CWnd::FromWxAttached(w));
        const char32_t ch = typedChar(e);
        if (!edit || ch == 0 || (e.GetModifiers() & (wxMOD_CONTROL | wxMOD_ALT)) || !edit->OnBankChar(ch))
            e.Skip();
    });
}

bool CEditBankBuchen::OnBankChar(char32_t ch)
{
    if (ch != U'+')
        return false;
    buchen();
    return true;
}

void CEditBankBuchen::buchen()
{
    if (auto* panel = dynamic_cast<CFibuBankBuchenDlg*>(GetParent()))
        panel->Buchen();
}
