/*
 * Paints a list's column-title bar flat in two colours. SetHeaderColours finds the header window,
 * stores the colours on it as its client object and takes over its painting once. Each paint reads
 * the colours back from the header and takes titles, widths and scroll position fresh from the
 * list, so a later call only changes the stored values and refreshes.
 */
#include "lists/HeaderColours.h"

#include "family/kvdata/windows/Liste.h"

#include <wx/dcclient.h>
#include <wx/listctrl.h>

namespace
{
// Deriving from wxClientData lets the header own the object: wxWidgets deletes it together with
// the window.
struct HeaderColours : wxClientData
{
    COLORREF back = 0;
    COLORREF text = 0;
};

wxColour colour(COLORREF c)
{
    // A COLORREF keeps red in the lowest byte: 0x0000FF becomes (255, 0, 0).
    return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void paint(wxWindow* header, wxListCtrl* list)
{
    // A paint handler must create its wxPaintDC even if it then draws nothing, or Windows keeps
    // asking for the repaint.
    wxPaintDC dc(header);
    auto* c = static_cast<HeaderColours*>(header->GetClientObject());
    if (!c)
        return;
    const wxSize size = header->GetClientSize();
    dc.SetBackground(wxBrush(colour(c->back)));
    dc.Clear();
    dc.SetTextForeground(colour(c->text));
    dc.SetPen(wxPen(colour(c->text)));
    // The header scrolls with the rows.
    int unitX = 0, unitY = 0;
    list->GetScrollPixelsPerUnit(&unitX, &unitY);
    // The view start counts scroll units, not pixels: 3 units of 10 pixels start the first column
    // at -30.
    int x = -list->GetViewStart().x * unitX;
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    for (int i = 0; i < list->GetColumnCount(); ++i)
    {
        const int width = list->GetColumnWidth(i);
        list->GetColumn(i, item);
        // Keeps a long title out of the next column. The region is removed after each title
        // because clipping regions intersect.
        dc.SetClippingRegion(x, 0, width, size.y);
        dc.DrawText(item.GetText(), x + 5, (size.y - dc.GetCharHeight()) / 2);
        dc.DestroyClippingRegion();
        x += width;
        dc.DrawLine(x - 1, 2, x - 1, size.y - 2);
    }
}
} // namespace

namespace kvlists
{
wxWindow* ListHeaderWindow(wxListCtrl* l)
{
    if (!l || l->HasFlag(wxLC_NO_HEADER))
        return nullptr;
    for (wxWindow* child : l->GetChildren())
        if (static_cast<void*>(child) == static_cast<void*>(l->m_headerWin))
            return child;
    return nullptr;
}

void SetHeaderColours(CListe& list, COLORREF back, COLORREF text)
{
    auto* l = dynamic_cast<wxListCtrl*>(list.GetWx());
    wxWindow* header = ListHeaderWindow(l);
    if (!header)
        return;
    auto* c = static_cast<HeaderColours*>(header->GetClientObject());
    if (!c)
    {
        c = new HeaderColours;
        header->SetClientObject(c);
        header->Bind(wxEVT_PAINT, [header, l](wxPaintEvent&) { paint(header, l); });
        // The paint handler fills the whole area, so erasing first would only flicker.
        header->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    }
    c->back = back;
    c->text = text;
    header->Refresh();
}
} // namespace kvlists
