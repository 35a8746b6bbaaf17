/*
 * Turns the toolkit's mouse events into hit codes for OnNcHitTest, which swaps between two fonts
 * made once in the constructor. m_bHover tells which font is showing, so SetFont runs just on a
 * change and not on each mouse move.
 */
#include "shell/Internetlink.h"

#include <wx/window.h>

BEGIN_MESSAGE_MAP(CInternetlink, CStatic)
ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CInternetlink::CInternetlink()
{
    m_fontNormal.CreateFont(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS,
                            "Arial");
    m_fontBold.CreateFont(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
}

void CInternetlink::BindControlEvents()
{
    CStatic::BindControlEvents();
    // The toolkit tells entering and leaving; that is all the hit test was asked for.
    m_pWnd->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& e) {
        // Skip passes the event on to further handlers, which would otherwise not get it.
        e.Skip();
        OnNcHitTest(HTCLIENT);
    });
    m_pWnd->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
        e.Skip();
        OnNcHitTest(HTNOWHERE);
    });
    // A click resets the font while the pointer is still inside; the next movement makes it bold
    // again.
    m_pWnd->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        e.Skip();
        OnNcHitTest(HTCLIENT);
    });
}

UINT CInternetlink::OnNcHitTest(UINT hit)
{
    if (hit == HTCLIENT && !m_bHover)
    {
        SetFont(&m_fontBold);
        m_bHover = true;
    }
    else if (hit != HTCLIENT && m_bHover)
    {
        SetFont(&m_fontNormal);
        m_bHover = false;
    }
    return hit;
}

void CInternetlink::OnClicked()
{
    m_bHover = false;
    SetFont(&m_fontNormal);
}
