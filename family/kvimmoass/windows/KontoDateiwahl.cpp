/*
 * Asks where to save the HTML statement, starting in the private temporary directory, and passes
 * the path to the other overload; cancelling returns an empty string.
 */
#include "platform/afx/FileDialog.h"
#include "family/kvimmoass/records/Konto.h"
#include "platform/winbase/TempDir.h"

CString CKonto::WriteHtmlHeader()
{
    CFileDialog dialog(FALSE, "htm", "Kontoauszug.htm", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "HTML-Dateien (*.htm)|*.htm|Alle Dateien (*.*)|*.*||");
    dialog.m_strInitialDir = PrivateTempDir().c_str();
    if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty())
        return CString();
    return WriteHtmlHeader(dialog.GetPathName());
}
