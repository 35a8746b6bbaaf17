/*
 * Tests the address records and their related tables against a real database: table layout, saving
 * and loading, copying, the wording of names and salutations, imports and bank connections. The
 * fixture creates the three tables for addresses, persons and their links; tests that need others
 * create them themselves. Many tests start with addFamily, whose two persons show which one a
 * method falls back to. Cases in tables often build on one another, so their order matters.
 */
#include "core/tests/CoreDb.h"
#include "platform/afxbase/CodePage.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/windows/Brief.h"
#include "family/kvimmoass/windows/Serienbrief.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/PAZ.h"

#include <gtest/gtest.h>

#include <map>

#include <memory>

namespace
{
class AdresseDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The test database also serves as the accounting database. TearDown withdraws the pointer
        // before the base class cleans up, so that it does not outlast m_db.
        SetFibuDatabasePointer(&m_db);
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        ASSERT_EQ(CPAZ().Exists(1), 1);
    }
    void TearDown() override
    {
        SetFibuDatabasePointer(nullptr);
        CoreDbTest::TearDown();
    }

    // Gives the column names as one comma-separated text in table order, so a missing, extra or
    // moved column shows up in a single comparison. The schema is part of the condition because
    // information_schema covers other databases too.
    std::string columns(const std::string& table)
    {
        return value("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION SEPARATOR ',') FROM "
                     "information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
                     databaseName() + "' AND TABLE_NAME='" + table + "'");
    }

    // An address with two persons: Hans (the first) and Anna Muster.
    unsigned addFamily(CAdresse& a)
    {
        a.Strasse = "Hauptstr. 1";
        a.Plz = "01067";
        a.Ort = "Dresden";
        a.TelefonVorwahl = "0351";
        a.Telefon = "4711-0";
        a.TelefaxVorwahl = "0351";
        a.Telefax = "4711-9";
        // The address has to be saved first, because AssignAdresse needs its ID below.
        EXPECT_NE(a.Insert(), 0);
        // Hans is inserted before Anna, and the tests rely on him being the first person.
        for (auto [anrede, vorname] : {std::pair{"Herr", "Hans"}, std::pair{"Frau", "Anna"}})
        {
            CPerson p;
            p.Anrede = anrede;
            p.Vorname = vorname;
            p.Name = "Muster";
            p.Durchwahl = "23";
            p.AssignAdresse(int(a.ID));
            EXPECT_NE(p.Insert(), 0);
        }
        return a.ID;
    }
};
} // namespace

TEST_F(AdresseDbTest, TablesAreCreatedWithTheirColumnsInRegistrationOrder)
{
    struct Case
    {
        // The base class pointer lets records of different types run through the same loop.
        std::shared_ptr<CTabelle> table;
        const char* name;
        const char* columns;
    } cases[] = {
        {std::make_shared<CAdresse>(), "adressen",
         "ID,IDForeign,IDOwner,IDCompany,IDOriginal,Kundennummer,FirmenAnrede,FirmenName,FirmenName2,Strasse,"
         "Plzpostfach,Postfach,PostfachAnschreiben,Land,Plz,Ort,TelefonVorwahl,Telefon,TelefaxVorwahl,"
         "Telefax,URL,"
         "FirmenEmail,FirmenAnsprache,FirmenAnsprache2,Bemerkung,Zusatzinformation,Suchbegriff,"
         "Erfassungsdatum,"
         "LastChange,LastEdit,IDVermittler,IDPerson,Bearbeiter,BemerkungRot,ZusatzTextBegruessung"},
        {std::make_shared<CPerson>(), "personen",
         "ID,IDAdr,Anrede,Titel,Vorname,Name,MobilVorwahl,Mobiltelefon,Durchwahl,Email,Ansprache,"
         "AnsprachePrivat,"
         "Geburtsdatum,Abteilung,Position,IDForeignAdr,GeburtstagWichtig,GeburtstagErledigt,Geburtsname,"
         "Geburtsort,Beruf,MobilVorwahlPrivat,MobiltelefonPrivat,DurchwahlFax,Staatsang,Familienstand"},
        {std::make_shared<CPAZ>(), "personadresszuordnung", "ID,IDPerson,IDAdr,Adressart"},
        {std::make_shared<CBankverbindung>(), "bankverbindung",
         "ID,IDAdr,Konto,Bank,Kontonummer,Bankleitzahl,Kontoinhaber,Auszahlungskonto,IBAN,BIC,Einzugserm,"
         "Fibukonto"},
        {std::make_shared<CKonto>(), "konto",
         "ID,Konto,Bezeichnung,Art,Schluessel,Prozent,IDAdr,Erfassungsdatum,LastChange,ASchluessel"},
        {std::make_shared<CBrief>(), "brief",
         "ID,Titel,Datumszeile,Betreff,Text,Erstellt,Geaendert,Briefpapier,Kundennummer,Bearbeiter,pbp,AGB"},
        {std::make_shared<CSerienbrief>(), "serienbrief", "ID,IDAdr,IDPerson,IDBrief,Ausgabe"},
    };
    for (auto& c : cases)
    {
        // Exists(1) comes first: it makes sure that the table stands before its columns are read.
        EXPECT_EQ(c.table->Exists(1), 1) << c.name;
        EXPECT_EQ(columns(c.name), c.columns) << c.name;
    }
    // Texts without limit, the post code as five characters.
    EXPECT_EQ(columnType("adressen", "BemerkungRot"), "text");
    EXPECT_EQ(columnType("adressen", "ZusatzTextBegruessung"), "text");
    EXPECT_EQ(columnType("adressen", "Plz"), "varchar(5)");
}

TEST_F(AdresseDbTest, FreshRecordsAndTheFallbackToTheFirstPerson)
{
    CPerson p;
    // 4 is the value of a new person and reads "unbekannt"; it is not the 0 that plain clearing
    // would give.
    EXPECT_EQ(p.Familienstand, 4);
    EXPECT_EQ(p.ID, 0u);
    EXPECT_EQ(p.IDAdr, 0);
    EXPECT_EQ(p.GetFamilienstand(), "unbekannt");

    CAdresse a;
    // No contact is chosen yet. GetPerson below still delivers Hans, because it falls back to the
    // first person.
    EXPECT_EQ(a.getIDPerson(), 0);
    addFamily(a);
    EXPECT_EQ(a.GetPerson().Vorname, "Hans");
    EXPECT_EQ(a.GetAnzahlPersonen(), 2);
    // With Hans as the current person, the partner is the other one, Anna.
    int anna = a.GetLebenspartner();
    ASSERT_NE(anna, 0);
    a.SelectPerson(anna);
    EXPECT_EQ(a.GetPerson().Vorname, "Anna");
    EXPECT_EQ(a.GetIDPerson(), anna);

    std::vector<std::string> names;
    // The loop fills m_AktPerson step by step and ends at ID 0. The names must come in the order
    // of insertion.
    for (int id = a.GetIDFirstPerson(); id; id = a.GetIDNextPerson())
        names.push_back(a.m_AktPerson.Vorname);
    a.ClosePersonList();
    EXPECT_EQ(names, (std::vector<std::string>{"Hans", "Anna"}));

    CAdresse other;
    // Finds the address through one of its persons and also makes that person the contact.
    EXPECT_EQ(other.GetByIDPerson(anna), a.ID);
    EXPECT_EQ(other.getIDPerson(), anna);
}

TEST_F(AdresseDbTest, RecordsRoundTripThroughTheirTables)
{
    CAdresse a;
    addFamily(a);
    a.FirmenName = "Muster GmbH";
    // Long enough to show that the remark is neither cut nor refused.
    a.Bemerkung = std::string(5000, 'b');
    a.Erfassungsdatum = "03.04.2024";
    a.IDVermittler = 9;
    ASSERT_NE(a.Update(""), 0);

    CAdresse b;
    ASSERT_EQ(b.Seek(int(a.ID)), 1);
    EXPECT_EQ(b.FirmenName, "Muster GmbH");
    EXPECT_EQ(b.Plz, "01067");
    EXPECT_EQ(b.Bemerkung.size(), 5000u);
    // Long() gives the date as year, month and day in one number: 03.04.2024 becomes 20240403.
    EXPECT_EQ(b.Erfassungsdatum.Long(), 20240403);
    EXPECT_EQ(b.IDVermittler, 9);

    CPerson p;
    // Get takes the ID of an address and loads a person of it, while GetPerson below takes the ID
    // of the person.
    ASSERT_EQ(p.Get(int(a.ID)), 1);
    p.Geburtsdatum = "03.04.1961";
    p.Familienstand = 1;
    ASSERT_NE(p.Update(""), 0);
    CPerson q;
    ASSERT_EQ(q.GetPerson(int(p.ID)), 1);
    EXPECT_EQ(q.Geburtsdatum.Long(), 19610403);
    EXPECT_EQ(q.GetFamilienstand(), "ledig");
    // The argument limits the search to one address: its own address finds the person, 0 searches
    // without that limit, and another address finds nothing.
    EXPECT_EQ(q.AlredyExists(int(a.ID)), p.ID);
    EXPECT_EQ(q.AlredyExists(0), p.ID);
    EXPECT_EQ(q.AlredyExists(int(a.ID) + 1), 0u);

    // A person that is not found, or blanked for a new entry, is new: "unbekannt", not the
    // "verheiratet" of a cleared 0.
    for (int missing : {0, int(p.ID) + 100})
    {
        // The copy starts with the filled values of q, "ledig" among them, so the checks show that
        // a failed GetPerson resets them instead of leaving them in place.
        CPerson r = q;
        EXPECT_EQ(r.GetPerson(missing), 0) << missing;
        EXPECT_EQ(r.Familienstand, 4) << missing;
        EXPECT_EQ(r.GetFamilienstand(), "unbekannt") << missing;
    }
    q.Blank();
    EXPECT_EQ(q.Familienstand, 4);
    EXPECT_EQ(q.ID, 0u);
}

TEST_F(AdresseDbTest, CopiesOutliveTheirSource)
{
    // Created on the heap so that it can be deleted while its copies live on. A record registers
    // pointers to its own members; a copy that took them over would read and write freed memory.
    auto* source = new CAdresse;
    addFamily(*source);
    source->FirmenName = "Quelle";
    source->GetPerson(); // fills the working person
    CAdresse copy(*source);
    CAdresse assigned;
    // Assignment also accepts a pointer, and must likewise leave the target with pointers to its
    // own members.
    assigned = source;
    unsigned id = source->ID;
    delete source;

    // Reading and writing through the copies must touch only their own members.
    EXPECT_EQ(copy.m_AktPerson.Vorname, "Hans");
    // Saving through one copy and loading through the other uses the registered fields in both
    // directions.
    copy.FirmenName = "Kopie";
    ASSERT_NE(copy.Update(""), 0);
    ASSERT_EQ(assigned.Seek(int(id)), 1);
    EXPECT_EQ(assigned.FirmenName, "Kopie");
    EXPECT_EQ(assigned.GetPerson().Vorname, "Hans");
    EXPECT_EQ(copy.GetNachnameVorname(0), "Muster, Hans und Muster, Anna");

    // The same check for a person, with both the copy constructor and a copy of that copy.
    auto* person = new CPerson(assigned.GetPerson());
    CPerson personCopy = *person;
    delete person;
    ASSERT_EQ(personCopy.Seek(int(personCopy.ID)), 1);
    EXPECT_EQ(personCopy.Name, "Muster");
}

TEST_F(AdresseDbTest, WordingGivesTheTextsOfTheCallers)
{
    CAdresse a;
    addFamily(a);
    // The address still has no firm name here, so it counts as private. The plain numbers keep
    // just the digits: "0351" and "4711-0" give 035147110. For the extension, 23 takes the place
    // of the final 0, which gives 0351471123.
    struct Case
    {
        const char* what;
        std::string got;
        std::string expected;
    } cases[] = {
        {"GetName", a.GetName(), "Hans Muster"},
        {"GetTelefon", a.GetTelefon(), "0351 / 4711-0"},
        {"GetTelefax", a.GetTelefax(), "0351 / 4711-9"},
        {"GetTelefonnummer", a.GetTelefonnummer(), "035147110"},
        {"GetTelefaxnummer", a.GetTelefaxnummer(), "035147119"},
        {"GetDurchwahlnummer", a.GetDurchwahlnummer(0), "0351471123"},
        {"GetNachnameVorname", a.GetNachnameVorname(0), "Muster, Hans und Muster, Anna"},
        {"GetLandPlzOrt", a.GetLandPlzOrt(), "01067 Dresden"},
        {"Adresszeile", a.Adresszeile(), "Hans Muster, Hauptstr. 1, 01067 Dresden"},
        {"Briefkopf", a.Briefkopf(), "Herrn\vHans Muster\vHauptstr. 1\v01067 Dresden"},
        {"Briefanrede", a.Briefanrede(), "Sehr geehrter Herr Muster,"},
        {"GetAnsprache", a.GetAnsprache(), "Sehr geehrter Herr Muster,"},
        {"GetAnrede", a.GetAnrede(0), "Herr"},
        {"GetZHd of a private address", a.GetZHd(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    // A firm name turns the address into a business one: GetName gives the firm, and GetZHd now
    // names the contact. The post office box replaces street and post code in the letter head.
    a.FirmenName = "Muster & Söhne";
    a.PostfachAnschreiben = 1;
    a.Postfach = "1234";
    a.Plzpostfach = "01001";
    EXPECT_EQ(a.GetName(), "Muster & Söhne");
    // The HTML form escapes the ampersand, separates lines with <br> and puts salutation and name
    // on one line, unlike Briefkopf.
    EXPECT_EQ(a.BriefkopfHTML(), "Muster &amp; Söhne<br>Herrn Hans Muster<br>Postfach 1234<br>01001 Dresden");
    EXPECT_EQ(a.GetZHd(), "z. Hd. Herrn Hans Muster");

    // A couple's salutation has two lines; the exports take them one by one.
    CPerson hans, anna;
    ASSERT_EQ(hans.GetPerson(a.GetIDPerson()), 1);
    ASSERT_EQ(anna.GetPerson(a.GetLebenspartner()), 1);
    // Gives the couple a joint salutation, which the cases below read line by line: 1 and 2 select
    // one line, 0 gives both.
    a.SetFamilie(hans, anna);
    struct Line
    {
        int n;
        const char* expected;
    } lines[] = {{1, "Sehr geehrter Herr Muster,"},
                 {2, "Sehr geehrte Frau Muster,"},
                 {0, "Sehr geehrter Herr Muster,\nSehr geehrte Frau Muster,"}};
    for (const auto& l : lines)
        EXPECT_EQ(a.GetAnsprache(l.n), l.expected) << l.n;
    // Without a private salutation the general one is used, so a private letter does not go out
    // without a greeting.
    EXPECT_EQ(a.GetAnsprachePrivat(0), a.GetAnsprache(0)) << "no private salutation stored";
    hans.AnsprachePrivat = "Lieber Hans,";
    // Saved first, because the address is asked by the person's ID and not given this object.
    ASSERT_NE(hans.Update(), 0);
    EXPECT_EQ(a.GetAnsprachePrivat(int(hans.ID)), "Lieber Hans,");
    // From here on Anna is the contact, and the form of address follows her.
    a.SelectPerson(a.GetLebenspartner());
    EXPECT_EQ(a.GetAnrede(0), "Frau");
    EXPECT_EQ(a.GetZHd(), "z. Hd. Frau Anna Muster");

    // A personal salutation needs both a form of address for a person and a name. "Firma", or
    // "Herr" without a name, gives the general one.
    struct Anrede
    {
        const char* anrede;
        const char* name;
        const char* ansprache;
    } anreden[] = {{"Herr", "Muster", "Sehr geehrter Herr Muster,"},
                   {"Frau", "Muster", "Sehr geehrte Frau Muster,"},
                   {"Firma", "Muster", "Sehr geehrte Damen und Herren,"},
                   {"Herr", "", "Sehr geehrte Damen und Herren,"}};
    for (const auto& c : anreden)
    {
        CPerson p;
        p.Anrede = c.anrede;
        p.Name = c.name;
        p.SetAnsprache();
        EXPECT_EQ(p.Ansprache, c.ansprache) << c.anrede << " " << c.name;
    }
    // The title stands between form of address and first name. The dialling form of the mobile
    // number drops blanks and hyphens: "123 45-6" becomes 123456 behind the prefix.
    CPerson p;
    p.Titel = "Dr.";
    p.Vorname = "Anna";
    p.Name = "Muster";
    p.Anrede = "Frau";
    p.MobilVorwahl = "0171";
    p.Mobiltelefon = "123 45-6";
    EXPECT_EQ(p.GetName(), "Dr. Anna Muster");
    EXPECT_EQ(p.GetAnredeName(), "Frau Dr. Anna Muster");
    EXPECT_EQ(p.GetMobiltelefon(), "0171 / 123 45-6");
    EXPECT_EQ(p.GetMobiltelefonnummer(), "0171123456");
}

TEST_F(AdresseDbTest, CustomerNumbersAndForeignIDsAreLookedUp)
{
    CAdresse a, b;
    a.Kundennummer = "10057W03";
    a.IDForeign = "X1";
    ASSERT_NE(a.Insert(), 0);
    ASSERT_NE(b.Insert(), 0);
    // b asks about a number that a holds. The same question from a is answered with no, so an
    // address can be saved again with its own number.
    EXPECT_TRUE(b.IstKundennummerBereitsVergeben("10057W03"));
    EXPECT_FALSE(a.IstKundennummerBereitsVergeben("10057W03")); // its own number
    // The apostrophe must reach the database as part of the text and not end it.
    EXPECT_FALSE(b.IstKundennummerBereitsVergeben("O'Brien"));
    // An empty number does not count as taken, so several addresses can go without one.
    EXPECT_FALSE(b.IstKundennummerBereitsVergeben(""));
    CAdresse c;
    c.IDForeign = "X1";
    EXPECT_EQ(c.AlredyExists(), a.ID);
    // b was saved without a foreign ID, yet an empty one must not match it.
    c.IDForeign = "";
    EXPECT_EQ(c.AlredyExists(), 0u);
}

TEST_F(AdresseDbTest, AddFindsAnExistingAddressInsteadOfDuplicating)
{
    CAdresseImport imp;
    imp.Kundennummer = "4711";
    // The import brings the form used in letter heads. The person stores "Herr", and Briefkopf
    // makes "Herrn" of it again.
    imp.Anrede = "Herrn";
    imp.Vorname = "Hans";
    imp.Nachname = "Muster";
    imp.Strasse = "Hauptstr. 1";
    imp.Plz = "01067";
    imp.Ort = "Dresden";
    imp.Bemerkung = "privat: 0351 1234";
    imp.Geburtsdatum = "03.04.1961";

    CAdresse a;
    unsigned id = a.Add(imp);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(a.ID, id);
    CPerson p = a.GetPerson();
    EXPECT_EQ(p.Anrede, "Herr");
    EXPECT_EQ(p.Geburtsdatum.Long(), 19610403);
    EXPECT_EQ(a.Briefkopf(), "Herrn\vHans Muster\vHauptstr. 1\v01067 Dresden");
    EXPECT_EQ(a.Bemerkung, "privat: 0351 1234");

    struct Case
    {
        const char* what;
        // Each case changes a fresh copy of the first import, so the changes do not add up.
        void (*change)(CAdresseImport&);
    } cases[] = {
        {"same import", [](CAdresseImport&) {}},
        {"same person and place without number", [](CAdresseImport& i) { i.Kundennummer.clear(); }},
    };
    // A new CAdresse each time shows that the match comes from the database and not from the
    // object. The second case has no customer number and must be recognised by person and place.
    for (const auto& c : cases)
    {
        CAdresseImport again = imp;
        c.change(again);
        CAdresse b;
        EXPECT_EQ(b.Add(again), id) << c.what;
    }
    // Counting the three tables shows that the repeated imports left no extra person or link
    // behind either.
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM personen"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung"), "1");

    // Same post code and street as the person above, but a firm without a contact, so it must
    // become an address of its own.
    CAdresseImport firma;
    firma.Firma = "Muster GmbH";
    firma.Plz = "01067";
    firma.Strasse = "Hauptstr. 1";
    CAdresse f;
    unsigned idFirma = f.Add(firma);
    EXPECT_NE(idFirma, id);
    EXPECT_EQ(f.Suchbegriff, "Muster GmbH");
    // A firm is found again as well, here without a customer number.
    EXPECT_EQ(CAdresse().Add(firma), idFirma);
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "2");
}

TEST_F(AdresseDbTest, LinksAndBankConnections)
{
    CAdresse a;
    addFamily(a);
    // addFamily assigns the persons to the address but writes no links. FillIfEmpty then makes one
    // for each person, two in all.
    ASSERT_EQ(CPAZ().GetCount(), 0u);
    CPAZ paz;
    paz.FillIfEmpty();
    EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung WHERE IDAdr=" + std::to_string(a.ID)), "2");
    // The table now has rows, so the second call adds nothing and returns 0.
    EXPECT_EQ(paz.FillIfEmpty(), 0); // not twice

    CPerson p;
    ASSERT_EQ(p.Get(int(a.ID)), 1);
    // Lists the kinds of this person's links in the order they were made. The link from
    // FillIfEmpty has an empty kind, which is why the expected texts start with a comma.
    const std::string kinds = "SELECT GROUP_CONCAT(Adressart ORDER BY ID) FROM personadresszuordnung WHERE IDPerson=" +
                              std::to_string(p.ID);
    // Must be read now, while the person has a single link; later the query would give several
    // rows.
    const unsigned filled = unsigned(std::stoul(
        value("SELECT ID FROM personadresszuordnung WHERE IDPerson=" + std::to_string(p.ID))));
    // Only the same person, address and kind is the same link; a link of another kind stays.
    struct Case
    {
        const char* kind;
        bool added;
        const char* kindsAfter;
    } const cases[] = {
        {"privat", true, ",privat"},
        {"privat", false, ",privat"},
        {"geschäftlich", true, ",privat,geschäftlich"},
        {"", false, ",privat,geschäftlich"},
    };
    // Remembers the link ID for each kind, starting with the filled one, so a repeated kind can be
    // compared with its first link.
    std::map<std::string, unsigned> links = {{"", filled}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Add returns the ID in both cases, for a new link and for one that was already there.
        const unsigned link = paz.Add(p, int(a.ID), c.kind, false);
        ASSERT_NE(link, 0u);
        // emplace fails for a kind already in the map, which confirms that the case is the first
        // of its kind. Otherwise the ID must be the remembered one.
        if (c.added)
            EXPECT_TRUE(links.emplace(c.kind, link).second);
        else
            EXPECT_EQ(link, links[c.kind]);
        EXPECT_EQ(value(kinds), c.kindsAfter);
    }
    // Four links exist at this point, three of this person and one of the other. Remove takes the
    // three of whatever kind, and the undo is expected to bring the count to 2, not back to 4.
    paz.Remove(p, int(a.ID));
    EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung"), "1");
    paz.UndoChanges(false);
    EXPECT_EQ(value("SELECT COUNT(*) FROM personadresszuordnung"), "2");

    CBankverbindung b;
    // SetUp does not create this table.
    ASSERT_EQ(b.Exists(1), 1);
    // Account 10000 has two connections, and just the second is marked for payouts; 10001 has one
    // without the mark. A search that ignored the mark would return the wrong row.
    struct Row
    {
        const char* konto;
        int payout;
        const char* iban;
    } rows[] = {
        {"10000", 0, "DE02120300000000202051"}, {"10000", 1, "DE02500105170137075030"}, {"10001", 0, ""}};
    unsigned payoutID = 0;
    for (const auto& r : rows)
    {
        // One object inserts the three rows, so the values of the previous row have to be cleared
        // first.
        b.Blank();
        b.IDAdr = int(a.ID);
        b.Konto = r.konto;
        b.Auszahlungskonto = r.payout;
        b.IBAN = r.iban;
        b.Bank = "Sparkasse, Dresden";
        b.Kontonummer = "1234567";
        b.Bankleitzahl = "85050300";
        unsigned id = b.QuickInsert(false);
        if (r.payout)
            payoutID = id;
    }
    CBankverbindung q;
    // The call also loads the row it finds, as the IBAN on the next line shows.
    EXPECT_EQ(q.GetAuszahlungskonto("10000"), payoutID);
    EXPECT_EQ(q.IBAN, "DE02500105170137075030");
    // The account exists, but without a connection for payouts the answer is 0 rather than some
    // other connection.
    EXPECT_EQ(q.GetAuszahlungskonto("10001"), 0u);
    // The whole text is compared as an account number, quotes included, and matches none.
    EXPECT_EQ(q.GetAuszahlungskonto("x' OR '1'='1"), 0u);
    // With a number instead of a text, the search goes by the address ID.
    EXPECT_EQ(q.GetAuszahlungskonto(int(a.ID)), payoutID);
    EXPECT_EQ(q.Getstring(), "Sparkasse, Dresden, IBAN DE02500105170137075030");
    // Without an IBAN, the text falls back to account number and bank code.
    q.IBAN.clear();
    EXPECT_EQ(q.Getstring(), "Sparkasse, Dresden, Kto. 1234567, BLZ 85050300");
}

// The search term is derived from a firm name of up to 100 characters into a column of 50; it
// is cut whole characters short, so the import and the editor keep saving such names.
TEST_F(AdresseDbTest, SearchTermOfALongFirmNameIsCutAtACharacterBoundary)
{
    // 49 + 6 + 45 makes 100 characters, but 101 bytes, because the ü takes two in UTF-8.
    std::string firma(49, 'x');
    firma += "Müller";
    firma += std::string(100 - 55, 'y');
    ASSERT_EQ(Utf8Length(firma), 100u);
    CAdresseImport imp;
    imp.Firma = firma;
    imp.Plz = "01067";
    CAdresse a;
    ASSERT_NE(a.Add(imp), 0u);
    EXPECT_EQ(value("SELECT FirmenName FROM adressen"), firma);
    // 50 characters remain: the 49 x and the M. The firm name itself is stored in full.
    EXPECT_EQ(value("SELECT Suchbegriff FROM adressen"), std::string(49, 'x') + "M");
    EXPECT_TRUE(boxes.empty());

    CAdresse b;
    // The limit counts characters and not bytes: 48 x and "äö" are 50 characters in 52 bytes, and
    // just the ü is dropped.
    b.SetSuchbegriff(std::string(48, 'x') + "äöü");
    EXPECT_EQ(b.Suchbegriff, std::string(48, 'x') + "äö");
}
