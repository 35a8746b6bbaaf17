#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"

#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>

CFileDialog::CFileDialog(BOOL open, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : m_flags(flags), m_open(open), m_defaultExt(defaultExt), m_filter(filter), m_path(fileName),
      m_parent(parent)
{
}

CString CFileDialog::GetFileName() const
{
    int slash = m_path.ReverseFind('/');
    return slash < 0 ? m_path : m_path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    int slash = m_path.ReverseFind('/');
    return slash < 0 ? CString() : m_path.Left(slash);
}

INT_PTR CFileDialog::DoModal()
{
    if (kvafx::TestScript::Active())
        return kvafx::TestScript::RunFileDialog(*this);
    // Windows' filter pairs ("Name|*.ext|...||") are what the toolkit reads, less the end mark.
    CString wildcard = m_filter;
    while (wildcard.GetLength() && wildcard.Right(1) == "|")
        wildcard = wildcard.Left(wildcard.GetLength() - 1);
    if (wildcard.IsEmpty())
        wildcard = "Alle Dateien (*.*)|*";
    wildcard.Replace("*.*", "*");
    long style = m_open ? wxFD_OPEN : wxFD_SAVE;
    if (m_open && (m_flags & OFN_FILEMUSTEXIST))
        style |= wxFD_FILE_MUST_EXIST;
    if (!m_open && (m_flags & OFN_OVERWRITEPROMPT))
        style |= wxFD_OVERWRITE_PROMPT;
    if (m_open && (m_flags & OFN_ALLOWMULTISELECT))
        style |= wxFD_MULTIPLE;
    CString dir = m_strInitialDir.IsEmpty() ? GetFolderPath() : m_strInitialDir;
    wxFileDialog dlg(
        m_parent ? m_parent->GetWx() : nullptr,
        kvafx::ToWx(m_strTitle.IsEmpty() ? CString(m_open ? "Öffnen" : "Speichern unter") : m_strTitle),
        kvafx::ToWx(dir), kvafx::ToWx(GetFileName()), kvafx::ToWx(wildcard), style);
    if (dlg.ShowModal() != wxID_OK)
        return IDCANCEL;
    m_nFilterIndex = dlg.GetFilterIndex() + 1;
    m_path = kvafx::FromWx(dlg.GetPath());
    m_paths.clear();
    if (style & wxFD_MULTIPLE)
    {
        wxArrayString paths;
        dlg.GetPaths(paths);
        for (const wxString& p : paths)
            m_paths.push_back(kvafx::FromWx(p).str());
    }
    if (!m_open && !m_defaultExt.IsEmpty() && GetFileExt().IsEmpty())
        m_path += "." + m_defaultExt;
    return IDOK;
}

std::vector<std::string> CFileDialog::GetPathNames() const
{
    if (!m_paths.empty())
        return m_paths;
    if (m_path.IsEmpty())
        return {};
    return {m_path.str()};
}

CFolderDialog::CFolderDialog(LPCTSTR folder, CWnd* parent)
    : CFileDialog(FALSE, nullptr, folder, 0, nullptr, parent), m_pParent(parent)
{
}

INT_PTR CFolderDialog::DoModal()
{
    if (kvafx::TestScript::Active())
        return kvafx::TestScript::RunFileDialog(*this);
    wxDirDialog dlg(m_pParent ? m_pParent->GetWx() : nullptr,
                    kvafx::ToWx(m_strTitle.IsEmpty() ? CString("Verzeichnis wählen") : m_strTitle),
                    kvafx::ToWx(GetPathName()), wxDD_DEFAULT_STYLE);
    if (dlg.ShowModal() != wxID_OK)
        return IDCANCEL;
    SetPathName(kvafx::FromWx(dlg.GetPath()));
    return IDOK;
}

CColorDialog::CColorDialog(COLORREF initial, DWORD, CWnd* parent) : m_color(initial), m_parent(parent) {}

INT_PTR CColorDialog::DoModal()
{
    if (kvafx::TestScript::Active())
        return kvafx::TestScript::RunColorDialog(*this);
    wxColourData data;
    data.SetColour(wxColour(GetRValue(m_color), GetGValue(m_color), GetBValue(m_color)));
    wxColourDialog dlg(m_parent ? m_parent->GetWx() : nullptr, &data);
    if (dlg.ShowModal() != wxID_OK)
        return IDCANCEL;
    wxColour c = dlg.GetColourData().GetColour();
    m_color = RGB(c.Red(), c.Green(), c.Blue());
    return IDOK;
}
