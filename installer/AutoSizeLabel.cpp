/*
 * Keeps a label's window as large as its text. Changes to the text, the font or the permitted
 * width are stored and passed to FitToText, which measures the text and resizes the window;
 * OnPaint then draws with the font chosen there. Before the window exists the values are only
 * kept, and a later FitToText applies them.
 */
#include "installer/AutoSizeLabel.h"

#include "platform/afx/MessageMap.h"

BEGIN_MESSAGE_MAP(CAutoSizeLabel, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CAutoSizeLabel::CAutoSizeLabel() = default;
CAutoSizeLabel::~CAutoSizeLabel() = default;

void CAutoSizeLabel::SetTextFont(const CString& face, int size, int weight)
{
    m_strFace = face;
    m_nHeight = size + 8;
    m_nWeight = weight;
    createFont(m_nHeight);
    FitToText();
}

void CAutoSizeLabel::createFont(int height)
{
    m_pTextFont = std::make_unique<CFont>();
    m_pTextFont->CreateFont(height, 0, 0, 0, m_nWeight, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, FF_SWISS,
                            m_strFace);
}

void CAutoSizeLabel::LimitWidth(int pixels)
{
    m_nMaxWidth = pixels;
    FitToText();
}

void CAutoSizeLabel::SetText(const CString& text)
{
    m_strText = text;
    FitToText();
}

CString CAutoSizeLabel::GetText() const
{
    return m_strText.IsEmpty() ? GetWindowText() : m_strText;
}

void CAutoSizeLabel::FitToText()
{
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    // An earlier fit may have left a smaller font, so measuring starts again from the full height.
    if (m_pTextFont && m_nMaxWidth > 0)
        createFont(m_nHeight);
    if (m_pTextFont)
        dc.SelectObject(m_pTextFont.get());
    CSize size = dc.GetTextExtent(GetText());
    // Each time a pixel smaller from the full size, until the text fits the width it may take.
    for (int height = m_nHeight; m_pTextFont && m_nMaxWidth > 0 && size.cx > m_nMaxWidth && height > 8;)
    {
        // With size 12 the height starts at 20 and goes down to 8 at the least. A text still too
        // wide then keeps its full width.
        createFont(--height);
        dc.SelectObject(m_pTextFont.get());
        size = dc.GetTextExtent(GetText());
    }
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Invalidate();
}

void CAutoSizeLabel::OnPaint()
{
    CPaintDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    if (m_pTextFont)
        dc.SelectObject(m_pTextFont.get());
    dc.TextOut(0, 0, GetText());
}
