#include "addresses/ListeWordDocs.h"

#include "core/Escape.h"

#include <sys/stat.h>

#include <cctype>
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
    LoadQuery(m_WordDocs.ListeSql(idAdr));
}

// A stored path is opened or removed only when it names a text document of its own: a regular
// file, not a link or folder, with a document's extension.
bool CListeWordDocs::IsDokument(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* ok : {".fodt", ".odt", ".doc", ".docx", ".rtf"})
        if (ext == ok)
            return true;
    return false;
}

bool CListeWordDocs::WhenDeleteObject(UINT)
{
    // The row object holds the row being deleted; the row goes whatever becomes of its file.
    if (m_nDateienLoeschen == IDYES && !m_WordDocs.DateiPfad.empty() &&
        std::filesystem::exists(m_WordDocs.DateiPfad))
    {
        if (!IsDokument(m_WordDocs.DateiPfad))
        {
            AfxMessageBox(
                ("Die Datei \"" + m_WordDocs.DateiPfad + "\" ist kein Textdokument und wird nicht gelöscht.")
                    .c_str(),
                MB_OK | MB_ICONEXCLAMATION);
            return true;
        }
        std::error_code ignored;
        std::filesystem::remove(m_WordDocs.DateiPfad, ignored);
    }
    return true;
}
