#pragma once
// CFontComboBox: a drop-down list of the font families the display offers (bitmap-only
// families left out), TrueType families marked with a small symbol, each entry optionally
// drawn in its own face. The owner reads the chosen font's description.

#include "controls/OwnerDraw.h"
#include "platform/afx/Controls.h"
#include "platform/afx/LogFont.h"

#include <memory>

// What the enumeration of a family delivers (156 bytes).
struct ENUMLOGFONT
{
    LOGFONT elfLogFont;
    char elfFullName[64] = {};
    char elfStyle[32] = {};
};
static_assert(sizeof(ENUMLOGFONT) == 156);

enum : UINT
{
    WM_FONTLIST_FILL = WM_USER + 53
};

class CFontComboBox : public CComboBox
{
  public:
    // One family of the list.
    struct Entry
    {
        std::unique_ptr<ENUMLOGFONT> font;
        int kind = 0; // 1 TrueType, 0 other scalable font, 2 device font
    };
    // A family as the display lists it.
    struct Family
    {
        std::string name;
        std::string style;
        bool scalable = true;
        bool trueType = false;
    };

    CFontComboBox();
    ~CFontComboBox() override;

    // Makes a list window of its own; it fills itself once the creation has finished.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Fills the list again at once.
    void UpdateFonts();
    LRESULT OnFillList(WPARAM = 0, LPARAM = 0);
    // The chosen entry's description; left as it was when nothing is chosen.
    void GetSelFont(LOGFONT* font) const;
    void DrawItem(LPDRAWITEMSTRUCT item);
    void MeasureItem(void*) {}

    // The list works on its own window: these replace the combo box's.
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetLBText(int index, CString& text) const;
    const Entry* GetEntry(int index) const;
    bool IsFilled() const { return m_bFilled != 0; }

    // The families of the display, in the order the font configuration lists them.
    static std::vector<Family> DisplayFamilies();
    // The entries one enumeration gives: bitmap-only families are left out.
    static bool Accepts(const Family& family) { return family.scalable; }

    int m_bOwnFace = 0;

  protected:
    void BindControlEvents() override;
    // Frees the entry records; a window that is going keeps its items.
    void clearEntries(bool clearWindow = true);
    int addEntry(const Family& family);

    COLORREF m_crSelectedBack;
    COLORREF m_crText;
    COLORREF m_crSelectedText;
    COLORREF m_crBack;
    int m_bFilled = 0;
    CBitmap m_Symbols[2];

    DECLARE_MESSAGE_MAP()
};
