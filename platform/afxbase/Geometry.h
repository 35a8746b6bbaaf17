/*
 * Plain coordinate structs, classes that add arithmetic to them, and helpers that pack two 16-bit
 * values into one message parameter and split them again. CPoint, CSize and CRect add no data to
 * their base structs. A rectangle contains its left and top edges but not its right and bottom
 * ones, so its width is right minus left. Nothing forces left <= right until NormalizeRect is
 * called.
 */
#pragma once
// Points, sizes and rectangles in pixels, as the window code measures them.

#include "platform/afxbase/WinTypes.h"

#include <algorithm>

struct POINT
{
    LONG x = 0;
    LONG y = 0;
};
struct SIZE
{
    LONG cx = 0;
    LONG cy = 0;
};
struct RECT
{
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;
using DWORD_PTR = std::uintptr_t;

class CPoint : public POINT
{
  public:
    CPoint() = default;
    CPoint(int px, int py) { x = px, y = py; }
    // The casts to short keep negative coordinates: MAKELPARAM(-5, 10) gives 0x000AFFFB, whose low
    // half 0xFFFB reads back as x = -5 and whose high half gives y = 10.
    explicit CPoint(LPARAM packed) { x = short(packed & 0xffff), y = short((packed >> 16) & 0xffff); }
    void Offset(int dx, int dy) { x += dx, y += dy; }
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
};

class CSize : public SIZE
{
  public:
    CSize() = default;
    CSize(int w, int h) { cx = w, cy = h; }
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
};

class CRect : public RECT
{
  public:
    CRect() = default;
    CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    CRect(const RECT& r) : RECT(r) {}
    CRect(CPoint p, CSize s) { left = p.x, top = p.y, right = p.x + s.cx, bottom = p.y + s.cy; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    BOOL IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void InflateRect(int dx, int dy) { left -= dx, right += dx, top -= dy, bottom += dy; }
    void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
    // Deflating too far crosses the edges: a width of 4 deflated by 3 becomes -2, which counts as
    // empty until NormalizeRect swaps it to 2.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    // The edges are computed before SetRect stores any, so a or b may be this rectangle itself.
    // Rectangles that merely touch do not intersect: 0..10 and 10..20 give a width of 0, and the
    // result is zeroed.
    BOOL IntersectRect(const RECT& a, const RECT& b)
    {
        SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (IsRectEmpty())
        {
            SetRectEmpty();
            return FALSE;
        }
        return TRUE;
    }
    bool operator==(const CRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const CRect& o) const { return !(*this == o); }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};

constexpr WORD LOWORD(std::uintptr_t v)
{
    return WORD(v & 0xffff);
}
constexpr WORD HIWORD(std::uintptr_t v)
{
    return WORD((v >> 16) & 0xffff);
}
constexpr LPARAM MAKELPARAM(int lo, int hi)
{
    return LPARAM(DWORD(WORD(lo)) | (DWORD(WORD(hi)) << 16));
}
constexpr WPARAM MAKEWPARAM(int lo, int hi)
{
    return WPARAM(DWORD(WORD(lo)) | (DWORD(WORD(hi)) << 16));
}
inline int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The 64-bit product cannot overflow before the division. For positive c, adding half of it
    // with the sign of p rounds halves away from zero: 7 * 1 / 2 gives (7 + 1) / 2 = 4.
    long long p = (long long)a * b;
    return int((p + (p >= 0 ? c / 2 : -c / 2)) / c);
}
