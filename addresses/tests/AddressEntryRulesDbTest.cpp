/*
 * Checks the rules applied when an address is entered, with tables and helper inserts from the
 * shared fixture. The rules for customer number, name split, search term and fax work on values
 * passed in, while the number check, the duplicate search and the reassignment of calls read or
 * write stored rows. Quotes, percent signs and backslashes in the data show that values reach the
 * SQL statements as literal text. Where a server message matters, the fixture's boxes list holds
 * what the user would have seen.
 */
#include "addresses/tests/AddressEntryRulesDb.h"
#include "addresses/AddressEntryRules.h"
#include "addresses/CallAssignments.h"
#include "core/Global.h"
#include "core/tests/CoreDb.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/Telefonanruf.h"
#include "family/kvimmoass/records/Telefonnummer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST_F(AddressEntryRulesDbTest, CustomerNumberFollowsTheSettingsAndItsCheckSkipsTheOwnAddress)
{
    CGlobal firma;
    struct Case
    {
        const char* what;
        int automatisch;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"setting off keeps the typed number", 0, "K-17", "K-17"},
        {"setting on builds start + ID, Werk and Bezirk", 1, "K-17", "10057W03"},
        {"setting on ignores an empty typed number", 1, "", "10057W03"},
    };
    // These three settings stay the same for all cases: 10000 + ID 57 gives 10057, and 'W' and
    // '03' are appended, hence '10057W03'. Only the automatic setting changes in the loop.
    firma.Set("ADRESSEN Kundennummern beginnen mit", 10000);
    firma.Set("ADRESSEN Kundennummern Werk", std::string("W"));
    firma.Set("ADRESSEN Kundennummern Bezirk", std::string("03"));
    for (const Case& c : cases)
    {
        firma.Set("ADRESSEN Kundennummern automatisch vergeben", c.automatisch);
        EXPECT_EQ(addressentry::Kundennummer(c.typed, 57, firma), c.expected) << c.what;
    }

    const unsigned own = addAdresse("Eigen GmbH", "", "", "4711");
    addAdresse("Andere GmbH", "", "", "O'Neil 5%");
    CAdresse adresse;
    // The check leaves out the record loaded here, so its own 4711 does not count as taken.
    ASSERT_TRUE(adresse.Seek(int(own)));
    EXPECT_FALSE(adresse.IstKundennummerBereitsVergeben("4711")) << "the address's own number";
    EXPECT_TRUE(adresse.IstKundennummerBereitsVergeben("O'Neil 5%")) << "another address's number";
    EXPECT_FALSE(adresse.IstKundennummerBereitsVergeben("O'Neil 5")) << "no pattern matching";
    EXPECT_FALSE(adresse.IstKundennummerBereitsVergeben("")) << "an empty number is never taken";
    // Now the other address has an empty number too, so a plain comparison would find a match; the
    // empty value must be ruled out beforehand.
    exec("UPDATE adressen SET Kundennummer=''");
    EXPECT_FALSE(adresse.IstKundennummerBereitsVergeben("")) << "not even when others are empty too";
}

TEST_F(AddressEntryRulesDbTest, NameSplitAndSearchTerms)
{
    struct Case
    {
        const char* vorname;
        const char* name;
        const char* expectVorname;
        const char* expectName;
    };
    // The split happens at the last blank and only when the name is empty: 'Anna Maria Muster'
    // gives 'Anna Maria' and 'Muster'. A filled name leaves both fields alone, and a single word
    // stays the first name.
    const Case splits[] = {
        {"Anna Maria Muster", "", "Anna Maria", "Muster"},
        {"Anna Muster", "", "Anna", "Muster"},
        {"Anna Maria", "Muster", "Anna Maria", "Muster"},
        {"Anna", "", "Anna", ""},
    };
    for (const Case& c : splits)
    {
        CPerson p;
        p.Vorname = c.vorname;
        p.Name = c.name;
        addressentry::SplitName(p);
        EXPECT_EQ(p.Vorname, c.expectVorname) << c.vorname << "|" << c.name;
        EXPECT_EQ(p.Name, c.expectName) << c.vorname << "|" << c.name;
    }

    CPerson dr;
    dr.Name = "Muster";
    dr.Vorname = "Anna";
    dr.Titel = "Dr.";
    // A copy of the same person without title, so that only the title differs between the two
    // expectations below.
    CPerson plain = dr;
    plain.Titel.clear();
    // The order of choice is a typed term, then the company, then name, first name and title. The
    // separators are fixed, so an empty title leaves a trailing blank: 'Muster Anna '.
    EXPECT_EQ(addressentry::Suchbegriff("", "Muster GmbH", dr), "Muster GmbH");
    EXPECT_EQ(addressentry::Suchbegriff("", "", dr), "Muster Anna Dr.");
    EXPECT_EQ(addressentry::Suchbegriff("", "", plain), "Muster Anna ");
    EXPECT_EQ(addressentry::Suchbegriff("Eigener", "Muster GmbH", dr), "Eigener") << "a typed term stays";
}

TEST_F(AddressEntryRulesDbTest, TelefaxIsFilledFromTheTelephoneOnlyWhenEmpty)
{
    EXPECT_EQ(addressentry::TelefaxVorwahl("0123", ""), "0123");
    // The number loses its last character, so '4567-0' becomes '4567-' and the fax extension can
    // be typed after it. The prefix is taken over whole.
    EXPECT_EQ(addressentry::Telefax("4567-0", ""), "4567-");
    EXPECT_EQ(addressentry::TelefaxVorwahl("0123", "0999"), "0999");
    EXPECT_EQ(addressentry::Telefax("4567-0", "888"), "888");
    EXPECT_EQ(addressentry::Telefax("", ""), "");
}

TEST_F(AddressEntryRulesDbTest, DuplicateConditionFindsSimilarAddressesWithAwkwardValues)
{
    // The name holds a quote, a percent sign and a backslash, each of which would alter the
    // statement or its meaning if not escaped.
    const unsigned firm = addAdresse("O'Hara 100% \\ GmbH", "030", "12'34");
    const unsigned couple = addAdresse("Privat");
    addPerson(couple, "Anna", "D'Muster\\");
    const unsigned phone = addAdresse("Telefon AG", "0123", "4567-0");
    // Differs from the first company by its ending only. Read as a pattern, 'O'Hara 100%' would
    // match both companies; as plain text it matches neither.
    const unsigned other = addAdresse("O'Hara 100", "", "");
    (void)other;

    struct Case
    {
        const char* what;
        const char* firma;
        const char* vorname;
        const char* name;
        const char* vorwahl;
        const char* telefon;
        std::vector<unsigned> found;
    };
    // Company, person and telephone each add matches on their own, so 'both' finds two addresses.
    // The telephone counts only when prefix and number are both filled.
    const Case cases[] = {
        {"company only", "O'Hara 100% \\ GmbH", "", "", "", "", {firm}},
        {"person only", "", "Anna", "D'Muster\\", "", "", {couple}},
        {"both", "O'Hara 100% \\ GmbH", "Anna", "D'Muster\\", "", "", {firm, couple}},
        {"phone only", "", "", "", "0123", "4567-0", {phone}},
        {"phone with quote and company", "Nichts", "", "", "030", "12'34", {firm}},
        {"phone incomplete and no name", "", "", "", "0123", "", {}},
        {"phone incomplete with name", "", "Anna", "D'Muster\\", "", "4567-0", {couple}},
        {"% is no wildcard", "O'Hara 100%", "", "", "", "", {}},
    };
    for (const Case& c : cases)
    {
        CAdresse adresse;
        adresse.FirmenName = c.firma;
        adresse.TelefonVorwahl = c.vorwahl;
        adresse.Telefon = c.telefon;
        CPerson person;
        person.Vorname = c.vorname;
        person.Name = c.name;
        std::vector<unsigned> found = addressentry::FindDuplicates(adresse, person);
        // The expected lists are in ID order, which is the order the addresses were added; sorting
        // makes the comparison independent of the order found.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.found) << c.what;
        // The condition is empty only when there is nothing to search by, as with a lone prefix.
        // In the wildcard case nothing is found either, but a company was typed, so the condition
        // must exist.
        EXPECT_EQ(addressentry::DuplicateCondition(adresse, person).empty(), c.found.empty() && !*c.firma && !*c.name)
            << c.what;
    }
    EXPECT_TRUE(boxes.empty()) << "no statement failed: " << (boxes.empty() ? "" : boxes.front());

    CAdresse self;
    ASSERT_TRUE(self.Seek(int(firm)));
    // The loaded address matches its own company and telephone, so the empty result shows that its
    // ID is excluded.
    EXPECT_TRUE(addressentry::FindDuplicates(self, CPerson()).empty()) << "the edited address is never its own match";
}

// Giving calls back to their earlier owner stops at the first write the server refuses, says
// so once, and gives back the rest at the next try.
TEST_F(AddressEntryRulesDbTest, ARevertWhoseWriteFailsIsToldAndCanBeRepeated)
{
    ASSERT_EQ(CTelefonanruf().Exists(1), 1);
    ASSERT_EQ(CTelefonnummer().Exists(1), 1);
    // Two calls with the same earlier owner, so that a second write is still due when the first is
    // refused.
    exec("INSERT INTO telefonanruf (IDAdr, IDPerson, Telefon) VALUES (3, 4, '0351 1'), (3, 4, '0351 2')");
    const std::string before = rowsOf("telefonanruf");
    addressentry::CallAssignments calls;
    // Assign writes at once, which the comparison with the earlier rows confirms below.
    calls.Assign("0351 1", 8, 9);
    calls.Assign("0351 2", 8, 9);
    ASSERT_NE(rowsOf("telefonanruf"), before);
    // The trigger makes the server refuse each update of a call while reading still works.
    exec("CREATE TRIGGER kein_update BEFORE UPDATE ON telefonanruf FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
         "MESSAGE_TEXT='gesperrt'");
    boxes.clear();
    EXPECT_FALSE(calls.Revert());
    ASSERT_EQ(boxes.size(), 1u) << "one message, then the revert stops";
    // The box joins the program's own sentence and the server's text, here the one raised by the
    // trigger.
    EXPECT_EQ(boxes[0], "Die Änderung konnte nicht gespeichert werden.\n\nDer Datenbankserver meldet: gesperrt");
    exec("DROP TRIGGER kein_update");
    // The failed attempt must not have forgotten the assignments, or this call would have nothing
    // to give back.
    EXPECT_TRUE(calls.Revert());
    EXPECT_EQ(rowsOf("telefonanruf"), before);
    EXPECT_EQ(value("SELECT COUNT(*) FROM telefonnummer"), "0") << "the index rows made are gone";
}
