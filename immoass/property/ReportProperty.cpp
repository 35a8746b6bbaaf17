/*
 * Owns the property records in one process-wide map from handle to record and lends them out as
 * plain pointers. CreateProperty adds a record, the other functions find it by its handle, and
 * DeleteProperty destroys it, after which a pointer lent earlier must not be used.
 */
#include "immoass/property/ReportProperty.h"

#include "family/kvimmoass/records/ReportOutput.h"
#include "immoass/property/Immobilie.h"

#include <map>
#include <memory>

namespace
{
struct Registry
{
    std::map<int, std::unique_ptr<CImmobilie>> records;
    int last = 0;
};

// The map is built on the first call, so it is ready even for a caller that runs during static
// initialisation.
Registry& registry()
{
    static Registry r;
    return r;
}
} // namespace

int CreateProperty()
{
    Registry& r = registry();
    // Handles are not given twice while the process runs, so an old one never finds a new record.
    int handle = ++r.last;
    if (handle <= 0)
        handle = r.last = 1;
    while (r.records.count(handle))
        handle = ++r.last;
    r.records.emplace(handle, std::make_unique<CImmobilie>());
    return handle;
}

int DeleteProperty(int handle)
{
    // Erasing the entry destroys the record through its unique_ptr; a second call with the same
    // handle gives 0.
    return registry().records.erase(handle) ? 1 : 0;
}

CImmobilie* ReportProperty(int handle)
{
    auto& records = registry().records;
    auto it = records.find(handle);
    return it == records.end() ? nullptr : it->second.get();
}

int DeleteAllTableColumns(int handle)
{
    CImmobilie* immobilie = ReportProperty(handle);
    if (!immobilie)
        return 0;
    immobilie->delCSpalte();
    return 1;
}

int AddTableColumn(int handle, const char* titel)
{
    CImmobilie* immobilie = ReportProperty(handle);
    if (!immobilie)
        return 0;
    return immobilie->addCSpalte(titel) ? 1 : 0;
}

void ReportDatabase(CDatenbank* db)
{
    SetDatabasePointers(db ? db->GetMySQL() : nullptr, db, nullptr);
}
