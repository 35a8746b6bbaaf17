/*
 * Runs the list queries against real tables in a test database and compares single columns of the
 * rows that come back. The fixture makes the tables first, then each test stores its rows through
 * the record classes and hands the statement text to column. Expected values are given in full and
 * in order, so a missing, doubled or misplaced row fails the test.
 */
#include "addresses/records/AdressListen.h"
#include "core/Query.h"
#include "core/tests/CoreDb.h"
#include "core/tests/StatementRows.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/windows/Brief.h"
#include "family/kvimmoass/windows/Serienbrief.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
class AdressListen : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Exists(1) is the program's own table check, which also makes the table on a fresh
        // database; 1 means it is ready for use.
        for (CTabelle* t : std::initializer_list<CTabelle*>{&paz, &person, &adresse, &brief, &serienbrief})
            ASSERT_EQ(t->Exists(1), 1) << t->GetTableName();
    }

    static std::vector<std::string> column(const std::string& sql, const char* field)
    {
        // Gives the named field of each row, in the order the statement returns them.
        return kvtest::statementField(sql, field);
    }

    void link(int idPerson, int idAdr, const char* kind)
    {
        CPAZ row;
        row.IDPerson = idPerson;
        row.IDAdr = idAdr;
        row.Adressart = kind;
        // ASSERT needs a void function and leaves only this helper, not the test that called it.
        // An ID of 0 means the insert failed.
        ASSERT_NE(row.QuickInsert(false), 0u);
    }
    unsigned addPerson(const char* titel, const char* vorname, const char* name, const char* mobilVorwahl)
    {
        CPerson p;
        p.Titel = titel;
        p.Vorname = vorname;
        p.Name = name;
        p.MobilVorwahl = mobilVorwahl;
        return p.QuickInsert(false);
    }
    unsigned addAdresse(const char* firma, const char* suchbegriff)
    {
        CAdresse a;
        a.FirmenName = firma;
        a.Suchbegriff = suchbegriff;
        return a.QuickInsert(false);
    }
    unsigned addBrief(const char* titel)
    {
        CBrief b;
        b.Titel = titel;
        // The subject is derived from the title, so a row that pairs the title of one letter with
        // the subject of another would show up.
        b.Betreff = std::string("Betreff ") + titel;
        return b.QuickInsert(false);
    }
    // IDs are stored as given, without a check that the letter, address or person exists; the test
    // with letter 999 relies on this. An idPerson of 0 stands for the company itself.
    void send(int idBrief, int idAdr, int idPerson, const char* ausgabe)
    {
        CSerienbrief s;
        s.IDBrief = idBrief;
        s.IDAdr = idAdr;
        s.IDPerson = idPerson;
        s.Ausgabe = ausgabe;
        ASSERT_NE(s.QuickInsert(false), 0u);
    }

    CPAZ paz;
    CPerson person;
    CAdresse adresse;
    CBrief brief;
    CSerienbrief serienbrief;
};
} // namespace

TEST_F(AdressListen, PersonsAddressLinksByKind)
{
    // Stored against the alphabet, so the expected order can only come from the query. The link of
    // person 2 must not appear for person 1.
    link(1, 10, "privat");
    link(1, 11, "geschäftlich");
    link(2, 12, "Ferienhaus");
    EXPECT_EQ(column(PAZListeNachPerson(paz, 1), "Adressart"),
              (std::vector<std::string>{"geschäftlich", "privat"}));
    EXPECT_TRUE(column(PAZListeNachPerson(paz, 3), "Adressart").empty());
}

TEST_F(AdressListen, ChoicesListEachFilledValueOnceInOrder)
{
    link(1, 10, "privat");
    link(2, 11, "privat");
    // A kind of two blanks is not empty, yet the query's TRIM has to drop it.
    link(3, 12, "  ");
    link(4, 13, "Büro");
    addPerson("Prof.", "Eva", "Kern", "0171");
    addPerson("Dr.", "Max", "Muster", "0151");
    // The title 'Dr.' comes up twice and must be listed once, while the blank prefix in this row
    // must be left out.
    addPerson("Dr.", "Ida", "Roth", " ");
    addPerson("", "Udo", "Lenz", "0171");
    struct Case
    {
        const char* name;
        std::function<std::string()> sql;
        const char* field;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"address kinds", [&] { return AdressartenListe(paz); }, "Adressart", {"Büro", "privat"}},
        {"titles", [&] { return TitelListe(person); }, "Titel", {"Dr.", "Prof."}},
        {"mobile prefixes", [&] { return MobilVorwahlListe(person); }, "MobilVorwahl", {"0151", "0171"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(c.sql(), c.field), c.expected) << c.name;
}

TEST_F(AdressListen, LettersOfAnAddressNewestFirstWithoutDeletedLetters)
{
    const int alt = int(addBrief("Einladung"));
    const int neu = int(addBrief("Angebot"));
    // The older letter goes in first, so insertion order would give the wrong result. The third
    // row belongs to address 6 and must stay out of the list for address 5.
    send(alt, 5, 0, "2026-02-01 10:00:00");
    send(neu, 5, 0, "2026-02-03 09:00:00");
    send(neu, 6, 0, "2026-02-04 09:00:00");
    send(999, 5, 0, "2026-02-05 09:00:00"); // the letter is gone
    const std::string sql = BriefListeNachAdresse(serienbrief, brief, 5);
    EXPECT_EQ(column(sql, "Titel"), (std::vector<std::string>{"Angebot", "Einladung"}));
    EXPECT_EQ(column(sql, "Betreff"), (std::vector<std::string>{"Betreff Angebot", "Betreff Einladung"}));
    EXPECT_TRUE(column(BriefListeNachAdresse(serienbrief, brief, 7), "Titel").empty());
}

TEST_F(AdressListen, RecipientsShowTheCompanyOrThePersonsFullName)
{
    const int firma = int(addAdresse("Muster GmbH", "MUSTER"));
    const int mitTitel = int(addPerson("Dr.", "Max", "Muster", ""));
    const int ohneTitel = int(addPerson("", "Eva", "Kern", ""));
    // The three rows cover the company, a person with title and one without. The row of letter 2
    // names the same person and must not add a fourth recipient.
    send(1, firma, 0, "2026-02-01 10:00:00");
    send(1, firma, mitTitel, "2026-02-01 10:00:00");
    send(1, firma, ohneTitel, "2026-02-01 10:00:00");
    send(2, firma, mitTitel, "2026-02-01 10:00:00");
    const std::string sql = EmpfaengerListe(serienbrief, 1);
    EXPECT_EQ(column(sql, "Empfaenger"), (std::vector<std::string>{"Muster GmbH", "Dr. Max Muster", "Eva Kern"}));
    EXPECT_EQ(column(sql, "Suchbegriff"), (std::vector<std::string>{"MUSTER", "MUSTER", "MUSTER"}));
}

TEST_F(AdressListen, PropertyTextsAlphabetically)
{
    CEigenschaft links;
    links.Init("adreigenschaft");
    ASSERT_EQ(links.Exists(1), 1);
    ASSERT_EQ(links.GetText().Exists(1), 1);
    // Added in reverse alphabetical order, so the list cannot pass by returning the rows as
    // stored.
    for (const char* text : {"Vegetarier", "Golfspieler", "Anleger"})
        ASSERT_NE(links.GetText().Add(text), 0u);
    EXPECT_EQ(column(EigenschaftTextListe(links.GetText()), "Text"),
              (std::vector<std::string>{"Anleger", "Golfspieler", "Vegetarier"}));
}
