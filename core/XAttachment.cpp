/*
 * Stores whole files in a table and finds them again by path. Paths are turned to "/" before they
 * are compared or stored, and ID 0 stands for no row. AddFile() looks the path up first and
 * inserts when nothing is found; UpdateFile() works on the row already loaded. Both fill the
 * fields through readFile().
 */
#include "core/XAttachment.h"
#include "core/Escape.h"

#include <algorithm>

namespace
{
std::string forwardSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string afterLastDot(const std::string& path)
{
    // The last dot counts: "a.tar.gz" gives "gz". The case is kept, so "A.PDF" gives "PDF".
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}
} // namespace

// CXAttachment

CXAttachment::CXAttachment()
{
    m_strTable = "xattachment";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("BinData", &BinData, 'b', 0, 0, 0);
    m_Felder.Add("Path", &Path, 'S', 0, 0, 0);
    m_Felder.Add("Size", &Size, 'i', 20, 0, 1);
    m_Felder.Add("Extension", &Extension, 'S', 20, 0, 1);
}

unsigned CXAttachment::GetIDByPath(std::string path)
{
    path = forwardSlashes(std::move(path));
    MYSQL_RES* res =
        NewQuery("SELECT * FROM %s WHERE Path='%s'", GetFullTableName(), Escape(path).c_str());
    MYSQL_ROW row = res ? FetchRow(res) : nullptr;
    // The row's columns belong to the result, so they are read before FreeResult().
    const bool found = row && GetData(row);
    if (res)
        FreeResult(res);
    if (!found)
    {
        Blank();
        return 0;
    }
    return ID;
}

bool CXAttachment::readFile(const std::string& path)
{
    if (BinData.ReadFile(path) == 0)
        return false;
    Extension = afterLastDot(path);
    Path = path;
    Size = int(BinData.Size());
    return true;
}

unsigned CXAttachment::AddFile(std::string path)
{
    path = forwardSlashes(std::move(path));
    if (unsigned id = GetIDByPath(path))
        return id;
    Blank();
    if (!readFile(path))
        return 0;
    return unsigned(Insert());
}

unsigned CXAttachment::UpdateFile(std::string path)
{
    if (ID == 0)
        return 0;
    // Without this the new path could be stored with "\" and GetIDByPath() would not find it.
    path = forwardSlashes(std::move(path));
    if (!readFile(path))
        return 0;
    return UpdateChanged() ? ID : 0;
}

std::string CXAttachment::GetFileName() const
{
    const size_t slash = Path.find_last_of("/\\");
    return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// CXPictureRow

CXPictureRow::CXPictureRow()
{
    m_strTable = "xpicture";
}
