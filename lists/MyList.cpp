#include "lists/MyList.h"

#include "core/Escape.h"

#include <wx/listctrl.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace
{
wxListCtrl* listOf(const CWnd* w)
{
    return dynamic_cast<wxListCtrl*>(w->GetWx());
}

// The second formatting pass of a query: "%%" becomes "%". A conversion left in the text has
// no argument to read, so it stays as it is instead of reading past the arguments.
std::string secondPass(const std::string& query)
{
    std::string sql;
    sql.reserve(query.size());
    for (size_t i = 0; i < query.size(); ++i)
    {
        sql += query[i];
        if (query[i] == '%' && i + 1 < query.size() && query[i + 1] == '%')
            ++i;
    }
    return sql;
}

COLORREF hexColor(const std::string& text)
{
    auto part = [&](size_t pos) {
        return pos + 2 <= text.size() ? int(std::strtol(text.substr(pos, 2).c_str(), nullptr, 16)) : 0;
    };
    size_t n = text.size();
    return RGB(part(0), part(2), n >= 2 ? part(n - 2) : 0);
}
} // namespace

// CMyFont

CMyFont::CMyFont()
{
    Set("Arial", 8, 400);
}

CMyFont::~CMyFont()
{
    delete m_pFont;
}

CMyFont& CMyFont::operator=(const CMyFont& other)
{
    if (this != &other)
    {
        Set(other.m_strFace.c_str(), other.m_nHeight - 6, other.m_nWeight);
        m_pWnd = other.m_pWnd;
    }
    return *this;
}

void CMyFont::Set(const char* face, int size, int weight)
{
    delete m_pFont;
    m_pFont = nullptr;
    m_strFace = face ? face : "Arial";
    m_nHeight = size + 6;
    m_nWeight = weight;
    if (m_pWnd && m_pWnd->GetSafeHwnd())
    {
        m_pWnd->SetFont(Font(), TRUE);
        m_pWnd->RedrawWindow();
    }
}

CFont* CMyFont::Font()
{
    if (!m_pFont)
    {
        m_pFont = new CFont;
        m_pFont->CreateFont(m_nHeight, 0, 0, 0, m_nWeight, 0, 0, 0, 0 /*ANSI*/, 0, 0, 0, 0x20 /*FF_SWISS*/,
                            m_strFace.c_str());
    }
    return m_pFont;
}

// CMySetOK

void CMySetOK::SetSpeichernAbbrechen(CWnd* control)
{
    if (m_bDoNotSet || !control)
        return;
    CWnd* parent = control->GetParent();
    if (!parent)
        return;
    if (CWnd* ok = parent->GetDlgItem(1))
        ok->SetWindowText("S&peichern");
    if (CWnd* cancel = parent->GetDlgItem(2))
        cancel->EnableWindow(TRUE);
}

// CMyList

BEGIN_MESSAGE_MAP(CMyList, CListe)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClk)
ON_WM_TIMER()
ON_WM_SIZE()
END_MESSAGE_MAP()

CMyList::CMyList()
{
    ListFont.Set("Arial", 8, 400);
    TitleFont.Set("Arial", 8, 400);
    ListFont.Assign(this);
}

CMyList::~CMyList() = default;

void CMyList::SetQueryString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatV(format, args);
    va_end(args);
    m_strQuery = std::move(text);
}

void CMyList::LoadData()
{
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
    MYSQL_RES* res = nullptr;
    if (m_pTabelle)
    {
        if (m_pResult)
            m_pTabelle->FreeResult(m_pResult);
        m_pResult = nullptr;
        if (!m_strQuery.empty())
            res = m_pTabelle->Query(secondPass(m_strQuery).c_str());
    }
    m_pCurrentRow = nullptr;
    CListe::LoadData(res);
}

void CMyList::AfterDelete(const std::vector<int>&)
{
    LoadData();
}

COLORREF CMyList::SetBordercolor(COLORREF color)
{
    COLORREF old = m_nBorderColor;
    m_nBorderColor = color;
    if (auto* l = GetSafeHwnd() ? listOf(this) : nullptr)
    {
        l->SetWindowStyleFlag((l->GetWindowStyleFlag() & ~wxBORDER_MASK) |
                              (color ? wxBORDER_SIMPLE : wxBORDER_NONE));
        l->Refresh();
    }
    return old;
}

int CMyList::SetShadowSize(int size, bool option)
{
    int old = m_nShadowSize;
    m_nShadowSize = size;
    m_bShadowOption = option;
    if (GetSafeHwnd())
        Invalidate();
    return old;
}

COLORREF CMyList::SetEverySecondRowBk(COLORREF color)
{
    COLORREF old = m_nEverySecondRow;
    m_nEverySecondRow = color;
    return old;
}

void CMyList::TitleUnderline(int width, COLORREF color)
{
    m_nUnderlineWidth = width;
    m_nUnderlineColor = color;
}

void CMyList::SetStrechColNo(int column)
{
    m_nStretchColumn = column;
    stretch();
}

void CMyList::stretch()
{
    auto* l = GetSafeHwnd() ? listOf(this) : nullptr;
    if (!l || m_nStretchColumn < 0 || m_nStretchColumn >= l->GetColumnCount())
        return;
    int others = 0;
    for (int i = 0; i < l->GetColumnCount(); ++i)
        if (i != m_nStretchColumn)
            others += l->GetColumnWidth(i);
    l->SetColumnWidth(m_nStretchColumn, l->GetClientSize().GetWidth() - others);
}

void CMyList::OnSize(UINT, int, int)
{
    stretch();
}

void CMyList::SetHDFormat(int column, UINT format)
{
    if (column < 0 || column >= CListe::GetColumnCount())
        return;
    if (m_HDFormats.size() < size_t(CListe::GetColumnCount()))
        m_HDFormats.resize(size_t(CListe::GetColumnCount()), 1);
    m_HDFormats[size_t(column)] = format;
}

UINT CMyList::GetHDFormat(int column) const
{
    return column >= 0 && size_t(column) < m_HDFormats.size() ? m_HDFormats[size_t(column)] : 1;
}

int CMyList::SetTitleText(int column, std::string text)
{
    auto* l = GetSafeHwnd() ? listOf(this) : nullptr;
    if (!l || column < 0 || column >= l->GetColumnCount())
        return 0;
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    item.SetText(wxString::FromUTF8(text.c_str()));
    l->SetColumn(column, item);
    return 0;
}

std::string CMyList::GetTitleText(int column) const
{
    auto* l = GetSafeHwnd() ? listOf(this) : nullptr;
    if (!l || column < 0 || column >= l->GetColumnCount())
        return {};
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    l->GetColumn(column, item);
    std::string text = item.GetText().utf8_string();
    return text.substr(0, 255);
}

void CMyList::AddRowCol(DWORD text, DWORD background)
{
    m_RowColors.emplace_back(COLORREF(text), COLORREF(background));
}

void CMyList::AddRowCol(std::string text, std::string background)
{
    AddRowCol(hexColor(text), hexColor(background));
}

std::pair<COLORREF, COLORREF> CMyList::GetRowColors(int row)
{
    if (m_nEverySecondRow)
        return {TextColor, (row % 2) ? m_nEverySecondRow : TextBkColor};
    MYSQL_ROW r = GetRow(row);
    int n = r && m_pResult ? GetTabelle() ? GetTabelle()->GetIntField(r, "RowCol") : 0 : 0;
    // A value without a colour pair is outside what the owners produce; it keeps the defaults.
    if (n > 0 && size_t(n) <= m_RowColors.size())
        return m_RowColors[size_t(n - 1)];
    return {TextColor, TextBkColor};
}

void CMyList::forwardToParent(NMHDR* hdr)
{
    for (wxWindow* p = GetWx() ? GetWx()->GetParent() : nullptr; p; p = p->GetParent())
        if (CWnd* parent = CWnd::FromWx(p))
        {
            parent->WindowProc(WM_NOTIFY, WPARAM(hdr->idFrom), reinterpret_cast<LPARAM>(hdr));
            return;
        }
}

void CMyList::OnItemChanged(NMHDR* hdr, LRESULT* result)
{
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    m_nSelectedCount = GetSafeHwnd() ? GetSelectedCount() : 0;
    bool was = (nm->uOldState & LVIS_SELECTED) != 0;
    bool is = (nm->uNewState & LVIS_SELECTED) != 0;
    if (was != is)
    {
        m_pCurrentRow = is ? GetRow(nm->iItem) : nullptr;
        if (m_pTabelle)
        {
            m_pTabelle->GetData(m_pCurrentRow);
            if (!m_pCurrentRow)
                m_pTabelle->Blank();
            *result = LRESULT(m_pTabelle->ID);
        }
    }
    forwardToParent(hdr);
}

void CMyList::OnDblClk(NMHDR* hdr, LRESULT* result)
{
    *result = m_pTabelle ? LRESULT(m_pTabelle->ID) : 0;
    forwardToParent(hdr);
}

void CMyList::OnTimer(UINT_PTR id)
{
    if (id != 135)
        return;
    KillTimer(135);
    if (CWnd* parent = GetParent())
        parent->PostMessage(1516, 0, LPARAM(GetDlgCtrlID()));
}
