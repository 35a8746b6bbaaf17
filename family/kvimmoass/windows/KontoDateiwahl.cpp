#include "platform/afx/FileDialog.h"
#include "platform/kvimmoass/Konto.h"
#include "platform/win/TempDir.h"

CString CKonto::WriteHtmlHeader()
{
    CFileDialog dialog(FALSE, "htm", "Kontoauszug.htm", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "HTML-Dateien (*.htm)|*.htm|Alle Dateien (*.*)|*.*||");
    dialog.m_strInitialDir = PrivateTempDir().c_str();
    if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty())
        return CString();
    return WriteHtmlHeader(dialog.GetPathName());
}
