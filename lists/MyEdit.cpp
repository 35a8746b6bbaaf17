/*
 * Gives the edit control its own font and, on request, a height that follows its line count. Each
 * typed character queues an AdjustHeight call behind the toolkit's own handling.
 */
#include "lists/MyEdit.h"

#include <wx/dcclient.h>
#include <wx/textctrl.h>

CMyEdit::CMyEdit()
{
    m_Font.Assign(this);
}

CMyEdit::~CMyEdit() = default;

void CMyEdit::BindControlEvents()
{
    CEdit::BindControlEvents();
    wxWindow* w = GetWx();
    static const char tag = 0;
    // The address of the static serves as the key, so the handler is bound only once.
    if (!BindOnce(&tag))
        return;
    // The character goes in first; the height follows once the toolkit has taken it.
    w->Bind(wxEVT_CHAR, [w](wxKeyEvent& e) {
        e.Skip();
        w->CallAfter([w] {
            // Looked up anew, since the control may have lost its CMyEdit by then.
            if (auto* edit = dynamic_cast<CMyEdit*>(CWnd::FromWx(w)))
                edit->AdjustHeight();
        });
    });
}

BOOL CMyEdit::SetAutoHeight(BOOL on)
{
    BOOL old = m_bAutoHeight;
    m_bAutoHeight = on;
    return old;
}

void CMyEdit::AdjustHeight()
{
    wxWindow* w = GetWx();
    if (!m_bAutoHeight || !w)
        return;
    int textHeight = 0;
    {
        wxClientDC dc(w);
        if (CFont* font = m_Font.Font(); font && font->IsValid())
            dc.SetFont(font->GetWx());
        else
            dc.SetFont(w->GetFont());
        textHeight = dc.GetCharHeight();
    }
    int lines = std::max(GetLineCount(), 1);
    wxRect old = w->GetRect();
    int frame = old.height - w->GetClientSize().y;
    // Three lines of 13 pixels with a frame of 4 give 39 + 10 + 4 = 53.
    int height = lines * textHeight + 10 + frame;
    if (height == old.height)
        return;
    wxWindow* parent = w->GetParent();
    // The old area is repainted too, as a shrinking control uncovers part of it.
    if (parent)
        parent->RefreshRect(old);
    w->SetSize(old.x, old.y, old.width, height);
    if (parent)
    {
        parent->RefreshRect(w->GetRect());
        parent->Update();
    }
}
