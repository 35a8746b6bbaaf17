#pragma once
// What the list tests share: a dialog holding one list (its template comes with the list
// tests' resource script), the texts a list shows, and header clicks and double clicks sent
// through the toolkit as the user's would be.

#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/Liste.h"

#include <wx/listctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace listtest
{
template <typename List, UINT Template, int Control> class CHost : public CDialog
{
  public:
    CHost() : CDialog(Template) {}
    List m_list;

  protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, Control, m_list); }
};

// The column titles, separated by "|".
inline std::string titles(CListe& list)
{
    std::string all;
    auto* l = dynamic_cast<wxListCtrl*>(list.GetWx());
    for (int i = 0; l && i < l->GetColumnCount(); ++i)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        l->GetColumn(i, item);
        all += (i ? "|" : "") + item.GetText().utf8_string();
    }
    return all;
}

// The cells of one column, separated by "|".
inline std::string column(CListe& list, int c)
{
    std::string all;
    for (int r = 0; r < list.GetCount(); ++r)
        all += (r ? "|" : "") + list.GetCellText(r, c);
    return all;
}

// Every row, cells separated by "|", rows by "/"; sorted bytewise for rows whose order a
// collation or a tie decides.
inline std::string rows(CListe& list, bool sorted = false)
{
    std::vector<std::string> all;
    for (int r = 0; r < list.GetCount(); ++r)
    {
        std::string row;
        for (int c = 0; c < list.GetColumnCount(); ++c)
            row += (c ? "|" : "") + list.GetCellText(r, c);
        all.push_back(row);
    }
    if (sorted)
        std::sort(all.begin(), all.end());
    std::string joined;
    for (size_t i = 0; i < all.size(); ++i)
        joined += (i ? "/" : "") + all[i];
    return joined;
}

// A header click (wxEVT_LIST_COL_CLICK) or a double click (wxEVT_LIST_ITEM_ACTIVATED).
inline void sendListEvent(CListe& list, wxEventType type, int columnOrRow)
{
    wxWindow* w = list.GetWx();
    wxListEvent e(type, w->GetId());
    e.m_col = columnOrRow;
    e.m_itemIndex = columnOrRow;
    e.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(e);
}

inline void clickHeader(CListe& list, int col)
{
    sendListEvent(list, wxEVT_LIST_COL_CLICK, col);
}
} // namespace listtest
