#pragma once
// The basic types and macros the Windows-era code is written in. Widths follow Windows:
// LONG and DWORD stay 32 bits on 64-bit Linux, so stored values behave the same.

#include <cstdint>

using BOOL = int;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;

using TCHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
#ifndef _T
#define _T(x) x
#endif

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(BYTE(r)) | (COLORREF(BYTE(g)) << 8) | (COLORREF(BYTE(b)) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xff); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xff); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xff); }

// Window handles are opaque; the window layer gives them meaning.
struct HWND__;
using HWND = HWND__*;
