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

  protected:
    void OnPaint();

    CString m_strText;
    std::unique_ptr<CFont> m_pTextFont;

    DECLARE_MESSAGE_MAP()
};
