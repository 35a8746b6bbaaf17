/*
 * Builds the SQL text behind the telemarketing lists, and runs a query itself only for the choices
 * of the prospect forms. The record objects created in the builders serve to supply their full
 * table names. The prospect table PK is the centre of the customer lists, with person and company
 * address joined on by LEFT JOIN, so a prospect without a company still appears. Missing dates and
 * times are replaced by late ones inside the statement, so that callers can sort by the aliases
 * WDV and TerminSort.
 */
#include "telemarketing/TelemarketingListen.h"

#include "core/Escape.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/User.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "platform/afxbase/String.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/TLTermin.h"
#include "telemarketing/Terminleger.h"

// The join yields one row per setter, prospect and appointment, and GROUP BY T.ID folds these back
// to one row per setter. A setter with one prospect and three appointments with the results 1, 2
// and 0 gives OkTermin 1, Storno 1 and Gesamt 1. COUNT skips NULL, which is how prospects with an
// empty Zugewiesen drop out of that count. The LEFT JOINs keep setters without prospects, with
// zeros, and those whose user is gone, with the substitute text.
std::string TerminlegerListe()
{
    CTerminleger terminleger;
    CUser user;
    CPotentiellerKunde pk;
    CTLTermin tt;
    // Each prospect counts once in "Ges." and "Zug.", however many appointments of its
    // setter the join brings along.
    return Format("SELECT T.*, SUM(IF(TT.TerminErgebnis=1, 1, 0)) AS OkTermin, SUM(IF(TT.TerminErgebnis>1, 1, 0)) "
                  "AS "
                  "Storno, COUNT(DISTINCT PK.ID) AS Gesamt, COUNT(DISTINCT IF(PK.Zugewiesen, PK.ID, NULL)) AS "
                  "Zugewiesen, "
                  "IF(U.ID, U.Name, 'Benutzer wohl gelöscht') AS  Terminleger FROM %s T LEFT JOIN %s U ON "
                  "U.ID=T.IDUser "
                  "LEFT JOIN %s PK ON PK.IDTerminleger=T.ID LEFT JOIN %s TT ON TT.IDTerminleger=T.ID AND "
                  "TT.IDPerson=PK.IDPerson GROUP BY T.ID ORDER BY U.Name",
                  terminleger.GetFullTableName(), user.GetFullTableName(), pk.GetFullTableName(),
                  tt.GetFullTableName());
}

// TRIM removes the blank that CONCAT leaves at the edge when Vorname or Name is empty. The sort
// uses the plain columns, so the list runs by last name although it shows the first name in front.
std::string VermittlerListe()
{
    CVermittler vermittler;
    return Format("SELECT V.*, TRIM(CONCAT(V.Vorname, ' ', V.Name)) AS  Vermittler FROM %s V ORDER BY "
                  "V.Name, V.Vorname",
                  vermittler.GetFullTableName());
}

// WDV is date and time put together without a separator, which still sorts correctly as text
// because the date part has a fixed width. Without a follow-up and with heute at 31.12.2024 it
// becomes 2025-01-0123:59:59, so such prospects come after those due today but before later ones.
// order is inserted as it stands and must name columns or aliases of this select.
std::string TerminlegerKundenListe(unsigned idTerminleger, bool nurHeute, const CDatum& heute,
                                   const std::string& order)
{
    CPotentiellerKunde pk;
    CPerson person;
    CAdresse adresse;
    // The condition brings its own leading AND, so it can follow the setter condition directly or
    // be left empty.
    const std::string heuteBedingung = nurHeute ? Format(" AND PK.Zugewiesen=%ld", heute.Long()) : std::string();
    const CDatum morgen = heute + 1;
    // The zero padding is needed for the text sort: 2025-01-05 must compare correctly with the
    // dates the server turns into text.
    const std::string morgenText = Format("%d-%02d-%02d", morgen.year, morgen.month, morgen.day);
    return Format("SELECT PK.*, CONCAT(iF(PK.TLWdvDatum=0, '%s', PK.TLWdvDatum), "
                  "IF(PK.TLWdvZeit=0,'23:59:59',PK.TLWdvZeit)) "
                  "AS WDV, CONCAT(iF(PK.TerminDatum=0, '2050-12-31', PK.TerminDatum), "
                  "PK.TerminZeit) AS TerminSort, "
                  "TRIM(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name)) AS  TitelVornameName, "
                  "A.FirmenName AS Firma FROM %s "
                  "PK LEFT JOIN %s P ON P.ID=PK.IDPerson LEFT JOIN %s A ON A.ID=PK.IDAdrFirma "
                  "WHERE PK.IDTerminleger=%u %s "
                  "GROUP BY P.ID ORDER BY %s",
                  morgenText.c_str(), pk.GetFullTableName(), person.GetFullTableName(), adresse.GetFullTableName(),
                  idTerminleger, heuteBedingung.c_str(), order.c_str());
}

// Takes no order from the caller: the rows run by appointment date and then time. Prospects
// without an appointment date come first, because no late date is put in for them here.
std::string VermittlerKundenListe(unsigned idVermittler)
{
    CPotentiellerKunde pk;
    CPerson person;
    CAdresse adresse;
    return Format("SELECT PK.*, PK.TerminDatum AS Termin, TRIM(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name)) AS  "
                  "TitelVornameName, A.FirmenName AS Firma FROM %s PK LEFT JOIN %s P ON P.ID=PK.IDPerson LEFT JOIN "
                  "%s A ON "
                  "A.ID=PK.IDAdrFirma WHERE PK.IDVermittler=%u GROUP BY P.ID ORDER BY PK.TerminDatum, "
                  "PK.TerminZeit",
                  pk.GetFullTableName(), person.GetFullTableName(), adresse.GetFullTableName(), idVermittler);
}

namespace
{
// Stands in for a missing follow-up in the two work lists, so that these prospects sort behind
// those with a real date. TerminlegerKundenListe uses tomorrow for the same case.
const char* const kKeinWdv = "2099-12-31";

// The columns of the company search list, joined as the list shows them.
const char* const kListenSpalten =
    "IF(LENGTH(A.FirmenName), A.FirmenAnrede, P.Anrede) AS Anrede, IF(LENGTH(A.FirmenName), A.FirmenName, "
    "CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name)) AS Name, IF(LENGTH(A.TelefonVorwahl) AND LENGTH(A.Telefon), "
    "CONCAT(A.TelefonVorwahl, ' / ', A.Telefon), CONCAT(A.TelefonVorwahl, A.Telefon)) AS telefon, "
    "IF(LENGTH(A.TelefaxVorwahl) AND LENGTH(A.Telefax), CONCAT(A.TelefaxVorwahl, ' / ', A.Telefax), "
    "CONCAT(A.TelefaxVorwahl, A.Telefax)) AS telefax, IF(LENGTH(P.MobilVorwahl) AND LENGTH(P.Mobiltelefon), "
    "CONCAT(P.MobilVorwahl, ' / ', P.Mobiltelefon), CONCAT(P.MobilVorwahl, P.Mobiltelefon)) AS mobiltelefon";

// The blank at the end belongs to the condition: the statements put GROUP BY straight after the
// placeholder. The condition keeps prospects whose gekauft is not zero.
std::string gekauft(bool nurKunden)
{
    return nurKunden ? "AND PK.gekauft " : "";
}
} // namespace

// Only prospects with a Zugewiesen date are taken, so one that merely carries the setter's ID
// stays out. Grouping by PK.ID gives a row to each prospect, where TerminlegerKundenListe gives
// one to each person.
std::string TerminlegerArbeitsliste(int idTerminleger, bool nurKunden, const std::string& order)
{
    CPotentiellerKunde pk;
    CPerson person;
    CAdresse adresse;
    return Format(
        "SELECT CONCAT(IF(PK.TLWdvDatum=0, '%s', PK.TLWdvDatum), IF(PK.TLWdvZeit=0,'23:59:59',PK.TLWdvZeit)) "
        "AS WDV, CONCAT(IF(PK.TerminDatum=0, '2050-12-31', PK.TerminDatum), PK.TerminZeit) AS TerminSort, "
        "PK.*, TRIM(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name)) AS  TitelVornameName, A.FirmenName AS "
        "Firma FROM %s PK LEFT JOIN %s P ON P.ID=PK.IDPerson LEFT JOIN %s A ON A.ID=PK.IDAdrFirma WHERE 1 "
        "AND PK.IDTerminleger=%d AND PK.Zugewiesen %sGROUP BY PK.ID ORDER BY %s",
        kKeinWdv, pk.GetFullTableName(), person.GetFullTableName(), adresse.GetFullTableName(), idTerminleger,
        gekauft(nurKunden).c_str(), order.c_str());
}

// The counterpart for agents reads the follow-up from VMWdvDatum and VMWdvZeit, which are kept
// apart from the setter's TLWdv columns. It has no condition on Zugewiesen.
std::string VermittlerArbeitsliste(int idVermittler, bool nurKunden, const std::string& order)
{
    CPotentiellerKunde pk;
    CPerson person;
    CAdresse adresse;
    return Format(
        "SELECT PK.*, CONCAT(IF(PK.VMWdvDatum=0, '%s', PK.VMWdvDatum), IF(PK.VMWdvZeit=0,'23:59:59',"
        "PK.VMWdvZeit)) AS WDV, CONCAT(IF(PK.TerminDatum=0, '2050-12-31', PK.TerminDatum), PK.TerminZeit) AS "
        "TerminSort, TRIM(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name)) AS  TitelVornameName, A.FirmenName "
        "AS Firma FROM %s PK LEFT JOIN %s P ON P.ID=PK.IDPerson LEFT JOIN %s A ON A.ID=PK.IDAdrFirma WHERE 1 "
        "AND PK.IDVermittler=%d %sGROUP BY PK.ID ORDER BY %s",
        kKeinWdv, pk.GetFullTableName(), person.GetFullTableName(), adresse.GetFullTableName(), idVermittler,
        gekauft(nurKunden).c_str(), order.c_str());
}

// The two searches start from different tables. A single blank begins at the prospects, groups
// them by company and adds their number as Menge; other texts begin at the addresses, so companies
// that are no prospects are found too and Menge is absent.
std::string PkFirmenSuche(const std::string& text)
{
    CPotentiellerKunde pk;
    CPerson person;
    CAdresse adresse;
    const std::string adressen = adresse.GetFullTableName();
    const std::string personen = person.GetFullTableName();
    if (text == " ")
        return std::string("SELECT COUNT(*) AS Menge, A.*, ") + kListenSpalten + " FROM " + pk.GetFullTableName() +
               " PK LEFT JOIN " + adressen + " A ON A.ID=PK.IDAdrFirma LEFT JOIN " + personen +
               " P ON P.ID=PK.IDPerson GROUP BY PK.IDAdrFirma ORDER BY A.ID DESC LIMIT 50";
    // The statement is concatenated because the % of LIKE would have to be doubled in a Format
    // string. The % stands only at the end, so the name must begin with the text; an empty text
    // matches every name and gives the first 20.
    return std::string("SELECT A.*, ") + kListenSpalten + " FROM " + adressen + " A LEFT JOIN " + personen +
           " P ON P.IDAdr=A.ID WHERE A.FirmenName LIKE '" + EscapeLike(text) +
           "%' GROUP BY A.ID ORDER BY A.FirmenName LIMIT 20";
}

// Picks a statement per choice and reads its first column. The prospect record runs the query in
// all cases, even when the table is that of the persons.
std::vector<std::string> TelemarketingAuswahlwerte(TelemarketingAuswahl auswahl)
{
    CPotentiellerKunde pk;
    CPerson person;
    const std::string p = person.GetFullTableName();
    std::string sql;
    bool mobil = false;
    switch (auswahl)
    {
    case TelemarketingAuswahl::Adressquelle:
        sql = Format("SELECT DISTINCT Adressquelle FROM %s WHERE LENGTH(TRIM(Adressquelle)) > 0 ORDER BY Adressquelle",
                     pk.GetFullTableName());
        break;
    case TelemarketingAuswahl::Branche:
        sql = Format("SELECT DISTINCT Branche FROM %s WHERE LENGTH(TRIM(Branche)) > 0 ORDER BY Branche",
                     pk.GetFullTableName());
        break;
    case TelemarketingAuswahl::MobilVorwahl:
        // The private prefix steps in when the person's own is blank. Grouping by the alias
        // removes duplicates after this choice, so a prefix that is one person's own and another's
        // private one appears once.
        sql = Format("SELECT IF(LENGTH(TRIM(MobilVorwahl)) > 0, MobilVorwahl, MobilVorwahlPrivat) AS MVorwahl FROM %s "
                     "GROUP BY MVorwahl ORDER BY MVorwahl",
                     p.c_str());
        mobil = true;
        break;
    case TelemarketingAuswahl::MobilVorwahlPrivat:
        sql = Format("SELECT IF(LENGTH(TRIM(MobilVorwahlPrivat)) > 0, MobilVorwahlPrivat, MobilVorwahl) AS MVorwahl "
                     "FROM %s GROUP BY MVorwahl ORDER BY MVorwahl",
                     p.c_str());
        mobil = true;
        break;
    case TelemarketingAuswahl::Position:
        sql = Format("SELECT DISTINCT Position FROM %s WHERE LENGTH(TRIM(Position)) > 0 ORDER BY Position", p.c_str());
        break;
    }
    std::vector<std::string> values;
    MYSQL_RES* res = pk.Query(sql.c_str());
    if (!res)
        return values;
    while (MYSQL_ROW row = pk.FetchRow(res))
    {
        const std::string value = row[0] ? row[0] : "";
        // Blank values are dropped here as well, since the mobile statements do not exclude them.
        // With mobil set, 0171 stays, while 171 and +49171 are left out.
        if (Trim(value).empty() || (mobil && value.compare(0, 2, "01") != 0))
            continue;
        values.push_back(value);
    }
    pk.FreeResult(res);
    return values;
}
