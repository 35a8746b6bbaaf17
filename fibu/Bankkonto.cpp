/*
 * Maps one bank statement line to its row in the table and finds, links and renumbers such lines.
 * The searches by amount and date run through one loader, which puts the first hit into the object
 * itself, so a lookup overwrites the fields held before. A search that cannot settle on one line
 * can hand its statement back, for a caller to offer the choice. Whole numbers mark statement
 * lines and fractions mark the items split from them, which is why several searches filter on
 * FLOOR(Nummer)=Nummer.
 */
#include "fibu/Bankkonto.h"

#include "core/Escape.h"
#include "core/Transaktion.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/records/Buchungszeile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

// Ties each column to the address of a member, so that loading and saving a record work on these
// fields directly.
CBankkonto::CBankkonto()
{
    m_strTable = "bankkonto";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Datum", &Datum, 'D', 0, 0, 1);
    m_Felder.Add("Nummer", &Nummer, 'm', 12, 2, 1);
    m_Felder.Add("Fibukonto", &Fibukonto, 'S', 4, 0, 1);
    m_Felder.Add("Name", &Name, 'S', 100, 0, 1);
    m_Felder.Add("Verwendung", &Verwendung, 'S', 0);
    m_Felder.Add("Betrag", &Betrag, 'm', 12, 2, 1);
    m_Felder.Add("Saldo", &Saldo, 'm', 12, 2, 1);
    m_Felder.Add("FibuGegenkonto", &FibuGegenkonto, 'S', 5, 0, 1);
    m_Felder.Add("Textschluessel", &Textschluessel, 'i', 3, 0, 1);
    m_Felder.Add("BetragOrig", &BetragOrig, 'm', 12, 2, 1);
    m_Felder.Add("AnzahlPosten", &AnzahlPosten, 'i', 3, 0, 1);
    m_Felder.Add("Erstellungsdatum", &Erstellungsdatum, 'D', 0, 0, 1);
}

// Returns how many rows the statement found but loads only the first. With no row, or a failed
// query, the result is 0 and the fields keep their former values, so callers must test the count
// before they use ID.
unsigned CBankkonto::loadFirst(const std::string& sql)
{
    MYSQL_RES* res = Query(sql.c_str());
    if (!res)
        return 0;
    const unsigned rows = GetRowCount(res);
    if (MYSQL_ROW row = FetchRow(res))
        GetData(row);
    FreeResult(res);
    return rows;
}

BOOL CBankkonto::LinkBuchungszeile(UINT idBuchungszeile)
{
    CBuchungszeile zeile;
    if (!zeile.Seek(int(idBuchungszeile)))
        return zeile.GetStatus() != 0;
    // The statement line lives in the main database, the booking line in the data set's. Both
    // are written on the data set's connection, each table named with its database, so that one
    // transaction holds both whatever connection the main database has.
    CDatenbank* datenstamm = zeile.GetDatabase();
    CDatenbank haupt;
    haupt.m_strName = GetDatabase() ? GetDatabase()->GetName() : std::string();
    haupt.SetMySql(datenstamm->GetMySQL());
    CTransaktion transaktion(datenstamm);
    zeile.IDBankkonto = int(ID);
    if (!zeile.QuickUpdate())
        return FALSE;
    const std::string konto = zeile.Konto.str();
    // Only a five-character account starting with 7 changes the statement line as well; for others
    // the link alone is committed.
    if (konto.size() != 5 || konto[0] != '7')
        return transaktion.Commit();
    CBankkonto neu;
    neu.SetDatabase(&haupt);
    // The line is read afresh and written from this second object, so unsaved changes in the
    // calling object are not stored, and its own Name and FibuGegenkonto stay as they were.
    if (!neu.Seek(int(ID)))
        return FALSE;
    // A name that begins with an account number (five digits and a blank) loses it, so a second
    // link replaces the prefix instead of adding one.
    const std::string kopf = neu.Name.substr(0, 5);
    const bool ziffern = std::all_of(kopf.begin(), kopf.end(),
                                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    std::string rest = neu.Name;
    // With account 71200, "70010 Huber" becomes "71200 Huber". The length test also covers an
    // empty name, for which all_of is true, and leaves a name of just five digits whole.
    if (ziffern && rest.size() >= 6)
        rest = rest.substr(6);
    neu.FibuGegenkonto = konto;
    neu.Name = Format("%s %s", konto.c_str(), rest.c_str());
    return neu.QuickUpdate() && transaktion.Commit();
}

// Works on the Datum and Fibukonto currently in the object and stops at the first booking that
// fails.
bool CBankkonto::RenewBuchungIDs()
{
    CWaitCursor wait;
    // The IDs are collected and the result freed before RenewID is called, so no result is still
    // open while the bookings change.
    std::vector<unsigned> zeilen;
    MYSQL_RES* res = RunSql(Format("SELECT ID FROM %s WHERE Datum=%ld AND Fibukonto='%s' ORDER BY Nummer",
                                   GetFullTableName(), Datum.Long(), Escape(Fibukonto).c_str()));
    while (MYSQL_ROW row = FetchRow(res))
        if (row[0])
            zeilen.push_back(unsigned(std::strtoul(row[0], nullptr, 10)));
    FreeResult(res);
    CBuchung buchung;
    for (unsigned id : zeilen)
        if (!buchung.RenewID(id))
            return false;
    return true;
}

// Returns the number itself when the account has it, otherwise 0. The comparison is with a whole
// number, so item 17.01 does not count as 17.
int CBankkonto::GetByNummer(std::string fibukonto, int nummer)
{
    MYSQL_RES* res = Query(Format("SELECT Nummer FROM %s WHERE Fibukonto='%s' AND Nummer=%d LIMIT 1",
                                  GetFullTableName(), Escape(fibukonto).c_str(), nummer)
                               .c_str());
    MYSQL_ROW row = FetchRow(res);
    const int found = row && row[0] ? int(std::floor(std::strtod(row[0], nullptr))) : 0;
    FreeResult(res);
    return found;
}

// Rounding down makes the answer a statement line's number even if a split item is the highest:
// 17.03 gives 17. An account without lines gives 0.
int CBankkonto::GetMaxNummer(std::string fibukonto)
{
    MYSQL_RES* res = Query(Format("SELECT Nummer FROM %s WHERE Fibukonto='%s' ORDER BY Nummer DESC LIMIT 1",
                                  GetFullTableName(), Escape(fibukonto).c_str())
                               .c_str());
    MYSQL_ROW row = FetchRow(res);
    const int found = row && row[0] ? int(std::floor(std::strtod(row[0], nullptr))) : 0;
    FreeResult(res);
    return found;
}

// Has three outcomes: an ID for a single match, 0 with sql filled when several lines match, and 0
// with sql untouched when none does. The caller must pass sql in empty to tell the last two apart.
UINT CBankkonto::GetByBetragDatum(std::string fibukonto, CMoney betrag, CDatum datum, std::string& sql)
{
    if (datum.Long() == 0)
        return 0;
    const std::string konto = Escape(fibukonto);
    std::string query = Format("SELECT * FROM %s WHERE Fibukonto='%s' AND Betrag=%.2f AND Datum=%ld AND "
                               "FLOOR(Nummer)=Nummer ORDER BY Nummer ",
                               GetFullTableName(), konto.c_str(), betrag.value, datum.Long());
    unsigned rows = loadFirst(query);
    if (rows == 1)
        return UINT(ID);
    if (rows > 1)
    {
        sql = query;
        return 0;
    }
    // The window grows a day at a time up to 32 days after the date, so of two matching lines
    // the nearer one is not taken while a later one would make the match ambiguous.
    const CDatum von = datum - 8;
    CDatum bis = datum;
    // The span starts at 8 days and ends at 40, which makes 32 passes. A single hit does not end
    // the loop, but a second one does.
    while (bis - von < 40)
    {
        bis += 1;
        query =
            Format("SELECT * FROM %s WHERE Fibukonto='%s' AND Betrag=%.2f AND Datum>=%ld AND Datum<=%ld AND "
                   "FLOOR(Nummer)=Nummer ORDER BY Datum ",
                   GetFullTableName(), konto.c_str(), betrag.value, von.Long(), bis.Long());
        rows = loadFirst(query);
        if (rows > 1)
        {
            sql = query;
            return 0;
        }
    }
    // The count comes from the widest window, whose query also loaded the line that ID now belongs
    // to.
    return rows == 1 ? UINT(ID) : 0;
}

// Recognises an order that was already split by the original amount, date and item count that
// ImportSammelauftraege stores on the line. It is what keeps a repeated import from splitting the
// line again.
UINT CBankkonto::GetBySammelauftrag(std::string fibukonto, CMoney betragOrig, CDatum erstellungsdatum,
                                    int anzahlPosten)
{
    const unsigned rows = loadFirst(
        Format("SELECT * FROM %s WHERE Fibukonto='%s' AND BetragOrig=%.2f AND Erstellungsdatum=%ld AND "
               "FLOOR(Nummer)=Nummer AND AnzahlPosten=%d ",
               GetFullTableName(), Escape(fibukonto).c_str(), betragOrig.value, erstellungsdatum.Long(),
               anzahlPosten));
    return rows ? UINT(ID) : 0;
}

// Tries the counter account first and accepts only a single hit. With none or several, the search
// is repeated without the counter account. Split items are found too, as Nummer is not restricted
// here.
UINT CBankkonto::GetByGegenkontoBetragDatum(std::string fibukonto, std::string gegenkonto, CMoney betrag,
                                            CDatum datum, std::string& sql)
{
    const std::string konto = Escape(fibukonto);
    if (loadFirst(Format("SELECT * FROM %s WHERE Fibukonto='%s' AND FibuGegenkonto='%s' AND Betrag=%.2f AND "
                         "Datum=%ld ORDER BY Nummer ",
                         GetFullTableName(), konto.c_str(), Escape(gegenkonto).c_str(), betrag.value,
                         datum.Long())) == 1)
        return UINT(ID);
    const std::string query =
        Format("SELECT * FROM %s WHERE Fibukonto='%s' AND Betrag=%.2f AND Datum=%ld ORDER BY "
               "Nummer ",
               GetFullTableName(), konto.c_str(), betrag.value, datum.Long());
    const unsigned rows = loadFirst(query);
    if (rows == 1)
        return UINT(ID);
    if (rows > 1)
        sql = query;
    return 0;
}
