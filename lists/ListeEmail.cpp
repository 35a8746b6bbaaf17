#include "lists/ListeEmail.h"

CListeEmailAttachments::~CListeEmailAttachments()
{
    ReleaseResult();
}

void CListeEmailAttachments::Init()
{
    SetTabelle(m_Anhang);
    AddColumn("Datei", 300, "Dateipfad", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeEmailAttachments::LoadData(int idEmail)
{
    SetTabelle(m_Anhang);
    MYSQL_RES* res = nullptr;
    if (idEmail != 0)
        res = m_Anhang.NewQuery("SELECT * FROM %s WHERE IDEmail=%d", m_Anhang.GetFullTableName(), idEmail);
    CListe::LoadData(res);
}

CListeEmailReceiver::~CListeEmailReceiver()
{
    ReleaseResult();
}

void CListeEmailReceiver::Init()
{
    SetTabelle(m_Versand);
    AddColumn("eMail-Adresse", 150, "Email", 0, 0);
    AddColumn("Name", 200, "Name", 0, 0);
    AddColumn("Datum", 70, "Datum", 0, 2);
    AddColumn("Zeit", 80, "Zeit", 0, 3);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeEmailReceiver::LoadData(int idEmail)
{
    SetTabelle(m_Versand);
    MYSQL_RES* res = nullptr;
    if (idEmail != 0)
        res = m_Versand.NewQuery(
            "SELECT E.*, IF (P.ID > 0, CONCAT( TRIM(REPLACE(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name), '  "
            "', "
            "' ')), IF(LENGTH(F.FirmenName)>0, CONCAT(' (', F.FirmenName, ')'), '')), A.FirmenName) AS Name, "
            "IF "
            "(P.ID > 0 AND LENGTH(P.Email) > 0, P.Email, A.FirmenEmail) AS Email FROM %s E LEFT JOIN %s P ON "
            "E.IDPerson=P.ID LEFT JOIN %s A ON E.IDAdr=A.ID LEFT JOIN %s F ON P.IDAdr=F.ID WHERE "
            "E.IDEmail=%d",
            m_Versand.GetFullTableName(), m_Person.GetFullTableName(), m_Adresse.GetFullTableName(),
            m_Adresse.GetFullTableName(), idEmail);
    CListe::LoadData(res);
}
