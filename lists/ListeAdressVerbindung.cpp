/*
 * Fills two lists: the addresses connected to one address, and persons to pick from. The first
 * builds a query string and leaves the loading to CMyList; the second runs its query itself and
 * hands the result to CListe. Init sets up the columns and, for the persons, the mode that
 * LoadData later switches on.
 */
#include "lists/ListeAdressVerbindung.h"

CListeAdressVerbindung::~CListeAdressVerbindung()
{
    ReleaseResult();
}

void CListeAdressVerbindung::Init()
{
    SetTabelle(m_AdressVerbindungText);
    AddColumn("verbundene Adressen", 220, "Text", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeAdressVerbindung::LoadData(int idAdr)
{
    m_nIDAdr = idAdr;
    // Text is the kind of connection, then the company name or, if that is empty, the person's
    // first and last name. The LEFT JOIN keeps companies without a person, and grouping by A.ID
    // gives one row per connected address however many persons it has.
    if (idAdr == 0)
        SetQueryString("%s", "");
    else
        SetQueryString(
            "SELECT CONCAT(T.Text, ', ', IF(LENGTH(A.FirmenName), A.FirmenName, CONCAT(P.Vorname, ' ', "
            "P.Name))) AS Text, V.IDAdr2 FROM %s V, %s T, %s A LEFT JOIN %s P ON A.ID=P.IDAdr WHERE "
            "V.IDAdr1=%d AND T.ID=V.IDText AND A.ID=V.IDAdr2 GROUP BY A.ID ORDER BY Text",
            m_AdressVerbindung.GetFullTableName(), m_AdressVerbindungText.GetFullTableName(),
            m_Adresse.GetFullTableName(), m_Person.GetFullTableName(), idAdr);
    CMyList::LoadData();
}

CListePersonenAuswahl::~CListePersonenAuswahl()
{
    ReleaseResult();
}

void CListePersonenAuswahl::Init(int mode)
{
    m_nMode = mode;
    SetTabelle(m_Person);
    AddColumn("Personen", 180, "Personen", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListePersonenAuswahl::LoadData()
{
    SetTabelle(m_Person);
    CListRowTable auswahl("auswahlpersonen");
    // Empty parts leave no gaps: without a first name "Dr.  Berg" becomes "Dr. Berg", and TRIM
    // removes the space a missing title leaves in front. The statements also group by this
    // expression, so persons whose full names are equal share one row. It ends in a bracket, which
    // is why ORDER can follow it without a space.
    const char* name = "TRIM(REPLACE(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name), '  ', ' '))";
    MYSQL_RES* res = nullptr;
    switch (m_nMode)
    {
    // Only persons entered in auswahlpersonen.
    case 1:
        res =
            m_Person.NewQuery("SELECT %s AS Personen, P.ID AS IDPerson FROM %s P, %s A WHERE P.ID=A.IDPerson "
                              "GROUP BY %sORDER BY P.Name, P.Vorname",
                              name, m_Person.GetFullTableName(), auswahl.GetFullTableName(), name);
        break;
    // The opposite of mode 1: the LEFT JOIN finds no entry, so A.ID is NULL for persons not yet
    // chosen.
    case 2:
        res = m_Person.NewQuery("SELECT %s AS Personen, P.ID AS IDPerson FROM %s P LEFT JOIN %s A ON "
                                "P.ID=A.IDPerson WHERE A.ID IS NULL GROUP BY %sORDER BY P.Name, P.Vorname",
                                name, m_Person.GetFullTableName(), auswahl.GetFullTableName(), name);
        break;
    default:
        res =
            m_Person.NewQuery("SELECT %s AS Personen, P.ID AS IDPerson FROM %s P GROUP BY %sORDER BY P.Name, "
                              "P.Vorname",
                              name, m_Person.GetFullTableName(), name);
        break;
    }
    CListe::LoadData(res);
}
