/*
 * Routes message boxes through one replaceable handler and late ones through a replaceable poster.
 * AfxMessageBoxLater wraps a call to AfxMessageBox and gives it to the poster, or runs it directly
 * when none is set. The poster sits behind a mutex because late boxes may come from other threads.
 */
#include "platform/afxbase/MessageBox.h"
#include "platform/afxbase/MessageBoxLater.h"
#include "platform/afxbase/ModalDialogs.h"

#include <cstdio>
#include <mutex>

const char* const g_szAppTitle = "korvane desk";

namespace
{
// With nobody to ask, the answer is the box's default button.
int plainMessageBox(HWND, const CString& text, const CString& caption, UINT type)
{
    std::fprintf(stderr, "[%s] %s\n", caption.GetString(), text.GetString());
    static const int first[] = {IDOK, IDOK, IDABORT, IDYES, IDYES, IDRETRY};
    static const int second[] = {IDOK, IDCANCEL, IDRETRY, IDNO, IDNO, IDCANCEL};
    static const int third[] = {IDOK, IDCANCEL, IDIGNORE, IDCANCEL, IDNO, IDCANCEL};
    UINT kind = type & MB_TYPEMASK;
    // The mask lets through kinds up to 15, but the tables end at MB_RETRYCANCEL. Within range,
    // MB_YESNOCANCEL | MB_DEFBUTTON2 gives kind 3 and second[3], IDNO.
    if (kind > MB_RETRYCANCEL)
        return IDOK;
    switch (type & MB_DEFMASK)
    {
    case MB_DEFBUTTON2:
        return second[kind];
    case MB_DEFBUTTON3:
        return third[kind];
    default:
        return first[kind];
    }
}

MessageBoxHandler& handler()
{
    static MessageBoxHandler h = plainMessageBox;
    return h;
}

std::mutex& posterMutex()
{
    static std::mutex m;
    return m;
}

EventLoopPoster& poster()
{
    static EventLoopPoster p;
    return p;
}
} // namespace

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    return handler()(nullptr, text, g_szAppTitle, type);
}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    return handler()(owner, text, caption, type);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler h)
{
    MessageBoxHandler previous = handler();
    // A null handler is replaced here, so the callers can invoke the stored one without testing
    // it.
    handler() = h ? std::move(h) : MessageBoxHandler(plainMessageBox);
    return previous;
}

void AfxMessageBoxLater(const CString& text, UINT type)
{
    EventLoopPoster post;
    {
        std::lock_guard<std::mutex> lock(posterMutex());
        // Copied under the lock but called after its release, so a poster or box that calls back
        // into these functions does not deadlock on the mutex.
        post = poster();
    }
    auto show = [text, type] { AfxMessageBox(text, type); };
    if (post)
        post(show);
    else
        show();
}

EventLoopPoster SetEventLoopPoster(EventLoopPoster p)
{
    std::lock_guard<std::mutex> lock(posterMutex());
    EventLoopPoster previous = std::move(poster());
    poster() = std::move(p);
    return previous;
}

namespace
{
unsigned s_modalDialogs = 0;
} // namespace

unsigned kvafx::ModalDialogsOpened()
{
    return s_modalDialogs;
}

void kvafx::CountModalDialog()
{
    ++s_modalDialogs;
}
