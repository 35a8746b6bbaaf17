/*
 * Keeps an address record together with its persons, and turns both into names, salutations, phone
 * numbers and letter heads. Most wording methods call loadPerson, which fills the shared
 * m_AktPerson, and then read its fields, so a person's data holds only until the next load. Person
 * 0 stands for the chosen contact or, failing that, a person of the address. Persons come from the
 * database or, if m_pPersonRows is set, from rows read beforehand. Add imports an address: it
 * looks for an existing one, inserts it if there is none, and then sees to the person.
 */
#include "family/kvimmoass/records/Adresse.h"
#include "core/Escape.h"
#include "core/StoreChanged.h"
#include "core/RowReading.h"
#include "platform/afxbase/CodePage.h"
#include "family/kvimmoass/records/AdresseImport.h"
#include "family/kvimmoass/records/PAZ.h"

#include <cctype>

using kvwording::Join;

CAdresse::CAdresse()
{
    m_strTable = "adressen";
    // Binds each column name to the member that holds its value. A new column needs its member
    // registered here as well.
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDForeign", &IDForeign, 'S', 10, 0, 1);
    m_Felder.Add("IDOwner", &IDOwner, 'i', 10, 0, 1);
    m_Felder.Add("IDCompany", &IDCompany, 'i', 10, 0, 1);
    m_Felder.Add("IDOriginal", &IDOriginal, 'i', 10, 0, 1);
    m_Felder.Add("Kundennummer", &Kundennummer, 'S', 15);
    m_Felder.Add("FirmenAnrede", &FirmenAnrede, 'S', 50);
    m_Felder.Add("FirmenName", &FirmenName, 'S', 100);
    m_Felder.Add("FirmenName2", &FirmenName2, 'S', 100);
    m_Felder.Add("Strasse", &Strasse, 'S', 50);
    m_Felder.Add("Plzpostfach", &Plzpostfach, 'S', 6);
    m_Felder.Add("Postfach", &Postfach, 'S', 10);
    m_Felder.Add("PostfachAnschreiben", &PostfachAnschreiben, 'i', 1);
    m_Felder.Add("Land", &Land, 'S', 3);
    m_Felder.Add("Plz", &Plz, 'S', 5);
    m_Felder.Add("Ort", &Ort, 'S', 50);
    m_Felder.Add("TelefonVorwahl", &TelefonVorwahl, 'S', 50);
    m_Felder.Add("Telefon", &Telefon, 'S', 50);
    m_Felder.Add("TelefaxVorwahl", &TelefaxVorwahl, 'S', 50);
    m_Felder.Add("Telefax", &Telefax, 'S', 50);
    m_Felder.Add("URL", &URL, 'S', 50);
    m_Felder.Add("FirmenEmail", &FirmenEmail, 'S', 50);
    m_Felder.Add("FirmenAnsprache", &FirmenAnsprache, 'S', 100);
    m_Felder.Add("FirmenAnsprache2", &FirmenAnsprache2, 'S', 100);
    m_Felder.Add("Bemerkung", &Bemerkung, 'S', 0);
    m_Felder.Add("Zusatzinformation", &Zusatzinformation, 'S', 0);
    m_Felder.Add("Suchbegriff", &Suchbegriff, 'S', 50, 0, 1);
    m_Felder.Add("Erfassungsdatum", &Erfassungsdatum, 'D', 10, 0, 1);
    m_Felder.Add("LastChange", &LastChange, 'D', 10, 0, 1);
    m_Felder.Add("LastEdit", &LastEdit, 'D', 10, 0, 1);
    m_Felder.Add("IDVermittler", &IDVermittler, 'i', 0, 0, 1);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("Bearbeiter", &Bearbeiter, 'S', 50, 0, 1);
    m_Felder.Add("BemerkungRot", &BemerkungRot, 'S', 0);
    m_Felder.Add("ZusatzTextBegruessung", &ZusatzTextBegruessung, 'S', 0);
}

CAdresse& CAdresse::operator=(const CAdresse* other)
{
    // A null pointer leaves the record as it is. The inner assignment takes a reference and so
    // does not call this operator again.
    if (other)
        *this = *other;
    return *this;
}

unsigned CAdresse::loadFirst(const std::string& condition)
{
    // The condition is inserted as SQL text, so callers escape the values in it. If several
    // addresses match, the lowest ID wins.
    return LoadFirstRow(*this, Format("SELECT * FROM %s WHERE %s ORDER BY ID LIMIT 1", GetFullTableName(), condition.c_str()));
}

void CAdresse::SetSuchbegriff(const std::string& text)
{
    const CFeld* column = GetFeld("Suchbegriff");
    // Cut to the column's size; a size of 0 or an unknown column leaves the text whole.
    Suchbegriff = column && column->size ? Utf8Left(text, column->size) : text;
}

unsigned CAdresse::GetBySuchbegriff(const std::string& suchbegriff)
{
    return loadFirst("Suchbegriff='" + Escape(suchbegriff) + "'");
}

unsigned CAdresse::GetByIDPerson(int idPerson)
{
    m_AktPerson.SetDatabase(GetDatabase());
    // The checks depend on their order: the person has to be loaded before its IDAdr can lead to
    // the address. Whichever step fails, the record is blanked, so that no earlier address remains
    // in it.
    if (!idPerson || !m_AktPerson.Seek(idPerson) || !m_AktPerson.IDAdr || !Seek(m_AktPerson.IDAdr))
    {
        Blank();
        return 0;
    }
    SelectPerson(idPerson);
    return ID;
}

unsigned CAdresse::AlredyExists()
{
    // Without this test a blank foreign ID would match other addresses that have none. The search
    // returns an ID and does not load the found address into this record.
    if (Trim(IDForeign).empty())
        return 0;
    MYSQL_RES* res = NewQuery("SELECT ID FROM %s WHERE IDForeign='%s' ORDER BY ID LIMIT 1",
                              GetFullTableName(), Escape(IDForeign).c_str());
    MYSQL_ROW row = FetchRow(res);
    unsigned id = row && row[0] ? unsigned(std::strtoul(row[0], nullptr, 10)) : 0;
    FreeResult(res);
    return id;
}

int CAdresse::StorePerson(int idPerson, bool undo)
{
    return StoreChanged(
        *this, [idPerson](CAdresse& a) { a.SelectPerson(idPerson); }, undo);
}

bool CAdresse::IstKundennummerBereitsVergeben(const std::string& nummer)
{
    // A blank number never counts as taken, since many addresses may have none.
    if (Trim(nummer).empty())
        return false;
    // The record's own ID is left out, so storing an address again does not clash with its own
    // number.
    MYSQL_RES* res = NewQuery("SELECT ID FROM %s WHERE ID!=%d AND Kundennummer='%s' LIMIT 1",
                              GetFullTableName(), int(ID), Escape(nummer).c_str());
    bool found = FetchRow(res) != nullptr;
    FreeResult(res);
    return found;
}

// Persons

std::vector<int> CAdresse::personIDs()
{
    std::vector<int> ids;
    if (!ID)
        return ids;
    // Rows read beforehand spare the query; their order is then the order of the persons.
    if (m_pPersonRows)
    {
        for (const auto& [id, at] : m_pPersonRows->rows)
            ids.push_back(id);
        return ids;
    }
    m_AktPerson.SetDatabase(GetDatabase());
    MYSQL_RES* res = m_AktPerson.NewQuery("SELECT ID FROM %s WHERE IDAdr=%u ORDER BY ID",
                                          m_AktPerson.GetFullTableName(), ID);
    // The IDs are collected in full and the result is freed before callers load persons, because
    // loading uses the same m_AktPerson.
    while (MYSQL_ROW row = m_AktPerson.FetchRow(res))
        ids.push_back(row[0] ? std::atoi(row[0]) : 0);
    m_AktPerson.FreeResult(res);
    return ids;
}

// Loads a person into m_AktPerson and tells whether that worked; after false the contents must not
// be used. Callers read what they need before the next call, which overwrites it.
bool CAdresse::loadPerson(int idPerson)
{
    if (m_pPersonRows)
        return loadPersonRow(idPerson);
    m_AktPerson.SetDatabase(GetDatabase());
    // Always read afresh: the person may have been changed since it was last loaded.
    if (idPerson)
        return m_AktPerson.Seek(idPerson) == 1;
    // The chosen contact only while it still belongs to this address.
    if (IDPerson && m_AktPerson.Seek(IDPerson) == 1 && m_AktPerson.IDAdr == int(ID))
        return true;
    // An address not yet stored has ID 0 and therefore no persons to fall back on.
    return ID && m_AktPerson.Get(int(ID)) == 1;
}

int CAdresse::GetIDPerson()
{
    // Works on m_Person, so the person currently in m_AktPerson is not disturbed.
    m_Person.SetDatabase(GetDatabase());
    if (IDPerson && m_Person.Seek(IDPerson) == 1 && m_Person.IDAdr == int(ID))
        return IDPerson;
    return ID && m_Person.Get(int(ID)) == 1 ? int(m_Person.ID) : 0;
}

CPerson CAdresse::GetPerson()
{
    // After a failed load m_AktPerson could still hold another person, so it is blanked before the
    // copy is returned.
    if (!loadPerson(0))
        m_AktPerson.Blank();
    return m_AktPerson;
}

int CAdresse::GetAnzahlPersonen()
{
    return int(personIDs().size());
}

int CAdresse::GetLebenspartner()
{
    // The first person in the list other than the contact: with persons 4, 7 and 9 and contact 4
    // it is 7. With the contact alone the result is 0.
    int chosen = GetIDPerson();
    for (int id : personIDs())
        if (id != chosen)
            return id;
    return 0;
}

int CAdresse::GetIDFirstPerson()
{
    // The IDs are fixed at the start of the walk, so loading other persons in between does not
    // lose the position.
    m_PersonIDs = personIDs();
    m_nPersonPos = 0;
    return GetIDNextPerson();
}

int CAdresse::GetIDNextPerson()
{
    // The position moves on before the load, so an ID that can no longer be loaded is passed over
    // once and not tried again. The person found stays in m_AktPerson; 0 marks the end.
    while (m_nPersonPos < int(m_PersonIDs.size()))
        if (loadPerson(m_PersonIDs[size_t(m_nPersonPos++)]))
            return int(m_AktPerson.ID);
    return 0;
}

void CAdresse::ClosePersonList()
{
    m_PersonIDs.clear();
    m_nPersonPos = 0;
}

bool CAdresse::loadPersonRow(int idPerson)
{
    const auto& rows = m_pPersonRows->rows;
    auto load = [this](MYSQL_ROW_OFFSET at) {
        // The stored offsets are valid only within this result. Seeking moves its read position,
        // so the row has to be fetched straight after.
        mysql_row_seek(m_pPersonRows->result, at);
        return m_AktPerson.GetData(m_AktPerson.FetchRow(m_pPersonRows->result)) != 0;
    };
    // Person 0 is replaced by the chosen contact. If IDPerson is 0 too, no row is searched for and
    // the fallback below decides.
    const int wanted = idPerson ? idPerson : IDPerson;
    for (const auto& [id, at] : rows)
        if (wanted && id == wanted)
            return load(at);
    // Without a chosen contact of this address the first one stands in, as on the server.
    return !idPerson && ID && !rows.empty() && load(rows.front().second);
}

// Wording

std::string CAdresse::GetName()
{
    // The company name takes precedence; a person's name is used only for addresses without one.
    if (!Trim(FirmenName).empty())
        return Trim(FirmenName);
    return loadPerson(0) ? m_AktPerson.GetName() : "";
}

std::string CAdresse::GetVorname(int idPerson)
{
    return loadPerson(idPerson) ? Trim(m_AktPerson.Vorname) : "";
}

std::string CAdresse::GetNachname(int idPerson)
{
    return loadPerson(idPerson) ? Trim(m_AktPerson.Name) : "";
}

std::string CAdresse::GetTitel(int idPerson)
{
    return loadPerson(idPerson) ? Trim(m_AktPerson.Titel) : "";
}

std::string CAdresse::GetEmail(int idPerson)
{
    // Here the person comes first and the company's address is the fallback, the reverse of
    // GetName and GetAnrede.
    if (loadPerson(idPerson) && !Trim(m_AktPerson.Email).empty())
        return Trim(m_AktPerson.Email);
    return Trim(FirmenEmail);
}

std::string CAdresse::GetTelefon() const
{
    return kvwording::Nummer(TelefonVorwahl, Telefon);
}

std::string CAdresse::GetTelefax() const
{
    return kvwording::Nummer(TelefaxVorwahl, Telefax);
}

std::string CAdresse::GetTelefonnummer() const
{
    return kvwording::Waehlnummer(TelefonVorwahl + Telefon);
}

std::string CAdresse::GetTelefaxnummer() const
{
    return kvwording::Waehlnummer(TelefaxVorwahl + Telefax);
}

std::string CAdresse::GetDurchwahlnummer(int idPerson)
{
    if (!loadPerson(idPerson) || Trim(m_AktPerson.Durchwahl).empty())
        return GetTelefonnummer();
    // The extension takes the place of the switchboard's digits behind the last dash.
    std::string stamm = Telefon;
    // With Telefon "1234-0" and extension "56" the base becomes "1234" and the number ends in
    // "123456". Without a dash the extension is simply appended.
    if (size_t dash = stamm.rfind('-'); dash != std::string::npos)
        stamm.erase(dash);
    return kvwording::Waehlnummer(TelefonVorwahl + stamm + m_AktPerson.Durchwahl);
}

std::string CAdresse::GetMobiltelefon()
{
    return loadPerson(0) ? m_AktPerson.GetMobiltelefon() : "";
}

std::string CAdresse::GetAnrede(int idPerson)
{
    if (!Trim(FirmenAnrede).empty())
        return Trim(FirmenAnrede);
    return loadPerson(idPerson) ? Trim(m_AktPerson.Anrede) : "";
}

std::string CAdresse::GetZHd()
{
    // Only a company's address names a contact this way; for a private address GetName already
    // gives the person.
    if (Trim(FirmenName).empty() || !loadPerson(0))
        return "";
    std::string name = Join({kvwording::AnredeImBriefkopf(m_AktPerson.Anrede), m_AktPerson.GetName()}, " ");
    return name.empty() ? "" : "z. Hd. " + name;
}

std::string CAdresse::GetAnsprache(int n)
{
    // n = 1 gives the first line, 2 the second, any other value both. A stored company salutation
    // beats the one made from the contact, and FirmenAnsprache2 counts only when FirmenAnsprache
    // is filled.
    std::string erste, zweite;
    if (!Trim(FirmenAnsprache).empty())
    {
        erste = Trim(FirmenAnsprache);
        zweite = Trim(FirmenAnsprache2);
    }
    else
        erste = loadPerson(0) ? m_AktPerson.Briefanrede() : "Sehr geehrte Damen und Herren,";
    if (n == 1)
        return erste;
    if (n == 2)
        return zweite;
    return Join({erste, zweite}, "\n");
}

std::string CAdresse::GetAnsprachePrivat(int idPerson)
{
    if (loadPerson(idPerson) && !Trim(m_AktPerson.AnsprachePrivat).empty())
        return Trim(m_AktPerson.AnsprachePrivat);
    return GetAnsprache(0);
}

std::string CAdresse::GetNachnameVorname(int idPerson)
{
    // With 0 the names of all persons are strung together and not just the contact's.
    if (idPerson)
        return loadPerson(idPerson) ? m_AktPerson.GetNachnameVorname() : "";
    std::string out;
    for (int id : personIDs())
        if (loadPerson(id))
            out = Join({out, m_AktPerson.GetNachnameVorname()}, " und ");
    return out;
}

std::string CAdresse::GetLandPlzOrt() const
{
    std::string plzOrt = Join({Trim(Plz), Trim(Ort)}, " ");
    // A country without postcode and town gives an empty text. "D", "10115" and "Berlin" become
    // "D-10115 Berlin".
    if (Trim(Land).empty() || plzOrt.empty())
        return plzOrt;
    return Trim(Land) + "-" + plzOrt;
}

std::string CAdresse::Adresszeile()
{
    return Join({GetName(), Trim(Strasse), GetLandPlzOrt()}, ", ");
}

std::string CAdresse::AdresszeileTelFaxEmail()
{
    std::string tel = GetTelefon(), fax = GetTelefax(), mail = GetEmail(0);
    return Join({Adresszeile(), tel.empty() ? "" : "Tel. " + tel, fax.empty() ? "" : "Fax " + fax,
                 mail.empty() ? "" : "E-Mail " + mail},
                ", ");
}

std::vector<std::string> CAdresse::briefkopfZeilen()
{
    std::vector<std::string> zeilen;
    // Blank parts are dropped here, so the letter head has no gaps and its callers can rely on
    // non-empty lines.
    auto add = [&zeilen](const std::string& s) {
        if (!Trim(s).empty())
            zeilen.push_back(Trim(s));
    };
    bool person = loadPerson(0);
    if (!Trim(FirmenName).empty())
    {
        add(FirmenAnrede);
        add(FirmenName);
        add(FirmenName2);
        // A contact of a company is named below it ("z. Hd." style lines are the letter's).
        if (person && Trim(FirmenAnrede).empty())
            add(Join({kvwording::AnredeImBriefkopf(m_AktPerson.Anrede), m_AktPerson.GetName()}, " "));
    }
    else if (person)
    {
        add(kvwording::AnredeImBriefkopf(m_AktPerson.Anrede));
        add(m_AktPerson.GetName());
    }
    // The post office box replaces the street only if it is both wanted and filled in. Its own
    // postcode is used then, or the ordinary one if that is blank.
    if (PostfachAnschreiben && !Trim(Postfach).empty())
    {
        add("Postfach " + Trim(Postfach));
        add(Join({Trim(Plzpostfach).empty() ? Trim(Plz) : Trim(Plzpostfach), Trim(Ort)}, " "));
    }
    else
    {
        add(Strasse);
        add(Join({Trim(Plz), Trim(Ort)}, " "));
    }
    return zeilen;
}

std::string CAdresse::Briefkopf()
{
    std::string out;
    // Since no line is blank, an empty out means the first line, and no separator is put before
    // it.
    for (const std::string& z : briefkopfZeilen())
        out = out.empty() ? z : out + "\v" + z;
    return out;
}

bool CAdresse::IsEmpty() const
{
    // Looks at the postal fields only, and without trimming: a field holding just a blank counts
    // as filled.
    for (const std::string* feld : {&FirmenAnrede, &FirmenName, &FirmenName2, &Strasse, &Postfach, &Plzpostfach,
                                    &Land, &Plz, &Ort})
        if (!feld->empty())
            return false;
    return true;
}

std::string CAdresse::BriefkopfHTML()
{
    std::string out;
    for (const std::string& z : briefkopfZeilen())
    {
        // Each line is escaped before joining; escaping the finished text would turn the "<br>"
        // tags into visible characters.
        std::string e = EscapeHtml(z);
        out = out.empty() ? e : out + "<br>" + e;
    }
    return out;
}

// Unlike GetAnsprache this changes the record: it overwrites the first salutation line and clears
// the second, which belonged to the old wording. Storing is left to the caller.
std::string CAdresse::Briefanrede()
{
    if (loadPerson(0))
        FirmenAnsprache = m_AktPerson.Briefanrede();
    else
        FirmenAnsprache = "Sehr geehrte Damen und Herren,";
    FirmenAnsprache2.clear();
    return FirmenAnsprache;
}

std::string CAdresse::GetAnsprechpartnerliste()
{
    std::string out;
    for (int id : personIDs())
        if (loadPerson(id))
            out = Join({out, Join({m_AktPerson.GetName(), Trim(m_AktPerson.Position)}, ", ")}, "\n");
    return out;
}

void CAdresse::SetFamilie(CPerson& first, CPerson& second)
{
    std::string n1 = Trim(first.Name), n2 = Trim(second.Name);
    // With the same surname, or none for the second person, the surname appears once: "Anna" and
    // "Max" with "Muster" give "Anna und Max Muster". Otherwise both full names are joined.
    if (n1 == n2 || n2.empty())
        FirmenName = Join({Join({Trim(first.Vorname), Trim(second.Vorname)}, " und "), n1}, " ");
    else
        FirmenName = Join({first.GetName(), second.GetName()}, " und ");
    // Both persons are changed too: their salutations are renewed first, because the address
    // copies them. Nothing is stored here.
    first.SetAnsprache();
    second.SetAnsprache();
    FirmenAnsprache = first.Ansprache;
    FirmenAnsprache2 = second.Ansprache;
}

// Import

void BereinigeImport(CAdresseImport& imp)
{
    // Trimming comes first, because Add tests these fields for being empty and compares them with
    // stored values, and because the form of address below is compared exactly.
    for (std::string* s : {&imp.Kundennummer, &imp.Anrede, &imp.Zusatz, &imp.Vorname, &imp.Nachname,
                           &imp.Firma, &imp.Strasse, &imp.Plz, &imp.Ort})
        *s = Trim(*s);
    // The person record says "Herr"; the address block adds the "n" itself.
    if (imp.Anrede == "Herrn")
        imp.Anrede = "Herr";
}

void NeueAdresseAusImport(CAdresse& a, const CAdresseImport& imp)
{
    a.Blank();
    a.Kundennummer = imp.Kundennummer;
    a.FirmenName = imp.Firma;
    a.Strasse = imp.Strasse;
    a.Land = imp.Land;
    a.Plz = imp.Plz;
    a.Ort = imp.Ort;
    a.TelefonVorwahl = imp.TelefonVorwahl;
    a.Telefon = imp.Telefon;
    a.TelefaxVorwahl = imp.TelefaxVorwahl;
    a.Telefax = imp.Telefax;
    a.URL = imp.URL;
    a.Bemerkung = imp.Bemerkung;
    // The mail address goes to the company if there is one; otherwise NeuePersonAusImport gives it
    // to the person. The search term follows the same choice and passes through SetSuchbegriff to
    // fit its column.
    if (!imp.Firma.empty())
    {
        a.FirmenEmail = imp.Email;
        a.SetSuchbegriff(imp.Firma);
    }
    else
        a.SetSuchbegriff(Join({imp.Nachname, imp.Vorname, imp.Zusatz}, " "));
    a.Erfassungsdatum.Today();
    a.LastChange.Today();
}

void NeuePersonAusImport(CPerson& person, const CAdresseImport& imp)
{
    person.Blank();
    person.Vorname = imp.Vorname;
    person.Name = imp.Nachname;
    person.Anrede = imp.Anrede;
    person.Titel = imp.Zusatz;
    person.MobilVorwahl = imp.AutotelefonVorwahl;
    person.Mobiltelefon = imp.Autotelefon;
    if (imp.Firma.empty())
        person.Email = imp.Email; // a company's address is its own (FirmenEmail)
    person.Geburtsdatum = imp.Geburtsdatum;
    person.SetAnsprache();
}

// Returns the ID of the found or new address, or 0 if inserting it fails. The import record is
// passed by value, so cleaning it does not touch the caller's copy. An existing address keeps its
// data; just a missing contact and salutation are filled in.
unsigned CAdresse::Add(CAdresseImport imp)
{
    BereinigeImport(imp);

    CPerson person;
    person.SetDatabase(GetDatabase());

    // An address of the same customer number, else one at the same place with the same
    // company or the same person, is the one already there.
    unsigned found = 0;
    // A blank customer number is not searched for, as it would match an address that simply has
    // none.
    if (!imp.Kundennummer.empty())
        found = loadFirst("Kundennummer='" + Escape(imp.Kundennummer) + "'");
    std::string ort = "Plz='" + Escape(imp.Plz) + "' AND Strasse='" + Escape(imp.Strasse) + "'";
    if (!found && !imp.Firma.empty())
        found = loadFirst("FirmenName='" + Escape(imp.Firma) + "' AND " + ort);
    // Persons are compared only for imports without a company; a private person at the same place
    // is not matched to a company import.
    if (!found && imp.Firma.empty() && !imp.Nachname.empty())
    {
        person.Vorname = imp.Vorname;
        person.Name = imp.Nachname;
        std::string adressen = GetFullTableName();
        MYSQL_RES* res =
            person.NewQuery("SELECT p.IDAdr FROM %s p JOIN %s a ON a.ID=p.IDAdr WHERE TRIM(p.Vorname)='%s' "
                            "AND TRIM(p.Name)='%s' "
                            "AND a.%s AND a.Strasse='%s' ORDER BY a.ID LIMIT 1",
                            person.GetFullTableName(), adressen.c_str(), Escape(imp.Vorname).c_str(),
                            Escape(imp.Nachname).c_str(), ("Plz='" + Escape(imp.Plz) + "'").c_str(),
                            Escape(imp.Strasse).c_str());
        MYSQL_ROW row = person.FetchRow(res);
        int idAdr = row && row[0] ? std::atoi(row[0]) : 0;
        person.FreeResult(res);
        // The query gave only an ID. Seek loads that address into this record, because the steps
        // below work with its ID and fields.
        if (idAdr)
            found = unsigned(Seek(idAdr) == 1 ? idAdr : 0);
    }

    if (!found)
    {
        // Reached only when no search succeeded, so blanking the record here cannot discard a
        // found address.
        NeueAdresseAusImport(*this, imp);
        if (!QuickInsert(false))
            return 0;
    }

    // The person, unless the address already has one of that name.
    if (!imp.Vorname.empty() || !imp.Nachname.empty())
    {
        // The record may still hold data from the search above, so it is blanked before the names
        // to look for are set.
        person.Blank();
        person.Vorname = imp.Vorname;
        person.Name = imp.Nachname;
        unsigned idPerson = person.AlredyExists(int(ID));
        if (idPerson)
            person.Seek(int(idPerson));
        else
        {
            NeuePersonAusImport(person, imp);
            // The address is assigned before the insert, so that the new person's row already
            // points to it.
            person.AssignAdresse(int(ID));
            idPerson = person.QuickInsert(false);
        }
        // A person that could not be inserted is skipped; the address stays and its ID is still
        // returned.
        if (idPerson)
        {
            CPAZ paz;
            paz.SetDatabase(GetDatabase());
            paz.Add(person, int(ID), "", true);
            // A contact already chosen is kept. If there is none, the imported person becomes the
            // contact, and a salutation is made only where the address has none. The address row
            // was written before this, hence the update.
            if (!IDPerson)
            {
                SelectPerson(int(idPerson));
                if (Trim(FirmenAnsprache).empty())
                    Briefanrede();
                QuickUpdate();
            }
        }
    }
    return ID;
}
