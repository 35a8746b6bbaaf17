#include "core/TableReorganizer.h"
#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/KVTabellen.h"

#include <vector>

namespace
{
constexpr const char* kScratch = "tmptable";

// The scratch table shares the table's column descriptors, so a row read into either one is
// written by the other.
class ScratchTable : public CTabelle
{
  public:
    explicit ScratchTable(CTabelle& of)
    {
        m_strTable = kScratch;
        m_Felder = of.m_Felder;
        SetDatabase(of.GetDatabase());
    }
};

// A table of the same database named by its name only, for the statements about the table a
// left scratch copy belongs to.
class NamedTable : public CTabelle
{
  public:
    NamedTable(const std::string& name, CDatenbank* db)
    {
        m_strTable = name;
        SetDatabase(db);
    }
};

std::vector<unsigned> idsOf(CTabelle& table, MYSQL_RES* res)
{
    std::vector<unsigned> ids;
    table.DataSeek(res, 0);
    while (MYSQL_ROW row = table.FetchRow(res))
        ids.push_back(unsigned(table.GetLongField(row, "ID")));
    table.DataSeek(res, 0);
    return ids;
}
} // namespace

void TableReorganizer::line(const std::string& name, const char* step)
{
    if (onLine)
        onLine(name, "Tabelle " + name + step);
}

int TableReorganizer::fail(const std::string& name, CTabelle& table)
{
    CDatenbank* db = table.GetDatabase();
    if (!db || !db->GetMySQL() || mysql_ping(db->GetMySQL()) != 0)
    {
        line(name, " - Fehler: Verbindung zum Datenbankserver unterbrochen");
        lostTable = name;
        return ConnectionLost;
    }
    line(name, " - Fehler: Reorganisation nicht möglich");
    return Failed;
}

// Puts the scratch copy, which holds every row and the old columns, back in the table's place.
bool TableReorganizer::restore(CTabelle& table, CTabelle& scratch)
{
    std::string full = table.GetFullTableName();
    return table.Execute("DROP TABLE IF EXISTS " + full) &&
           table.Execute("RENAME TABLE " + std::string(scratch.GetFullTableName()) + " TO " + full);
}

// A run that lost its connection after dropping a table leaves the only complete rows in the
// scratch copy, whose comment names the table: the copy is put back before the scratch name is
// used again. A copy with no more rows than its table is stale and is dropped as before.
void TableReorganizer::recoverLeftCopy(CTabelle& scratch)
{
    CDatenbank* db = scratch.GetDatabase();
    if (!db)
        return;
    MYSQL_RES* res = scratch.Query(("SELECT TABLE_COMMENT FROM information_schema.TABLES WHERE TABLE_SCHEMA='" +
                                    Escape(db->m_strName) + "' AND TABLE_NAME='" + kScratch + "'")
                                       .c_str());
    std::string owner;
    if (MYSQL_ROW row = res ? scratch.FetchRow(res) : nullptr; row && row[0])
        owner = row[0];
    scratch.FreeResult(res);
    if (owner.empty() || !IsValidSqlName(owner))
        return;
    NamedTable table(owner, db);
    if (table.GetCount().Int() < scratch.GetCount().Int())
        restore(table, scratch);
}

int TableReorganizer::ReorganizeTable(const std::string& name, CTabelle* table)
{
    ScratchTable scratch(*table);
    std::string full = table->GetFullTableName();
    std::string scratchFull = scratch.GetFullTableName();

    // The copy is made like the table, so it can stand in for it with its old columns, and names
    // its table, so a copy that a lost connection left behind finds its way back.
    line(name, " - lösche temporäre Daten");
    if (!full.empty() && !scratchFull.empty())
        recoverLeftCopy(scratch);
    if (full.empty() || scratchFull.empty() || !scratch.Execute("DROP TABLE IF EXISTS " + scratchFull) ||
        !scratch.Execute("CREATE TABLE " + scratchFull + " LIKE " + full) ||
        !scratch.Execute("ALTER TABLE " + scratchFull + " COMMENT='" + Escape(table->GetTableName()) + "'"))
        return fail(name, *table);

    line(name, " - lösche Daten die nicht zugeordned werden können");
    table->DeleteUnuseables();

    line(name, " - selektiere vorhandene Daten");
    MYSQL_RES* res = table->Query(("SELECT * FROM " + full + " ORDER BY ID").c_str());
    if (!res)
        return fail(name, *table);
    std::vector<unsigned> ids = idsOf(*table, res);
    table->FreeResult(res);
    if (onReadRange)
        onReadRange(unsigned(ids.size()));

    line(name, " - erzeuge Kopie");
    for (size_t i = 0; i < ids.size(); ++i)
    {
        if (onReadPos)
            onReadPos(unsigned(i));
        if (!scratch.Execute(Format("INSERT INTO %s SELECT * FROM %s WHERE ID=%u", scratchFull.c_str(),
                                    full.c_str(), ids[i])))
            return fail(name, *table);
    }

    line(name, " - selektiere Daten");
    MYSQL_RES* copy = scratch.Query(("SELECT * FROM " + scratchFull + " ORDER BY ID").c_str());
    if (!copy)
        return fail(name, *table);
    if (idsOf(scratch, copy) != ids)
    {
        scratch.FreeResult(copy);
        return fail(name, *table);
    }
    if (onCopyRange)
        onCopyRange(unsigned(ids.size()));

    line(name, " - lösche temporäre Daten");
    bool written = table->Execute("DROP TABLE " + full) && table->Exists(1);
    if (written)
    {
        line(name, " - erzeuge neue Datensätze");
        // A refused row stops the copy and is told in the log.
        CInsertFailureToldByCaller toldHere;
        unsigned done = 0;
        while (MYSQL_ROW row = scratch.FetchRow(copy))
        {
            if (onCopyPos)
                onCopyPos(done++);
            scratch.GetData(row);
            table->QuickInsert(true);
            if (!table->GetStatus())
            {
                written = false;
                break;
            }
        }
    }
    scratch.FreeResult(copy);
    if (written)
    {
        MYSQL_RES* back = table->Query(("SELECT ID FROM " + full + " ORDER BY ID").c_str());
        written = back && idsOf(*table, back) == ids;
        table->FreeResult(back);
    }
    if (!written)
    {
        int result = fail(name, *table);
        // Without a connection nothing can be put back; the copy keeps the rows.
        if (result != ConnectionLost)
            restore(*table, scratch);
        return result;
    }

    line(name, " - lösche temporäre Daten");
    // A copy left behind holds no more rows than the table: the next run drops it as stale.
    scratch.Execute("DROP TABLE " + scratchFull);
    if (onReadRange)
        onReadRange(0);
    if (onCopyRange)
        onCopyRange(0);
    line(name, " - OK");
    return Done;
}

int TableReorganizer::ReorganizeAll(CKVTabellen& tables)
{
    int errors = 0;
    lostTable.clear();
    while (CTabelle* table = tables.GetTabelle())
    {
        int result = ReorganizeTable(table->GetTableName(), table);
        if (result == ConnectionLost)
        {
            ++errors;
            // Let the walk start again at the first table next time.
            while (tables.GetTabelle())
                ;
            break;
        }
        errors += result;
    }
    return errors;
}
