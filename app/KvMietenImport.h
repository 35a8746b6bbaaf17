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
