/*
 * Keeps the ORDER BY text of a list and changes it on column clicks. The state is just that text:
 * the direction is read from a trailing " DESC", and Restore accepts only texts that Click or the
 * constructor could have produced.
 */
#include "lists/ListSortOrder.h"

namespace
{
std::string withoutDesc(std::string order)
{
    const std::string desc = " DESC";
    for (size_t pos = order.find(desc); pos != std::string::npos; pos = order.find(desc))
        order.erase(pos, desc.size());
    return order;
}
} // namespace

CListSortOrder::CListSortOrder(std::vector<std::string> sortTexts, std::string fallback,
                               std::string defaultOrder)
    : m_SortTexts(std::move(sortTexts)), m_strFallback(std::move(fallback)),
      m_strDefault(std::move(defaultOrder)), m_strOrder(m_strDefault)
{
}

const std::string& CListSortOrder::Click(int column)
{
    std::string old = withoutDesc(m_strOrder);
    // The direction has to be read before the next statement overwrites the order. With "A.Ort" as
    // sort text, clicks on its column give "A.Ort", "A.Ort DESC", then "A.Ort" again.
    bool wasDesc = m_strOrder.find("DESC") != std::string::npos;
    m_strOrder =
        column >= 0 && size_t(column) < m_SortTexts.size() ? m_SortTexts[size_t(column)] : m_strFallback;
    if (m_strOrder == old && !wasDesc)
        m_strOrder += " DESC";
    return m_strOrder;
}

bool CListSortOrder::IsOwnText(const std::string& order) const
{
    // Compares the whole text, so a known text with anything else attached is refused.
    auto known = [&](const std::string& text) { return order == text || order == text + " DESC"; };
    if (known(m_strDefault) || known(m_strFallback))
        return true;
    for (const std::string& text : m_SortTexts)
        if (known(text))
            return true;
    return false;
}

bool CListSortOrder::Restore(const std::string& remembered)
{
    if (!IsOwnText(remembered))
    {
        m_strOrder = m_strDefault;
        return false;
    }
    m_strOrder = remembered;
    return true;
}
