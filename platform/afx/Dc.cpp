/*
 * Carries out Windows-style drawing calls on a toolkit DC. CDC borrows that DC through m_dc, while
 * the paint, client and memory variants create one, own it and point m_dc at it. Selecting a pen,
 * brush or font copies its values into the toolkit DC at that moment, so a later change to the
 * object shows only after it is selected again. Without a toolkit DC the drawing calls do nothing,
 * yet colours, background mode and selections are still remembered. Fonts pass through one face
 * mapping, so the same Windows name gives the same toolkit face everywhere.
 */
#include "platform/afx/Dc.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Toolkit.h"
#include "platform/afx/Wnd.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>

namespace
{
wxColour toWx(COLORREF c)
{
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}
// Any alpha is dropped, as a COLORREF has room for red, green and blue only.
COLORREF fromWx(const wxColour& c)
{
    return RGB(c.Red(), c.Green(), c.Blue());
}
} // namespace

COLORREF GetSysColor(int index)
{
    // The preset answers for COLOR_BTNFACE and for each index the switch does not list.
    wxSystemColour which = wxSYS_COLOUR_BTNFACE;
    switch (index)
    {
    case COLOR_WINDOW:
        which = wxSYS_COLOUR_WINDOW;
        break;
    case COLOR_WINDOWTEXT:
        which = wxSYS_COLOUR_WINDOWTEXT;
        break;
    case COLOR_BTNSHADOW:
        which = wxSYS_COLOUR_BTNSHADOW;
        break;
    case COLOR_GRAYTEXT:
        which = wxSYS_COLOUR_GRAYTEXT;
        break;
    case COLOR_BTNTEXT:
        which = wxSYS_COLOUR_BTNTEXT;
        break;
    case COLOR_HIGHLIGHT:
        which = wxSYS_COLOUR_HIGHLIGHT;
        break;
    case COLOR_HIGHLIGHTTEXT:
        which = wxSYS_COLOUR_HIGHLIGHTTEXT;
        break;
    default:
        break;
    }
    return fromWx(wxSystemSettings::GetColour(which));
}

// Only clears the valid mark; the toolkit font or bitmap stays until it is replaced or the object
// is destroyed. A second call returns FALSE.
BOOL CGdiObject::DeleteObject()
{
    BOOL was = m_valid;
    m_valid = false;
    return was;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    m_style = style, m_width = width, m_color = color;
    return m_valid = true;
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    m_color = color;
    return m_valid = true;
}

CString MapFaceName(const CString& face)
{
    CString f = face;
    f.MakeLower();
    if (f.Find("courier") >= 0 || f.Find("mono") >= 0 || f == "fixedsys" || f == "terminal" ||
        f == "lucida console")
        return "Liberation Mono";
    // "serif" counts only at the start of the name: "MS Sans Serif" has it at position 8 and must
    // go on to the sans face, and "Liberation Serif" is left to the next test.
    if (f.Find("times") >= 0 || f.Find("serif") == 0 || f == "georgia" || f == "garamond")
        return "Liberation Serif";
    if (f.Find("liberation") == 0)
        return face;
    // MS Sans Serif, MS Shell Dlg, Arial, Tahoma, Verdana and the rest.
    return "Liberation Sans";
}

wxFont MakeToolkitFont(const CString& face, int pixelHeight, int weight, bool italic, bool underline)
{
    CString name = face;
    // "Arial bold" names the weight in the face.
    CString lower = name;
    lower.MakeLower();
    // The length test keeps a bare " bold" from becoming an empty name. "Arial bold" with weight
    // 400 becomes "Arial" with 700, while a weight already above 700 is kept.
    if (lower.GetLength() > 5 && lower.Right(5) == " bold")
    {
        name = name.Left(name.GetLength() - 5);
        weight = std::max(weight, int(FW_BOLD));
    }
    CString mapped = MapFaceName(name);
    // The family helps the toolkit choose a substitute when the face is not installed, so a
    // fixed-width face is still replaced by a fixed-width one.
    wxFontFamily family = mapped == "Liberation Mono"    ? wxFONTFAMILY_TELETYPE
                          : mapped == "Liberation Serif" ? wxFONTFAMILY_ROMAN
                                                         : wxFONTFAMILY_SWISS;
    // Both signs give the same size here: -16 and 16 each ask for 16 pixels. A height of 0, which
    // leaves the choice to the system, becomes 13.
    int h = pixelHeight < 0 ? -pixelHeight : pixelHeight;
    if (h == 0)
        h = 13;
    // A width of 0 lets the toolkit choose the width that suits the height.
    wxFont font(wxSize(0, h), family, italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                wxFontWeight(weight <= 0 ? 400 : weight), underline, kvafx::ToWx(mapped));
    return font;
}

// Constructor and destructor are defined here because the header only forward-declares wxFont, and
// unique_ptr needs the complete type to delete it.
CFont::CFont() = default;
CFont::~CFont() = default;

// The unnamed parameters, among them width, rotation, strike-out and character set, have no
// effect. A null face becomes an empty name, which maps to Liberation Sans. The height is stored
// with its sign, so GetHeight returns what was passed in.
BOOL CFont::CreateFont(int height, int, int, int, int weight, BYTE italic, BYTE underline, BYTE, BYTE, BYTE,
                       BYTE, BYTE, BYTE, LPCTSTR face)
{
    m_face = face ? face : "";
    m_height = height;
    m_weight = weight <= 0 ? FW_NORMAL : weight;
    m_font = std::make_unique<wxFont>(MakeToolkitFont(m_face, height, m_weight, italic != 0, underline != 0));
    return m_valid = m_font->IsOk();
}

BOOL CFont::CreatePointFont(int pointSize10, LPCTSTR face, CDC*)
{
    m_face = face ? face : "";
    m_weight = FW_NORMAL;
    // The 13 pixels only serve to build the font; the point size replaces them on the next line,
    // 85 giving 8.5 points.
    wxFont f = MakeToolkitFont(m_face, 13, m_weight);
    f.SetFractionalPointSize(pointSize10 / 10.0);
    // Must follow the change of size, as it reads back the resulting pixel height. It is stored
    // negative, the Windows form for a character height.
    m_height = -f.GetPixelSize().y;
    m_font = std::make_unique<wxFont>(f);
    return m_valid = m_font->IsOk();
}

const wxFont& CFont::GetWx() const
{
    // One shared empty font lets a reference be returned even before a font is made; callers test
    // IsValid first.
    static const wxFont none;
    return m_font ? *m_font : none;
}

// m_bitmap is never null, so the other methods dereference it unchecked; an empty bitmap tells
// that nothing is loaded.
CBitmap::CBitmap() : m_bitmap(std::make_unique<wxBitmap>()) {}
CBitmap::~CBitmap() = default;

// Accepts a file name or "#" with a number: "#12" looks up entry 12 of the resource table for its
// file. Each failure on the way to a decoded image returns before m_bitmap is touched, so an
// earlier picture stays.
BOOL CBitmap::LoadBitmap(LPCTSTR name)
{
    CString file = name ? name : "";
    if (file.GetLength() > 1 && file[0] == '#')
    {
        const auto& bitmaps = kvafx::Resources().bitmaps;
        auto it = bitmaps.find(std::atoi(file.Mid(1)));
        if (it == bitmaps.end())
            return FALSE;
        file = it->second;
    }
    auto path = kvafx::FindResourceFile(file.str());
    if (!path)
        return FALSE;
    // The toolkit can only decode formats whose handlers are registered, so this has to come
    // before LoadFile.
    kvafx::EnsureImageHandlers();
    wxImage image;
    if (!image.LoadFile(kvafx::ToWx(CString(*path))))
        return FALSE;
    *m_bitmap = wxBitmap(image);
    return m_valid = m_bitmap->IsOk();
}

// The DC is not consulted: the depth is fixed at 24 bits. Sizes below 1 are raised to 1, since the
// toolkit makes no valid bitmap without an area.
BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height)
{
    *m_bitmap = wxBitmap(std::max(width, 1), std::max(height, 1), 24);
    return m_valid = m_bitmap->IsOk();
}

CSize CBitmap::GetSize() const
{
    return m_bitmap->IsOk() ? CSize(m_bitmap->GetWidth(), m_bitmap->GetHeight()) : CSize();
}

const wxBitmap& CBitmap::GetWx() const
{
    return *m_bitmap;
}

void CBitmap::SetWx(const wxBitmap& bitmap)
{
    *m_bitmap = bitmap;
    m_valid = bitmap.IsOk();
}

int CDC::GetDeviceCaps(int index) const
{
    wxSize ppi = m_dc ? m_dc->GetPPI() : wxSize(96, 96);
    // A resolution of 0 would turn font heights computed from it into 0, so 96 stands in, as it
    // does without a DC.
    if (ppi.x <= 0 || ppi.y <= 0)
        ppi = wxSize(96, 96);
    switch (index)
    {
    case LOGPIXELSX:
        return ppi.x;
    case LOGPIXELSY:
        return ppi.y;
    case HORZRES:
        // The size of the surface this DC draws on; for a client DC that is the window's client
        // area.
        return m_dc ? m_dc->GetSize().x : 0;
    case VERTRES:
        return m_dc ? m_dc->GetSize().y : 0;
    case BITSPIXEL:
        return m_dc ? m_dc->GetDepth() : 24;
    default:
        return 0;
    }
}

// Returns the earlier selection so the caller can put it back; the first call returns null.
// Selecting null is only recorded, and the toolkit DC keeps the font it last got. The pointer is
// not owned.
CFont* CDC::SelectObject(CFont* font)
{
    CFont* old = m_font;
    m_font = font;
    if (m_dc && font && font->IsValid())
        m_dc->SetFont(font->GetWx());
    return old;
}

CPen* CDC::SelectObject(CPen* pen)
{
    CPen* old = m_pen;
    m_pen = pen;
    // A width of 0 still draws a line one pixel wide, and styles other than null, dash and dot
    // come out solid.
    if (m_dc && pen)
        m_dc->SetPen(pen->m_style == PS_NULL ? *wxTRANSPARENT_PEN
                                             : wxPen(toWx(pen->m_color), std::max(pen->m_width, 1),
                                                     pen->m_style == PS_DASH  ? wxPENSTYLE_SHORT_DASH
                                                     : pen->m_style == PS_DOT ? wxPENSTYLE_DOT
                                                                              : wxPENSTYLE_SOLID));
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    CBrush* old = m_brush;
    m_brush = brush;
    if (m_dc && brush)
        m_dc->SetBrush(wxBrush(toWx(brush->GetColor())));
    return old;
}

// Works without a toolkit DC on purpose: ApplyControlColours passes a bare CDC to the WM_CTLCOLOR
// handler and afterwards reads text colour and background mode back from it.
COLORREF CDC::SetTextColor(COLORREF color)
{
    COLORREF old = m_text;
    m_text = color;
    if (m_dc)
        m_dc->SetTextForeground(toWx(color));
    return old;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    COLORREF old = m_bk;
    m_bk = color;
    if (m_dc)
        m_dc->SetTextBackground(toWx(color));
    return old;
}

int CDC::SetBkMode(int mode)
{
    int old = m_bkMode;
    m_bkMode = mode;
    if (m_dc)
        m_dc->SetBackgroundMode(mode == TRANSPARENT ? wxBRUSHSTYLE_TRANSPARENT : wxBRUSHSTYLE_SOLID);
    return old;
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    if (!m_dc)
        return FALSE;
    m_dc->DrawText(kvafx::ToWx(text), x, y);
    return TRUE;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    if (!m_dc)
        return 0;
    // When flags are combined, centring wins over right alignment, and below likewise over bottom
    // alignment.
    int align = (format & DT_CENTER)  ? wxALIGN_CENTER_HORIZONTAL
                : (format & DT_RIGHT) ? wxALIGN_RIGHT
                                      : wxALIGN_LEFT;
    if (format & DT_VCENTER)
        align |= wxALIGN_CENTER_VERTICAL;
    else if (format & DT_BOTTOM)
        align |= wxALIGN_BOTTOM;
    wxString t = kvafx::ToWx(text);
    if (format & DT_NOPREFIX)
        t.Replace("&", "&&");
    wxRect r(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    m_dc->DrawLabel(t, r, align);
    return m_dc->GetCharHeight();
}

CSize CDC::GetTextExtent(const CString& text) const
{
    if (!m_dc)
        return CSize();
    wxSize s = m_dc->GetTextExtent(kvafx::ToWx(text));
    return CSize(s.x, s.y);
}

BOOL CDC::LineTo(int x, int y)
{
    if (!m_dc)
        return FALSE;
    // Starts where MoveTo or the previous LineTo ended, at first (0, 0), and moves that point
    // along, so successive calls draw a connected line.
    m_dc->DrawLine(m_pos.x, m_pos.y, x, y);
    m_pos = CPoint(x, y);
    return TRUE;
}

BOOL CDC::Rectangle(int l, int t, int r, int b)
{
    if (!m_dc)
        return FALSE;
    // The toolkit wants a size where Windows gives edges: (10, 10, 30, 20) becomes 20 by 10.
    m_dc->DrawRectangle(l, t, r - l, b - t);
    return TRUE;
}

// Takes only the colour from the brush, so the selected brush stays as it is; a null brush paints
// nothing.
void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    if (brush)
        FillSolidRect(rect, brush->GetColor());
}

void CDC::FillSolidRect(LPCRECT r, COLORREF color)
{
    FillSolidRect(r->left, r->top, r->right - r->left, r->bottom - r->top, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    if (!m_dc)
        return;
    // Without the transparent pen the area would get an outline in the selected pen. Both changers
    // put the earlier pen and brush back on return, which keeps the toolkit DC in step with the
    // selections.
    wxDCPenChanger pen(*m_dc, *wxTRANSPARENT_PEN);
    wxDCBrushChanger brush(*m_dc, wxBrush(toWx(color)));
    m_dc->DrawRectangle(x, y, cx, cy);
}

void CDC::DrawBitmap(const CBitmap& bitmap, int x, int y)
{
    if (m_dc && bitmap.GetWx().IsOk())
        m_dc->DrawBitmap(bitmap.GetWx(), x, y, true);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    if (!m_dc || !icon)
        return FALSE;
    // The handle is a pointer to a wxIcon in another type, so no other kind of handle may be
    // passed.
    m_dc->DrawIcon(*reinterpret_cast<const wxIcon*>(icon), x, y);
    return TRUE;
}

// Black laid over with alpha (100 - percent) % leaves exactly percent % of the brightness.
void CDC::Darken(LPCRECT r, int percent)
{
    if (!m_dc || percent >= 100)
        return;
    // For 60 percent the alpha is 40 * 255 / 100 = 102. A negative percentage would exceed 255 and
    // is clamped to full black.
    int alpha = std::clamp((100 - percent) * 255 / 100, 0, 255);
    wxDCPenChanger pen(*m_dc, *wxTRANSPARENT_PEN);
    wxDCBrushChanger brush(*m_dc, wxBrush(wxColour(0, 0, 0, alpha)));
    m_dc->DrawRectangle(r->left, r->top, r->right - r->left, r->bottom - r->top);
}

CPaintDC::CPaintDC(CWnd* wnd)
{
    // Without a window m_dc stays null, and the drawing calls on this object do nothing.
    if (wnd && wnd->GetWx())
    {
        m_own = std::make_unique<wxPaintDC>(wnd->GetWx());
        m_dc = m_own.get();
        // A valid font set through CWnd comes first, otherwise the toolkit window's own. It is not
        // recorded in m_font, so the first SelectObject still returns null.
        if (wnd->GetFont() && wnd->GetFont()->IsValid())
            m_dc->SetFont(wnd->GetFont()->GetWx());
        else
            m_dc->SetFont(wnd->GetWx()->GetFont());
    }
}
CPaintDC::~CPaintDC() = default;

CClientDC::CClientDC(CWnd* wnd)
{
    if (wnd && wnd->GetWx())
    {
        m_own = std::make_unique<wxClientDC>(wnd->GetWx());
        m_dc = m_own.get();
        m_dc->SetFont(wnd->GetWx()->GetFont());
    }
}
CClientDC::~CClientDC() = default;

// Draws on a working copy that reaches the target only in the destructor. The target must
// therefore outlive this object, and the finished picture can be read from it only after that.
CMemoryDC::CMemoryDC(CBitmap& target) : m_target(target)
{
    m_work = std::make_unique<wxBitmap>(target.GetWx());
    auto dc = std::make_unique<wxMemoryDC>();
    if (m_work->IsOk())
        dc->SelectObject(*m_work);
    // The pointer is taken before the move, which leaves dc empty.
    m_dc = dc.get();
    m_own = std::move(dc);
}

CMemoryDC::~CMemoryDC()
{
    // The bitmap must leave the DC before it is handed on, as the toolkit does not allow other use
    // while it is selected. The cast holds because the constructor puts nothing but a wxMemoryDC
    // into m_own.
    static_cast<wxMemoryDC*>(m_own.get())->SelectObject(wxNullBitmap);
    m_target.SetWx(*m_work);
}
