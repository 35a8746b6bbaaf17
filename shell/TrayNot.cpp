/*
 * Keeps one notification record for the icon's whole life and passes it to Shell_NotifyIcon for
 * adding, changing and removing. Availability is decided once, in the constructor.
 */
#include "shell/TrayNot.h"

#include <cstring>

// The icon array is kept by pointer, so it must outlive this object.
CTrayNot::CTrayNot(CWnd* wnd, UINT callbackMessage, LPCTSTR tip, HICON* icons)
    : m_bEnabled(kvafx::TrayAvailable()), m_pIconList(icons)
{
    if (!m_bEnabled)
        return;
    m_nid.hWnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    m_nid.uID = 0;
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.uCallbackMessage = callbackMessage;
    // The tip is cut to the record's 63 characters.
    std::strncpy(m_nid.szTip, tip ? tip : "", sizeof m_nid.szTip - 1);
    m_nid.hIcon = icons ? icons[0] : nullptr;
}

CTrayNot::~CTrayNot()
{
    if (m_bEnabled)
        Shell_NotifyIcon(NIM_DELETE, &m_nid);
}

void CTrayNot::ShowIcon()
{
    if (m_bEnabled)
        Shell_NotifyIcon(NIM_ADD, &m_nid);
}

void CTrayNot::HideIcon()
{
    if (m_bEnabled)
        Shell_NotifyIcon(NIM_DELETE, &m_nid);
}

void CTrayNot::SetState(int index)
{
    if (!m_bEnabled || !m_pIconList)
        return;
    // The index is not checked and must lie within the array. The record keeps the icon, so a
    // later ShowIcon uses it too.
    m_nid.hIcon = m_pIconList[index];
    Shell_NotifyIcon(NIM_MODIFY, &m_nid);
}
