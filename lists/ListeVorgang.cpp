#include "lists/ListeVorgang.h"

#include "core/Escape.h"
#include "core/Query.h"

namespace
{
void fullRowSelect(CListe& list)
{
    if (list.GetSafeHwnd())
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
}
} // namespace

// CListeVorgang

CListeVorgang::~CListeVorgang()
{
    ReleaseResult();
}

void CListeVorgang::Init()
{
    SetTabelle(m_Vorgang);
    AddColumn("Datum", 60, "Datum", 0, 2);
    AddColumn("Uhrzeit", 55, "Zeit", 0, 3);
    AddColumn("Vorgang", 284, "Titel", 0, 0);
    AddColumn("Bearbeiter", 100, "Bearbeiter", 0, 0);
    AddColumn("Wiedervorlage", 80, "Wiedervorlagedatum", 0, 2);
    AddColumn("Status", 50, "Status", 0, 0);
    fullRowSelect(*this);
}

void CListeVorgang::LoadData(int idAdr)
{
    SetTabelle(m_Vorgang);
    if (idAdr == 0)
    {
        CListe::LoadData(nullptr);
        return;
    }
    LoadQuery(Format("SELECT V.*, IF(V.Erledigt,'erledigt', '') AS Status, U.Name AS Bearbeiter FROM "
                     "%s V LEFT JOIN %s U ON U.ID=V.IDUser WHERE V.IDAdr=%d ORDER BY %s",
                     m_Vorgang.GetFullTableName(), m_User.GetFullTableName(), idAdr, m_strOrder.GetString()));
}

// CListeWiedervorlagen

CListeWiedervorlagen::~CListeWiedervorlagen()
{
    ReleaseResult();
}

void CListeWiedervorlagen::Init()
{
    SetTabelle(m_Vorgang);
    AddColumn("Vorgang", 300, "Titel", 0, 0);
    AddColumn("Suchbegriff", 105, "Suchbegriff", 0, 0);
    AddColumn("Bearbeiter", 100, "Bearbeiter", 0, 0);
    AddColumn("Wiedervorlage", 85, "Wiedervorlagedatum", 2, 2);
    fullRowSelect(*this);
}

void CListeWiedervorlagen::GetWhereString(CString& where)
{
    // The user table has IDAdr and Titel too: the activity's own columns are meant.
    std::string w =
        Format("WHERE V.Wiedervorlagedatum AND %sV.Erledigt AND A.ID=V.IDAdr", m_bErledigt ? "" : "!");
    if (m_DatumVon.Long() > 0)
        w += Format(" AND V.Wiedervorlagedatum>=%ld", m_DatumVon.Long());
    if (m_DatumBis.Long() > 0)
        w += Format(" AND V.Wiedervorlagedatum<=%ld", m_DatumBis.Long());
    if (m_nIDAdr != 0)
        w += Format(" AND V.IDAdr=%d", m_nIDAdr);
    if (m_nIDUser != 0)
        w += Format(" AND V.IDUser=%d", m_nIDUser);
    if (!m_strTitel.IsEmpty())
        w += Format(" AND V.Titel LIKE '%s%%'", EscapeLike(m_strTitel.GetString()).c_str());
    where = w.c_str();
}

void CListeWiedervorlagen::LoadData()
{
    SetTabelle(m_Vorgang);
    CString where;
    GetWhereString(where);
    LoadQuery(Format("SELECT V.*, U.Name AS Bearbeiter, A.Suchbegriff FROM %s A, %s V LEFT JOIN %s "
                     "U ON U.ID=V.IDUser %s ORDER BY %s",
                     m_Adresse.GetFullTableName(), m_Vorgang.GetFullTableName(), m_User.GetFullTableName(),
                     where.GetString(), m_strOrder.GetString()));
}

int CListeWiedervorlagen::GetRowCount()
{
    CVorgang scratch;
    CQuery cursor(scratch);
    CString where;
    GetWhereString(where);
    scratch.NewQuery("SELECT V.*, U.Name AS Bearbeiter, A.Suchbegriff FROM %s A, %s V LEFT JOIN %s U ON "
                     "U.ID=V.IDUser %s ",
                     m_Adresse.GetFullTableName(), scratch.GetFullTableName(), m_User.GetFullTableName(),
                     where.GetString());
    return int(cursor.RowCount());
}

// CListeAktivitaeten

CListeAktivitaeten::~CListeAktivitaeten()
{
    ReleaseResult();
}

void CListeAktivitaeten::Init()
{
    SetTabelle(m_Vorgang);
    AddColumn("Anzahl", 60, "Anzahl", 1, 0);
    AddColumn("Vorgang", 284, "Titel", 0, 0);
    fullRowSelect(*this);
}

void CListeAktivitaeten::LoadData(CString conditions)
{
    SetTabelle(m_Vorgang);
    LoadQuery(Format("SELECT SUM(1) AS Anzahl, V.Titel FROM %s V WHERE%s GROUP BY Titel ORDER BY "
                     "Titel",
                     m_Vorgang.GetFullTableName(), conditions.GetString()));
}

// CListeVorgangStandard

CListeVorgangStandard::~CListeVorgangStandard()
{
    ReleaseResult();
}

void CListeVorgangStandard::Init()
{
    SetTabelle(m_VorgangStandard);
    AddColumn("Vorgang", 284, "Titel", 0, 0);
    AddColumn("Kontaktereignis", 80, "Kontakt", 0, 0);
    AddColumn("Versandvorgang", 80, "Versand", 0, 0);
    fullRowSelect(*this);
}

void CListeVorgangStandard::LoadData()
{
    SetTabelle(m_VorgangStandard);
    LoadQuery(Format("SELECT *, IF(Kontaktereignis, '*', '') AS Kontakt, "
                     "IF(Versandvorgang, '*', '') AS Versand FROM %s ORDER BY Titel",
                     m_VorgangStandard.GetFullTableName()));
}
