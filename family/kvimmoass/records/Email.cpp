/*
 * Binds the three e-mail tables to their records and reads the rows that belong to one e-mail. The
 * static functions read a whole result, free it and return copies, while the two list queries hand
 * the open result to the caller, who steps through it with the same object.
 */
#include "family/kvimmoass/records/Email.h"

CEmail::CEmail()
{
    m_strTable = "emails";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Subject", &Subject, 'S', 100);
    m_Felder.Add("Body", &Body, 'S', 0);
}

CEmailVersand::CEmailVersand()
{
    m_strTable = "emailversand";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDEmail", &IDEmail, 'i', 10, 0, 1);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
    m_Felder.Add("Zeit", &Zeit, 'Z', 0, 0, 1);
}

CEmailAnhang::CEmailAnhang()
{
    m_strTable = "emailanhang";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDEmail", &IDEmail, 'i', 10, 0, 1);
    m_Felder.Add("Dateipfad", &Dateipfad, 'S', 0);
}

std::vector<CEmailVersand> CEmailVersand::NachEmail(int idEmail)
{
    std::vector<CEmailVersand> rows;
    // One record runs the query and takes up each row in turn. push_back copies it, so the next
    // row does not change the entries already collected.
    CEmailVersand reader;
    MYSQL_RES* res = reader.NewQuery("SELECT * FROM %s WHERE IDEmail=%d", reader.GetFullTableName(), idEmail);
    // A null result skips the loop, so a refused query gives an empty list. Rows that GetData
    // rejects are left out.
    while (MYSQL_ROW row = res ? reader.FetchRow(res) : nullptr)
        if (reader.GetData(row))
            rows.push_back(reader);
    reader.FreeResult(res);
    return rows;
}

std::vector<std::string> CEmailAnhang::Dateipfade(int idEmail)
{
    std::vector<std::string> paths;
    CEmailAnhang anhang;
    MYSQL_RES* res = anhang.NewQuery("SELECT * FROM %s WHERE IDEmail=%d", anhang.GetFullTableName(), idEmail);
    while (MYSQL_ROW row = res ? anhang.FetchRow(res) : nullptr)
        if (anhang.GetData(row))
            paths.push_back(anhang.Dateipfad);
    anhang.FreeResult(res);
    return paths;
}

MYSQL_RES* CEmailVersand::ListeAbfrage(CTabelle& person, CTabelle& adresse, int idEmail)
{
    // The address table is joined twice: A is the receiver row's own address, F the address the
    // person belongs to. Title "", first name "Hans", name "Muster" and firm "Muster GmbH" give
    // "Hans Muster (Muster GmbH)"; REPLACE closes the double blank left by a missing middle part.
    // Without a matching person P.ID is NULL and the firm name of A is taken. A person without an
    // e-mail address falls back to that of A, not F.
    return NewQuery(
        "SELECT E.*, IF (P.ID > 0, CONCAT( TRIM(REPLACE(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name), '  "
        "', "
        "' ')), IF(LENGTH(F.FirmenName)>0, CONCAT(' (', F.FirmenName, ')'), '')), A.FirmenName) AS Name, "
        "IF "
        "(P.ID > 0 AND LENGTH(P.Email) > 0, P.Email, A.FirmenEmail) AS Email FROM %s E LEFT JOIN %s P ON "
        "E.IDPerson=P.ID LEFT JOIN %s A ON E.IDAdr=A.ID LEFT JOIN %s F ON P.IDAdr=F.ID WHERE "
        "E.IDEmail=%d",
        GetFullTableName(), person.GetFullTableName(), adresse.GetFullTableName(), adresse.GetFullTableName(),
        idEmail);
}

MYSQL_RES* CEmailAnhang::ListeAbfrage(int idEmail)
{
    return NewQuery("SELECT * FROM %s WHERE IDEmail=%d", GetFullTableName(), idEmail);
}
