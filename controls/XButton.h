#pragma once
// CXButton: the firm's push button. The dialog sets its colours, font and caption at run
// time; it sizes itself to the caption and, like the firm's edits, tells the dialog of a
// click at once and of the focus loss after it.

#include "controls/XFont.h"
#include "platform/afx/Controls.h"

#include <string>

class CXButton : public CButton
{
  public:
    CXButton();
    ~CXButton() override;

    void SetFont(const CString& face, int size, int weight);
    void SetText(const std::string& text);
    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBackgroundcolor(COLORREF color);
    CRect SetAutosize(int autosize);
    // The size the caption needs at the control's font: its text with a button's frame or a
    // check box's mark and gap. Where automatic sizing is off, the dialog lays it out by this.
    CSize GetCaptionSize();

  protected:
    void PositionWindow();
    void BindControlEvents() override;
    BOOL OnClicked();
    void OnFocusLost();
    void applyColours();

    bool m_bClicked = false;
    CXFont m_XFont;
    COLORREF m_crBackground = 0;
    COLORREF m_crText = 0;
    CString m_strText;
    int m_nAutosize = 1;

    DECLARE_MESSAGE_MAP()
};
