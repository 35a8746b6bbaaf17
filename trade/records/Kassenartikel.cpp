/*
 * Binds the till article and the receipt to their tables and answers small questions about them
 * with single-value queries. Those queries run on a scratch record and go through ersterWert,
 * which copies one field out and frees the result, so the calling object's fields are not
 * overwritten by the row.
 */
#include "trade/records/Kassenartikel.h"

#include "core/Escape.h"
#include "trade/records/Kassenbeleg.h"
#include "trade/records/Kassenposition.h"

#include <cstdlib>

namespace
{
// The first field of the first row of a statement, or empty; runs beside any bound cursor.
std::string ersterWert(CTabelle& t, MYSQL_RES* res, const char* column)
{
    std::string value;
    // A failed query and a result without rows both end as an empty text, so callers cannot tell
    // them apart.
    if (!res)
        return value;
    if (MYSQL_ROW row = t.FetchRow(res))
        value = t.GetField(row, column);
    t.FreeResult(res);
    return value;
}
} // namespace

CKassenartikel::CKassenartikel()
{
    m_strTable = "kassenartikel";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Bezeichnung1", &Bezeichnung1, 'S', 100, 90, 1);
    m_Felder.Add("Bezeichnung2", &Bezeichnung2, 'S', 100);
    m_Felder.Add("Text1", &Text1, 'S', 100, 90, 1);
    m_Felder.Add("Text2", &Text2, 'S', 100);
    m_Felder.Add("ME", &ME, 'S', 20);
    m_Felder.Add("EK", &EK, 'm', 12, 2);
    m_Felder.Add("VK", &VK, 'm', 12, 2);
}

// The delegated constructor first registers the columns with this object's own members; the
// assignment then only has to bring over the values.
CKassenartikel::CKassenartikel(const CKassenartikel& other) : CKassenartikel()
{
    *this = other;
}

CKassenartikel& CKassenartikel::operator=(const CKassenartikel& other)
{
    if (this != &other)
    {
        // The table name is put back after the base assignment, so a record keeps querying its own
        // table even when the source is a record of another one, such as a receipt line.
        const std::string table = m_strTable;
        CTabelle::operator=(other);
        CopyFields(other);
        m_strTable = table;
    }
    return *this;
}

void CKassenartikel::SetME()
{
    if (!ME.empty())
        return;
    // With 12 articles in Kg and 5 in another unit, the result is Kg. An empty table leaves ME
    // empty.
    CKassenartikel scratch;
    const std::string me = ersterWert(
        scratch,
        scratch.Query(Format("SELECT COUNT(*) AS Anzahl, ME FROM %s GROUP BY ME ORDER BY Anzahl DESC LIMIT 1",
                             GetFullTableName())
                          .c_str()),
        "ME");
    ME = me;
}

unsigned CKassenartikel::GetIDByBezeichnung(const char* text)
{
    // The doubled percent sign leaves one wildcard after the text, so Apf searches for names
    // beginning with Apf. A null or empty text leaves the wildcard alone and finds the first
    // article by name.
    CKassenartikel scratch;
    // The text is escaped as a LIKE prefix: quotes and wildcards in a name match only themselves.
    const std::string id = ersterWert(
        scratch,
        scratch.Query(Format("SELECT * FROM %s WHERE Bezeichnung1 LIKE '%s%%' ORDER BY Bezeichnung1 LIMIT 1",
                             GetFullTableName(), EscapeLike(text ? text : "").c_str())
                          .c_str()),
        "ID");
    // The empty case must be caught first, because std::stoul throws on a text without digits.
    return id.empty() ? 0 : unsigned(std::stoul(id));
}

bool CKassenartikel::IstKg() const
{
    return CompareNoCase(ME, "kg") == 0;
}

CKassenbeleg::CKassenbeleg()
{
    m_strTable = "kassenbeleg";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("DatumZeit", &DatumZeit, 'T', 10, 0, 1);
}

CKassenbeleg::CKassenbeleg(const CKassenbeleg& other) : CKassenbeleg()
{
    *this = other;
}

CKassenbeleg& CKassenbeleg::operator=(const CKassenbeleg& other)
{
    if (this != &other)
    {
        CTabelle::operator=(other);
        CopyFields(other);
    }
    return *this;
}

CMoney CKassenbeleg::Summe()
{
    // The scratch line supplies the table name, while ID is this receipt's. Two lines of 0.3 times
    // 1.18 sum to 0.708 and give 0.71; rounding each line first would give 0.70.
    CKassenposition scratch;
    const std::string summe =
        ersterWert(scratch,
                   scratch.Query(Format("SELECT ROUND(SUM(Menge * VK), 2) AS Summe FROM %s WHERE IDParent=%u",
                                        scratch.GetFullTableName(), ID)
                                     .c_str()),
                   "Summe");
    // The server writes the sum with a decimal point; NULL (no lines) reads as 0.
    return CMoney(summe.empty() ? 0.0 : std::strtod(summe.c_str(), nullptr));
}

std::string CKassenartikel::MengeneinheitenSql()
{
    return Format("SELECT DISTINCT ME FROM %s ORDER BY ME", GetFullTableName());
}
