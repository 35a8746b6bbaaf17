/*
 * Ties two tables to record classes: a vocabulary of relation words, and directed pairs of
 * addresses that refer to a word by its ID. The constructors bind members to columns, and loading
 * a row fills those members. A word enters through Add, which looks for the text before it
 * inserts; the ID it gives is what a relation keeps in IDText.
 */
#include "family/kvdata/records/AdressVerbindung.h"

#include "core/Escape.h"

CAdressVerbindungText::CAdressVerbindungText()
{
    m_strTable = "adressverbindungtext";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("Text", &Text, 'S', 100, 0, 1);
}

unsigned CAdressVerbindungText::find(const std::string& text)
{
    // Stays 0 when the query gives no result or no row. The record's own members are not touched,
    // so Add can call this after setting Text.
    unsigned id = 0;
    if (MYSQL_RES* res = Query(Format("SELECT ID FROM %s WHERE Text='%s' ORDER BY ID LIMIT 1",
                                      GetFullTableName(), Escape(text).c_str())
                                   .c_str()))
    {
        if (MYSQL_ROW row = FetchRow(res))
            id = unsigned(GetIntField(row, "ID"));
        FreeResult(res);
    }
    return id;
}

unsigned CAdressVerbindungText::Add(const std::string& text)
{
    // Set before the check for an empty text, so that the record then holds ID 0 and no text, in
    // line with the returned 0.
    ID = 0;
    Text = text;
    if (text.empty())
        return 0;
    if (unsigned id = find(text))
        ID = id;
    else
        QuickInsert();
    return ID;
}

std::string CAdressVerbindungText::GetText(unsigned id)
{
    if (!id || !Seek(int(id)))
    {
        // Drops what an earlier call loaded, so the record agrees with the empty result.
        Blank();
        return std::string();
    }
    return Text;
}

std::vector<std::string> CAdressVerbindungText::GetTexts()
{
    std::vector<std::string> texts;
    if (MYSQL_RES* res = NewQuery("SELECT Text FROM %s ORDER BY Text", GetFullTableName()))
    {
        while (MYSQL_ROW row = FetchRow(res))
            texts.push_back(GetField(row, "Text"));
        FreeResult(res);
    }
    return texts;
}

CAdressVerbindung::CAdressVerbindung()
{
    m_strTable = "adressverbindung";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDAdr1", &IDAdr1, 'i', 10, 0, 1);
    m_Felder.Add("IDAdr2", &IDAdr2, 'i', 10, 0, 1);
    m_Felder.Add("IDText", &IDText, 'i', 10, 0, 1);
}

unsigned CAdressVerbindung::GetIDText(int idAdr1, int idAdr2)
{
    MYSQL_RES* res = NewQuery("SELECT * FROM %s WHERE IDAdr1=%d AND IDAdr2=%d ORDER BY ID LIMIT 1",
                              GetFullTableName(), idAdr1, idAdr2);
    MYSQL_ROW row = FetchRow(res);
    if (row)
        GetData(row);
    else
        Blank();
    FreeResult(res);
    // Only tests whether there was a row; its memory went with FreeResult and must not be read
    // here.
    return row ? unsigned(IDText) : 0;
}

void CAdressVerbindung::DeleteBothDirections(int idAdr1, int idAdr2)
{
    // For 3 and 7 this matches the rows 3 to 7 and 7 to 3, so the order of the arguments does not
    // matter.
    QuickDelete(
        Format("(IDAdr1=%d AND IDAdr2=%d) OR (IDAdr1=%d AND IDAdr2=%d)", idAdr1, idAdr2, idAdr2, idAdr1)
            .c_str());
}

std::string CAdressVerbindung::VerbundeneSql(CTabelle& verbindung, CTabelle& text, CTabelle& adresse,
                                             CTabelle& person, int idAdr)
{
    // The LEFT JOIN keeps firms that have no person, and GROUP BY leaves one row for an address
    // with several persons. As the word leads the text, the list is sorted by word first and by
    // name within it.
    return Format("SELECT CONCAT(T.Text, ', ', IF(LENGTH(A.FirmenName), A.FirmenName, CONCAT(P.Vorname, ' ', "
                  "P.Name))) AS Text, V.IDAdr2 FROM %s V, %s T, %s A LEFT JOIN %s P ON A.ID=P.IDAdr WHERE "
                  "V.IDAdr1=%d AND T.ID=V.IDText AND A.ID=V.IDAdr2 GROUP BY A.ID ORDER BY Text",
                  verbindung.GetFullTableName(), text.GetFullTableName(), adresse.GetFullTableName(),
                  person.GetFullTableName(), idAdr);
}
