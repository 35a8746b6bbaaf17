/*
 * Lets the user choose a folder, using the inherited path name both as the starting point and as
 * the result. DoModal() does not call the base version, so its handling of the save folder is left
 * out.
 */
#include "platform/afx/FolderDialog.h"

#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"

#include <wx/dirdlg.h>

// The base is set up as a save dialog without flags, so IsOpen() is false here.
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
