/*
 * Fills one list with catalogue texts in four ways, by object or by selection, each assigned or
 * still free. Init must come first, since it stores the tables and creates the catalogue record
 * that builds the queries; the free texts also go through the scratch table.
 */
#include "addresses/ListeEigenschaften.h"

CListeEigenschaften::CListeEigenschaften()
{
    m_Scratch.Init("tmpeigenschafttext");
    m_Scratch.SetTemporary(true);
}

CListeEigenschaften::~CListeEigenschaften()
{
    ReleaseResult();
}

void CListeEigenschaften::Init(CTabelle* link, CTabelle* selection)
{
    m_pLink = link;
    m_pSelection = selection;
    m_pText = std::make_unique<CEigenschaftText>();
    m_pText->Init(link ? (link->GetTableName() + "text").c_str() : "text");
    SetTabelle(*m_pText);
    AddColumn("Eigenschaften", 150, "Text", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeEigenschaften::LoadData(int idObject)
{
    // Init sets m_pLink and m_pText together, so a link table implies a catalogue record here.
    if (!m_pLink || idObject == 0)
        SetQueryString("%s", "");
    else
        SetQueryString("%s", m_pText->ZugeordneteSql(*m_pLink, idObject).c_str());
    CMyList::LoadData();
}

void CListeEigenschaften::LoadData()
{
    if (!m_pSelection || !m_pText)
        SetQueryString("%s", "");
    else
        SetQueryString("%s", m_pText->AusgewaehlteSql(*m_pSelection).c_str());
    CMyList::LoadData();
}

void CListeEigenschaften::loadRemaining(const std::string& sql)
{
    // Passed as an argument to "%s", so a percent sign inside the SQL is not read as a format.
    SetQueryString("%s", sql.c_str());
    CMyList::LoadData();
}

void CListeEigenschaften::LoadDataUnassigned(int idObject)
{
    // Without a link table the list keeps its rows, unlike LoadData, which empties it.
    if (!m_pLink || !m_pText)
        return;
    loadRemaining(m_pText->NichtZugeordneteSql(m_Scratch, *m_pLink, idObject));
}

void CListeEigenschaften::LoadDataUnselected()
{
    if (!m_pSelection || !m_pText)
        return;
    loadRemaining(m_pText->NichtAusgewaehlteSql(m_Scratch, m_pLink, *m_pSelection));
}
