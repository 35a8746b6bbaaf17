/*
 * Collects and unifies the spellings in one text column. The kind given to the constructor fixes
 * both the record, and so the table, and the column name; the queries and the update are built
 * from these two, so they have to match.
 */
#include "telemarketing/MergeableColumn.h"

#include "core/Escape.h"
#include "core/Transaktion.h"
#include "family/kvimmoass/records/Person.h"
#include "telemarketing/PotentiellerKunde.h"

MergeableColumn::MergeableColumn(const std::string& kind) : m_bBranche(kind == "Branche")
{
    if (m_bBranche)
        m_pRecord = std::make_unique<CPotentiellerKunde>();
    else
        m_pRecord = std::make_unique<CPerson>();
}

std::string MergeableColumn::LoadedValue()
{
    // The casts rely on the constructor, which chose the record's type by the same flag; a further
    // kind would need both places changed.
    if (m_bBranche)
        return static_cast<CPotentiellerKunde&>(*m_pRecord).Branche;
    return static_cast<CPerson&>(*m_pRecord).Position;
}

std::vector<std::string> MergeableColumn::DistinctValues()
{
    std::vector<std::string> values;
    CTabelle& r = Record();
    const char* c = Column();
    if (MYSQL_RES* res =
            r.NewQuery("SELECT DISTINCT %s AS XXX FROM %s WHERE LENGTH(TRIM(%s)) > 0 ORDER BY %s", c,
                       r.GetFullTableName(), c, c))
    {
        while (MYSQL_ROW row = r.FetchRow(res))
        {
            const std::string v = r.GetField(row, "XXX");
            if (!v.empty())
                values.push_back(v);
        }
        r.FreeResult(res);
    }
    return values;
}

std::string MergeableColumn::ListQuery()
{
    const char* c = Column();
    return Format("SELECT ID, %s FROM %s WHERE LENGTH(TRIM(%s)) > 0 GROUP BY %s ORDER BY %s", c,
                  Record().GetFullTableName(), c, c, c);
}

// Old values are matched by equality, one update each. Both texts are escaped, since a spelling
// may contain a quote. With no old values nothing is updated and only the Commit decides the
// result.
bool MergeableColumn::Merge(const std::string& target, const std::vector<std::string>& oldValues)
{
    CTabelle& r = Record();
    const char* c = Column();
    CTransaktion transaktion(r.GetDatabase());
    // A failed update fails the transaction, and with it the Commit below.
    for (const std::string& alt : oldValues)
        r.Execute(Format("UPDATE %s SET %s='%s' WHERE %s='%s'", r.GetFullTableName(), c,
                         Escape(target).c_str(), c, Escape(alt).c_str()));
    return transaktion.Commit();
}
