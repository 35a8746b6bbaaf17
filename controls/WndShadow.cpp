#include "controls/WndShadow.h"

void CWndShadow::Paint(CDC& dc, const CRect& r, int size, int darkest, int lightest)
{
    if (size <= 0)
        return;
    for (int i = 0; i < size; ++i)
    {
        int percent = size == 1 ? darkest : darkest + (lightest - darkest) * i / (size - 1);
        // Ring i: a column right of the window and a row below it; they never overlap, and
        // each ends one step further out, which rounds the corner.
        CRect column(r.right + i, r.top + size, r.right + i + 1, r.bottom + i);
        CRect row(r.left + size, r.bottom + i, r.right + i, r.bottom + i + 1);
        dc.Darken(column, percent);
        dc.Darken(row, percent);
    }
}
