/*
 * Gives list boxes and groups of static texts the frame and colours used for edits. The list box
 * takes its font, and its border colour when it has none of its own, from a CXHost parent. For
 * radio items, a click checks the item, starts its focus-loss timer and has the group uncheck the
 * rest; the group owns the items and keeps one at most checked by click.
 */
#include "controls/XListBox.h"
#include "controls/XControlSupport.h"

#include <wx/cursor.h>
#include <wx/window.h>

namespace
{
wxColour toWx(COLORREF c)
{
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}
} // namespace

// ---- list box

CXListBox::CXListBox()
{
    m_XFont.Assign(this);
}

void CXListBox::BindControlEvents()
{
    RegisterFrame(GetWx());
    if (auto* host = dynamic_cast<CXHost*>(GetParent()))
        m_XFont = *host->GetEditXFont();
    if (wxWindow* w = GetWx())
    {
        w->SetBackgroundColour(toWx(m_crBackground));
        // Colour 0 means "not set", so the control then keeps its own text colour.
        if (m_crText)
            w->SetForegroundColour(toWx(m_crText));
    }
}

COLORREF CXListBox::SetBordercolor(COLORREF color)
{
    std::swap(m_crBorder, color);
    return color;
}

COLORREF CXListBox::SetTextcolor(COLORREF color)
{
    std::swap(m_crText, color);
    if (GetWx() && m_crText)
        GetWx()->SetForegroundColour(toWx(m_crText));
    return color;
}

// A border colour of 0 defers to the host's edit border, or yields 0 without a host.
COLORREF CXListBox::GetFrameColor(bool& underlineOnly)
{
    underlineOnly = false;
    if (m_crBorder)
        return m_crBorder;
    auto* host = dynamic_cast<CXHost*>(GetParent());
    return host ? host->GetEditBordercolor() : 0;
}

// ---- radio items

BEGIN_MESSAGE_MAP(CXRadioItem, CStatic)
ON_CONTROL_REFLECT_EX(STN_CLICKED, OnClicked)
ON_WM_TIMER()
END_MESSAGE_MAP()

void CXRadioItem::BindControlEvents()
{
    RegisterFrame(GetWx());
    if (wxWindow* w = GetWx())
        w->SetCursor(wxCursor(wxCURSOR_HAND));
    applyColours();
}

void CXRadioItem::applyColours()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    w->SetForegroundColour(toWx(crText()));
    w->SetBackgroundColour(toWx(crBack()));
    w->Refresh();
    // The parent repaints one pixel beyond the item on each side, where the frame changes colour
    // too.
    if (wxWindow* parent = w->GetParent())
        parent->RefreshRect(w->GetRect().Inflate(1, 1));
}

COLORREF CXRadioItem::GetFrameColor(bool& underlineOnly)
{
    underlineOnly = false;
    return crBorder();
}

void CXRadioItem::SetCheck(bool check)
{
    if (m_bChecked == check)
        return;
    m_bChecked = check;
    applyColours();
}

BOOL CXRadioItem::OnClicked()
{
    // TRUE ends the click here, so choosing the checked item again tells the parent nothing; FALSE
    // below lets a real change go on to it.
    if (m_bChecked)
        return TRUE;
    SetCheck(true);
    kvx::StartKillFocusTimer(*this);
    if (m_pGroup)
        m_pGroup->OnClicked(this);
    return FALSE;
}

void CXRadioItem::OnTimer(UINT_PTR id)
{
    if (!kvx::EndKillFocusWait(*this, id))
        return;
    if (!m_bNoKillFocus)
        if (auto* host = dynamic_cast<CXHost*>(GetParent()))
            host->OnKillFocusHandler();
}

// ---- radio group

CXRadio::~CXRadio()
{
    for (CXRadioItem* item : m_Items)
    {
        item->Detach();
        delete item;
    }
    m_Items.clear();
}

void CXRadio::Add(UINT id)
{
    auto* item = new CXRadioItem;
    // Colours are copied now, so set them on the group before Add. Attach must come first as well,
    // or the item is bound to no control.
    item->m_pGroup = this;
    item->m_crBorderOff = m_crBorderOff, item->m_crTextOff = m_crTextOff, item->m_crBackOff = m_crBackOff;
    item->m_crBorderOn = m_crBorderOn, item->m_crTextOn = m_crTextOn, item->m_crBackOn = m_crBackOn;
    item->m_bNoKillFocus = m_bNoKillFocus;
    if (m_pParent)
        item->SubclassDlgItem(id, m_pParent);
    m_Items.push_back(item);
}

void CXRadio::OnClicked(CXRadioItem* item)
{
    for (CXRadioItem* other : m_Items)
        if (other != item)
            other->SetCheck(false);
}

int CXRadio::GetCurSel() const
{
    for (size_t i = 0; i < m_Items.size(); ++i)
        if (m_Items[i]->GetCheck())
            return int(i);
    return -1;
}

void CXRadio::SetCurSel(int index)
{
    // An index outside the range, such as -1, unchecks all items. Neither the group's OnClicked
    // nor the timer is involved.
    for (size_t i = 0; i < m_Items.size(); ++i)
        m_Items[i]->SetCheck(int(i) == index);
}

void CXRadio::EnableWindow(int enable)
{
    for (CXRadioItem* item : m_Items)
        item->EnableWindow(enable);
}

void CXRadio::SetNoKillFocus(int noKillFocus)
{
    m_bNoKillFocus = noKillFocus != 0;
    for (CXRadioItem* item : m_Items)
        item->m_bNoKillFocus = m_bNoKillFocus;
}
