#pragma once
// The queries the address module's lists and combo boxes load: each list asks here for its
// statement and only shows the rows.

#include <string>

class CEigenschaftText;
class CPAZ;
class CPerson;
class CTabelle;

// The address links of the person, by kind.
std::string PAZListeNachPerson(CPAZ& paz, int idPerson);
// Each address kind that is not blank, once, in alphabetical order.
std::string AdressartenListe(CPAZ& paz);
// The titles and the mobile prefixes the persons hold, each once, without blanks.
std::string TitelListe(CPerson& person);
std::string MobilVorwahlListe(CPerson& person);
// The recipients of a letter (serial letter rows of IDBrief) with the address's search term
// and the name the list shows: the company for a row without person, else title, first name
// and name.
std::string EmpfaengerListe(CTabelle& serienbrief, int idBrief);
// The letters sent to the address that still exist, the latest first, with title and subject.
std::string BriefListeNachAdresse(CTabelle& serienbrief, CTabelle& brief, int idAdr);
// The property texts of the catalogue, alphabetically.
std::string EigenschaftTextListe(CEigenschaftText& text);
