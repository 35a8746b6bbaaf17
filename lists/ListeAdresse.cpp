/*
 * Shows addresses in the order the user clicks. Owner, search text and sort order are kept as
 * members, and each LoadData builds the statement anew from them through Abfrage, so a reload
 * after a click keeps the current filter.
 */
#include "lists/ListeAdresse.h"

#include "core/Global.h"
#include "family/kvimmoass/records/AdressListe.h"
#include "family/kvdata/windows/KvApp.h"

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
    // The columns must stay in the order of the sort texts given to m_Order, since a click passes
    // the column index: column 1, Adresse, sorts by "A.Ort, A.Strasse".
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
    SetQuery(Abfrage());
    CMyList::LoadData();
}

std::string CListeAdresse::Abfrage()
{
    // Stays empty unless the setting is on; an empty optional means no restriction by sales agent,
    // which an ID of 0 could not express as clearly.
    std::optional<unsigned> nurVermittler;
    if (CGlobal(0).GetZahl("ADRESSEN nur eigene sichtbar", 0))
        nurVermittler = CKvApp::GetCurrentVermittlerID();
    return AdressListe::Abfrage(m_Adresse, m_Person, m_nIDOwner, m_strSuchbegriff, nurVermittler, m_Order.Get());
}

void CListeAdresse::OnColumnClick(NMHDR* hdr, LRESULT* result)
{
    m_Order.Click(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
    LoadData();
    if (result)
        *result = 0;
}
