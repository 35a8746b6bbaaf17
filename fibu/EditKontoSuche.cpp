/*
 * Couples the account field to the list of accounts: digits filter the list by the field's text,
 * letters filter it by a separate search text, and the arrow keys walk its rows. The list's
 * selected row decides the account, and the field is filled from it on letters, arrows, "+" and on
 * leaving. Without a list, leaving empties the field.
 */
#include "fibu/EditKontoSuche.h"

#include "fibu/FibuBankBuchenDlg.h"
#include "platform/afx/Toolkit.h"

#include <wx/event.h>
#include <wx/textctrl.h>
#include <wx/window.h>

void CEditKontoSuche::BindControlEvents()
{
    CEditBankBuchen::BindControlEvents();
    static const char tag = 0;
    wxWindow* w = GetWx();
    if (!w || !BindOnce(w, &tag))
        return;
    // The event is skipped first so that the control's own focus handling still takes place.
    w->Bind(wxEVT_KILL_FOCUS, [w](wxFocusEvent& e) {
        e.Skip();
        if (auto* edit = dynamic_cast<CEditKontoSuche*>(CWnd::FromWxAttached(w)))
            edit->OnLeave();
    });
}

void CEditKontoSuche::OnLeave()
{
    // Leaving the field always leaves an account of the list in it.
    SetWindowText(m_pListe ? m_pListe->GetKonto().c_str() : "");
}

void CEditKontoSuche::filter(const std::string& text)
{
    if (!m_pListe)
        return;
    m_pListe->Filter(text);
    m_pListe->SelectFirstRow();
}

bool CEditKontoSuche::OnBankChar(char32_t ch)
{
    if (ch == U'+')
    {
        // The field takes the selected account before booking, because the panel's Buchen looks
        // the account up by the field's text.
        if (m_pListe)
            SetWindowText(m_pListe->GetKonto().c_str());
        buchen();
        return true;
    }
    if (ch == U'\b' || (ch >= U'0' && ch <= U'9'))
    {
        // The edit handles the key first, so that the filter sees the text with the new digit or
        // without the deleted character.
        DefaultChar(ch);
        filter(GetWindowText().str());
        m_strSuchtext.clear();
        return true;
    }
    const bool buchstabe = (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') || ch == U'ä' ||
                           ch == U'ö' || ch == U'ü' || ch == U'Ä' || ch == U'Ö' || ch == U'Ü' || ch == U'ß';
    if (buchstabe)
    {
        // Letters never enter the field: typing "b" and "a" filters by "b", then by "ba", while
        // the field shows the account found.
        m_strSuchtext += kvafx::FromWx(wxString(wxUniChar(ch))).str();
        if (m_pListe)
        {
            filter(m_strSuchtext);
            ShowSelectedKonto();
        }
        return true;
    }
    return false;
}

bool CEditKontoSuche::OnKeyDown(UINT key)
{
    if (key == VK_UP || key == VK_DOWN)
    {
        if (!m_pListe)
            return true;
        const int n = m_pListe->GetCount();
        int row = m_pListe->GetFirstSelectedItem();
        // With no row selected (-1), Down gives row 0. In an empty list Down gives n - 1 = -1, and
        // the test below then selects nothing.
        row = key == VK_UP ? (row > 0 ? row - 1 : 0) : (row + 1 < n ? row + 1 : n - 1);
        if (row >= 0)
            m_pListe->SelectRow(row);
        ShowSelectedKonto();
        m_strSuchtext.clear();
        return true;
    }
    if (key == UINT(WXK_F8))
    {
        if (auto* panel = dynamic_cast<CFibuBankBuchenDlg*>(GetParent()))
            panel->SetGegenkonto();
        return true;
    }
    return false;
}

void CEditKontoSuche::ShowSelectedKonto()
{
    SetWindowText(m_pListe ? m_pListe->GetKonto().c_str() : "");
    CaretToEnd();
}

void CEditKontoSuche::CaretToEnd()
{
    SetFocus();
    if (auto* t = dynamic_cast<wxTextCtrl*>(GetWx()))
        t->SetInsertionPointEnd();
}

void CEditKontoSuche::Clear()
{
    SetWindowText("");
    if (m_pListe)
        m_pListe->Filter("");
    m_strSuchtext.clear();
}
