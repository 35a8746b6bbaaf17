/*
 * Checks the name search, the begins-with search and the birthday filter against rows written into
 * a real test database. The fixture prepares the three record tables first, then each test inserts
 * its own persons, addresses and links. Some of the functions under test return SQL text, which
 * the tests run themselves and compare column by column; others query directly and return an
 * answer or fill a record. Expected IDs are taken from the inserts, so no test depends on fixed
 * key values.
 */
#include "core/Query.h"
#include "core/tests/CoreDb.h"
#include "core/tests/StatementRows.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/PersonenSuche.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
class PersonenSuche : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        // A skip or fatal failure inside the base SetUp returns only from that function, so it has
        // to be asked for here before a table is touched.
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (CTabelle* t : std::initializer_list<CTabelle*>{&person, &adresse, &paz})
            ASSERT_EQ(t->Exists(1), 1) << t->GetTableName();
    }
    static std::vector<std::string> column(const std::string& sql, const char* field)
    {
        return kvtest::statementField(sql, field);
    }
    // EXPECT is used because ASSERT macros cannot stand in a function that returns a value. A
    // failed insert is therefore recorded, but the test goes on with whatever ID the record holds.
    unsigned addPerson(const char* titel, const char* vorname, const char* name, int idAdr = 0)
    {
        CPerson p;
        p.Titel = titel;
        p.Vorname = vorname;
        p.Name = name;
        p.IDAdr = idAdr;
        EXPECT_NE(p.QuickInsert(false), 0u);
        return p.ID;
    }
    unsigned addFirma(const char* anrede, const char* name)
    {
        CAdresse a;
        a.FirmenAnrede = anrede;
        a.FirmenName = name;
        EXPECT_NE(a.QuickInsert(false), 0u);
        return a.ID;
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    void link(unsigned idPerson, unsigned idAdr, const char* kind)
    {
        CPAZ l;
        l.IDPerson = int(idPerson);
        l.IDAdr = int(idAdr);
        l.Adressart = kind;
        ASSERT_NE(l.QuickInsert(false), 0u);
    }

    CPerson person;
    CAdresse adresse;
    CPAZ paz;
};
} // namespace

TEST_F(PersonenSuche, PersonsOfTheSameNameWithTheirBusinessCompany)
{
    const unsigned firma = addFirma("Firma", "Muster GmbH");
    const unsigned heim = addFirma("", "Privat");
    // Max has two links, one business and one private, yet must appear once. The second Max has
    // only the private link, so his row stays in the list with an empty company instead of
    // dropping out or showing "Privat".
    const unsigned max = addPerson("Dr.", "Max", "Muster");
    const unsigned zweiter = addPerson("", "Max", "Muster");
    addPerson("", "Moritz", "Muster");
    const unsigned quote = addPerson("", "Jean", "O'Neil");
    link(max, firma, "geschäftlich");
    link(max, heim, "privat");
    link(zweiter, heim, "privat");

    const std::string sql = PersonenGleichenNamensListe("Muster", "Max");
    EXPECT_EQ(column(sql, "ID"), (std::vector<std::string>{std::to_string(max), std::to_string(zweiter)}));
    // An empty title leaves no leading blank: "Max Muster", not " Max Muster".
    EXPECT_EQ(column(sql, "Name"), (std::vector<std::string>{"Dr. Max Muster", "Max Muster"}));
    EXPECT_EQ(column(sql, "Firma"), (std::vector<std::string>{"Firma Muster GmbH", ""}));
    // A quote in a name is found and changes nothing.
    EXPECT_EQ(column(PersonenGleichenNamensListe("O'Neil", "Jean"), "ID"),
              (std::vector<std::string>{std::to_string(quote)}));

    struct Case
    {
        const char* name;
        const char* vorname;
        // An empty optional would differ from false, so a result without an answer cannot pass as
        // "no such person".
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {"Muster", "Max", true}, {"Muster", "Moritz", true}, {"Muster", "Eva", false}, {"O'Neil", "Jean", true}};
    for (const Case& c : cases)
        EXPECT_EQ(PersonGleichenNamensVorhanden(c.name, c.vorname), c.expected) << c.name << ", " << c.vorname;
}

// The text is matched literally, not as a LIKE pattern. With "_" as a wildcard "Sch_" would also
// fit "Schmidt", and "%" alone would fit every name instead of none.
TEST_F(PersonenSuche, TheFirstPersonWhoseColumnBeginsWithTheText)
{
    addPerson("", "Anna", "Schmidt");
    addPerson("", "Annette", "Sch_ulz");
    addPerson("", "Bernd", "100%ig");
    struct Case
    {
        const char* column;
        const char* text;
        const char* found; // null: none
    };
    const Case cases[] = {
        {"Name", "Sch", "Schmidt"}, {"Name", "Sch_", "Sch_ulz"}, {"Vorname", "Annet", "Annette"},
        {"Name", "100%", "100%ig"}, {"Name", "%", nullptr},      {"Vorname", "Zoe", nullptr},
    };
    for (const Case& c : cases)
    {
        CPerson p;
        const bool found = ErstePersonMitAnfang(p, c.column, c.text);
        EXPECT_EQ(found, c.found != nullptr) << c.text;
        if (c.found && found)
        {
            // Only "Name" and "Vorname" occur as columns in the table above; a case with another
            // column would be compared with Vorname.
            EXPECT_EQ(std::string(c.column) == "Name" ? p.Name : p.Vorname, c.found) << c.text;
        }
    }
}

TEST_F(PersonenSuche, BirthdayConditionAddsWhatWasAskedFor)
{
    struct Case
    {
        bool nurWichtige;
        std::optional<int> vermittler;
        const char* expected;
    };
    // The caller's filter brings its own leading " AND " and is placed right after the join. A
    // given agent number of 0 still adds its clause; only nullopt leaves it out.
    const Case cases[] = {
        {false, std::nullopt, " WHERE A.ID=P.IDAdr AND F"},
        {true, std::nullopt, " WHERE A.ID=P.IDAdr AND F AND P.GeburtstagWichtig!=0 AND P.GeburtstagErledigt<2026"},
        {false, 7, " WHERE A.ID=P.IDAdr AND F AND A.IDVermittler=7"},
        {true, 0, " WHERE A.ID=P.IDAdr AND F AND P.GeburtstagWichtig!=0 AND P.GeburtstagErledigt<2026 AND "
                  "A.IDVermittler=0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeburtstagslisteBedingung(" AND F", c.nurWichtige, 2026, c.vermittler), c.expected);

    // The condition runs over the birthday list's tables.
    const unsigned adr = addFirma("", "Heim");
    CPerson p;
    p.Name = "Wichtig";
    p.IDAdr = int(adr);
    p.GeburtstagWichtig = 1;
    // The year comparison is strict: 2025 < 2026 keeps this person in the list, while 2026 would
    // count as done.
    p.GeburtstagErledigt = 2025;
    ASSERT_NE(p.QuickInsert(false), 0u);
    // This person has the same address and so passes the join; only the importance condition can
    // keep the row out.
    addPerson("", "", "Unwichtig", int(adr));
    const std::string where = GeburtstagslisteBedingung("", true, 2026, std::nullopt);
    // The text begins with " WHERE" and uses the aliases P and A, so the FROM clause has to define
    // both and end without a condition.
    EXPECT_EQ(column("SELECT P.Name FROM personen P, adressen A" + where, "Name"),
              (std::vector<std::string>{"Wichtig"}));
}
