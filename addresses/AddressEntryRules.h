#pragma once
// The rules of entering an address, apart from the dialog that applies them: customer
// numbers, search terms, the name split, the telefax fill and the search for similar
// addresses.

#include "core/Global.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

#include <string>
#include <vector>

namespace addressentry
{
// The customer number of the address with that ID: as typed while the company's automatic
// numbers are off; else start + ID, then the Werk and Bezirk texts ("10057W03").
std::string Kundennummer(const std::string& typed, unsigned idAdr, CGlobal& firma);

// The search term of a person: "surname first name title" (a trailing blank without title).
std::string PersonSuchbegriff(const std::string& name, const std::string& vorname, const std::string& titel);
// The search term the address store writes: the typed one, else the firm's name, else the
// person's.
std::string Suchbegriff(const std::string& typed, const std::string& firmenName, const CPerson& person);

// A first name of several words and no surname: the last word becomes the surname.
void SplitName(CPerson& person);

// The telefax fill: an empty telefax prefix takes the telephone prefix; an empty telefax
// number takes the telephone number without its last character (4711-0 gives 4711-), so
// that only the extension is left to type. A filled field is kept.
std::string TelefaxVorwahl(const std::string& telefonVorwahl, const std::string& telefaxVorwahl);
std::string Telefax(const std::string& telefon, const std::string& telefax);

// The mobile prefixes stored with persons that begin with "01", sorted.
std::vector<std::string> MobilVorwahlen();

// The condition on addresses (A) joined to their persons (P) that finds addresses similar to
// this one: same firm name, same first and last name of a person, or same telephone. Empty
// when there is nothing to compare. Values are escaped for the statement.
std::string DuplicateCondition(const CAdresse& adresse, const CPerson& person);
// The IDs of the other addresses matching the condition, in the order the server gives them.
std::vector<unsigned> FindDuplicates(CAdresse& adresse, const CPerson& person);
} // namespace addressentry
