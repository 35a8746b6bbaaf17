#pragma once
// CColorCheck: a check box that paints its own sunken box, tick and caption in colours the
// owner chooses. Its on/off state is a member of its own: the owner sets and reads it, the
// control only draws it (a click reaches the owner as the button's click command).

#include "controls/OwnerDraw.h"
#include "platform/afx/Controls.h"

class CColorCheck : public CButton
{
    DECLARE_DYNAMIC(CColorCheck)

  public:
    CColorCheck();
    ~CColorCheck() override;

    void DrawItem(LPDRAWITEMSTRUCT item);
    virtual void SetCheck(int check);
    virtual BOOL GetCheck() const;
    COLORREF SetBoxColor(COLORREF color) { return m_crBox = color; }
    COLORREF SetCheckColor(COLORREF color) { return m_crCheck = color; }
    COLORREF SetTextColor(COLORREF color) { return m_crText = color; }
    COLORREF GetDisabledColor() const { return m_crDisabled; }

    // Where the caption and the focus frame go for a caption of that width.
    static CRect CaptionRect(int textWidth) { return CRect(16, 1, textWidth + 20, 15); }
    static CRect FocusRect(int textWidth) { return CRect(18, 1, textWidth + 24, 15); }
    bool FocusSeen() const { return m_bFocusSeen != 0; }

  protected:
    void BindControlEvents() override;
    void paintBox(CDC& dc, bool ticked);
    // Builds the owner-draw record of the control's window and paints.
    void drawNow(CDC& dc, UINT action);

    int m_nState = 0;
    int m_nLastAction = 0;
    int m_nLastState = 0;
    int m_bFocusSeen = 0;
    COLORREF m_crBox = RGB(230, 0, 0);
    COLORREF m_crCheck = RGB(0, 0, 0);
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crDisabled = RGB(100, 100, 100);
    bool m_bPressed = false;
};
