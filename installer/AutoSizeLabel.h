#pragma once
// A label that paints its own text in its own font and takes exactly the size of that text.

#include "platform/afx/Controls.h"
#include "platform/afx/Dc.h"

#include <memory>

class CAutoSizeLabel : public CStatic
{
  public:
    CAutoSizeLabel();
    ~CAutoSizeLabel() override;

    // The font's pixel height is size + 8, as the pages were laid out with it.
    void SetTextFont(const CString& face, int size, int weight);
    void SetText(const CString& text);
    // The text set, or the window's own text while none is.
    CString GetText() const;
    void FitToText();
    // A text wider than this many pixels is written in a smaller font, so it stays inside its frame.
    void LimitWidth(int pixels);

  protected:
    void OnPaint();
    void createFont(int height);

    CString m_strText;
    std::unique_ptr<CFont> m_pTextFont;
    CString m_strFace;
    int m_nHeight = 0;
    int m_nWeight = 0;
    int m_nMaxWidth = 0;

    DECLARE_MESSAGE_MAP()
};
