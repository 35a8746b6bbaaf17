#pragma once
// Takes over the rents of another installation's saved offers into the saved offers of this
// one. Matching goes by content, not by key: the buyer's address by street, post code, town
// and telephone, the offer by its name, the property name, the unit and that address.

#include <mysql.h>

#include <functional>
#include <string>

class CDatenbank;

// Opens the other installation's database on the connection, never creating it: a mistyped
// name must not leave an empty database behind. False when it is missing or refused.
bool OeffneVorhandeneDatenbank(CDatenbank& db, MYSQL* connection, const std::string& name);

struct KvMietenImportErgebnis
{
    int total = 0;      // rent rows of the other installation
    int importiert = 0; // rows inserted here
};

// Runs the import from the other database into this installation's (null: the main database).
// Before each rent row vorher(running number from 0, total) is called. A rent row that the
// matched offer already holds with the same year and values is not inserted again, so a second
// run adds nothing. A connection lost on either side ends the run; what was inserted stays.
KvMietenImportErgebnis ImportiereMieten(CDatenbank* hier, CDatenbank& fremd,
                                        const std::function<void(int, int)>& vorher);

// Where the other installation's data lies. A server verified by the program's own authority
// (sslCa) stays verified for the other server.
struct KvFremdserver
{
    std::string host;
    std::string user;
    std::string password;
    unsigned port = 0;
    std::string database;
    std::string sslCa;
};

enum class KvMietenImportStatus
{
    Importiert,
    KeineVerbindung,
    DatenbankNichtGeoeffnet,
};

// Connects to the other server, opens the database there (never creating it) and runs the
// import into the main database; the counts go to ergebnis. The connection ends with the call.
KvMietenImportStatus ImportiereMietenVomServer(const KvFremdserver& fremdserver, KvMietenImportErgebnis& ergebnis,
                                               const std::function<void(int, int)>& vorher);
