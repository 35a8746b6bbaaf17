/*
 * Lets the user walk the hit list from the search field, so that the focus can stay in the text
 * while the selection moves.
 */
#include "fibu/EditSuchtext.h"

#include "fibu/KontoSuchen.h"

#include <wx/window.h>

void CEditSuchtext::BindControlEvents()
{
    CEdit::BindControlEvents();
    static const char tag = 0;
    wxWindow* w = GetWx();
    if (!w || !BindOnce(&tag))
        return;
    w->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        const int key = e.GetKeyCode();
        // Up and Down are not skipped, so the edit does not act on them as well.
        if (key != WXK_UP && key != WXK_DOWN)
            e.Skip();
        else
            MoveSelection(key == WXK_DOWN);
    });
    // The search text holds no blanks.
    w->Bind(wxEVT_CHAR, [](wxKeyEvent& e) {
        if (e.GetUnicodeKey() != ' ')
            e.Skip();
    });
}

bool CEditSuchtext::MoveSelection(bool down)
{
    if (!m_pListe || !m_pListe->GetWx())
        return false;
    // The selection stops at both ends: of three entries, index 2 stays on Down and 0 on Up. With
    // nothing selected, Down starts at 0 and Up does nothing.
    const int count = m_pListe->GetCount();
    const int sel = m_pListe->GetCurSel();
    if (down && sel < 0 && count > 0)
        m_pListe->SetCurSel(0);
    else if (down && sel >= 0 && sel < count - 1)
        m_pListe->SetCurSel(sel + 1);
    else if (!down && sel > 0)
        m_pListe->SetCurSel(sel - 1);
    if (m_pDialog)
        m_pDialog->UpdateKonto();
    return true;
}
