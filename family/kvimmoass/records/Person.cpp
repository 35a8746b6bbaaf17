/*
 * Maps a person to the table personen, composes names, salutations and telephone numbers from its
 * fields, and builds the SQL of the birthday and selection lists. The constructor ties the members
 * to their columns, which the loading methods then fill. Some list methods only return a statement
 * for the caller to run, others run it themselves. GetName and GetAnredeName can load another
 * person into this very record, so its previous fields are gone afterwards.
 */
#include "family/kvimmoass/records/Person.h"
#include "core/Escape.h"
#include "core/Query.h"
#include "family/kvimmoass/records/PAZ.h"

#include <cctype>

namespace kvwording
{
std::string Join(std::initializer_list<std::string> parts, const std::string& sep)
{
    std::string out;
    for (const std::string& p : parts)
    {
        // Empty parts bring no separator: "", "Hans", "Muster" give "Hans Muster". A part of
        // blanks alone would count, which is why the callers trim first.
        if (p.empty())
            continue;
        if (!out.empty())
            out += sep;
        out += p;
    }
    return out;
}

std::string Nummer(const std::string& vorwahl, const std::string& nummer)
{
    return Join({Trim(vorwahl), Trim(nummer)}, " / ");
}

std::string Waehlnummer(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '+' && out.empty()))
            out += c;
    return out;
}

std::string AnredeImBriefkopf(const std::string& anrede)
{
    return Trim(anrede) == "Herr" ? "Herrn" : Trim(anrede);
}
} // namespace kvwording

using kvwording::Join;

CPerson::CPerson()
{
    m_strTable = "personen";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Anrede", &Anrede, 'S', 50, 0, 1);
    m_Felder.Add("Titel", &Titel, 'S', 50, 0, 1);
    m_Felder.Add("Vorname", &Vorname, 'S', 50, 0, 1);
    m_Felder.Add("Name", &Name, 'S', 50, 0, 1);
    m_Felder.Add("MobilVorwahl", &MobilVorwahl, 'S', 50);
    m_Felder.Add("Mobiltelefon", &Mobiltelefon, 'S', 50);
    m_Felder.Add("Durchwahl", &Durchwahl, 'S', 50);
    m_Felder.Add("Email", &Email, 'S', 50);
    m_Felder.Add("Ansprache", &Ansprache, 'S', 100);
    m_Felder.Add("AnsprachePrivat", &AnsprachePrivat, 'S', 100);
    m_Felder.Add("Geburtsdatum", &Geburtsdatum, 'D', 10, 0, 1);
    m_Felder.Add("Abteilung", &Abteilung, 'S', 50);
    m_Felder.Add("Position", &Position, 'S', 50);
    m_Felder.Add("IDForeignAdr", &IDForeignAdr, 'S', 10);
    m_Felder.Add("GeburtstagWichtig", &GeburtstagWichtig, 'i', 1, 0, 1);
    m_Felder.Add("GeburtstagErledigt", &GeburtstagErledigt, 'i', 4, 0, 1);
    m_Felder.Add("Geburtsname", &Geburtsname, 'S', 50, 0, 1);
    m_Felder.Add("Geburtsort", &Geburtsort, 'S', 50, 0, 1);
    m_Felder.Add("Beruf", &Beruf, 'S', 50, 0, 1);
    m_Felder.Add("MobilVorwahlPrivat", &MobilVorwahlPrivat, 'S', 50);
    m_Felder.Add("MobiltelefonPrivat", &MobiltelefonPrivat, 'S', 50);
    m_Felder.Add("DurchwahlFax", &DurchwahlFax, 'S', 50);
    m_Felder.Add("Staatsang", &Staatsang, 'S', 50);
    m_Felder.Add("Familienstand", &Familienstand, 'i', 2);
    // Lists of persons by name (the prospect pool) read their first screen from this key.
    AddIndex("Name_Vorname", "Name,Vorname");
}

void CPerson::Blank()
{
    CTabelle::Blank();
    // Set after the base call so that its reset cannot overwrite it; 0 would read as
    // "verheiratet".
    Familienstand = 4;
}

int CPerson::GetPerson(int idPerson)
{
    return Seek(idPerson);
}

int CPerson::Get(int idAdr)
{
    // Address 0 means none; the query would otherwise pick up a person stored without an address.
    if (idAdr == 0)
    {
        Blank();
        return 0;
    }
    MYSQL_RES* res =
        NewQuery("SELECT * FROM %s WHERE IDAdr=%d ORDER BY ID LIMIT 1", GetFullTableName(), idAdr);
    MYSQL_ROW row = FetchRow(res);
    // The row points into the result set, so it must be read before FreeResult.
    GetData(row);
    FreeResult(res);
    return row ? 1 : 0;
}

unsigned CPerson::AlredyExists(int idAdr)
{
    // Both sides are trimmed, so stray blanks do not hide a match; Escape lets a name such as
    // O'Neil stand inside the quotes.
    std::string cond =
        "TRIM(Vorname)='" + Escape(Trim(Vorname)) + "' AND TRIM(Name)='" + Escape(Trim(Name)) + "'";
    if (idAdr)
        cond += Format(" AND IDAdr=%d", idAdr);
    MYSQL_RES* res =
        NewQuery("SELECT ID FROM %s WHERE %s ORDER BY ID LIMIT 1", GetFullTableName(), cond.c_str());
    MYSQL_ROW row = FetchRow(res);
    // Only the ID is read, and the fields of this record stay as the user entered them.
    unsigned id = row && row[0] ? unsigned(std::strtoul(row[0], nullptr, 10)) : 0;
    FreeResult(res);
    return id;
}

bool CPerson::AssignAdresse(int idAdr)
{
    // Changes the member only; the row in the table stays as it is until the record is saved.
    IDAdr = idAdr;
    return true;
}

void CPerson::SetAnsprache()
{
    std::string anrede = Trim(Anrede), name = Trim(Name);
    // "Herr" with "Muster" gives "Sehr geehrter Herr Muster,". Without a surname, or with another
    // form of address, the general wording is used; the title does not appear.
    if (!name.empty() && (anrede == "Herr" || anrede == "Herrn"))
        Ansprache = "Sehr geehrter Herr " + name + ",";
    else if (!name.empty() && anrede == "Frau")
        Ansprache = "Sehr geehrte Frau " + name + ",";
    else
        Ansprache = "Sehr geehrte Damen und Herren,";
}

std::string CPerson::Briefanrede() const
{
    if (!Trim(Ansprache).empty())
        return Ansprache;
    // Derived in a temporary person, so that the wording does not end up as the stored salutation
    // of this one.
    CPerson derived;
    derived.Anrede = Anrede;
    derived.Name = Name;
    derived.SetAnsprache();
    return derived.Ansprache;
}

std::string CPerson::GetName(int idPerson)
{
    // The table is read only for an ID other than the loaded one; that person then replaces this
    // record. An ID that is not found gives an empty name.
    if (idPerson && unsigned(idPerson) != ID && !Seek(idPerson))
        return "";
    return Join({Trim(Titel), Trim(Vorname), Trim(Name)}, " ");
}

std::string CPerson::GetAnredeName(int idPerson)
{
    // Must run before Anrede is read, since it may load the other person whose salutation is
    // wanted.
    std::string name = GetName(idPerson);
    return Join({Trim(Anrede), name}, " ");
}

std::string CPerson::GetNachnameVorname() const
{
    return Join({Trim(Name), Trim(Vorname)}, ", ");
}

std::string CPerson::GetMobiltelefon() const
{
    return kvwording::Nummer(MobilVorwahl, Mobiltelefon);
}

std::string CPerson::GetMobiltelefonPrivat() const
{
    return kvwording::Nummer(MobilVorwahlPrivat, MobiltelefonPrivat);
}

std::string CPerson::GetMobiltelefonnummer() const
{
    return kvwording::Waehlnummer(MobilVorwahl + Mobiltelefon);
}

std::string CPerson::GetMobiltelefonnummerPrivat() const
{
    return kvwording::Waehlnummer(MobilVorwahlPrivat + MobiltelefonPrivat);
}

std::string CPerson::GetFamilienstand() const
{
    // The position in the list is the number stored in the column, so the order must not change.
    static const char* const texte[] = {"verheiratet", "ledig", "geschieden", "verwitwet", "unbekannt"};
    return Familienstand >= 0 && Familienstand < 5 ? texte[Familienstand] : "unbekannt";
}

std::string CPerson::GeburtstagslisteSql(CTabelle& adresse, const char* where, long startMonatTag)
{
    // The first sort key is 0 from the start day on and 1 before it: with 1215 a birthday on 1220
    // comes before one on 0105. The doubled percent signs leave single ones for DATE_FORMAT.
    return Format(
        "SELECT P.*, TRIM(REPLACE(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name), '  ', ' ')) AS Personen, "
        "DATE_FORMAT(P.Geburtsdatum, '%%m%%d') AS MonthDay, A.Suchbegriff FROM %s P, %s A %s ORDER BY "
        "MonthDay<'%04ld', MonthDay",
        GetFullTableName(), adresse.GetFullTableName(), where, startMonatTag);
}

std::string CPerson::GeburtstagsfensterBedingung(const CDatum& start, const CDatum& end, const char* alias)
{
    // The last four digits are month and day: 20241220 gives 1220.
    const long von = start.Long() % 10000;
    const long bis = end.Long() % 10000;
    // The alias must bring its own dot, "P." for instance, or be empty.
    const std::string md = Format("DATE_FORMAT(%sGeburtsdatum, '%%m%%d')", alias);
    if (von <= bis)
        return Format(" AND %s>=%04ld AND %s<=%04ld", md.c_str(), von, md.c_str(), bis);
    // From 1220 to 0110 this takes 1220 to 1231 or 0101 to 0110. The outer brackets keep the OR
    // from breaking up the conditions the window is appended to.
    return Format(" AND (%s>=%04ld AND %s<=1231 OR %s>=0101 AND %s<=%04ld)", md.c_str(), von, md.c_str(),
                  md.c_str(), md.c_str(), bis);
}

bool CPerson::WichtigerGeburtstag(const CDatum& start, const CDatum& end, int year)
{
    CPerson person;
    CQuery query(person);
    // GROUP BY gives one row for each matching person and none without a match, so the row count
    // answers the question; a bare COUNT(*) would return a row in either case.
    person.NewQuery(
        "SELECT COUNT(*) FROM %s WHERE GeburtstagWichtig!=0 AND GeburtstagErledigt<%d%s GROUP BY ID",
        person.GetFullTableName(), year, GeburtstagsfensterBedingung(start, end, "").c_str());
    return query.RowCount() > 0;
}

std::string CPerson::PersonenDerAdresseSql(int idAdr)
{
    // Serves only to supply the name of the link table. Going through the links also finds persons
    // whose own IDAdr names another address.
    CPAZ paz;
    return Format(
        "SELECT P.Titel, P.Vorname, P.Name , P.Geburtsdatum, P.ID, P.Durchwahl, CONCAT(P.MobilVorwahl, "
        "IF(LENGTH(TRIM(P.MobilVorwahl))>0, ' / ', ''), P.Mobiltelefon) AS Mobiltelefon, P.Abteilung, "
        "P.Position FROM %s P LEFT JOIN %s PAZ ON PAZ.IDPerson=P.ID WHERE PAZ.IDAdr=%d ORDER BY P.Name, "
        "P.Vorname",
        GetFullTableName(), paz.GetFullTableName(), idAdr);
}

MYSQL_RES* CPerson::AuswahlAbfrage(CTabelle& auswahl, int mode)
{
    // An empty title leaves a leading blank, which TRIM removes; an empty first name leaves two in
    // the middle, which REPLACE makes one. The closing bracket lets ORDER BY follow directly in
    // the statements below.
    const char* name = "TRIM(REPLACE(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name), '  ', ' '))";
    switch (mode)
    {
    case 1:
        return NewQuery("SELECT %s AS Personen, P.ID AS IDPerson FROM %s P, %s A WHERE P.ID=A.IDPerson "
                        "GROUP BY %sORDER BY P.Name, P.Vorname",
                        name, GetFullTableName(), auswahl.GetFullTableName(), name);
    // The outer join keeps persons without a row in the selection table, and A.ID IS NULL then
    // leaves just those.
    case 2:
        return NewQuery("SELECT %s AS Personen, P.ID AS IDPerson FROM %s P LEFT JOIN %s A ON "
                        "P.ID=A.IDPerson WHERE A.ID IS NULL GROUP BY %sORDER BY P.Name, P.Vorname",
                        name, GetFullTableName(), auswahl.GetFullTableName(), name);
    default:
        return NewQuery("SELECT %s AS Personen, P.ID AS IDPerson FROM %s P GROUP BY %sORDER BY P.Name, "
                        "P.Vorname",
                        name, GetFullTableName(), name);
    }
}
