// Numbering and navigation of the trade documents. A new document takes the larger of its
// range's first number (from the settings, 0 counting as 1) and the highest number of its kind
// and range plus 1. The number is read and the row inserted under a named lock of the table
// and in one transaction, so two users never get the same number.

#include "core/Escape.h"
#include "core/Global.h"
#include "core/InsertBatch.h"
#include "core/Query.h"
#include "core/Sperre.h"
#include "core/Transaktion.h"
#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/RechnungY.h"

#include <algorithm>
#include <cstdlib>

namespace
{
const char* const kRechnungKey = "FAKTURIERUNG Beginn Rechnungnummern";

long firstLong(CTabelle& t, const std::string& sql, bool& ok)
{
    CTabelle scratch;
    scratch.SetDatabase(t.GetDatabase());
    long value = 0;
    MYSQL_RES* res = scratch.Query(sql.c_str());
    ok = res != nullptr;
    if (res)
    {
        if (MYSQL_ROW row = scratch.FetchRow(res))
            value = row[0] ? std::atol(row[0]) : 0;
        scratch.FreeResult(res);
    }
    return value;
}

// The first number of the range from the settings (0 counting as 1).
long firstNumber(CTabelle& t, const std::string& key)
{
    long first = 0;
    if (!key.empty())
    {
        CGlobal settings(0);
        settings.SetDatabase(t.GetDatabase());
        first = settings.GetZahl(key);
    }
    return std::max(first, 1L);
}

// The named lock that keeps two numberings of one table apart (gap locks of two empty ranges
// would let both insert). Taken before the transaction, it is released after the commit.
std::string numberLock(CTabelle& t)
{
    return std::string("kvnr.") + t.GetFullTableName();
}

// Within a transaction and under the table's named lock: inserts the record with the next number
// of its range into number; the ID, 0 on failure. The highest number is read locking the rows, so
// that a row another desk has written and not committed yet is waited for. The rows are locked
// through the primary key, in ID order, as a delete locks them (the row, then its index
// entries): through the number's index the read would take the entry before the row, the
// reverse of a desk deleting that document.
unsigned numberAndInsert(CTabelle& t, CNumber& number, const char* column, const std::string& range, long first)
{
    bool ok = false;
    const long highest =
        firstLong(t,
                  Format("SELECT MAX(%s) FROM %s FORCE INDEX (PRIMARY) WHERE %s FOR UPDATE", column,
                         t.GetFullTableName(), range.empty() ? "1" : range.c_str()),
                  ok);
    if (!ok)
        return 0;
    number = std::max(first, highest + 1);
    t.ID = 0;
    t.m_Felder.SetID(0);
    return unsigned(t.Insert());
}

// Inserts the record with the next number of its range; the ID, 0 on failure. A unit the server
// ends as a deadlock's victim runs again: its number is read anew.
unsigned insertNumbered(CTabelle& t, CNumber& number, const char* column, const std::string& range,
                        const std::string& key)
{
    const long first = firstNumber(t, key);
    CSperre sperre(t.GetDatabase(), numberLock(t));
    if (!sperre.Ok())
        return 0;
    unsigned id = 0;
    const bool fertig = AlsEinheit(t.GetDatabase(), [&](CTransaktion&) {
        id = numberAndInsert(t, number, column, range, first);
        return id != 0;
    });
    if (!fertig)
    {
        id = 0;
        t.SetID(0);
    }
    return id;
}

// The value of the document's sub-type column (delivery notes), -1 when it has none.
int subType(const CTabelle& t)
{
    const CFeld* f = t.GetFeld("Type");
    return f && f->member ? *static_cast<int*>(f->member) : -1;
}

void setSubType(CTabelle& t, int value)
{
    const CFeld* f = t.GetFeld("Type");
    if (f && f->member)
        *static_cast<int*>(f->member) = value;
}

std::string rangeCondition(const CTabelle& t)
{
    int type = subType(t);
    return type < 0 ? std::string() : Format("Type=%d", type);
}

// Loads the document chosen by the statement (its ID first); its number, 0 (record unchanged)
// when none.
long loadBy(CTabelle& t, CNumber& number, const std::string& sql)
{
    bool ok = false;
    long id = firstLong(t, sql, ok);
    if (!ok || id <= 0)
        return 0;
    if (t.Seek(int(id)) != 1)
        return 0;
    return number.Long();
}

std::string where(const CTabelle& t)
{
    std::string range = rangeCondition(t);
    return range.empty() ? "1" : range;
}
} // namespace

std::string CALR::NummernKey() const
{
    switch (m_nType)
    {
    case ALR_AUFTRAG:
        return "FAKTURIERUNG Beginn Auftragsnummern";
    case ALR_LIEFERSCHEIN:
        switch (subType(*this))
        {
        case 1:
            return "FAKTURIERUNG Beginn Auswahllieferscheinnummern";
        case 2:
            return "FAKTURIERUNG Beginn Kollektionslieferscheinnummern";
        default:
            return "FAKTURIERUNG Beginn Lieferscheinnummern";
        }
    case ALR_RECHNUNG:
        return kRechnungKey;
    case ALR_BESTELLUNG:
        return "FAKTURIERUNG Beginn Bestellungnummern";
    case ALR_GUTSCHRIFT:
        return "FAKTURIERUNG Beginn Gutschriftnummern";
    default:
        return "";
    }
}

unsigned CALR::Add(unsigned idAdr, unsigned idUser, int sub)
{
    if (m_strTable.empty())
        return 0;
    Blank();
    IDParent = idAdr;
    IDUser = int(idUser);
    Datum.Today();
    if (subType(*this) >= 0)
        setSubType(*this, sub == 100 ? 0 : sub);
    return insertNumbered(*this, Nummer, "Nummer", rangeCondition(*this), NummernKey());
}

long CALR::GetNextNummer()
{
    return loadBy(*this, Nummer,
                  Format("SELECT ID FROM %s WHERE %s AND Nummer>%ld ORDER BY Nummer, ID LIMIT 1",
                         GetFullTableName(), where(*this).c_str(), Nummer.Long()));
}

long CALR::GetPreviousNummer()
{
    return loadBy(*this, Nummer,
                  Format("SELECT ID FROM %s WHERE %s AND Nummer<%ld ORDER BY Nummer DESC, ID DESC LIMIT 1",
                         GetFullTableName(), where(*this).c_str(), Nummer.Long()));
}

long CALR::GetMinNummer()
{
    return loadBy(*this, Nummer,
                  Format("SELECT ID FROM %s WHERE %s ORDER BY Nummer, ID LIMIT 1", GetFullTableName(),
                         where(*this).c_str()));
}

long CALR::GetMaxNummer()
{
    return loadBy(*this, Nummer,
                  Format("SELECT ID FROM %s WHERE %s ORDER BY Nummer DESC, ID DESC LIMIT 1",
                         GetFullTableName(), where(*this).c_str()));
}

bool CALR::GetDataByNummer(long nummer)
{
    if (loadBy(*this, Nummer,
               Format("SELECT ID FROM %s WHERE %s AND Nummer=%ld ORDER BY ID LIMIT 1", GetFullTableName(),
                      where(*this).c_str(), nummer)) == nummer &&
        nummer)
        return true;
    int type = subType(*this);
    Blank();
    if (type >= 0)
        setSubType(*this, type);
    return false;
}

// The newer invoice.

unsigned CRechnungY::Add(unsigned idAdr, unsigned idUser)
{
    Blank();
    IDParent = idAdr;
    IDUser = int(idUser);
    Datum.Today();
    return insertNumbered(*this, Rechnungsnummer, "Rechnungsnummer", "", kRechnungKey);
}

unsigned CRechnungY::Copy()
{
    if (!ID)
        return 0;
    const unsigned source = ID;
    CRechnungY copy;
    copy.SetDatabase(GetDatabase());
    copy.CopyFields(*this);
    copy.IDUser = IDUser;
    CRechnungsposition pos;
    pos.SetDatabase(GetDatabase());
    const long first = firstNumber(copy, kRechnungKey);
    // The numbering's lock is taken before the unit, as every unit of trade takes its locks:
    // the invoices first, then their lines.
    CSperre sperre(GetDatabase(), numberLock(copy));
    if (!sperre.Ok())
        return 0;
    unsigned id = 0;
    const bool kopiert = AlsEinheit(GetDatabase(), [&](CTransaktion&) {
        // The copy's own row, numbered; its positions follow in the same transaction.
        id = numberAndInsert(copy, copy.Rechnungsnummer, "Rechnungsnummer", "", first);
        bool ok = id != 0;
        if (ok)
        {
            // The lines go in multi-row statements, each recorded for the undo as a single insert.
            CInsertBatch lines(m_Position);
            CQuery rows(pos);
            if (pos.NewQuery("SELECT * FROM %s WHERE IDRechnung=%u ORDER BY ID", pos.GetFullTableName(), source))
                while (ok && rows.GetRowData())
                {
                    m_Position.CopyFields(pos);
                    m_Position.ID = 0;
                    m_Position.IDParent = id;
                    ok = lines.AddFlushing(nullptr, true);
                }
            else
                ok = false;
            rows.FreeResult();
            ok = ok && lines.Flush(nullptr, true);
            if (ok)
                RecordInserted(id);
        }
        return ok;
    });
    if (!kopiert)
        return 0;
    Seek(int(id));
    return id;
}

bool CRechnungY::GetRechnung(long nummer)
{
    if (nummer && loadBy(*this, Rechnungsnummer,
                         Format("SELECT ID FROM %s WHERE Rechnungsnummer=%ld ORDER BY ID LIMIT 1",
                                GetFullTableName(), nummer)) == nummer)
        return true;
    Blank();
    return false;
}

long CRechnungY::GetNextRechnung()
{
    return loadBy(*this, Rechnungsnummer,
                  Format("SELECT ID FROM %s WHERE Rechnungsnummer>%ld ORDER BY Rechnungsnummer, ID LIMIT 1",
                         GetFullTableName(), Rechnungsnummer.Long()));
}

long CRechnungY::GetPreviousRechnung()
{
    return loadBy(
        *this, Rechnungsnummer,
        Format("SELECT ID FROM %s WHERE Rechnungsnummer<%ld ORDER BY Rechnungsnummer DESC, ID DESC LIMIT 1",
               GetFullTableName(), Rechnungsnummer.Long()));
}

long CRechnungY::GetMinRechnungsnummer()
{
    return loadBy(*this, Rechnungsnummer,
                  Format("SELECT ID FROM %s ORDER BY Rechnungsnummer, ID LIMIT 1", GetFullTableName()));
}

long CRechnungY::GetMaxRechnungsnummer()
{
    return loadBy(
        *this, Rechnungsnummer,
        Format("SELECT ID FROM %s ORDER BY Rechnungsnummer DESC, ID DESC LIMIT 1", GetFullTableName()));
}
