#include "core/KVTabellen.h"
#include "core/Global.h"
#include "core/SQLStatement.h"

#include <utility>

namespace
{
std::vector<std::pair<std::string, CKVTabellen::Klasse>>& makers()
{
    static std::vector<std::pair<std::string, CKVTabellen::Klasse>> list;
    return list;
}
} // namespace

void CKVTabellen::Register(const std::string& name, Maker maker, Copier copier, Assigner assigner)
{
    Klasse klasse{std::move(maker), std::move(copier), std::move(assigner)};
    for (auto& entry : makers())
        if (entry.first == name)
        {
            entry.second = std::move(klasse);
            return;
        }
    makers().emplace_back(name, std::move(klasse));
}

std::vector<std::string> CKVTabellen::RegisteredNames()
{
    std::vector<std::string> names;
    for (auto& entry : makers())
        names.push_back(entry.first);
    return names;
}

const CKVTabellen::Klasse* CKVTabellen::Registered(const std::string& name)
{
    for (auto& entry : makers())
        if (entry.first == name)
            return &entry.second;
    return nullptr;
}

CKVTabellen::CKVTabellen()
{
    for (auto& entry : makers())
        if (auto table = entry.second.make())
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
