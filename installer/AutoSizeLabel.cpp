#include "installer/AutoSizeLabel.h"

#include "platform/afx/MessageMap.h"

BEGIN_MESSAGE_MAP(CAutoSizeLabel, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CAutoSizeLabel::CAutoSizeLabel() = default;
CAutoSizeLabel::~CAutoSizeLabel() = default;

void CAutoSizeLabel::SetTextFont(const CString& face, int size, int weight)
{
    m_pTextFont = std::make_unique<CFont>();
    m_pTextFont->CreateFont(size + 8, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, FF_SWISS, face);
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
    if (m_pTextFont)
        dc.SelectObject(m_pTextFont.get());
    const CSize size = dc.GetTextExtent(GetText());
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
