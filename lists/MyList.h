#pragma once
// The firm's list control for records: an owner-data list over one result set with its own
// look and a query string that the owner fills printf-style and LoadData runs.

#include "platform/afx/Controls.h"
#include "platform/afx/Dc.h"
#include "platform/kvdata/Liste.h"

#include <string>
#include <utility>
#include <vector>

class CMyList;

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
    UINT GetSelectedCountAtLastChange() const { return m_nSelectedCount; }
    MYSQL_ROW GetCurrentRow() const { return m_pCurrentRow; }
    int GetShadowSize() const { return m_nShadowSize; }
    COLORREF GetBordercolor() const { return m_nBorderColor; }

  protected:
    void OnItemChanged(NMHDR* hdr, LRESULT* result);
    void OnDblClk(NMHDR* hdr, LRESULT* result);
    void OnTimer(UINT_PTR id);
    void OnSize(UINT type, int cx, int cy);
    void AfterDelete(const std::vector<int>& deletedRows) override;
    void stretch();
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
    bool m_bBound = false;

    DECLARE_MESSAGE_MAP()
};
