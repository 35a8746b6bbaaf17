#include "addresses/ListeEigenschaften.h"

#include "core/Escape.h"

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
    if (!m_pLink || idObject == 0)
        SetQueryString("%s", "");
    else
        SetQueryString("SELECT T.* FROM %s E, %s T WHERE E.IDObject=%d AND T.ID=E.IDText ORDER BY Text",
                       m_pLink->GetFullTableName(), m_pText->GetFullTableName(), idObject);
    CMyList::LoadData();
}

void CListeEigenschaften::LoadData()
{
    if (!m_pSelection || !m_pText)
        SetQueryString("%s", "");
    else
        SetQueryString("SELECT T.* FROM %s S, %s T WHERE T.ID=S.IDText ORDER BY Text",
                       m_pSelection->GetFullTableName(), m_pText->GetFullTableName());
    CMyList::LoadData();
}

void CListeEigenschaften::loadRemaining(const std::string& takenOut)
{
    // Scratch rows of this connection that only feed the list; a lost connection is told by the
    // database layer.
    m_Scratch.Execute(Format("DELETE FROM %s", m_Scratch.GetFullTableName()));
    m_Scratch.Execute(
        Format("INSERT INTO %s SELECT * FROM %s", m_Scratch.GetFullTableName(), m_pText->GetFullTableName()));
    CEigenschaft reader;
    reader.Init(m_pLink ? m_pLink->GetTableName().c_str() : "");
    if (MYSQL_RES* res = m_pText->Query(takenOut.c_str()))
    {
        while (MYSQL_ROW row = reader.FetchRow(res))
            m_Scratch.Execute(Format("DELETE FROM %s WHERE ID=%d", m_Scratch.GetFullTableName(),
                                     reader.GetIntField(row, "IDText")));
        reader.FreeResult(res);
    }
    SetQueryString("SELECT T.* FROM %s T LEFT JOIN %s E ON T.ID=E.ID WHERE E.ID GROUP BY T.ID ORDER BY Text",
                   m_pText->GetFullTableName(), m_Scratch.GetFullTableName());
    CMyList::LoadData();
}

void CListeEigenschaften::LoadDataUnassigned(int idObject)
{
    if (!m_pLink || !m_pText)
        return;
    loadRemaining(Format("SELECT IDText FROM %s WHERE IDObject=%d", m_pLink->GetFullTableName(), idObject));
}

void CListeEigenschaften::LoadDataUnselected()
{
    if (!m_pSelection || !m_pText)
        return;
    loadRemaining(Format("SELECT IDText FROM %s", m_pSelection->GetFullTableName()));
}
