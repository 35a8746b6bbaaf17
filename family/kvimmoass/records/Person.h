#pragma once
// A person of the address book (table personen); an address has one or more of them.

#include "core/Datum.h"
#include "core/Tabelle.h"

#include <string>

class CPerson : public CTabelle
{
  public:
    CPerson();
    ~CPerson() override = default;
    CPerson(const CPerson&) = default;
    CPerson& operator=(const CPerson&) = default;

    // A blank person is a new one: its marital status is "unbekannt" (4), not "verheiratet".
    void Blank() override;

    // Loading. Each gives 1 when a row was loaded; 0 leaves the record blank.
    int GetPerson(int idPerson);
    // The first person of an address.
    int Get(int idAdr);
    // The ID of a person with the same trimmed first name and surname, of the given address
    // (0: of any address); 0 when there is none.
    unsigned AlredyExists(int idAdr);

    bool AssignAdresse(int idAdr);

    // The letter salutation from Anrede and Name.
    void SetAnsprache();
    void SetAnsprache(const std::string& text) { Ansprache = text; }
    const std::string& GetAnsprache() const { return Ansprache; }
    // The stored letter salutation, or the one derived from Anrede and Name when none is stored.
    std::string Briefanrede() const;

    // Title, first name and surname joined by blanks (of the person with that ID; 0: this one).
    std::string GetName(int idPerson = 0);
    // Salutation and name ("Herr Dr. Hans Muster").
    std::string GetAnredeName(int idPerson = 0);
    // "Name, Vorname" (either alone when the other is empty).
    std::string GetNachnameVorname() const;
    // Prefix and number joined by " / "; the dialling forms keep only digits and a leading +.
    std::string GetMobiltelefon() const;
    std::string GetMobiltelefonPrivat() const;
    std::string GetMobiltelefonnummer() const;
    std::string GetMobiltelefonnummerPrivat() const;
    // The marital status as the address dialog lists it; "unbekannt" out of range.
    std::string GetFamilienstand() const;

    // The statements of the person lists, read through this table.
    // The birthday list: where is the whole WHERE clause (joining A.ID=P.IDAdr); the rows in
    // calendar order from startMonatTag (mmdd), so a window across New Year lists December first.
    std::string GeburtstagslisteSql(CTabelle& adresse, const char* where, long startMonatTag);
    // The month-day window from start to end: " AND (...)" on the birth date of the alias; a
    // window whose start lies after its end wraps round New Year and takes both sides.
    static std::string GeburtstagsfensterBedingung(const CDatum& start, const CDatum& end, const char* alias);
    // Whether a person marked important and not done in `year` has a birthday in the window.
    static bool WichtigerGeburtstag(const CDatum& start, const CDatum& end, int year);
    // The persons of an address with their telephone columns, by name.
    std::string PersonenDerAdresseSql(int idAdr);
    // The persons by name: mode 1 those the selection table auswahl names, 2 the others, any
    // other all of them.
    MYSQL_RES* AuswahlAbfrage(CTabelle& auswahl, int mode);

    std::string Anrede;
    std::string Titel;
    std::string Vorname;
    std::string Name;
    std::string Geburtsort;
    std::string Geburtsname;
    CDatum Geburtsdatum;
    std::string Email;
    std::string MobilVorwahl;
    std::string Mobiltelefon;
    std::string MobilVorwahlPrivat;
    std::string MobiltelefonPrivat;
    std::string Durchwahl;
    std::string DurchwahlFax;
    std::string AnsprachePrivat;
    std::string Abteilung;
    std::string Position;
    std::string Beruf;
    std::string IDForeignAdr;
    std::string Staatsang;
    int Familienstand = 4;
    int GeburtstagWichtig = 0;
    int GeburtstagErledigt = 0;
    std::string Ansprache;
    int IDAdr = 0;
};

// Wording helpers shared by the address records.
namespace kvwording
{
// The parts that are not empty, joined by sep.
std::string Join(std::initializer_list<std::string> parts, const std::string& sep);
// Prefix and number joined by " / ".
std::string Nummer(const std::string& vorwahl, const std::string& nummer);
// Digits only (a leading + kept), for dialling.
std::string Waehlnummer(const std::string& text);
// The salutation as it stands in an address block: "Herr" becomes "Herrn".
std::string AnredeImBriefkopf(const std::string& anrede);
} // namespace kvwording
