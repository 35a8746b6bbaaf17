/*
 * Fills three lists around activities: those of one address, the follow-ups, and the standard
 * titles. The record classes build the SQL, while the lists supply the filters and the sort order.
 * In the follow-up list, LoadData and GetRowCount share one condition, so the count matches the
 * rows shown.
 */
#include "lists/ListeVorgang.h"

namespace
{
void fullRowSelect(CListe& list)
{
    // The style can only be set on an existing window, so Init may also run without one.
    if (list.GetSafeHwnd())
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
}
} // namespace

// CListeVorgang

CListeVorgang::~CListeVorgang()
{
    // The result goes first, while the row object m_Vorgang still exists; members are destroyed
    // before the base class.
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
        // An empty result clears the rows of the address shown before, without a query.
        CListe::LoadData(CErgebnis());
        return;
    }
    LoadQuery(m_Vorgang.AdresseListeSql(m_User, idAdr, m_strOrder.GetString()));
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

// Reads the filter members at the time of the call, so a changed filter takes effect at the next
// LoadData or GetRowCount.
void CListeWiedervorlagen::GetWhereString(CString& where)
{
    where = CVorgang::WiedervorlagenBedingung(m_bErledigt, m_DatumVon, m_DatumBis, m_nIDAdr, m_nIDUser,
                                              m_strTitel.GetString())
                .c_str();
}

void CListeWiedervorlagen::LoadData()
{
    SetTabelle(m_Vorgang);
    CString where;
    GetWhereString(where);
    LoadQuery(m_Vorgang.WiedervorlagenSql(m_Adresse, m_User, where.GetString(), m_strOrder.GetString()));
}

int CListeWiedervorlagen::GetRowCount()
{
    CString where;
    GetWhereString(where);
    // Sort order plays no part in a count, so m_strOrder is left out.
    return CVorgang::WiedervorlagenAnzahl(m_Adresse, m_User, where.GetString());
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
    LoadQuery(m_VorgangStandard.ListeSql());
}
