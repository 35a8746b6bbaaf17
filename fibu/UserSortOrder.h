#pragma once
// A list's sort order that the current user's settings keep under a key of the list: read when
// the list is made, written on every change. A stored text that is none of the list's own
// sort texts gives the default.

#include "core/UserVal.h"
#include "lists/ListSortOrder.h"

#include <string>
#include <vector>

class CUserSortOrder : public CListSortOrder
{
  public:
    CUserSortOrder(std::string key, std::vector<std::string> sortTexts, std::string fallback,
                   std::string defaultOrder);

    // The order after a click on the column, stored.
    const std::string& ClickAndStore(int column);
    // Takes the order (one of the list's own texts, else the default) and stores it.
    const std::string& SetAndStore(const std::string& order);

  private:
    std::string m_strKey;
    CUserVal m_UserVal;
};
