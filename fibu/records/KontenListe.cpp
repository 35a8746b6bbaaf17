/*
 * Builds the statements behind the chart of accounts and deletes single accounts from it.
 * KontenLaden runs its statement at once, while KontenSucheSql only returns the text for the
 * caller to run.
 */
#include "fibu/records/KontenListe.h"

#include "core/Escape.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvimmoass/records/Konto.h"

#include <cctype>

MYSQL_RES* KontenLaden(CKonto& konto, bool nurBebuchte, const std::string& sortierung)
{
    // Only table names and the page's sort column are formatted in.
    const std::string konten = konto.GetFullTableName();
    std::string sql;
    if (nurBebuchte)
    {
        // The join yields an account once for each posting on either side, and GROUP BY folds
        // these into one row. Accounts without a posting come with a NULL B.ID and fall out.
        CBuchung buchung;
        sql =
            Format("SELECT K.* FROM %s K LEFT JOIN %s B ON K.Konto=B.Konto OR K.Konto=B.Gegenkonto WHERE NOT "
                   "B.ID IS NULL GROUP BY Konto ORDER BY %s ",
                   konten.c_str(), buchung.GetFullTableName(), sortierung.c_str());
    }
    else
        sql = Format("SELECT * FROM %s ORDER BY %s", konten.c_str(), sortierung.c_str());
    return konto.Query(sql.c_str());
}

bool KontoLoeschen(CKonto& konto, const std::string& nummer)
{
    const std::string where = "Konto='" + Escape(nummer) + "'";
    return konto.Delete(where.c_str()) != 0;
}

std::string KontenSucheSql(CKonto& konto, const std::string& text)
{
    if (text.empty())
        return "";
    // Bytes from 0x80 up belong to characters such as 'Ä' in UTF-8 and count as the start of a
    // name. 'Bank' searches Bezeichnung, '12' searches Konto.
    const bool name =
        std::isalpha(static_cast<unsigned char>(text[0])) || static_cast<unsigned char>(text[0]) >= 0x80;
    const char* spalte = name ? "Bezeichnung" : "Konto";
    return Format("SELECT * FROM %s WHERE %s LIKE '%s%%' ORDER BY %s", konto.GetFullTableName(), spalte,
                  EscapeLike(text).c_str(), spalte);
}
