/*
 * Adds, finds and deletes reservations, each being the set of rows with the same IDReservierung.
 * Adding gathers the addresses with their shares, takes a lock, opens a transaction, reads the
 * running reservations, draws a free number and inserts one row per address. Reads go through
 * separate table objects, while the adding functions overwrite this record's own members. The
 * lookups by property count a reservation as running while its DatumBis is not before today.
 */
#include "immoass/property/Reservierung.h"

#include "core/Escape.h"
#include "core/Sperre.h"
#include "core/Transaktion.h"
#include "immoass/property/Erwerber.h"
#include "immoass/property/RowQueries.h"

#include <random>
#include <set>

namespace
{
// Today in the number form that the queries compare with DatumBis. It is read anew on each call,
// so a change of day takes effect with the next query.
long heute()
{
    CDatum d;
    d.Today();
    return d.Long();
}

// A lookup on a table object of its own, so a cursor bound to the record stays untouched.
struct Lookup
{
    explicit Lookup(CTabelle& on) { scratch.SetDatabase(on.GetDatabase()); }
    // Frees the result on every way out of the caller's scope, early returns included; a copy
    // would free it a second time, hence no copying.
    ~Lookup() { scratch.FreeResult(res); }
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;
    // Meant for one call per object, as a second one would overwrite the first result without
    // freeing it. True means the query ran, even if it found no rows.
    bool run(const std::string& sql)
    {
        res = scratch.Query(sql.c_str());
        return res != nullptr;
    }
    CTabelle scratch;
    MYSQL_RES* res = nullptr;
};
} // namespace

// Binds the columns to the members by address; that is why hinzufuegen fills the members before
// each Insert.
CReservierung::CReservierung()
{
    m_strTable = "reservierungen";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDImmobilie", &IDImmobilie, 'i', 10, 0, 1);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("IDVermittler", &IDVermittler, 'i', 10, 0, 1);
    m_Felder.Add("IDReservierung", &IDReservierung, 'i', 10, 0, 1);
    m_Felder.Add("DatumBis", &DatumBis, 'D', 10, 0, 1);
    m_Felder.Add("Anteil", &Anteil, 'm', 5, 2, 0);
}

unsigned int CReservierung::Add(unsigned int owner, unsigned int idImmobilie, unsigned int idVermittler,
                                CDatum bis, unsigned int idAdr)
{
    return hinzufuegen(owner, idImmobilie, idVermittler, bis, idAdr, false);
}

unsigned int CReservierung::AddFuerErwerber(unsigned int owner, unsigned int idImmobilie,
                                            unsigned int idVermittler, CDatum bis)
{
    return hinzufuegen(owner, idImmobilie, idVermittler, bis, 0, true);
}

// Shared by both ways of adding. The returned number is either new or that of a reservation found
// running, and the caller cannot tell which from the value alone.
unsigned int CReservierung::hinzufuegen(unsigned int owner, unsigned int idImmobilie, unsigned int idVermittler,
                                        CDatum bis, unsigned int idAdr, bool dialog)
{
    IDImmobilie = idImmobilie;
    IDVermittler = idVermittler;
    DatumBis = bis;
    std::vector<Zeile> zeilen;
    // A single address takes the whole share, and the owner's buyers are not read.
    if (idAdr)
        zeilen.push_back({idAdr, CMoney(100.0)});
    else
    {
        CErwerber erwerber;
        erwerber.SetDatabase(GetDatabase());
        Lookup buyers(*this);
        if (!buyers.run(Format("SELECT * FROM %s WHERE IDOwner=%u", erwerber.GetFullTableName(), owner)))
            return 0;
        while (MYSQL_ROW row = buyers.scratch.FetchRow(buyers.res))
            zeilen.push_back({unsigned(buyers.scratch.GetIntField(row, "IDAdr")),
                              buyers.scratch.GetMoneyField(row, "Anteil")});
    }
    // Desks reserving at the same moment decide one after the other, each on the rows the one
    // before has committed: the check below and the rows it allows are one step.
    CSperre sperre(GetDatabase(), std::string("kvres.") + GetFullTableName());
    if (!sperre.Ok())
        return 0;
    // Begun once the lock is held, so its reads see what the previous holder committed. Being
    // declared later, it is also destroyed before the lock, so the transaction is over when the
    // next desk gets its turn.
    CTransaktion transaktion(GetDatabase());
    Lookup laufend(*this);
    if (!transaktion.Ok() ||
        !laufend.run(Format("SELECT IDReservierung, IDAdr FROM %s WHERE IDImmobilie = %u AND DatumBis >= %ld",
                            GetFullTableName(), idImmobilie, heute())))
        return 0;
    // A set, because a reservation has one row per address: rows numbered 10001, 10001 and 20002
    // are two reservations.
    std::set<unsigned> nummern;
    unsigned vorhanden = 0;
    while (MYSQL_ROW row = laufend.scratch.FetchRow(laufend.res))
    {
        const unsigned nummer = unsigned(laufend.scratch.GetIntField(row, "IDReservierung"));
        const unsigned adresse = unsigned(laufend.scratch.GetIntField(row, "IDAdr"));
        nummern.insert(nummer);
        // The first match is kept. The query has no order, so when the addresses hold several
        // reservations, which number is found is left open.
        for (const Zeile& z : zeilen)
            if (!vorhanden && z.idAdr == adresse)
                vorhanden = nummer;
    }
    // A match ends the call for a single address and for the dialog; Add for all buyers of an
    // owner goes on. The test stands before the limit of two, so a buyer who holds one of two
    // running reservations gets its number and not 0.
    if (vorhanden && (idAdr || dialog))
        return vorhanden;
    // The dialog offers no third reservation; without buyers nothing would be written anyway.
    if (dialog && !zeilen.empty() && nummern.size() >= 2)
        return 0;
    // Drawn while the lock is held, so no other desk adding here can take the number between this
    // lookup and the inserts.
    const unsigned int nummer = GetNewIDReservierung();
    if (!nummer)
        return 0;
    IDReservierung = nummer;
    for (const Zeile& z : zeilen)
    {
        // Cleared for each row, so that none is inserted with the key of the row before.
        ID = 0;
        IDAdr = z.idAdr;
        Anteil = z.anteil;
        // Leaves without Commit, so a reservation with only some of its addresses is not kept.
        if (!Insert())
            return 0;
    }
    return transaktion.Commit() ? nummer : 0;
}

// Draws numbers at random, both bounds included, and asks the table whether each is free. The
// query has no date condition, so the numbers of expired reservations still count as taken. With
// 45000 of the 90000 in use a draw fails with chance 1/2, ten in a row with 1/1024; the limit of
// 1000 draws ends the search when the range is full.
unsigned int CReservierung::GetNewIDReservierung()
{
    // Per thread, so concurrent writers in one process never share the generator's state.
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<unsigned> verteilung(kKleinsteNummer, kGroessteNummer);
    // With 90000 numbers a free one turns up within a few draws unless nearly all are taken.
    for (int versuch = 0; versuch < 1000; ++versuch)
    {
        const unsigned nummer = verteilung(generator);
        Lookup belegt(*this);
        if (!belegt.run(Format("SELECT ID FROM %s WHERE IDReservierung = %u", GetFullTableName(), nummer)))
            return 0;
        if (belegt.scratch.GetRowCount(belegt.res) == 0)
            return nummer;
    }
    return 0;
}

// Grouping leaves one row per reservation number, so the row count is the answer: three buyers
// under 10001 and one under 20002 give 2.
unsigned int CReservierung::GetAnzahlReservierungen(unsigned int idImmobilie)
{
    Lookup anzahl(*this);
    if (!anzahl.run(Format("SELECT 1 AS Anzahl FROM %s WHERE IDImmobilie = %u AND DatumBis >= %ld GROUP BY "
                           "IDReservierung ",
                           GetFullTableName(), idImmobilie, heute())))
        return 0;
    return anzahl.scratch.GetRowCount(anzahl.res);
}

// `aggregat` goes into the SQL as it stands, so it must be a constant function name; the callers
// pass MIN and MAX. As the numbers are drawn at random, the smallest one need not be the oldest
// reservation.
unsigned int CReservierung::reservierungDerImmobilie(unsigned int idImmobilie, const char* aggregat)
{
    return unsigned(rowquery::firstNumber(*this,
                                          Format("SELECT %s(IDReservierung) AS IDReservierung FROM %s WHERE "
                                                 "IDImmobilie = %u AND DatumBis >= %ld",
                                                 aggregat, GetFullTableName(), idImmobilie, heute()),
                                          "IDReservierung"));
}

unsigned int CReservierung::GetFirstReservierung(unsigned int idImmobilie)
{
    return reservierungDerImmobilie(idImmobilie, "MIN");
}

// Without the count a single reservation would be both first and second, since MIN and MAX agree
// on it. With 10001, 20002 and 30003 running this gives 30003, and the middle one is reached by
// neither function.
unsigned int CReservierung::GetSecondReservierung(unsigned int idImmobilie)
{
    if (GetAnzahlReservierungen(idImmobilie) > 1)
        return reservierungDerImmobilie(idImmobilie, "MAX");
    return 0;
}

// Number 0 stands for no reservation and gives an empty date without a query. MAX reduces the rows
// of the group to one date, the latest.
CDatum CReservierung::endeDerReservierung(unsigned int idReservierung)
{
    if (!idReservierung)
        return CDatum();
    Lookup ende(*this);
    if (!ende.run(Format("SELECT MAX(DatumBis) AS Datum FROM %s WHERE IDReservierung = %u",
                         GetFullTableName(), idReservierung)))
        return CDatum();
    MYSQL_ROW row = ende.scratch.FetchRow(ende.res);
    return row ? ende.scratch.GetDatumField(row, "Datum") : CDatum();
}

CDatum CReservierung::GetDatumFirstReservierung(unsigned int idImmobilie)
{
    return endeDerReservierung(GetFirstReservierung(idImmobilie));
}

CDatum CReservierung::GetDatumSecondReservierung(unsigned int idImmobilie)
{
    return endeDerReservierung(GetSecondReservierung(idImmobilie));
}

// First and second are worked out anew on each call: once 10001 is deleted, a remaining 20002
// becomes the first. To delete both through these functions, start with the second or call this
// one twice.
void CReservierung::DeleteFirstReservierung(unsigned int idImmobilie)
{
    if (unsigned int nummer = GetFirstReservierung(idImmobilie))
        Delete(nummer);
}

void CReservierung::DeleteSecondReservierung(unsigned int idImmobilie)
{
    if (unsigned int nummer = GetSecondReservierung(idImmobilie))
        Delete(nummer);
}

// The rows are counted before the DELETE, as they cannot be afterwards. 0 can mean a failed query
// or a number that no row carries.
int CReservierung::Delete(unsigned int idReservierung)
{
    Lookup zeilen(*this);
    if (!zeilen.run(Format("SELECT * FROM %s WHERE IDReservierung = %u", GetFullTableName(), idReservierung)))
        return 0;
    const int anzahl = int(zeilen.scratch.GetRowCount(zeilen.res));
    if (!Execute(Format("DELETE FROM %s WHERE IDReservierung = %u", GetFullTableName(), idReservierung)))
        return 0;
    return anzahl;
}

// Reads the addresses of the owner's buyers, then asks for each in turn and stops at the first
// that holds a running reservation.
bool CReservierung::IsAlreadyReservedForErwerber(unsigned int owner, unsigned int idImmobilie)
{
    CErwerber erwerber;
    erwerber.SetDatabase(GetDatabase());
    const std::vector<unsigned> adressen = rowquery::keys(
        *this, Format("SELECT IDAdr FROM %s WHERE IDOwner=%u ", erwerber.GetFullTableName(), owner), "IDAdr");
    for (unsigned adresse : adressen)
    {
        Lookup zeile(*this);
        // An expired reservation holds nothing any more.
        if (zeile.run(Format("SELECT IDAdr FROM %s WHERE IDImmobilie = %u AND IDAdr = %u AND DatumBis >= %ld",
                             GetFullTableName(), idImmobilie, adresse, heute())) &&
            zeile.scratch.GetRowCount(zeile.res) > 0)
            return true;
    }
    return false;
}

unsigned int CReservierung::IsAlreadyReservedForAdresse(unsigned int idImmobilie, unsigned int idAdr)
{
    Lookup zeile(*this);
    if (!zeile.run(
            Format("SELECT IDReservierung FROM %s WHERE IDImmobilie = %u AND IDAdr = %u AND DatumBis >= %ld",
                   GetFullTableName(), idImmobilie, idAdr, heute())))
        return 0;
    MYSQL_ROW row = zeile.scratch.FetchRow(zeile.res);
    return row ? unsigned(zeile.scratch.GetIntField(row, "IDReservierung")) : 0;
}

// Only builds the query; the caller runs it. A company name goes before the person's name. The
// left joins keep a holder whose agent or person record is absent, and grouping by A.ID shows an
// address with several persons once.
std::string CReservierung::ListeSql(CTabelle& vermittler, CTabelle& adresse, CTabelle& person, unsigned nummer)
{
    return Format("SELECT R.*, IF(LENGTH(A.FirmenName), A.FirmenName, CONCAT(P.Titel, ' ', P.Vorname, ' ', "
                  "P.Name)) AS Name, CONCAT(V.Vorname, ' ', V.Name) AS Vermittler FROM %s R LEFT JOIN %s V ON "
                  "R.IDVermittler=V.ID LEFT JOIN %s A ON R.IDAdr=A.ID LEFT JOIN %s P ON A.ID=P.IDAdr WHERE "
                  "IDReservierung = %u GROUP BY A.ID ORDER BY R.Anteil",
                  GetFullTableName(), vermittler.GetFullTableName(), adresse.GetFullTableName(),
                  person.GetFullTableName(), nummer);
}

// Fills the scratch table at once but returns the list query as text. The caller has to run that
// text on the same connection, because a temporary table is visible only there, and before the
// next call refills it.
std::string CReservierung::ImmobilienListeSql(CTabelle& immobilie, long heute)
{
    CReservierung tmp;
    tmp.SetTableName("tmpreservierung");
    tmp.SetDatabase(GetDatabase());
    tmp.SetTemporary(true);
    // Scratch rows that only feed the list: a failed step shows it without reservation ends,
    // and a lost connection has been told by the database layer.
    tmp.Execute(Format("DROP TABLE %s", tmp.GetFullTableName()));
    tmp.Exists(1);
    // Covers a drop that did not take effect: rows left from an earlier call would join as
    // outdated ends.
    tmp.Execute(Format("DELETE FROM %s", tmp.GetFullTableName()));
    // One row per property with its latest end, so the join below does not multiply the
    // properties.
    tmp.Execute(Format("INSERT INTO %s (IDImmobilie, DatumBis) SELECT IDImmobilie, MAX(DatumBis) AS DatumBis FROM %s "
                       "GROUP BY IDImmobilie",
                       tmp.GetFullTableName(), GetFullTableName()));
    // The date is tested in the column and not in a WHERE, so properties without a running
    // reservation stay in the list. An end before `heute` shows as 0, and so does a property
    // without any scratch row, since a comparison with NULL is not true.
    return Format("SELECT I.*, ROUND(I.KpGrund + I.KpNeubau + I.KpNeubauGewerbe + I.KpAltbau + I.Sanierung + "
                  "I.Denkmal + KpGarage + KpStellplatz + Marketing, 0) AS Kaufpreis, IF(R.DatumBis >= %ld, "
                  "R.DatumBis, 0) AS DatumBis FROM %s I LEFT JOIN %s R ON I.ID=R.IDImmobilie GROUP BY I.ID ORDER "
                  "BY I.Bezeichnung, I.Einheit",
                  heute, immobilie.GetFullTableName(), tmp.GetFullTableName());
}
