/*
 * Works out the values an address entry needs from what was typed, from settings and from the
 * database. The functions keep no state between calls; SplitName is the one that changes its
 * argument. For the search for similar addresses, DuplicateCondition builds the SQL text and
 * FindDuplicates wraps it in a query that leaves out the address itself. An empty condition means
 * there is nothing to compare, and callers must not put it into a statement.
 */
#include "addresses/AddressEntryRules.h"

#include "core/Escape.h"

namespace addressentry
{
// The result depends on the ID and the settings alone, so working it out again at each save gives
// the same number. The address must therefore have its ID already. With start 500, ID 12, Werk "N"
// and no Bezirk the result is "512N".
std::string Kundennummer(const std::string& typed, unsigned idAdr, CGlobal& firma)
{
    if (firma.GetZahl("ADRESSEN Kundennummern automatisch vergeben", 0) == 0)
        return typed;
    const int start = firma.GetZahl("ADRESSEN Kundennummern beginnen mit", 0);
    return Format("%d%s%s", start + int(idAdr), firma.GetText("ADRESSEN Kundennummern Werk", "").c_str(),
                  firma.GetText("ADRESSEN Kundennummern Bezirk", "").c_str());
}

// The two blanks are part of the format, so a missing first name leaves both of them between
// surname and title, and three empty parts give two blanks rather than an empty string.
std::string PersonSuchbegriff(const std::string& name, const std::string& vorname, const std::string& titel)
{
    return Format("%s %s %s", name.c_str(), vorname.c_str(), titel.c_str());
}

std::string Suchbegriff(const std::string& typed, const std::string& firmenName, const CPerson& person)
{
    if (!typed.empty())
        return typed;
    if (!firmenName.empty())
        return firmenName;
    return PersonSuchbegriff(person.Name, person.Vorname, person.Titel);
}

void SplitName(CPerson& person)
{
    // A surname that is already there is never overwritten, which also makes a second call
    // harmless. "Anna Maria Muster" without a surname becomes surname "Muster" with "Anna Maria"
    // as first name; a single word stays a first name.
    if (CountWords(person.Vorname) <= 1 || !person.Name.empty())
        return;
    std::string before;
    person.Name = ParseLastWord(person.Vorname, before);
    person.Vorname = before;
}

std::string TelefaxVorwahl(const std::string& telefonVorwahl, const std::string& telefaxVorwahl)
{
    return telefaxVorwahl.empty() ? telefonVorwahl : telefaxVorwahl;
}

std::string Telefax(const std::string& telefon, const std::string& telefax)
{
    // The check for an empty telephone also protects the substr below: size() - 1 on an empty
    // string would wrap around.
    if (!telefax.empty() || telefon.empty())
        return telefax;
    return telefon.substr(0, telefon.size() - 1);
}

std::vector<std::string> MobilVorwahlen()
{
    std::vector<std::string> vorwahlen;
    CPerson personen;
    if (MYSQL_RES* res = personen.NewQuery("SELECT DISTINCT MobilVorwahl FROM %s ORDER BY MobilVorwahl",
                                           personen.GetFullTableName()))
    {
        // A NULL column arrives as a null pointer, so it is tested before a string is made of it.
        while (MYSQL_ROW row = personen.FetchRow(res))
            if (row[0] && std::string(row[0]).starts_with("01"))
                vorwahlen.emplace_back(row[0]);
        personen.FreeResult(res);
    }
    return vorwahlen;
}

std::string DuplicateCondition(const CAdresse& adresse, const CPerson& person)
{
    const std::string firma = adresse.FirmenName.empty()
                                  ? ""
                                  : Format("A.FirmenName='%s'", Escape(adresse.FirmenName).c_str());
    // The surname decides whether persons are compared at all. An empty first name is still part
    // of the comparison and then matches persons stored with an empty first name.
    const std::string name = person.Name.empty() ? ""
                                                 : Format("(P.Vorname='%s' AND P.Name='%s')",
                                                          Escape(person.Vorname).c_str(), Escape(person.Name).c_str());
    // Prefix and number count together; a number without its prefix would match the same number in
    // other towns.
    const std::string telefon =
        adresse.TelefonVorwahl.empty() || adresse.Telefon.empty()
            ? ""
            : Format("(A.TelefonVorwahl='%s' AND A.Telefon='%s')", Escape(adresse.TelefonVorwahl).c_str(),
                     Escape(adresse.Telefon).c_str());
    // Only the parts that are there are joined, so a telephone alone is still a condition.
    std::string joined;
    for (const std::string* part : {&firma, &name, &telefon})
        if (!part->empty())
            joined += (joined.empty() ? "" : " OR ") + *part;
    // The outer brackets are needed because FindDuplicates puts "A.ID!=... AND" in front: AND
    // binds tighter than OR, so without them the second alternative would find the address itself
    // again.
    return joined.empty() ? "" : "( " + joined + " )";
}

std::vector<unsigned> FindDuplicates(CAdresse& adresse, const CPerson& person)
{
    std::vector<unsigned> ids;
    const std::string condition = DuplicateCondition(adresse, person);
    // Without this return the statement would read "AND  GROUP BY", which is no valid SQL.
    if (condition.empty())
        return ids;
    CPerson personen;
    const std::string adressen = adresse.GetFullTableName();
    // The LEFT JOIN keeps addresses without a person, which can still match by firm name or
    // telephone. GROUP BY makes an address with several matching persons appear once.
    const std::string sql =
        Format("SELECT A.ID FROM %s A LEFT JOIN %s P ON A.ID=P.IDAdr WHERE A.ID!=%d AND %s GROUP BY A.ID ",
               adressen.c_str(), personen.GetFullTableName(), int(adresse.ID), condition.c_str());
    CAdresse reader;
    if (MYSQL_RES* res = reader.Query(sql.c_str()))
    {
        while (MYSQL_ROW row = reader.FetchRow(res))
            ids.push_back(unsigned(reader.GetIntField(row, "ID")));
        reader.FreeResult(res);
    }
    return ids;
}
} // namespace addressentry
