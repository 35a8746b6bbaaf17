#include "lists/ListeWordDocs.h"

#include "core/Escape.h"

#include <filesystem>
#include <system_error>

CListeWordDocs::~CListeWordDocs()
{
    ReleaseResult();
}

void CListeWordDocs::Init()
{
    SetTabelle(m_WordDocs);
    AddColumn("Datei", 300, "DateiPfad", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeWordDocs::LoadData(int idAdr)
{
    SetTabelle(m_WordDocs);
    if (idAdr == 0)
        LoadQuery(Format("SELECT * FROM %s ", m_WordDocs.GetFullTableName()));
    else
        LoadQuery(Format("SELECT * FROM %s WHERE IDAdr=%d", m_WordDocs.GetFullTableName(), idAdr));
}

bool CListeWordDocs::WhenDeleteObject(UINT)
{
    // The row object holds the row being deleted; a file that cannot go leaves no trace, the
    // row goes all the same.
    if (m_nDateienLoeschen == IDYES && !m_WordDocs.DateiPfad.empty())
    {
        std::error_code ignored;
        std::filesystem::remove(m_WordDocs.DateiPfad, ignored);
    }
    return true;
}
