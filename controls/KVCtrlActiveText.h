#pragma once
// CKVCtrlActiveText: a clickable text label with a hover colour, a hand cursor and a per-user
// element right. With a link target (an address, a mail address or a file) a click opens it
// on the desktop; without one the click reaches the parent as the label's click command.

#include "controls/XControlSupport.h"
#include "platform/afx/Controls.h"

#include <memory>

class wxCursor;
class wxDC;
// A cursor handle: the toolkit's cursor behind it.
using HCURSOR = const wxCursor*;

// Company-wide "ALLGEMEIN Schatten unterdruecken": no drop shadow under the captions of the
// active texts of draw style 0. Read once at start-up.
extern bool g_bSchattenUnterdruecken;

class CKVCtrlActiveText : public CStatic, public CXHoverLabel
{
  public:
    CKVCtrlActiveText();
    ~CKVCtrlActiveText() override;

    void SetCaption(const CString& text);
    CString GetCaption() const { return m_strCaption; }
    void SetFont(const CString& face, int size, int weight);
    // Only the third colour counts: hover and text colour (-1: the system highlight colour).
    void SetColours(COLORREF, COLORREF, COLORREF colour);
    void SetBkColour(COLORREF colour) { m_crBackground = colour; }
    void SetShadowColour(COLORREF colour) { m_crShadow = colour; }
    void Show(bool show);

    void SetLinkTarget(const CString& target);
    CString GetLinkTarget() const { return m_strLinkTarget; }
    void MarkVisited(bool visited);
    bool IsVisited() const { return m_bVisited != 0; }
    void SetFitToText(bool fit);
    bool GetFitToText() const { return m_bFitToText != 0; }
    COLORREF GetHoverColour() const { return m_crHover; }
    // 0: shadowed, shifted while hovering; 1: always shadowed; 2: plain.
    void SetDrawStyle(int style);
    bool IsHovering() const { return m_bHover != 0; }
    // Null: the hand cursor. The cursor shows over draw style 0 only.
    void SetHoverCursor(HCURSOR cursor);
    HCURSOR GetHoverCursor() const { return m_hLinkCursor; }
    // Paints the background and the caption as the control shows them.
    void DrawCaption(wxDC& dc);

    // The desktop's answer to opening a target, in the shell's terms (above 32: opened).
    static int OpenLink(const CString& target);
    // "Unable to open hyperlink:..." with the reason for a shell result.
    static CString OpenErrorText(int result);

  protected:
    virtual BOOL OnLinkClicked();
    void BindControlEvents() override;
    void FitToText();
    void applyColour();
    void setHover(bool hover) override;
    CString LabelText() const override { return m_strCaption; }
    void applyCursor();

    COLORREF m_crHover = 0x660000;
    COLORREF m_crBackground = 0;
    COLORREF m_crText = 0x660000;
    COLORREF m_crShadow = 0;
    int m_bHover = 0;
    int m_bVisited = 0;
    int m_bFitToText = 0;
    CString m_strLinkTarget;
    std::unique_ptr<CFont> m_pFont;
    HCURSOR m_hLinkCursor = nullptr;
    int m_nDrawStyle = 0;
    CString m_strCaption;

    DECLARE_MESSAGE_MAP()
};
