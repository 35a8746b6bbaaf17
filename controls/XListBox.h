#pragma once
// CXListBox: a list box with the font and frame colour of the firm's edits. CXRadio makes a
// set of a dialog's static texts into a group of exclusive choices (CXRadioItem), each a
// framed box in one set of colours when chosen and another when not; a choice reaches the
// dialog as a click command and, 100 ms later, as the edits' focus-loss notification.

#include "controls/XEdit.h"

#include <vector>

class CXListBox : public CListBox, public CXFramed
{
  public:
    CXListBox();
    COLORREF SetBordercolor(COLORREF color);
    COLORREF SetTextcolor(COLORREF color);
    COLORREF GetFrameColor(bool& underlineOnly) override;

  protected:
    void BindControlEvents() override;

    CXFont m_XFont;
    COLORREF m_crBorder = 0;
    COLORREF m_crText = 0;
    COLORREF m_crBackground = RGB(255, 255, 255);
};

class CXRadio;

class CXRadioItem : public CStatic, public CXFramed
{
  public:
    enum
    {
        TIMER_KILLFOCUS = 136
    };

    CXRadioItem() = default;
    void SetCheck(bool check);
    bool GetCheck() const { return m_bChecked; }
    COLORREF GetFrameColor(bool& underlineOnly) override;

    bool m_bNoKillFocus = false;
    COLORREF m_crBorderOff = RGB(120, 120, 120), m_crTextOff = RGB(120, 120, 120),
             m_crBackOff = RGB(255, 255, 255);
    COLORREF m_crBorderOn = RGB(255, 120, 120), m_crTextOn = RGB(126, 0, 0), m_crBackOn = RGB(120, 120, 120);
    CXRadio* m_pGroup = nullptr;

  protected:
    COLORREF crBorder() const { return m_bChecked ? m_crBorderOn : m_crBorderOff; }
    COLORREF crText() const { return m_bChecked ? m_crTextOn : m_crTextOff; }
    COLORREF crBack() const { return m_bChecked ? m_crBackOn : m_crBackOff; }
    void BindControlEvents() override;
    BOOL OnClicked();
    void OnTimer(UINT_PTR id);
    void applyColours();

    bool m_bChecked = false;

    DECLARE_MESSAGE_MAP()
};

class CXRadio
{
  public:
    CXRadio() = default;
    ~CXRadio();
    CXRadio(const CXRadio&) = delete;
    CXRadio& operator=(const CXRadio&) = delete;

    void Attach(CWnd* parent) { m_pParent = parent; }
    void Add(UINT id);
    void OnClicked(CXRadioItem* item);
    int GetCurSel() const;
    void SetCurSel(int index);
    void EnableWindow(int enable);
    void SetNoKillFocus(int noKillFocus);

    COLORREF m_crBorderOff = RGB(194, 192, 180), m_crTextOff = RGB(120, 120, 120),
             m_crBackOff = RGB(255, 255, 255);
    COLORREF m_crBorderOn = RGB(194, 192, 180), m_crTextOn = RGB(0, 0, 0), m_crBackOn = RGB(194, 192, 180);

  private:
    CWnd* m_pParent = nullptr;
    std::vector<CXRadioItem*> m_Items;
    bool m_bNoKillFocus = false;
};
