/*
 * Implements a clickable text that fits its window to its label and posts its ID to the parent
 * when clicked, and a list that lays such links out in a row. Changes of text, font or colour go
 * through PositionWindow, which measures the label, and applyColour, which picks the colour from
 * hover and enabled state. The list creates its links, owns them and tracks where the next one
 * starts.
 */
#include "controls/XLink.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Rights.h"
#include "platform/afx/Toolkit.h"
#include "family/kvdata/windows/FieldControls.h"

#include <wx/window.h>

BEGIN_MESSAGE_MAP(CXLink, CStatic)
ON_CONTROL_REFLECT_EX(STN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CXLink::CXLink()
{
    m_XFont.Assign(this);
}

CXLink::~CXLink() = default;

void CXLink::BindControlEvents()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    // Font and colour are taken over before PositionWindow and applyColour run below, since these
    // measure and paint with them. A host link colour of 0 leaves the link's own.
    if (auto* host = dynamic_cast<CXHost*>(GetParent()))
    {
        m_XFont = *host->GetXFont();
        if (host->GetXLinkcolor())
            m_crText = host->GetXLinkcolor();
    }
    // The right is looked up once, when the link is attached; the window layer then keeps
    // the link disabled and refuses its command, whoever enables it later.
    m_nRightsCtrlID = UINT(GetDlgCtrlID());
    const UINT required = kvafx::RequiredElementRights(m_nRightsCtrlID, kvdata::DialogIdOf(this));
    m_bHasRight = kvafx::CurrentUserRights() >= required;
    SetRequiredRights(required);
    HookHoverLabel(*this);
    PositionWindow();
    applyColour();
    // Enabling and disabling reach the window, not this object: the colour follows at the
    // next idle time, so a link that works never stays grey and a disabled one turns grey.
    w->Bind(wxEVT_IDLE, [w](wxIdleEvent& e) {
        // Skip lets other idle handlers run too. The link is looked up from its window each time,
        // so a detached object is not touched, and the comparison avoids a repaint at every idle
        // event.
        e.Skip();
        if (auto* link = dynamic_cast<CXLink*>(CWnd::FromWxAttached(w)); link && link->m_bShownEnabled != w->IsEnabled())
            link->applyColour();
    });
}

bool CXLink::UserHasTheRight()
{
    // A control ID of 0 means that nothing was looked up yet; after that the stored answer is
    // returned, even if the user's rights change.
    if (m_nRightsCtrlID != 0)
        return m_bHasRight;
    m_nRightsCtrlID = UINT(GetDlgCtrlID());
    const UINT required = kvafx::RequiredElementRights(m_nRightsCtrlID, kvdata::DialogIdOf(this));
    m_bHasRight = kvafx::CurrentUserRights() >= required;
    return m_bHasRight;
}

void CXLink::setHover(bool hover)
{
    if (m_bHover == hover)
        return;
    m_bHover = hover;
    applyColour();
}

void CXLink::applyColour()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    // Records the state this colour stands for, which the idle handler compares with the window's.
    // Hover wins over the disabled grey, and grey over the text colour.
    m_bShownEnabled = w->IsEnabled();
    COLORREF c = m_bHover ? m_crHover : !m_bShownEnabled ? RGB(120, 120, 120) : m_crText;
    w->SetForegroundColour(kvx::ToWxColour(c));
    w->Refresh();
}

void CXLink::SetText(const char* text)
{
    m_strText = text;
    if (GetWx())
        SetWindowText(text);
    PositionWindow();
}

void CXLink::SetFont(const CString& face, int size, int weight)
{
    m_XFont.Set(face, size, weight);
    if (GetWx())
        PositionWindow();
}

COLORREF CXLink::SetTextcolor(COLORREF color)
{
    // After the swap, color holds the previous setting, which is returned.
    std::swap(m_crText, color);
    applyColour();
    PositionWindow();
    return color;
}

COLORREF CXLink::SetHoverColor(COLORREF color)
{
    std::swap(m_crHover, color);
    applyColour();
    PositionWindow();
    return color;
}

int CXLink::Width() const
{
    CRect r;
    GetWindowRect(&r);
    return r.Width();
}

void CXLink::PositionWindow()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    if (m_strText.IsEmpty())
        m_strText = GetWindowText();
    wxWindow* parent = w->GetParent();
    // The old area is invalidated on the parent before resizing, or a shrinking link would leave
    // remains of its text there.
    wxRect old = w->GetRect();
    if (parent)
        parent->RefreshRect(old);
    if (m_XFont.Font()->IsValid())
        w->SetFont(m_XFont.Font()->GetWx());
    int tw = 0, th = 0;
    wxString label = kvafx::ToWx(m_strText);
    // A double ampersand is a literal one, a single one only marks the shortcut key. The double is
    // parked as \x01 so that the second step does not remove it: "A && &B" is measured as "A & B".
    label.Replace("&&", "\x01");
    label.Replace("&", "");
    label.Replace("\x01", "&");
    w->GetTextExtent(label, &tw, &th);
    const wxSize frame = w->GetSize() - w->GetClientSize();
    const int width = tw + frame.x, height = th + frame.y;
    int x = old.x;
    // GetRight is the last pixel inside, hence the + 1: a link at x 100 and 50 wide that shrinks
    // to 30 moves to x 120.
    if (w->HasFlag(wxALIGN_RIGHT)) // a right-aligned text keeps its right edge
        x = old.GetRight() + 1 - width;
    w->SetSize(x, old.y, width, height);
}

BOOL CXLink::OnClicked()
{
    // An ID of 0 sends nothing. The message is posted, so the parent reacts only after this
    // handler has returned; FALSE lets the parent see the click notification as well.
    if (m_nID != 0)
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_XLINK_CLICKED, 0, LPARAM(m_nID));
    return FALSE;
}

// ---- link lists

CXLinkList::~CXLinkList()
{
    ClearList();
}

CXLink* CXLinkList::Add(long id, const std::string& text)
{
    auto* link = new CXLink;
    // The first link fixes parent and anchor from the list's position at that time; later links
    // continue from m_nNextX and do not follow a moved list.
    if (!m_pLinkParent)
    {
        m_pLinkParent = GetParent() ? GetParent() : this;
        GetWindowRect(&m_rcAnchor);
        if (m_pLinkParent != this)
            m_pLinkParent->ScreenToClient(&m_rcAnchor);
        else
            m_rcAnchor = CRect(0, 0, 0, 0);
        m_rcAnchor.bottom = m_rcAnchor.top + m_nFontSize;
        m_rcAnchor.right = m_rcAnchor.left + 1;
        m_nNextX = m_rcAnchor.left;
    }
    link->Create("", WS_CHILD | WS_VISIBLE, CRect(m_nNextX, m_rcAnchor.top, m_nNextX + 1, m_rcAnchor.bottom),
                 m_pLinkParent, 0xFFFF);
    link->m_nID = id;
    link->SetText(text.c_str());
    link->SetFont(m_strFontFace, m_nFontSize, m_nFontWeight);
    // Must come after SetText and SetFont, which give the link its final width. From x 10, a width
    // of 60 and a spacing of 8 put the next link at 78.
    m_nNextX += link->Width() + m_nSpacing;
    m_Links.push_back(link);
    return link;
}

// Removes links from the end until the one with this ID is last; that link stays. An unknown ID
// empties the list, and the result is true either way.
bool CXLinkList::DeleteUntil(long id)
{
    while (!m_Links.empty() && m_Links.back()->m_nID != id)
    {
        CXLink* link = m_Links.back();
        // The width has to be read while the link still has its window, to give its room back to
        // the row.
        m_nNextX -= link->Width() + m_nSpacing;
        m_Links.pop_back();
        if (wxWindow* w = link->Detach())
            w->Destroy();
        delete link;
    }
    return true;
}

// Frees window and object of each link, so pointers handed out by Add are invalid afterwards.
void CXLinkList::ClearList()
{
    for (CXLink* link : m_Links)
    {
        if (wxWindow* w = link->Detach())
            w->Destroy();
        delete link;
    }
    m_Links.clear();
}
