// Look-ups of the master data: articles by reference, manufacturers, property choices and
// customer categories. Every text reaches SQL escaped; prefixes are escaped for LIKE.

#include "core/Escape.h"
#include "core/Query.h"
#include "core/Transaktion.h"
#include "family/kvhandel/records/ArtikelEigenschaft.h"
#include "family/kvhandel/records/AuftragsPos.h"
#include "family/kvhandel/records/Hersteller.h"
#include "family/kvhandel/records/KundenKategorie.h"
#include "family/kvhandel/records/OldArtikel.h"

#include <cstdlib>

namespace
{
// The first column of the first row as a number, read on the table's database without
// touching a cursor bound to the table; 0 when none.
unsigned firstNumber(CTabelle& t, const std::string& sql)
{
    CTabelle scratch;
    scratch.SetDatabase(t.GetDatabase());
    unsigned value = 0;
    if (MYSQL_RES* res = scratch.Query(sql.c_str()))
    {
        if (MYSQL_ROW row = scratch.FetchRow(res))
            value = row[0] ? unsigned(std::strtoul(row[0], nullptr, 10)) : 0;
        scratch.FreeResult(res);
    }
    return value;
}

// Loads the first row of a statement into the record; false (record cleared) when none.
bool loadFirst(CTabelle& t, const std::string& sql)
{
    unsigned id = firstNumber(t, sql);
    return id && t.Seek(int(id)) == 1;
}
} // namespace

std::string CHersteller::GetWaehrung(unsigned idAdr)
{
    if (!idAdr || !loadFirst(*this, Format("SELECT ID FROM %s WHERE IDAdr=%u ORDER BY ID LIMIT 1",
                                           GetFullTableName(), idAdr)))
    {
        Blank();
        return "";
    }
    return Waehrung;
}

unsigned CArtikelEigenschaftAuswahl::GetID(const std::string& text)
{
    ID = firstNumber(*this, Format("SELECT ID FROM %s WHERE Text='%s' ORDER BY ID LIMIT 1",
                                   GetFullTableName(), Escape(text).c_str()));
    return ID;
}

int CArtikelEigenschaft::CopyFromOtherArtikel(unsigned idFrom, unsigned idTo)
{
    if (!idFrom || !idTo || idFrom == idTo)
        return 0;
    CArtikelEigenschaft source;
    source.SetDatabase(GetDatabase());
    CQuery rows(source);
    if (!source.NewQuery("SELECT S.* FROM %s S WHERE S.IDArtikel=%u AND NOT EXISTS (SELECT 1 FROM %s T WHERE "
                         "T.IDArtikel=%u AND T.Text=S.Text) ORDER BY S.ID",
                         source.GetFullTableName(), idFrom, source.GetFullTableName(), idTo))
        return -1;
    // The texts are read once; a unit ended as a deadlock's victim inserts them all again.
    std::vector<std::string> texte;
    while (rows.GetRowData())
        texte.push_back(source.Text);
    rows.FreeResult();
    int added = 0;
    const bool ok = AlsEinheit(GetDatabase(), [&](CTransaktion&) {
        added = 0;
        for (const std::string& text : texte)
        {
            ID = 0;
            IDParent = idTo;
            Text = text;
            if (!Insert())
                return false;
            ++added;
        }
        return true;
    });
    return ok ? added : -1;
}

bool COldArtikel::AlreadyExists()
{
    return CountRows(Format("SELECT COUNT(*) FROM %s WHERE Referenz1='%s' AND ID!=%u", GetFullTableName(),
                            Escape(Referenz1).c_str(), ID)) == 1;
}

unsigned COldArtikel::GetIDByReferenz(const std::string& referenz)
{
    return firstNumber(*this, Format("SELECT ID FROM %s WHERE Referenz1='%s' ORDER BY ID LIMIT 1",
                                     GetFullTableName(), Escape(referenz).c_str()));
}

unsigned COldArtikel::GetIDByHKurzReferenz(const std::string& prefix)
{
    return firstNumber(*this,
                       Format("SELECT ID FROM %s WHERE Referenz1 LIKE '%s%%' ORDER BY Referenz1, ID LIMIT 1",
                              GetFullTableName(), EscapeLike(prefix).c_str()));
}

std::string COldArtikel::Hersteller()
{
    m_Hersteller.SetDatabase(GetDatabase());
    // The short name is a prefix of the reference: the longest one that fits wins.
    if (Referenz1.empty() ||
        !loadFirst(m_Hersteller,
                   Format("SELECT ID FROM %s WHERE HKurz!='' AND LEFT('%s', CHAR_LENGTH(HKurz))=HKurz "
                          "ORDER BY CHAR_LENGTH(HKurz) DESC, ID LIMIT 1",
                          m_Hersteller.GetFullTableName(), Escape(Referenz1).c_str())))
    {
        m_Hersteller.Blank();
        return "";
    }
    return m_Hersteller.Hersteller;
}

std::string COldArtikel::EkWaehrung()
{
    Hersteller();
    return m_Hersteller.Waehrung;
}

std::string COldArtikel::HKurz()
{
    Hersteller();
    return m_Hersteller.HKurz;
}

bool CAuftragsPos::SetDataByReferenz(const std::string& referenz)
{
    COldArtikel artikel;
    artikel.SetDatabase(GetDatabase());
    unsigned id = artikel.GetIDByReferenz(referenz);
    if (!id || artikel.Seek(int(id)) != 1)
        return false;
    CopyFields(artikel);
    return true;
}

CKundenKategorie::CKundenKategorie()
{
    m_strTable = "kundenkategorie";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Kategorie", &Kategorie, 'S', 50, 0, 1);
    m_Felder.Add("KeineMwSt", &KeineMwSt, 'i', 1, 0, 1);
}

bool CKundenKategorie::GetKategorie(unsigned idAdr)
{
    if (loadFirst(*this,
                  Format("SELECT ID FROM %s WHERE IDAdr=%u ORDER BY ID LIMIT 1", GetFullTableName(), idAdr)))
        return true;
    Blank();
    IDAdr = idAdr;
    return QuickInsert(false) != 0;
}
