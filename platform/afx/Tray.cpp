/*
 * Keeps a program's notification-area icons in one table keyed by window and id, and passes mouse
 * events on them back to the owning window as posted messages. Shell_NotifyIcon adds, changes and
 * deletes entries, and refuses everything while TrayAvailable says no. An entry can exist without
 * a desktop icon, so the table and its tips also work under a forced availability on a machine
 * without a tray.
 */
#include "platform/afx/Tray.h"
#include "platform/afx/Toolkit.h"

#include <wx/bmpbndl.h>
#include <wx/icon.h>
#include <wx/taskbar.h>

#include <map>
#include <memory>

namespace
{
int& forcedAvailability()
{
    // Negative means not forced: TrayAvailable then asks the toolkit. 0 forces no, anything above
    // forces yes.
    static int value = -1;
    return value;
}

// One icon in the notification area; the desktop's icon exists only where there is a tray.
class TrayIcon
{
  public:
    explicit TrayIcon(const NOTIFYICONDATA& data) : m_data(data)
    {
        // Asks the toolkit itself, not TrayAvailable: with availability forced to 1 and no real
        // tray, m_icon stays null and only the data is kept.
        if (wxTaskBarIcon::IsAvailable())
        {
            m_icon = std::make_unique<wxTaskBarIcon>();
            HWND window = data.hWnd;
            UINT id = data.uID;
            // Captures the key instead of the object, so an event arriving after the entry was
            // erased finds nothing and posts nothing. The callback message is read at that moment,
            // so one changed by Modify applies at once.
            auto forward = [window, id](UINT mouse) {
                return [window, id, mouse](wxTaskBarIconEvent&) {
                    CWnd* w = CWnd::FromWxAttached(reinterpret_cast<wxWindow*>(window));
                    if (auto it = icons().find({window, id}); w && it != icons().end())
                        w->PostMessage(it->second->m_data.uCallbackMessage, id, LPARAM(mouse));
                };
            };
            m_icon->Bind(wxEVT_TASKBAR_LEFT_UP, forward(WM_LBUTTONUP));
            m_icon->Bind(wxEVT_TASKBAR_LEFT_DCLICK, forward(WM_LBUTTONDBLCLK));
            m_icon->Bind(wxEVT_TASKBAR_RIGHT_DOWN, forward(WM_RBUTTONDOWN));
        }
        apply();
    }
    ~TrayIcon()
    {
        if (m_icon)
        {
            m_icon->RemoveIcon();
            m_icon->Destroy();
            // Destroy leaves the deletion to the toolkit, so the pointer must give up ownership or
            // the icon would be deleted twice.
            m_icon.release();
        }
    }
    void Modify(const NOTIFYICONDATA& data)
    {
        // Only fields flagged in uFlags are taken over; the others keep their earlier values.
        if (data.uFlags & NIF_ICON)
            m_data.hIcon = data.hIcon;
        if (data.uFlags & NIF_TIP)
            std::copy(std::begin(data.szTip), std::end(data.szTip), std::begin(m_data.szTip));
        if (data.uFlags & NIF_MESSAGE)
            m_data.uCallbackMessage = data.uCallbackMessage;
        apply();
    }
    NOTIFYICONDATA m_data;

    static std::map<std::pair<HWND, UINT>, std::unique_ptr<TrayIcon>>& icons()
    {
        static std::map<std::pair<HWND, UINT>, std::unique_ptr<TrayIcon>> map;
        return map;
    }

  private:
    void apply()
    {
        // Without an icon handle nothing is shown until a Modify brings one.
        if (m_icon && m_data.hIcon)
            m_icon->SetIcon(wxBitmapBundle(*kvafx::IconFromHandle(m_data.hIcon)),
                            wxString::FromUTF8(m_data.szTip));
    }
    std::unique_ptr<wxTaskBarIcon> m_icon;
};
} // namespace

BOOL Shell_NotifyIcon(DWORD message, NOTIFYICONDATA* data)
{
    if (!data || !kvafx::TrayAvailable())
        return FALSE;
    auto& icons = TrayIcon::icons();
    std::pair<HWND, UINT> key{data->hWnd, data->uID};
    auto it = icons.find(key);
    switch (message)
    {
    case NIM_ADD:
        // A second add for the same window and id fails and leaves the existing entry untouched.
        if (it != icons.end())
            return FALSE;
        icons[key] = std::make_unique<TrayIcon>(*data);
        return TRUE;
    case NIM_MODIFY:
        if (it == icons.end())
            return FALSE;
        it->second->Modify(*data);
        return TRUE;
    case NIM_DELETE:
        if (it == icons.end())
            return FALSE;
        icons.erase(it);
        return TRUE;
    default:
        return FALSE;
    }
}

namespace kvafx
{
bool TrayAvailable()
{
    if (forcedAvailability() >= 0)
        return forcedAvailability() != 0;
    return wxTaskBarIcon::IsAvailable();
}

void SetTrayAvailableForTesting(int available)
{
    forcedAvailability() = available;
}

bool TrayIconShown(HWND window, UINT id)
{
    return TrayIcon::icons().count({window, id}) > 0;
}

CString TrayIconTip(HWND window, UINT id)
{
    auto it = TrayIcon::icons().find({window, id});
    return it == TrayIcon::icons().end() ? CString() : CString(it->second->m_data.szTip);
}

void RemoveAllTrayIcons()
{
    // Each entry's destructor takes its desktop icon down.
    TrayIcon::icons().clear();
}
} // namespace kvafx
