#pragma once
// Message boxes, reachable from every floor. Without a window toolkit they write to standard
// error; the window layer installs the real ones, and tests install scripted ones.

#include "platform/afxbase/String.h"
#include "platform/afxbase/WinConstants.h"

#include <functional>

// Buttons, icons and default buttons of a message box, and its answers.
enum : UINT
{
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONHAND = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONASTERISK = 0x40,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON1 = 0x0,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_APPLMODAL = 0x0,
    MB_SYSTEMMODAL = 0x1000,
    MB_TASKMODAL = 0x2000,
    MB_TYPEMASK = 0xF,
    MB_ICONMASK = 0xF0,
    MB_DEFMASK = 0xF00,
};

// The program's name in message box titles.
extern const char* const g_szAppTitle;

// A message box with the program's title; returns the button pressed.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// A message box with a caption of its own; owner may be null.
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);

// Who shows message boxes: the window layer or a test installs one; null restores the plain
// one. Returns the previous handler.
using MessageBoxHandler = std::function<int(HWND owner, const CString& text, const CString& caption, UINT type)>;
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
