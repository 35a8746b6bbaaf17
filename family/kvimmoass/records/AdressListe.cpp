/*
 * Builds the SQL text of the address list without running it; the two records passed in serve for
 * their table names only.
 */
#include "family/kvimmoass/records/AdressListe.h"

#include "core/Escape.h"
#include "family/kvdata/records/Auswahl.h"

namespace
{
// The first %s takes the person table, the second the address table. The " / " appears only behind
// a non-blank area code: "030" and "1234" give "030 / 1234". The mobile number is that of the
// person with the lowest ID.
const char* const kSelect =
    "SELECT A.*, TRIM(CONCAT(A.Strasse, ', ', A.Plz, ' ', A.Ort)) AS Adresse, "
    "CONCAT(A.TelefonVorwahl, IF(LENGTH(TRIM(A.TelefonVorwahl))>0, ' / ', ''), A.Telefon) AS Telefonnummer, "
    "CONCAT(A.TelefaxVorwahl, IF(LENGTH(TRIM(A.TelefaxVorwahl))>0, ' / ', ''), A.Telefax) AS Telefaxnummer, "
    "(SELECT CONCAT(P.MobilVorwahl, IF(LENGTH(TRIM(P.MobilVorwahl))>0, ' / ', ''), P.Mobiltelefon) "
    "FROM %s P WHERE P.IDAdr=A.ID ORDER BY P.ID LIMIT 1) AS Mobilnummer FROM %s A";
} // namespace

namespace AdressListe
{
std::string Abfrage(CAdresse& adresse, CPerson& person, int idOwner, const std::string& suchbegriff,
                    std::optional<unsigned> nurVermittler, const std::string& order)
{
    CAuswahl auswahl;
    std::string sql = Format(kSelect, person.GetFullTableName(), adresse.GetFullTableName());
    std::string where;
    // The selection may name an address more than once: one row per address.
    if (idOwner != 0)
        sql += Format(" JOIN (SELECT DISTINCT IDObject FROM %s WHERE IDOwner=%d) S ON S.IDObject=A.ID",
                      auswahl.GetFullTableName(), idOwner);
    // Joined with + and not through Format, because the % signs are LIKE wildcards here.
    if (!suchbegriff.empty())
        where += " AND A.Suchbegriff LIKE '%" + EscapeLike(suchbegriff) + "%'";
    // Tests whether a value is present, so 0 filters for IDVermittler=0 and does not mean "all".
    if (nurVermittler)
        where += Format(" AND A.IDVermittler=%u", *nurVermittler);
    // substr(4) cuts the first " AND" and keeps the blank behind it.
    if (!where.empty())
        sql += " WHERE" + where.substr(4);
    sql += " ORDER BY " + order;
    return sql;
}
} // namespace AdressListe
