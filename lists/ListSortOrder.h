#pragma once
// The order of a list sorted by column click: a second click on the same column reverses it,
// a click on another column starts ascending. A remembered order is taken only when it is one
// of the list's own sort texts, since it is spliced into the statement as it stands.

#include <string>
#include <vector>

class CListSortOrder
{
  public:
    // Sort texts by column index; columns outside the table sort by the fallback.
    CListSortOrder(std::vector<std::string> sortTexts, std::string fallback, std::string defaultOrder);

    const std::string& Get() const { return m_strOrder; }
    // The order after a click on the column.
    const std::string& Click(int column);
    // Takes a remembered order when it is one of the sort texts (optionally " DESC") or the
    // default; anything else leaves the default. True when taken.
    bool Restore(const std::string& remembered);
    bool IsOwnText(const std::string& order) const;

  private:
    std::vector<std::string> m_SortTexts;
    std::string m_strFallback;
    std::string m_strDefault;
    std::string m_strOrder;
};
