#pragma once
// A static text shown as a hyperlink: bold while the mouse pointer is over it, normal again
// when the pointer leaves or the link is clicked.

#include "platform/afx/Controls.h"
#include "platform/afx/Dc.h"
#include "platform/afx/MessageMap.h"

// Hit-test answers: the client area, and anything else.
enum : UINT
{
    HTNOWHERE = 0,
    HTCLIENT = 1,
};

class CInternetlink : public CStatic
{
  public:
    CInternetlink();

    // Where the pointer is; switches the font on the way into and out of the client area.
    UINT OnNcHitTest(UINT hit);
    void OnClicked();
    bool IsHover() const { return m_bHover; }

  protected:
    void BindControlEvents() override;
    DECLARE_MESSAGE_MAP()

  private:
    CFont m_fontNormal;
    CFont m_fontBold;
    bool m_bHover = false;
};
