/*
 * Binds the members of a catalogue article to the columns of its table and loads rows through that
 * binding. The constructor registers each column with the address of its member, which lets the
 * table base fill or clear the members by column. A look-up leaves its result in the object
 * itself.
 */
#include "trade/records/Artikel.h"

#include "core/Escape.h"

CArtikel::CArtikel()
{
    ID = 0;
    m_strTable = "nartikel";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("ArtNr", &ArtNr, 'S', 20, 0, 1);
    m_Felder.Add("Bezeichnung", &Bezeichnung, 'S', 200);
    m_Felder.Add("Text", &Text, 'S', 0);
    m_Felder.Add("ME", &ME, 'S', 50);
    m_Felder.Add("PE", &PE, 'i', 10);
    m_Felder.Add("VE", &VE, 'i', 10);
    m_Felder.Add("Ek", &Ek, 'm', 12, 2, 1);
    m_Felder.Add("Vk", &Vk, 'm', 12, 2, 1);
    m_Felder.Add("Erloeskonto", &Erloeskonto, 'S', 7, 0, 1);
}

// The base part is copied first; its column list stays bound to this object's members.
CArtikel::CArtikel(const CArtikel& other)
    : CTabelle(other), ArtNr(other.ArtNr), Bezeichnung(other.Bezeichnung), Text(other.Text), ME(other.ME),
      PE(other.PE), VE(other.VE), Ek(other.Ek), Vk(other.Vk), Erloeskonto(other.Erloeskonto)
{
}

CArtikel& CArtikel::operator=(const CArtikel& other)
{
    if (this == &other)
        return *this;
    CTabelle::operator=(other);
    ArtNr = other.ArtNr;
    Bezeichnung = other.Bezeichnung;
    Text = other.Text;
    ME = other.ME;
    PE = other.PE;
    VE = other.VE;
    Ek = other.Ek;
    Vk = other.Vk;
    Erloeskonto = other.Erloeskonto;
    return *this;
}

CArtikel::~CArtikel() = default;

unsigned CArtikel::GetByArtNr(const char* artNr)
{
    // The order settles duplicates: if rows 4 and 9 share an article number, row 4 is loaded. A
    // null number is searched as an empty text.
    MYSQL_RES* res = NewQuery("SELECT * FROM %s WHERE ArtNr='%s' ORDER BY ID LIMIT 1", GetFullTableName(),
                              Escape(artNr ? artNr : "").c_str());
    MYSQL_ROW row = res ? FetchRow(res) : nullptr;
    if (row)
        GetData(row);
    else
        Blank();
    if (res)
        FreeResult(res);
    // The result is already freed here, so row is only tested for null and no longer read.
    return row ? ID : 0;
}

std::string CArtikel::ListeNachID()
{
    return Format("SELECT * FROM %s ORDER BY ID", GetFullTableName());
}
