#pragma once
// Copies between the main database and a second database on a server connection of its own:
// selected properties out and back in, single tables for the backup, and the password that
// guards a property export. The dialog that drives them shows the progress.

#include "core/Datenbank.h"
#include "core/Tabelle.h"
#include "platform/afxbase/String.h"

#include <functional>
#include <string>
#include <vector>

struct KopieFortschritt
{
    // The upper bar runs over the records of the main loop, the lower over a record's rows.
    std::function<void(int)> obenBereich = [](int) {};
    std::function<void(int)> obenPos = [](int) {};
    std::function<void(int)> untenBereich = [](int) {};
    std::function<void(int)> untenPos = [](int) {};
};

namespace kvkopie
{
extern const char* const kKennwortSchluessel;

// Whether the second database is open on a connection.
bool Verbunden(const CDatenbank* zweite);

// The database name of a typed name (upper case, the data-set name rule); empty with the
// German reason in fehler when it may not be used: no valid name, or the main, post-code or
// a system database.
CString ZielDatenbank(const CString& eingabe, const CString& hauptDatenbank, CString* fehler);

// Checks the export password against the one the second database keeps (a salted hash; a
// text stored by older versions is compared once and replaced by its hash) and stores it
// when there was none. False when a different password is stored there.
bool KennwortPruefen(CDatenbank& zweite, const std::string& kennwort);

// The six tables of a property export in the second database dropped and made again, then
// each property of ids copied there with its rents, costs and loans (new IDs). The names of
// properties that could not be copied (rolled back) go to fehler.
bool ObjekteExportieren(CDatenbank& zweite, const std::vector<unsigned>& ids, KopieFortschritt& f,
                        std::vector<std::string>& fehler);

// The properties of the second database (those of one company when idCompany >= 0) copied in
// with new IDs, each replacing the local properties of the same name and unit. Before anything
// is written, ersetzen is asked with the number of local properties that would be replaced
// (only when there are any); false writes nothing. The number of properties copied, -1 when
// the user declined.
int ObjekteImportieren(CDatenbank& zweite, int idCompany, KopieFortschritt& f, std::vector<std::string>& fehler,
                       const std::function<bool(int)>& ersetzen);

// One table of the main database into the second one, every row with its ID.
bool TabelleExportieren(CDatenbank& zweite, CTabelle& lokal, KopieFortschritt& f);

enum class TabellenImport
{
    Uebernommen,
    Uebersprungen, // the second database has no such table, or it cannot be read
    Fehlgeschlagen // the local table is as it was
};
// One table of the second database replacing the local one, every row with its ID. The rows
// are all read first; the local table is then replaced in one transaction (mitDelete) or built
// under a scratch name and swapped in by one RENAME TABLE.
TabellenImport TabelleImportieren(CDatenbank& zweite, CTabelle& lokal, bool mitDelete, KopieFortschritt& f);
} // namespace kvkopie
