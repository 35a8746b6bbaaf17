#include "fibu/UserSortOrder.h"

#include "family/kvdata/windows/KvApp.h"

CUserSortOrder::CUserSortOrder(std::string key, std::vector<std::string> sortTexts, std::string fallback,
                               std::string defaultOrder)
    : CListSortOrder(std::move(sortTexts), std::move(fallback), defaultOrder), m_strKey(std::move(key)),
      m_UserVal(CKvApp::GetCurrentUserID())
{
    // The stored text goes into the statement as it stands: only the list's own texts count.
    Restore(m_UserVal.GetText(m_strKey, defaultOrder));
}

const std::string& CUserSortOrder::ClickAndStore(int column)
{
    Click(column);
    m_UserVal.Set(m_strKey, Get());
    return Get();
}

const std::string& CUserSortOrder::SetAndStore(const std::string& order)
{
    Restore(order);
    m_UserVal.Set(m_strKey, Get());
    return Get();
}
