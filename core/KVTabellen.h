#pragma once
// The registry of the product's table classes: each table class registers a maker once;
// a CKVTabellen object holds one table object of each, for the table check after an
// update, the reorganisation and the backup export.

#include "core/Tabelle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CKVTabellen
{
  public:
    using Maker = std::function<std::unique_ptr<CTabelle>()>;
    // Registers a table class under a name; a name registered again replaces its maker.
    static void Register(const std::string& name, Maker maker);
    static std::vector<std::string> RegisteredNames();

    CKVTabellen();
    ~CKVTabellen();
    CKVTabellen(const CKVTabellen&) = delete;
    CKVTabellen& operator=(const CKVTabellen&) = delete;

    // The next table object in registration order; null after the last (the walk then
    // starts again).
    CTabelle* GetTabelle();
    // Exists(1) on every table: creates missing tables, adds missing columns, widens grown
    // ones. The number of tables that could not be checked or created.
    int CheckKvTables();
    size_t GetCount() const { return m_Tabellen.size(); }

  private:
    std::vector<std::unique_ptr<CTabelle>> m_Tabellen;
    size_t m_nNext = 0;
};

// Template helper for the registration of a table class with a default constructor.
template <typename T> void RegisterKvTabelle(const std::string& name)
{
    CKVTabellen::Register(name, [] { return std::unique_ptr<CTabelle>(new T); });
}

// Registers the tables of this floor: the settings store and the statement history.
void RegisterCoreTables();
