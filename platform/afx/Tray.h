#pragma once
// The notification area ("tray"): Shell_NotifyIcon over the desktop's status icons. Clicks on
// an icon reach its window as the callback message, with the mouse message in lParam. Many
// desktops (and a virtual display) have no tray; then nothing is shown and the calls fail.

#include "platform/afx/Frame.h"

enum : DWORD
{
    NIM_ADD = 0,
    NIM_MODIFY = 1,
    NIM_DELETE = 2,
};

enum : UINT
{
    NIF_MESSAGE = 0x1,
    NIF_ICON = 0x2,
    NIF_TIP = 0x4,
};

struct NOTIFYICONDATA
{
    DWORD cbSize = sizeof(NOTIFYICONDATA);
    HWND hWnd = nullptr;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    HICON hIcon = nullptr;
    char szTip[64] = {};
};

BOOL Shell_NotifyIcon(DWORD message, NOTIFYICONDATA* data);

namespace kvafx
{
// Whether the desktop shows tray icons now.
bool TrayAvailable();
// Tests decide: 1 available, 0 not, -1 ask the desktop. An icon "shown" without a real tray
// is only recorded.
void SetTrayAvailableForTesting(int available);
// Whether an icon of that window and id is shown, and its tip.
bool TrayIconShown(HWND window, UINT id);
CString TrayIconTip(HWND window, UINT id);
// Removes every icon (the program's end).
void RemoveAllTrayIcons();
} // namespace kvafx
