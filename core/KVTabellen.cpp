#include "core/KVTabellen.h"
#include "core/Global.h"
#include "core/SQLStatement.h"

#include <utility>

namespace
{
std::vector<std::pair<std::string, CKVTabellen::Maker>>& makers()
{
    static std::vector<std::pair<std::string, CKVTabellen::Maker>> list;
    return list;
}
} // namespace

void CKVTabellen::Register(const std::string& name, Maker maker)
{
    for (auto& entry : makers())
        if (entry.first == name)
        {
            entry.second = std::move(maker);
            return;
        }
    makers().emplace_back(name, std::move(maker));
}

std::vector<std::string> CKVTabellen::RegisteredNames()
{
    std::vector<std::string> names;
    for (auto& entry : makers())
        names.push_back(entry.first);
    return names;
}

CKVTabellen::CKVTabellen()
{
    for (auto& entry : makers())
        if (auto table = entry.second())
            m_Tabellen.push_back(std::move(table));
}

CKVTabellen::~CKVTabellen() = default;

CTabelle* CKVTabellen::GetTabelle()
{
    if (m_nNext >= m_Tabellen.size())
    {
        m_nNext = 0;
        return nullptr;
    }
    return m_Tabellen[m_nNext++].get();
}

int CKVTabellen::CheckKvTables()
{
    int failed = 0;
    for (auto& table : m_Tabellen)
        if (!table->Exists(1))
            ++failed;
    return failed;
}

void RegisterCoreTables()
{
    RegisterKvTabelle<CGlobal>("global");
    RegisterKvTabelle<CUserVal>("userval");
    RegisterKvTabelle<CSQLStatement>("sqlstatement");
}
