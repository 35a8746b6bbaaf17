#pragma once
// CXWnd: the firm's label window. It paints its own text in its own font and colour,
// optionally over a background picture and inside a thin coloured frame, and fits its size
// to the text or the picture whenever one of them changes. CXBitMap holds the one picture.

#include "controls/XFont.h"
#include "platform/afx/Controls.h"

#include <memory>
#include <string>

enum : UINT
{
    WM_XWND_MOUSEENTER = WM_USER + 488, // wParam: the label's window
    WM_XWND_MOUSEMOVE = WM_USER + 489,
};

class CXBitMap
{
  public:
    CXBitMap() = default;
    ~CXBitMap();
    CXBitMap(const CXBitMap&) = delete;
    CXBitMap& operator=(const CXBitMap&) = delete;

    // Reads a picture file; on failure there is no bitmap afterwards.
    CBitmap* Load(const char* file);
    // Takes the bitmap (owned from now on); null clears.
    CBitmap* SetLoadedBitmap(CBitmap* bitmap);
    long Width() const { return m_nWidth; }
    long Height() const { return m_nHeight; }
    CBitmap* Handle() const { return m_pBitmap; }

  private:
    CBitmap* m_pBitmap = nullptr;
    long m_nWidth = 0;
    long m_nHeight = 0;
};

class CXWnd : public CWnd
{
  public:
    enum
    {
        TIMER_HOVER = 133
    };

    CXWnd();
    ~CXWnd() override;

    void SetText(const char* text);
    std::string Str();
    void SetFont(const CString& face, int size, int weight);
    COLORREF SetTextcolor(COLORREF color);
    COLORREF SetBordercolor(COLORREF color);
    COLORREF GetTextcolor() const { return m_crText; }
    COLORREF GetBordercolor() const { return m_crBorder; }
    void SetBackgroundPicture(const char* file);
    void SetBackgroundPicture(CBitmap* bitmap);
    bool HasBackgroundPicture() const { return m_BackgroundPicture.Handle() != nullptr; }
    int Width() const;
    int Height() const;
    bool IsHovering() const { return m_bHover; }
    CXFont* GetXFont() { return &m_XFont; }

    // Offsets of the text from the client's edges; -1 centres over a picture, else 1 px left/up.
    int m_nTextOffsetY = -1;
    int m_nTextOffsetX = -1;

  protected:
    void BindControlEvents() override;
    void PositionWindow();
    // Where the text starts in the client area.
    CPoint textOrigin(CDC& dc, const CString& text) const;

    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    BOOL OnClicked();

    COLORREF m_crText = 0;
    COLORREF m_crBorder = 0;
    CXFont m_XFont;
    CString m_strText;
    CXBitMap m_BackgroundPicture;
    bool m_bHover = false;
    CPoint m_ptLastMouse;

    DECLARE_MESSAGE_MAP()
};
