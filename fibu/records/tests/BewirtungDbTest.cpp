// The entertainment receipts' days, occasions and persons.
#include "family/kvimmoass/records/Person.h"
#include "fibu/records/Bewirtung.h"
#include "fibu/records/tests/FibuRecordsDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs the receipt functions on real tables: the first and last day, the list of occasions, the
// persons of a receipt and the separate choice of persons. SetUp() makes sure the extra tables are
// there, since the tests also write and read them with plain SQL. Results are checked twice where
// it matters, by the function's return value and by the stored rows, because adding a person twice
// succeeds without storing a second row.
class BewirtungDbTest : public FibuRecordsDbTest
{
  protected:
    void SetUp() override
    {
        FibuRecordsDbTest::SetUp();
        // A skip or fatal failure in the base SetUp() only leaves that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CBewirtungsbeleg().Exists(1), 1);
        ASSERT_EQ(CBewirtungsbelegPeronenliste().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
    }
    std::string personenVon(unsigned beleg)
    {
        // Without persons GROUP_CONCAT yields NULL, which COALESCE turns into an empty string. The
        // sorting by ID makes the result independent of the order of adding.
        return value(
            "SELECT COALESCE(GROUP_CONCAT(IDPerson ORDER BY IDPerson),'') FROM bewirtungsbelegperonenliste "
            "WHERE IDBewirtungsbeleg=" +
            std::to_string(beleg));
    }
};
} // namespace

TEST_F(BewirtungDbTest, FirstAndLastDayLeaveOutReceiptsWithoutDay)
{
    CBewirtungsbeleg beleg;
    EXPECT_TRUE(BewirtungsGrenztag(beleg, true).IsUnset());
    EXPECT_TRUE(BewirtungsGrenztag(beleg, false).IsUnset());
    exec("INSERT INTO bewirtungsbelege (Tag,Anlass) VALUES "
         "('2026-03-04','B'),('0000-00-00','A'),('2026-01-31','B'),"
         "('2026-05-01','')");
    // The flag true asks for the latest day, false for the earliest. The zero date would sort
    // before 31.01.2026 if it were counted.
    EXPECT_EQ(BewirtungsGrenztag(beleg, true), CDatum("01.05.2026"));
    EXPECT_EQ(BewirtungsGrenztag(beleg, false), CDatum("31.01.2026"));
    std::string anlaesse;
    for (const CString& a : BewirtungsAnlaesse())
        anlaesse += "[" + a.str() + "]";
    // Occasions come sorted and once each, though B stands on two receipts. The empty one is kept,
    // and so is A, whose receipt has no day.
    EXPECT_EQ(anlaesse, "[][A][B]");
}

TEST_F(BewirtungDbTest, PersonsAreAddedOnceNamedSortedAndRemoved)
{
    exec("INSERT INTO personen (ID,Titel,Vorname,Name) VALUES (1,'Dr.','Eva','Zander'),(2,'','Paul','Adam'),"
         "(3,'','','Mohn')");
    CBewirtungsbeleg beleg;
    // No receipt row is stored; the ID alone links the receipt to its persons.
    beleg.ID = 7;
    CBewirtungsbelegPeronenliste personen;
    EXPECT_EQ(BewirtetePersonen(beleg), "");
    for (int person : {1, 3, 2, 1})
        EXPECT_TRUE(BewirtetePersonHinzufuegen(personen, 7, person)) << person;
    EXPECT_TRUE(BewirtetePersonHinzufuegen(personen, 8, 1));
    EXPECT_EQ(personenVon(7), "1,2,3") << "a person already there is not added again";
    // Sorted by last name, so the IDs come as 2, 3, 1. Mohn has neither title nor first name and
    // gets no stray blanks.
    EXPECT_EQ(BewirtetePersonen(beleg), "Paul Adam, Mohn, Dr. Eva Zander");
    EXPECT_TRUE(BewirtetePersonEntfernen(personen, 7, 1));
    EXPECT_EQ(personenVon(7), "2,3");
    // Person 1 is on receipts 7 and 8; removing it from 7 must not touch 8.
    EXPECT_EQ(personenVon(8), "1");

    exec("CREATE TRIGGER keine_personen BEFORE INSERT ON bewirtungsbelegperonenliste FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='voll'");
    // Emptied so that the count below covers just the message of the refused insert. Person 1 was
    // removed from receipt 7 above, so this call really has to insert and runs into the trigger.
    boxes.clear();
    EXPECT_FALSE(BewirtetePersonHinzufuegen(personen, 7, 1));
    EXPECT_EQ(boxes.size(), 1u);
    exec("DROP TRIGGER keine_personen");
}

TEST_F(BewirtungDbTest, TheChoiceOfPersonsHoldsEachOnce)
{
    CAuswahlPersonen auswahl;
    ASSERT_EQ(auswahl.Exists(1), 1);
    for (int person : {4, 2, 4})
        EXPECT_TRUE(AuswahlPersonHinzufuegen(auswahl, person)) << person;
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDPerson ORDER BY IDPerson) FROM auswahlpersonen"), "2,4");
    EXPECT_TRUE(AuswahlPersonEntfernen(auswahl, 4));
    EXPECT_TRUE(AuswahlPersonEntfernen(auswahl, 9)) << "nothing to remove is no failure";
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDPerson) FROM auswahlpersonen"), "2");
    // The steps were add 4, add 2 and remove 4, all through this one object; taking them back ends
    // at the empty table the test began with.
    CTabelle::UndoChanges(std::vector<CTabelle*>{&auswahl});
    EXPECT_EQ(value("SELECT COUNT(*) FROM auswahlpersonen"), "0") << "each step was recorded for the undo";
}
