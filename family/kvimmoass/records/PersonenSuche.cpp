/*
 * Finds persons by name and builds the condition of the birthday list. PersonenGleichenNamensListe
 * and GeburtstagslisteBedingung only return SQL text for the caller to run, while the other two
 * functions run their statement at once through a person record. Text typed by the user is escaped
 * before it enters a statement, but the window condition and the column name go in as they are.
 */
#include "family/kvimmoass/records/PersonenSuche.h"

#include "core/Escape.h"
#include "core/RowReading.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"

std::string PersonenGleichenNamensListe(const std::string& name, const std::string& vorname)
{
    // The records are created just for their table names. The left joins keep a person without a
    // business address, whose Firma is then NULL, and GROUP BY returns a person with several
    // business addresses once.
    CPerson person;
    CPAZ paz;
    CAdresse adresse;
    // The names reach the statement escaped: a name with a quote is found and changes nothing.
    return Format("SELECT P.ID, TRIM(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name)) AS Name, "
                  "TRIM(CONCAT(A.FirmenAnrede, ' ', "
                  "A.FirmenName)) AS Firma FROM %s P LEFT JOIN %s PA ON PA.IDPerson=P.ID AND "
                  "PA.Adressart='geschäftlich' "
                  "LEFT JOIN %s A ON PA.IDAdr=A.ID WHERE P.Name='%s' AND P.Vorname='%s' GROUP BY P.ID ORDER BY "
                  "P.Name, P.Vorname LIMIT 20",
                  person.GetFullTableName(), paz.GetFullTableName(), adresse.GetFullTableName(),
                  Escape(name).c_str(), Escape(vorname).c_str());
}

std::optional<bool> PersonGleichenNamensVorhanden(const std::string& name, const std::string& vorname)
{
    CPerson probe;
    const int found = probe.CountRows(Format("SELECT COUNT(*) FROM %s WHERE Name='%s' AND Vorname='%s'",
                                             probe.GetFullTableName(), Escape(name).c_str(),
                                             Escape(vorname).c_str()));
    // A negative count means the statement failed. It stays apart from 0, so the caller cannot
    // take a failure for a name that is free.
    if (found < 0)
        return std::nullopt;
    return found == 1;
}

std::string GeburtstagslisteBedingung(const std::string& fenster, bool nurWichtige, int jahr,
                                      std::optional<int> idVermittler)
{
    // The window is appended directly, so it must start with a space and its own AND. With " AND
    // X", important only, year 2024 and agent 7 the result is " WHERE A.ID=P.IDAdr AND X AND
    // P.GeburtstagWichtig!=0 AND P.GeburtstagErledigt<2024 AND A.IDVermittler=7".
    std::string where = " WHERE A.ID=P.IDAdr" + fenster;
    if (nurWichtige)
        where += Format(" AND P.GeburtstagWichtig!=0 AND P.GeburtstagErledigt<%d", jahr);
    // Presence is tested, not the value: an agent 0 still filters, and only nullopt leaves the
    // condition out.
    if (idVermittler)
        where += Format(" AND A.IDVermittler=%d", *idVermittler);
    return where;
}

bool ErstePersonMitAnfang(CPerson& person, const char* column, const std::string& anfang)
{
    // The typed text is joined on outside Format, so a percent sign in it is not read as a format
    // specifier. "Mei" ends as LIKE 'Mei%' LIMIT 1. Without an ORDER BY the server decides which
    // of several matches comes first.
    const std::string sql = Format("SELECT * FROM %s WHERE %s LIKE '", person.GetFullTableName(), column) +
                            EscapeLike(anfang) + "%' LIMIT 1";
    return LoadFirstRow(person, sql) != 0;
}
