#pragma once
// CXLink: clickable text in place of a push button. It sizes itself to its text, shows a
// hover colour and a hand cursor, and is guarded by a per-user element right: a user below
// the level stored for the link sees it grey and cannot use it. A click reaches the parent as
// the ordinary click command of the link's id; a link with an own id also posts message 1511.
// CXLinkList builds a row of such links at run time.

#include "controls/XControlSupport.h"
#include "controls/XFont.h"
#include "platform/afx/Controls.h"

#include <string>
#include <vector>

enum : UINT
{
    WM_XLINK_CLICKED = WM_USER + 487 // lParam: the link's id
};

class CXLink : public CStatic, public CXHoverLabel
{
  public:
    CXLink();
    ~CXLink() override;

    void SetText(const char* text);
    CString GetText() const { return m_strText; }
    void SetFont(const CString& face, int size, int weight);
    COLORREF SetTextcolor(COLORREF color);
    COLORREF SetHoverColor(COLORREF color);
    COLORREF GetTextcolor() const { return m_crText; }
    int Width() const;
    bool IsHovering() const { return m_bHover; }

    long m_nID = 0;

  protected:
    void PositionWindow();
    bool UserHasTheRight();
    void BindControlEvents() override;
    BOOL OnClicked();
    void applyColour();
    void setHover(bool hover) override;
    CString LabelText() const override { return m_strText; }

    UINT m_nRightsCtrlID = 0;
    bool m_bHasRight = false;
    COLORREF m_crHover = RGB(255, 140, 0);
    COLORREF m_crText = RGB(0, 0, 155);
    CXFont m_XFont;
    CString m_strText;
    bool m_bHover = false;
    // Whether the colour shown is the enabled one.
    bool m_bShownEnabled = true;

    DECLARE_MESSAGE_MAP()
};

class CXLinkList : public CWnd
{
  public:
    CXLinkList() = default;
    ~CXLinkList() override;

    CXLink* Add(long id, const std::string& text);
    bool DeleteUntil(long id);
    void ClearList();
    const std::vector<CXLink*>& Links() const { return m_Links; }

    CString m_strFontFace = "Arial";
    int m_nSpacing = 5;
    int m_nFontSize = 10;
    int m_nFontWeight = 400;

  private:
    std::vector<CXLink*> m_Links;
    int m_nNextX = 0;
    CRect m_rcAnchor;
    CWnd* m_pLinkParent = nullptr;
};
