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

void CWndShadow::RepaintMoved(CWnd& window, CWnd* host, CRect& lastWindow)
{
    if (!window.GetWx())
        return;
    CRect now;
    window.GetWindowRect(&now);
    if (now == lastWindow)
        return;
    if (host && host->GetWx())
    {
        // The room covers the widest shadow beside and below the window.
        for (CRect r : {lastWindow, now})
        {
            if (r.IsRectEmpty())
                continue;
            host->ScreenToClient(&r);
            r.right += 30;
            r.bottom += 30;
            host->InvalidateRect(&r, FALSE);
        }
    }
    lastWindow = now;
}
