#pragma once
// The registry of the product's table classes: each table class registers a maker once;
// a CKVTabellen object holds one table object of each, for the table check after an
// update, the reorganisation and the backup export.

#include "core/Tabelle.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using TableProgress = std::function<void(size_t done, size_t total)>;

// Exists(1) on each table, with the same result, but the tables missing from their database
// are created in one batch: a new database needs no per-table column and key checks, and its
// first start does not wait on a round trip per table. The number of tables that could not be
// checked or created.
int CheckTables(const std::vector<CTabelle*>& tables, const TableProgress& progress = {});

class CKVTabellen
{
  public:
    using Maker = std::function<std::unique_ptr<CTabelle>()>;
    // A copy by the class's own copy constructor, and an assignment by its own operator, of
    // objects of the registered class, so the class's copies can be checked through the list.
    using Copier = std::function<std::unique_ptr<CTabelle>(const CTabelle&)>;
    using Assigner = std::function<void(CTabelle&, const CTabelle&)>;
    struct Klasse
    {
        Maker make;
        Copier copy;
        Assigner assign;
    };
    // Registers a table class under a name; a name registered again replaces its maker.
    static void Register(const std::string& name, Maker maker, Copier copier = {}, Assigner assigner = {});
    static std::vector<std::string> RegisteredNames();
    // The registered class of a name, or null.
    static const Klasse* Registered(const std::string& name);

    CKVTabellen();
    ~CKVTabellen();
    CKVTabellen(const CKVTabellen&) = delete;
    CKVTabellen& operator=(const CKVTabellen&) = delete;

    // The next table object in registration order; null after the last (the walk then
    // starts again).
    CTabelle* GetTabelle();
    // Exists(1) on every table: creates missing tables, adds missing columns, widens grown
    // ones. The number of tables that could not be checked or created. `progress` hears after
    // each table how many of how many are done.
    int CheckKvTables(const TableProgress& progress = {});
    size_t GetCount() const { return m_Tabellen.size(); }

  private:
    std::vector<std::unique_ptr<CTabelle>> m_Tabellen;
    size_t m_nNext = 0;
};

// The maker, copier and assigner of a table class with a default constructor.
template <typename T> CKVTabellen::Maker KvTabelleMaker()
{
    return [] { return std::unique_ptr<CTabelle>(new T); };
}

// Empty for a class that cannot be copied or assigned.
template <typename T> CKVTabellen::Copier KvTabelleCopier()
{
    if constexpr (std::is_copy_constructible_v<T>)
        return [](const CTabelle& other) {
            return std::unique_ptr<CTabelle>(new T(dynamic_cast<const T&>(other)));
        };
    else
        return {};
}

template <typename T> CKVTabellen::Assigner KvTabelleAssigner()
{
    if constexpr (std::is_copy_assignable_v<T>)
        return
            [](CTabelle& to, const CTabelle& from) { dynamic_cast<T&>(to) = dynamic_cast<const T&>(from); };
    else
        return {};
}

// Template helper for the registration of a table class with a default constructor.
template <typename T> void RegisterKvTabelle(const std::string& name)
{
    CKVTabellen::Register(name, KvTabelleMaker<T>(), KvTabelleCopier<T>(), KvTabelleAssigner<T>());
}

// Registers the tables of this floor: the settings store and the statement history.
void RegisterCoreTables();
