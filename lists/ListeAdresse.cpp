#include "lists/ListeAdresse.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "family/kvdata/records/Auswahl.h"
#include "family/kvdata/windows/KvApp.h"

namespace
{
const char* const kSelect =
    "SELECT A.*, TRIM(CONCAT(A.Strasse, ', ', A.Plz, ' ', A.Ort)) AS Adresse, "
    "CONCAT(A.TelefonVorwahl, IF(LENGTH(TRIM(A.TelefonVorwahl))>0, ' / ', ''), A.Telefon) AS Telefonnummer, "
    "CONCAT(A.TelefaxVorwahl, IF(LENGTH(TRIM(A.TelefaxVorwahl))>0, ' / ', ''), A.Telefax) AS Telefaxnummer, "
    "(SELECT CONCAT(P.MobilVorwahl, IF(LENGTH(TRIM(P.MobilVorwahl))>0, ' / ', ''), P.Mobiltelefon) "
    "FROM %s P WHERE P.IDAdr=A.ID ORDER BY P.ID LIMIT 1) AS Mobilnummer FROM %s A";
} // namespace

BEGIN_MESSAGE_MAP(CListeAdresse, CMyList)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
END_MESSAGE_MAP()

CListeAdresse::CListeAdresse()
    : m_Order({"A.Suchbegriff", "A.Ort, A.Strasse", "Telefonnummer", "Telefaxnummer", "Mobilnummer"}, "A.ID",
              "A.Suchbegriff")
{
    SetTabelle(m_Adresse);
}

CListeAdresse::~CListeAdresse()
{
    ReleaseResult();
}

void CListeAdresse::Init()
{
    SetTabelle(m_Adresse);
    AddColumn("Suchbegriff", 120, "Suchbegriff", 0, 0);
    AddColumn("Adresse", 220, "Adresse", 0, 0);
    AddColumn("Telefon", 110, "Telefonnummer", 0, 0);
    AddColumn("Telefax", 110, "Telefaxnummer", 0, 0);
    AddColumn("Mobiltelefon", 110, "Mobilnummer", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeAdresse::LoadData(int idOwner)
{
    m_nIDOwner = idOwner;
    LoadData();
}

void CListeAdresse::LoadData()
{
    SetQuery(Query());
    CMyList::LoadData();
}

std::string CListeAdresse::Query()
{
    CAuswahl auswahl;
    std::string sql = Format(kSelect, m_Person.GetFullTableName(), m_Adresse.GetFullTableName());
    std::string where;
    // The selection may name an address more than once: one row per address.
    if (m_nIDOwner != 0)
        sql += Format(" JOIN (SELECT DISTINCT IDObject FROM %s WHERE IDOwner=%d) S ON S.IDObject=A.ID",
                      auswahl.GetFullTableName(), m_nIDOwner);
    if (!m_strSuchbegriff.empty())
        where += " AND A.Suchbegriff LIKE '%" + EscapeLike(m_strSuchbegriff) + "%'";
    if (CGlobal(0).GetZahl("ADRESSEN nur eigene sichtbar", 0))
        where += Format(" AND A.IDVermittler=%u", CKvApp::GetCurrentVermittlerID());
    if (!where.empty())
        sql += " WHERE" + where.substr(4);
    sql += " ORDER BY " + m_Order.Get();
    return sql;
}

void CListeAdresse::OnColumnClick(NMHDR* hdr, LRESULT* result)
{
    m_Order.Click(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
    LoadData();
    if (result)
        *result = 0;
}
