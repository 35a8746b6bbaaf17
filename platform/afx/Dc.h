#pragma once
// Drawing: device contexts with pens, brushes, fonts and bitmaps, over the toolkit's DCs.

#include "platform/afxbase/Geometry.h"
#include "platform/afx/MessageMap.h"
#include "platform/afxbase/String.h"

#include <memory>

class wxDC;
class wxFont;
class wxBitmap;
class CWnd;
struct HICON__;
using HICON = HICON__*;

enum : int
{
    TRANSPARENT = 1,
    OPAQUE = 2,
};
enum : int
{
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    HORZRES = 8,
    VERTRES = 10,
    BITSPIXEL = 12,
};
enum : int
{
    FW_NORMAL = 400,
    FW_BOLD = 700,
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    FF_SWISS = 0x20,
    FF_MODERN = 0x30,
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_NULL = 5,
};
enum : UINT
{
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_SINGLELINE = 0x20,
    DT_NOPREFIX = 0x800,
};
// System colours by their Windows index, as the dialogs ask for them.
enum : int
{
    COLOR_WINDOW = 5,
    COLOR_WINDOWTEXT = 8,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
};
COLORREF GetSysColor(int index);

class CGdiObject
{
  public:
    virtual ~CGdiObject() = default;
    BOOL DeleteObject();
    BOOL IsValid() const { return m_valid; }

  protected:
    bool m_valid = false;
};

class CPen : public CGdiObject
{
  public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = 0;
};

class CBrush : public CGdiObject
{
  public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    operator HBRUSH() const
    {
        return m_valid ? reinterpret_cast<HBRUSH>(const_cast<CBrush*>(this)) : nullptr;
    }
    static CBrush* FromHandle(HBRUSH h) { return reinterpret_cast<CBrush*>(h); }

  private:
    COLORREF m_color = 0;
};

// Fonts by Windows face name; each face maps to a metric-compatible one, so texts keep their widths.
class CFont : public CGdiObject
{
  public:
    CFont();
    ~CFont() override;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
    // Height in pixels as Windows gives it (negative: character height, positive: cell height).
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCTSTR face);
    // Height in tenths of a point.
    BOOL CreatePointFont(int pointSize10, LPCTSTR face, CDC* dc = nullptr);
    const wxFont& GetWx() const;
    CString GetFaceName() const { return m_face; }
    int GetHeight() const { return m_height; }
    int GetWeight() const { return m_weight; }

  private:
    std::unique_ptr<wxFont> m_font;
    CString m_face;
    int m_height = 0;
    int m_weight = FW_NORMAL;
};

// The font a Windows face name, pixel height and weight stand for here.
wxFont MakeToolkitFont(const CString& face, int pixelHeight, int weight, bool italic = false,
                       bool underline = false);
// The family a Windows face name maps to ("Arial" -> "Liberation Sans", "Courier" -> "Liberation Mono").
CString MapFaceName(const CString& face);

class CBitmap : public CGdiObject
{
  public:
    CBitmap();
    ~CBitmap() override;
    BOOL LoadBitmap(LPCTSTR resourceName);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    CSize GetSize() const;
    const wxBitmap& GetWx() const;
    void SetWx(const wxBitmap& bitmap);

  private:
    std::unique_ptr<wxBitmap> m_bitmap;
};

class CDC
{
  public:
    CDC() = default;
    explicit CDC(wxDC* dc) : m_dc(dc) {}
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    wxDC* GetWx() const { return m_dc; }
    int GetDeviceCaps(int index) const;

    CFont* SelectObject(CFont* font);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_text; }
    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }

    BOOL TextOut(int x, int y, const CString& text);
    int DrawText(const CString& text, LPRECT rect, UINT format);
    CSize GetTextExtent(const CString& text) const;
    void MoveTo(int x, int y) { m_pos = CPoint(x, y); }
    BOOL LineTo(int x, int y);
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    void FillRect(LPCRECT rect, CBrush* brush);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void DrawBitmap(const CBitmap& bitmap, int x, int y);
    // An icon of the resources (AfxLoadIcon) at its own size.
    BOOL DrawIcon(int x, int y, HICON icon);
    // Darkens the pixels of a rectangle to the given percentage of their brightness.
    void Darken(LPCRECT rect, int percent);

  protected:
    wxDC* m_dc = nullptr;
    COLORREF m_text = 0;
    COLORREF m_bk = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    CPoint m_pos;
    CFont* m_font = nullptr;
    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
};

// Painting inside a WM_PAINT handler.
class CPaintDC : public CDC
{
  public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

  private:
    std::unique_ptr<wxDC> m_own;
};

// Drawing on a window's client area outside of painting, and measuring.
class CClientDC : public CDC
{
  public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

  private:
    std::unique_ptr<wxDC> m_own;
};

// Drawing into a bitmap.
class CMemoryDC : public CDC
{
  public:
    explicit CMemoryDC(CBitmap& target);
    ~CMemoryDC() override;

  private:
    CBitmap& m_target;
    std::unique_ptr<wxBitmap> m_work;
    std::unique_ptr<wxDC> m_own;
};
