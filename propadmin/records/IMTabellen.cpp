/*
 * Binds the record classes to their tables and carries out their lookups, find-or-insert steps and
 * conditional deletes. The constructors register the columns, after which a fetched row lands in
 * the members. Simple lookups run through seekFirst, which clears the members on a miss, so a name
 * or key has to be set again after it. Where a failed statement must not pass for "no row", the
 * code runs the statement itself and checks the result before it inserts or deletes. Helper
 * records take over the database of the calling record, so that both work on the same connection.
 */
#include "propadmin/records/IMTabellen.h"

#include "core/Escape.h"
#include "core/Query.h"
#include "core/Sperre.h"
#include "propadmin/records/IMEinheit.h"

namespace propadmin
{
long heute()
{
    CDatum d;
    d.Today();
    return d.Long();
}

int seekFirst(CTabelle& table, const std::string& sql)
{
    CQuery query(table);
    table.Query(sql.c_str());
    if (!query.GetRowData())
    {
        // A failed statement leaves no result, so the members would keep the old row.
        table.Blank();
        return 0;
    }
    return int(table.ID);
}

// True only for a statement that ran and came back empty; a failure and a found row both give
// false, so a caller may act on true alone.
bool hatKeineZeilen(CTabelle& table, const std::string& sql)
{
    MYSQL_RES* res = table.Query(sql.c_str());
    if (!res)
        return false;
    const bool keine = table.GetRowCount(res) == 0;
    table.FreeResult(res);
    return keine;
}

// Nothing here empties IMPreselect first or filters repeated values: the hits are added to those
// already there, one INSERT for each row.
void preselect(CTabelle& table, const std::string& sql, const char* column)
{
    MYSQL_RES* res = table.Query(sql.c_str());
    if (!res)
        return;
    CIMPreselect treffer;
    // The hit table is temporary and exists per connection; on another connection the list would
    // not see these rows.
    treffer.SetDatabase(table.GetDatabase());
    // Search hits only feed the list; a lost connection is told by the database layer.
    while (MYSQL_ROW row = table.FetchRow(res))
        treffer.Execute(Format("INSERT INTO %s (IDIMEinheit) VALUES (%d)", treffer.GetFullTableName(),
                               table.GetIntField(row, column)));
    table.FreeResult(res);
}
} // namespace propadmin

using propadmin::seekFirst;

CIMEigentuemer::CIMEigentuemer()
{
    m_strTable = "imeigentuemer";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    // The same column list declares the members in the class, so a column added to the list is
    // both declared and registered.
    KV_IMEIGENTUEMER_SPALTEN(KV_PROPADMIN_ADD)
}

int CIMEigentuemer::SeekAdresse(int idAdresse)
{
    return seekFirst(*this, Format("SELECT * FROM %s WHERE IDAEigentum=%d", GetFullTableName(), idAdresse));
}

namespace
{
// The first n characters of a UTF-8 text (the column counts characters, not bytes).
std::string ersteZeichen(const std::string& text, size_t n)
{
    size_t pos = 0;
    for (size_t zeichen = 0; pos < text.size() && zeichen < n; ++zeichen)
    {
        ++pos;
        // Steps over the continuation bytes (10xxxxxx) so that no character is cut in half. With n
        // = 1 and the bytes C3 84 62 ("Äb"), pos goes to 1, then past 84 to 2, and the result is
        // "Ä".
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            ++pos;
    }
    return text.substr(0, pos);
}
} // namespace

int CIMEigentuemer::SaveEigentuemer(int idAdresse, const std::string& briefpapier,
                                    const std::string& initialien)
{
    if (idAdresse == 0)
        return 0;
    // The row as read when the owner's form opened is what the store compares with, so another
    // desk's store since is not written over with the values shown; without one it is read now.
    if (!ID || IDAEigentum != idAdresse)
        SeekAdresse(idAdresse);
    // Set after the lookup, because a miss clears the members and a new row would otherwise be
    // stored without its address.
    IDAEigentum = idAdresse;
    Papier2H = Trim(briefpapier.empty() ? std::string("nicht hinterlegt") : briefpapier, ' ');
    // Trimmed before the cut, so that blanks taken off do not use up any of the three characters.
    Initialien = ersteZeichen(Trim(initialien, ' '), kInitialienLaenge);
    const bool gespeichert = SaveChanged() != 0;
    // The owner's form has no Abbrechen that takes a store back.
    ClearUndoList();
    return gespeichert ? int(ID) : 0;
}

CIMAdressZeile::CIMAdressZeile()
{
    m_strTable = "myAdr";
    SetTemporary(true);
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 0);
    m_Felder.Add("Suchbegriff", &Suchbegriff, 'S', 50, 0, 0);
    m_Felder.Add("Adressart", &Adressart, 'S', 50, 0, 0);
}

CIMProjekt::CIMProjekt()
{
    m_strTable = "improjekte";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    KV_IMPROJEKT_SPALTEN(KV_PROPADMIN_ADD)
}

int CIMProjekt::SeekProjekt(const std::string& name)
{
    return seekFirst(*this,
                     Format("SELECT * FROM %s WHERE Projekt='%s'", GetFullTableName(), Escape(name).c_str()));
}

int CIMProjekt::FindOrInsert(const std::string& name)
{
    ID = 0;
    if (name.empty())
    {
        Seek(-1);
        return 0;
    }
    // Two desks typing the same new name must not store it twice: the second waits and finds
    // the first one's row.
    CSperre sperre(GetDatabase(), std::string("kvprojekt.") + GetFullTableName());
    // Without the lock the lookup and the insert below could interleave with another desk's, so
    // nothing is stored and the caller gets 0.
    if (!sperre.Ok())
    {
        Blank();
        return 0;
    }
    // seekFirst is no use here: it returns 0 for a missing row and for a failed statement alike,
    // and only the first may lead to an insert.
    CQuery query(*this);
    MYSQL_RES* res =
        NewQuery("SELECT * FROM %s WHERE Projekt='%s'", GetFullTableName(), Escape(name).c_str());
    if (!res)
    {
        // Without an answer the project may exist: inserting it could duplicate it.
        Blank();
        return 0;
    }
    if (!query.GetRowData())
    {
        Projekt = name;
        QuickInsert(false);
    }
    return int(ID);
}

void CIMProjekt::DeleteIfUnused(int idProjekt)
{
    if (!Seek(idProjekt))
        return;
    CIMObjekt objekt;
    objekt.SetDatabase(GetDatabase());
    // A failed check returns before the delete, since it leaves open whether a building still
    // refers to the project.
    MYSQL_RES* res =
        objekt.NewQuery("SELECT * FROM %s WHERE IDIMProjekt=%d", objekt.GetFullTableName(), idProjekt);
    if (!res)
        return;
    const bool benutzt = objekt.GetRowCount(res) > 0;
    objekt.FreeResult(res);
    if (!benutzt)
        QuickDelete("");
}

CIMObjekt::CIMObjekt()
{
    m_strTable = "imobjekte";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    KV_IMOBJEKT_SPALTEN(KV_PROPADMIN_ADD)
}

int CIMObjekt::SeekObjekt(const std::string& name)
{
    ID = 0;
    if (name.empty())
    {
        Seek(-1);
        return 0;
    }
    seekFirst(*this, Format("SELECT * FROM %s WHERE Objekt='%s'", GetFullTableName(), Escape(name).c_str()));
    // The miss has just cleared Objekt, so the name can only be put in now.
    if (ID == 0)
        Objekt = name;
    return int(ID);
}

void CIMObjekt::DeleteIfUnused(int idObjekt)
{
    if (!Seek(idObjekt))
        return;
    CIMEinheit einheit;
    einheit.SetDatabase(GetDatabase());
    // As with projects, the building stays when this statement fails; only a count of 0 from a
    // statement that ran allows the delete.
    MYSQL_RES* res =
        einheit.NewQuery("SELECT * FROM %s WHERE IDIMObjekt=%d", einheit.GetFullTableName(), idObjekt);
    if (!res)
        return;
    const bool benutzt = einheit.GetRowCount(res) > 0;
    einheit.FreeResult(res);
    if (!benutzt)
        QuickDelete("");
}

CIMReservierung::CIMReservierung()
{
    m_strTable = "imreservierungen";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    KV_IMRESERVIERUNG_SPALTEN(KV_PROPADMIN_ADD)
}

// Both ends count: a reservation from 1 May to 31 May is found on either day. There is no ORDER
// BY, so among overlapping reservations the server decides which comes first.
int CIMReservierung::SeekAktiv(int idEinheit)
{
    const long heute = propadmin::heute();
    return seekFirst(*this, Format("SELECT * FROM %s WHERE IDIMEinheit=%d AND Datum<=%ld AND Bis>=%ld",
                                   GetFullTableName(), idEinheit, heute, heute));
}

long CIMReservierung::folgendeAb(int idEinheit)
{
    // A record of its own, because the lookup overwrites the members and CountFolgende still needs
    // its IDIMEinheit afterwards.
    CIMReservierung aktiv;
    aktiv.SetDatabase(GetDatabase());
    if (aktiv.SeekAktiv(idEinheit))
        return aktiv.Bis.Long();
    return propadmin::heute();
}

// Example: today is 10 May and the valid reservation ends on 31 May. Of others ending on 20 May,
// 15 June and 30 June, the one of 15 June is loaded; that of 20 May does not end after the valid
// one.
int CIMReservierung::SeekFolgende(int idEinheit)
{
    const long ab = folgendeAb(idEinheit);
    return seekFirst(*this, Format("SELECT * FROM %s WHERE IDIMEinheit=%d AND Bis>%ld ORDER BY Bis LIMIT 1",
                                   GetFullTableName(), idEinheit, ab));
}

int CIMReservierung::CountFolgende()
{
    const long ab = folgendeAb(IDIMEinheit);
    // Counts through a second record, so the row loaded in this one stays as it is. A failed
    // statement counts as 0.
    CIMReservierung zaehler;
    zaehler.SetDatabase(GetDatabase());
    CQuery query(zaehler);
    if (!zaehler.NewQuery("SELECT ID FROM %s WHERE IDIMEinheit=%d AND Bis>%ld ", zaehler.GetFullTableName(),
                          IDIMEinheit, ab))
        return 0;
    return int(query.RowCount());
}

CIMVertrieb::CIMVertrieb()
{
    m_strTable = "imvertriebe";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    KV_IMVERTRIEB_SPALTEN(KV_PROPADMIN_ADD)
}

CIMVertriebskond::CIMVertriebskond()
{
    m_strTable = "imvertriebskond";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    KV_IMVERTRIEBSKOND_SPALTEN(KV_PROPADMIN_ADD)
}

int CIMVertriebskond::SeekKondition(int idVertrieb, int idEinheit)
{
    return seekFirst(*this, Format("SELECT * FROM %s WHERE IDIMEinheit=%d and IDIMVertrieb=%d",
                                   GetFullTableName(), idEinheit, idVertrieb));
}

CIMPreselect::CIMPreselect()
{
    m_strTable = "IMPreselect";
    SetTemporary(true);
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDIMEinheit", &IDIMEinheit, 'i', 10, 0, 0);
}
