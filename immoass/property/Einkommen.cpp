/*
 * Finds, adds and words a person's yearly incomes. The lookups load a matching row into the object
 * itself, so asking for the last income also replaces the values held so far; AddEinkommen builds
 * on this to carry them into the next year. Save looks for the row by year and address before it
 * decides between update and insert, so both must be set first.
 */
#include "immoass/property/Einkommen.h"

#include "core/Datum.h"
#include "core/Escape.h"
#include "immoass/property/RowQueries.h"

#include <algorithm>

namespace
{
int currentYear()
{
    CDatum heute;
    heute.Today();
    return heute.year;
}
} // namespace

CEinkommen::CEinkommen() = default;

CEinkommen& CEinkommen::operator=(const CEinkommen& other)
{
    return operator=(&other);
}

// The ID is copied on its own beside CopyFields. The pointer must not be null.
CEinkommen& CEinkommen::operator=(const CEinkommen* other)
{
    ID = other->ID;
    CopyFields(*other);
    return *this;
}

int CEinkommen::Save()
{
    // A row found for this year and address overrides the ID held. With none found, a held ID
    // stays, so changing Jahr on a loaded record moves that row to the new year.
    const unsigned vorhanden = unsigned(rowquery::firstNumber(
        *this, Format("SELECT * FROM %s WHERE Jahr=%d AND IDAdr=%u", GetFullTableName(), Jahr, IDAdr), "ID"));
    if (vorhanden)
        ID = vorhanden;
    // A year's row that this desk read gets only the columns it changed, over what it read.
    if (ID)
        return UpdateChanged();
    return Insert() ? 1 : 0;
}

int CEinkommen::GetMaxJahr(unsigned int idAdr)
{
    return int(
        rowquery::firstNumber(*this,
                              Format("SELECT MAX(Jahr) AS maxJahr FROM %s WHERE IDAdr=%u GROUP BY IDAdr",
                                     GetFullTableName(), idAdr),
                              "maxJahr"));
}

void CEinkommen::SetNextJahr()
{
    // With a last row of 2030 in 2025 this gives 2031; with none, GetMaxJahr gives 0 and the
    // current year wins.
    Jahr = std::max(currentYear(), GetMaxJahr(IDAdr) + 1);
}

unsigned int CEinkommen::GetFirstEinkommen(unsigned int idAdr)
{
    // Cleared first so that an ID left from an earlier row is not returned when nothing is found.
    ID = 0;
    rowquery::loadFirst(
        *this, Format("SELECT * FROM %s WHERE IDAdr=%u ORDER BY Jahr LIMIT 1", GetFullTableName(), idAdr));
    return ID;
}

unsigned int CEinkommen::GetLastEinkommen(unsigned int idAdr)
{
    ID = 0;
    rowquery::loadFirst(*this, Format("SELECT * FROM %s WHERE IDAdr=%u ORDER BY Jahr DESC LIMIT 1",
                                      GetFullTableName(), idAdr));
    return ID;
}

unsigned int CEinkommen::AddEinkommen(unsigned int idAdr)
{
    // The lookup has filled this object, so only the year moves on: a last row of 2011 is inserted
    // again as 2012.
    if (GetLastEinkommen(idAdr))
        ++Jahr;
    else
    {
        Blank();
        Jahr = currentYear();
    }
    // Set after both branches, because each has refilled the record.
    IDAdr = idAdr;
    return QuickInsert(false);
}

void CEinkommen::SetIDAdrByIDForeignAdr(const char* foreignId, unsigned int idAdr)
{
    rowquery::relinkForeignAddress(*this, foreignId, idAdr);
}

bool CEinkommen::CheckForNeedless()
{
    // The keys are read through a second record on the same database, which leaves this one's
    // values alone. Its own stored row counts too.
    CEinkommen andere;
    andere.SetDatabase(GetDatabase());
    const std::string sql =
        Format("SELECT ID FROM %s WHERE IDAdr=%u AND Einkommen=", GetFullTableName(), IDAdr) +
        rowquery::sqlNumber(Einkommen.value, 2) +
        " AND IndexProzent=" + rowquery::sqlNumber(IndexProzent.value, 2) +
        Format(" AND Kichensteuersatz=%d AND SteuerTabelle=%d", Kichensteuersatz, SteuerTabelle);
    return rowquery::keys(andere, sql).size() > 2;
}

const char* CEinkommen::GetKichensteuersatzHTML() const
{
    switch (Kichensteuersatz)
    {
    case 0:
        return "Keine";
    case 8:
        return "8 &#x25;";
    case 9:
        return "9 &#x25;";
    default:
        return "&nbsp;";
    }
}

const char* CEinkommen::GetSteuertabelleHTML() const
{
    switch (SteuerTabelle)
    {
    case 1:
        return "Splittingtabelle";
    case 2:
        return "Splitt. (½ Kirchenst.)";
    default:
        return "Grundtabelle";
    }
}

std::string CEinkommen::ListeSql(int idAdr)
{
    return Format("SELECT *, IF(SteuerTabelle=0, 'Grundtabelle', IF(SteuerTabelle=1, 'Splittingtabelle', "
                  "'Splitt. (½ Kirchenst.)')) AS Steuertabelle FROM %s WHERE IDAdr=%d ORDER BY Jahr",
                  GetFullTableName(), idAdr);
}
