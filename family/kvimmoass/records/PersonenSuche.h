#pragma once
// Looking persons up: those of one name (to catch a person entered twice) and the condition of
// the birthday list.

#include <optional>
#include <string>

class CPerson;

// The persons with exactly this name and first name, at most 20: ID, the full name ("Name")
// and the company of their business address ("Firma"), by name.
std::string PersonenGleichenNamensListe(const std::string& name, const std::string& vorname);
// Whether a person bears exactly this name and first name; no answer when the server refuses
// the count.
std::optional<bool> PersonGleichenNamensVorhanden(const std::string& name, const std::string& vorname);
// The WHERE of the birthday list over addresses A and persons P: the persons of their address
// whose birthday falls into the window (the list's own date condition), when asked only the
// important ones not yet done this year, and when given only those of the agent.
std::string GeburtstagslisteBedingung(const std::string& fenster, bool nurWichtige, int jahr,
                                      std::optional<int> idVermittler);
// Loads the first person whose column (Name or Vorname, the program's own choice) begins with
// the typed text; false when there is none.
bool ErstePersonMitAnfang(CPerson& person, const char* column, const std::string& anfang);
