#pragma once
// An address of the address book (table adressen) with its contact persons, and the import
// record that creates addresses from foreign data.

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "family/kvimmoass/records/Person.h"

#include <string>
#include <vector>

// An address's persons inside a stored result of all columns of the person table: each
// person's ID and the position of its row, by ID.
struct PersonRows
{
    MYSQL_RES* result = nullptr;
    std::vector<std::pair<int, MYSQL_ROW_OFFSET>> rows;
};

// One customer of a foreign data source.
class CAdresseImport
{
  public:
    std::string Kundennummer;
    std::string Anrede;
    std::string Zusatz; // addition to the name: the title
    std::string Vorname;
    std::string Nachname;
    std::string Firma;
    std::string Strasse;
    std::string Land;
    std::string Plz;
    std::string Ort;
    std::string TelefonVorwahl;
    std::string Telefon;
    std::string TelefaxVorwahl;
    std::string Telefax;
    std::string AutotelefonVorwahl;
    std::string Autotelefon;
    std::string Email;
    std::string URL;
    std::string Bemerkung;
    CDatum Geburtsdatum;
};

class CAdresse : public CTabelle
{
  public:
    CAdresse();
    CAdresse(const CAdresse&) = default;
    CAdresse& operator=(const CAdresse&) = default;
    CAdresse& operator=(const CAdresse* other);

    // Loading: Seek (id) as any table.
    int Get(int id) { return Seek(id); }
    // The first address with that search term; its ID, 0 when none.
    unsigned GetBySuchbegriff(const std::string& suchbegriff);
    // Sets the search term derived from a longer text (a firm's or a person's name), cut to
    // the column's width at a character boundary.
    void SetSuchbegriff(const std::string& text);
    // Loads the address of the person, chooses the person on it; the address ID, 0 when none.
    unsigned GetByIDPerson(int idPerson);
    // The ID of an address with the same IDForeign; 0 when none or when IDForeign is empty.
    unsigned AlredyExists();
    // True when another address has this customer number (an empty number never counts).
    bool IstKundennummerBereitsVergeben(const std::string& nummer);
    // Creates the address and its person from an import record, or finds them when they are
    // already there; the address stays loaded and its ID is returned (0 on failure).
    unsigned Add(CAdresseImport import);

    // The contact person.
    void SelectPerson(int idPerson) { IDPerson = idPerson; }
    // Chooses the contact person and writes only that choice to the row (with undo record when
    // asked): a card's copy of the row may be older than what another desk stored since.
    int StorePerson(int idPerson, bool undo);
    // A bulk job that read the persons of many addresses at once hands over this address's rows
    // and the lookups of persons read no more from the server; nullptr ends it.
    void UsePersonRows(const PersonRows* rows) { m_pPersonRows = rows; }
    int getIDPerson() const { return IDPerson; }
    // The chosen contact when it belongs to the address, else the first person; 0 when none.
    int GetIDPerson();
    // A copy of the chosen (or first) person of the address; blank when there is none.
    CPerson GetPerson();
    int GetAnzahlPersonen();
    // The ID of the address's other person beside the chosen contact; 0 when there is none.
    int GetLebenspartner();
    // Stepping through the persons of the address (loaded into the working person record).
    int GetIDFirstPerson();
    int GetIDNextPerson();
    void ClosePersonList();

    // Wording
    std::string GetName();
    std::string GetVorname(int idPerson = 0);
    std::string GetNachname(int idPerson = 0);
    std::string GetTitel(int idPerson = 0);
    std::string GetEmail(int idPerson = 0);
    std::string GetStrasse() const { return Strasse; }
    std::string GetTelefon() const;
    std::string GetTelefax() const;
    std::string GetTelefonnummer() const;
    std::string GetTelefaxnummer() const;
    std::string GetDurchwahlnummer(int idPerson);
    std::string GetMobiltelefon();
    // The company's salutation, else that of the person with that ID (0: the chosen one).
    std::string GetAnrede(int idPerson = 0);
    // The attention line of a company's contact ("z. Hd. Herrn Hans Muster"); empty for a
    // private address, whose person is already its name.
    std::string GetZHd();
    // The letter salutation: the address's own lines (a couple's two) when set, else the one of
    // the chosen person. n = 1 or 2: only that line; 0: all of them, one per line.
    std::string GetAnsprache(int n = 0);
    // The private salutation of the person with that ID (0: the chosen one); the letter
    // salutation when the person has none.
    std::string GetAnsprachePrivat(int idPerson = 0);
    // "Name, Vorname" of the person with that ID; 0: of all persons joined by " und ".
    std::string GetNachnameVorname(int idPerson = 0);
    std::string GetLandPlzOrt() const;
    std::string Adresszeile();
    std::string AdresszeileTelFaxEmail();
    // The postal block, lines separated by vertical tabs.
    std::string Briefkopf();
    std::string BriefkopfHTML();
    // True when none of the postal fields is filled.
    bool IsEmpty() const;
    // Both salutation lines from the chosen person; returns the first.
    std::string Briefanrede();
    // Names of the persons, one per line.
    std::string GetAnsprechpartnerliste();
    // A couple: name line and salutations from both persons.
    void SetFamilie(CPerson& first, CPerson& second);

    std::string IDForeign;
    std::string Kundennummer;
    std::string FirmenAnrede;
    std::string FirmenName;
    std::string FirmenName2;
    std::string Strasse;
    std::string Plzpostfach;
    std::string Postfach;
    int PostfachAnschreiben = 0;
    std::string Land;
    std::string Plz;
    std::string Ort;
    std::string TelefonVorwahl;
    std::string Telefon;
    std::string TelefaxVorwahl;
    std::string Telefax;
    std::string URL;
    std::string FirmenEmail;
    std::string FirmenAnsprache;
    std::string FirmenAnsprache2;
    std::string Bemerkung;
    std::string BemerkungRot;
    std::string Zusatzinformation;
    std::string ZusatzTextBegruessung;
    std::string Suchbegriff;
    CDatum Erfassungsdatum;
    CDatum LastChange;
    CDatum LastEdit;
    int IDVermittler = 0;
    int IDOwner = 0;
    int IDCompany = 0;
    int IDOriginal = 0;
    std::string Bearbeiter;
    CPerson m_Person;     // the stored contact (GetIDPerson)
    int IDPerson = 0;     // the chosen contact
    int m_nPersonPos = 0; // position in m_PersonIDs while stepping
    CPerson m_AktPerson;  // the working person record

  private:
    // The person of that ID (0: the chosen or first one) loaded into the working record.
    bool loadPerson(int idPerson);
    bool loadPersonRow(int idPerson);
    std::vector<int> personIDs();
    std::vector<std::string> briefkopfZeilen();
    unsigned loadFirst(const std::string& condition);

    std::vector<int> m_PersonIDs;
    const PersonRows* m_pPersonRows = nullptr;
};
