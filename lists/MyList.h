#pragma once
// The firm's list control for records: an owner-data list over one result set with its own
// look and a query string that the owner fills printf-style and LoadData runs.

#include "platform/afx/Controls.h"
#include "platform/afx/Dc.h"
#include "family/kvdata/windows/Liste.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CMyList;
class CMyListPainter;

// The second formatting pass of a stored query, as a format without arguments: "%%" becomes
// "%". User text spliced in by the first pass is escaped, so it holds no conversions.
std::string SecondFormatPass(const std::string& query);

// A font and the window it is applied to.
class CMyFont
{
  public:
    CMyFont();
    ~CMyFont();
    CMyFont(const CMyFont&) = delete;
    CMyFont& operator=(const CMyFont& other);

    // Height size + 6, the given weight; applied at once to the assigned window.
    void Set(const char* face, int size, int weight);
    void Assign(CWnd* window) { m_pWnd = window; }
    // Made when first needed, so a list without a window needs no toolkit fonts.
    CFont* Font();
    const std::string& Face() const { return m_strFace; }
    int Height() const { return m_nHeight; }
    int Weight() const { return m_nWeight; }

  private:
    CFont* m_pFont = nullptr;
    CWnd* m_pWnd = nullptr;
    std::string m_strFace;
    int m_nHeight = 14;
    int m_nWeight = 400;
};

// Marks a dialog as changed: its button 1 reads "S&peichern" and its button 2 is enabled.
class CMySetOK
{
  public:
    void SetSpeichernAbbrechen(CWnd* control);
    void DoNotSetSpeichernAbbrechen() { m_bDoNotSet = true; }

  private:
    bool m_bDoNotSet = false;
};

class CMyList : public CListe
{
  public:
    COLORREF HeaderBackColor = 0xA57B73;
    COLORREF ItemBackColor = 0xA57B73;
    COLORREF HeaderTextColor = 0xFFFFFF;
    COLORREF TextColor = 0x000000;
    COLORREF TextBkColor = 0xFFFFFF;
    CMyFont ListFont;
    CMyFont TitleFont;
    bool FlatHeader = false;

    CMyList();
    ~CMyList() override;

    // Formats the query; LoadData runs it as a format once more, so a percent sign meant for
    // SQL is written "%%%%" in the owner's format.
    void SetQueryString(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A finished statement, run as it stands (its percent signs survive the second pass).
    void SetQuery(const std::string& sql);
    std::string GetQuerystring() const { return m_strQuery; }
    virtual void LoadData();
    using CListe::LoadData;

    COLORREF SetBordercolor(COLORREF color);
    int SetShadowSize(int size, bool option = true);
    COLORREF SetEverySecondRowBk(COLORREF color);
    void TitleUnderline(int width, COLORREF color);
    void SetStrechColNo(int column);
    void SetHDFormat(int column, UINT format);
    UINT GetHDFormat(int column) const;
    int SetTitleText(int column, std::string text);
    std::string GetTitleText(int column) const;
    void AddRowCol(DWORD text, DWORD background);
    void AddRowCol(std::string text, std::string background);

    // The text and background colour of a shown row: alternating when set, else by the row's
    // "RowCol" value (0: the list's own colours).
    std::pair<COLORREF, COLORREF> GetRowColors(int row);
    // Paints the column titles into a header of the given client rectangle; each item is a
    // title's rectangle and text, in column order.
    void PaintHeader(CDC& dc, const CRect& client, const std::vector<std::pair<CRect, std::string>>& items);
    // Paints the border and the shadow band of a list whose whole window (control plus both)
    // is the given rectangle of dc.
    void PaintFrame(CDC& dc, const CRect& window);
    // The window rectangle in the parent's coordinates, border and shadow included.
    CRect GetFrameRect() const;
    UINT GetSelectedCountAtLastChange() const { return m_nSelectedCount; }
    MYSQL_ROW GetCurrentRow() const { return m_pCurrentRow; }
    int GetShadowSize() const { return m_nShadowSize; }
    COLORREF GetBordercolor() const { return m_nBorderColor; }

  protected:
    // Binding: the bold title font, our own header painting, and the room for border and
    // shadow, which the parent paints around the control.
    void BindControlEvents() override;
    void OnItemChanged(NMHDR* hdr, LRESULT* result);
    void OnCustomDraw(NMHDR* hdr, LRESULT* result);
    void OnDblClk(NMHDR* hdr, LRESULT* result);
    void OnTimer(UINT_PTR id);
    void OnSize(UINT type, int cx, int cy);
    void AfterDelete(const std::vector<int>& deletedRows) override;
    void stretch();
    // Gives the control the room its border and shadow leave inside its window rectangle.
    void applyFrame();
    // Passes a notification that the list handled itself on to its parent as well.
    void forwardToParent(NMHDR* hdr);

  private:
    UINT m_nSelectedCount = 0;
    MYSQL_ROW m_pCurrentRow = nullptr;
    std::string m_strQuery;
    int m_nShadowSize = 5;
    bool m_bShadowOption = true;
    int m_nUnderlineWidth = 0;
    COLORREF m_nUnderlineColor = 0;
    std::vector<std::pair<COLORREF, COLORREF>> m_RowColors;
    COLORREF m_nBorderColor = 0;
    COLORREF m_nEverySecondRow = 0;
    int m_nStretchColumn = -1;
    std::vector<UINT> m_HDFormats;
    // Insets (left, top, right, bottom) by which the control now stands inside its window.
    int m_Insets[4] = {0, 0, 0, 0};
    std::unique_ptr<CMyListPainter> m_pPainter;
    friend class CMyListPainter;

    DECLARE_MESSAGE_MAP()
};
