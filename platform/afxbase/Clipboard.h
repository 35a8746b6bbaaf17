#pragma once
// The clipboard (text only), as the data library offers it, reachable from every floor. Without
// a window toolkit it keeps an in-process text; the window layer installs the desktop's.

#include "platform/afxbase/String.h"
#include "platform/afxbase/WinConstants.h"

#include <functional>

class CClipboard
{
  public:
    static BOOL SetText(LPCTSTR text, HWND owner = nullptr);
    static CString GetText();

    struct Backend
    {
        std::function<bool(const CString&)> set;
        std::function<CString()> get;
    };
    // The window layer installs the desktop clipboard; an empty backend restores the
    // in-process one.
    static void SetBackend(Backend backend);
};
