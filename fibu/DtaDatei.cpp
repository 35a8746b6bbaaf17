/*
 * Picks the target path of a direct-debit file, writes the bytes and shows check messages.
 * WaehleDatei reads the user's remembered path, lets DateiVorschlag adapt it and stores the new
 * choice. SchreibeDatei and OhneMaengel tell the user about a failure themselves, so callers only
 * pass the result on.
 */
#include "fibu/DtaDatei.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "fibu/DtaBuchung.h"
#include "platform/afxbase/File.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"

#include <wx/app.h>
#include <wx/stdpaths.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string DateiVorschlag(const std::string& remembered)
{
    // The cast keeps isalpha defined for bytes above 127, which may be negative as char.
    const bool windows = remembered.find('\\') != std::string::npos ||
                         (remembered.size() >= 2 && std::isalpha(static_cast<unsigned char>(remembered[0])) &&
                          remembered[1] == ':');
    if (!windows)
        return remembered;
    // "A:\DTAUS0.TXT" leaves "DTAUS0.TXT", which is then placed in the documents folder.
    const size_t ende = remembered.find_last_of("\\/:");
    const std::string name = ende == std::string::npos ? remembered : remembered.substr(ende + 1);
    const char* home = std::getenv("HOME");
    // wxStandardPaths is asked only when an application object exists; otherwise the folder is
    // built from HOME.
    const std::string ordner = wxTheApp ? wxStandardPaths::Get().GetDocumentsDir().utf8_string()
                                        : std::string(home ? home : "") + "/Documents";
    return ordner + "/" + name;
}

int WaehleDatei(const char* key, const char* vorgabe, const char* ext, const char* filter, std::string& path)
{
    CUserVal user(CKvApp::GetCurrentUserID());
    std::string gemerkt = user.GetText(key, vorgabe);
    // Halves doubled backslashes in the stored text before the path is examined.
    Replace(gemerkt, "\\\\", "\\");
    const std::string vorschlag = DateiVorschlag(gemerkt);
    CFileDialog dlg(FALSE, ext, vorschlag.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                    filter);
    if (dlg.DoModal() != IDOK)
        return DTA_ABGEBROCHEN;
    path = dlg.GetPathName().str();
    if (path.empty())
        return DTA_KEIN_NAME;
    // Stored before anything is written, so the choice is remembered even if writing fails later.
    user.Set(key, CString(path.c_str()));
    return DTA_GESCHRIEBEN;
}

int SchreibeDatei(const std::string& path, const std::string& daten)
{
    // The returned text is empty on success.
    const bool ok = WriteFileAtomically(path, daten).empty();
    if (ok)
        return DTA_GESCHRIEBEN;
    AfxMessageBox(Format("Die Datei %s konnte nicht geschrieben werden.", path.c_str()).c_str(), MB_ICONSTOP);
    return DTA_NICHT_GESCHRIEBEN;
}

bool OhneMaengel(const std::string& meldung)
{
    if (!meldung.empty())
        AfxMessageBox(meldung.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return meldung.empty();
}
