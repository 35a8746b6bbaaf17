/*
 * Routes clipboard text to the installed backend, or to a text held in the process when the
 * backend has no function for that direction.
 */
#include "platform/afxbase/Clipboard.h"

namespace
{
CString& localClipboard()
{
    // Built on first use, so static initialisers elsewhere can already call it.
    static CString text;
    return text;
}

CClipboard::Backend& clipboardBackend()
{
    static CClipboard::Backend backend;
    return backend;
}
} // namespace

BOOL CClipboard::SetText(LPCTSTR text, HWND)
{
    if (clipboardBackend().set)
        return clipboardBackend().set(text);
    localClipboard() = text;
    return TRUE;
}

CString CClipboard::GetText()
{
    return clipboardBackend().get ? clipboardBackend().get() : localClipboard();
}

void CClipboard::SetBackend(Backend backend)
{
    clipboardBackend() = std::move(backend);
}
