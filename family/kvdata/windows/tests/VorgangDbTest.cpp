/*
 * Runs against a real database and pins down the column layout of vorgang and the behaviour of
 * CVorgang: adding, logging for the current user, cleaning up, and linking imported rows. The
 * fixture checks the tables before a test body runs, small helpers insert rows through the
 * records, and results are mostly read back with plain SQL instead of through the record under
 * test. Where undo matters, a test asks HasUndoData or calls UndoChanges and looks at the table
 * again.
 */
#include "core/tests/CoreDb.h"
#include "core/tests/FixedClock.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class VorgangDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        CVorgang v;
        ASSERT_EQ(v.Exists(1), 1);
        CUser u;
        ASSERT_EQ(u.Exists(1), 1);
        ASSERT_EQ(CAdresse().Exists(1), 1);
    }
    UINT addUser(const char* name)
    {
        CUser u;
        u.Name = name;
        return u.QuickInsert();
    }
    // IDUser is left unset: user goes into the text column User, which SetIDUserByUserName later
    // resolves to an ID. The date is passed as yyyymmdd, such as 20260110.
    UINT addVorgang(UINT idAdr, const char* titel, long datum, long zeit, const char* user = "",
                    const char* foreign = "")
    {
        CVorgang v;
        v.IDAdr = idAdr;
        v.Titel = titel;
        v.Datum = datum;
        v.Zeit = zeit;
        v.User = user;
        v.IDForeignAdr = foreign;
        return v.QuickInsert();
    }
    // The name is pasted into the SELECT unquoted, so an expression such as CONCAT(Datum, ' ',
    // Zeit) works as well as a column.
    std::string column(const char* name, UINT id)
    {
        return value(std::string("SELECT ") + name + " FROM vorgang WHERE ID=" + std::to_string(id));
    }
};
} // namespace

TEST_F(VorgangDbTest, ColumnsInOrder)
{
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS "
              "WHERE TABLE_SCHEMA='" +
              databaseName() + "' AND TABLE_NAME='vorgang'"),
        "ID,IDAdr,IDUser,Titel,Datum,Zeit,Wiedervorlagedatum,Erledigt,Text,IDForeignAdr,User");
    EXPECT_EQ(columnType("vorgang", "Titel"), "varchar(100)");
    EXPECT_EQ(columnType("vorgang", "IDForeignAdr"), "varchar(10)");
    EXPECT_EQ(columnType("vorgang", "Text"), "text");
    // The fixture does not check this table, so the test does it before reading its columns.
    CVorgangStandard s;
    ASSERT_EQ(s.Exists(1), 1);
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS "
              "WHERE TABLE_SCHEMA='" +
              databaseName() + "' AND TABLE_NAME='vorgangstandard'"),
        "ID,Titel,Kontaktereignis,Versandvorgang");
}

TEST_F(VorgangDbTest, AddLoadsAnExistingActivityOrInsertsWithUndo)
{
    // The quote, percent sign and backslash are special in SQL or format strings; both the lookup
    // and the insert must carry them through unchanged.
    const char* titel = "Anruf bei O'Brien 100% \\ erledigt";
    UINT existing = addVorgang(7, titel, 20260110, 93000);
    struct Case
    {
        const char* what;
        long zeit;
        bool found;
    } cases[] = {
        {"same title, date and time", 93000, true},
        {"another time", 93001, false},
    };
    for (const Case& c : cases)
    {
        CVorgang v;
        v.Titel = titel;
        v.Datum = 20260110L;
        v.Zeit = c.zeit;
        // Add gives 0 in both cases, so only v.ID tells whether a row was found or inserted.
        EXPECT_EQ(v.Add(), 0u) << c.what;
        if (c.found)
        {
            EXPECT_EQ(v.ID, existing) << c.what;
            // The test never sets IDAdr on v, so the 7 comes from the stored row.
            EXPECT_EQ(v.IDAdr, 7u) << c.what;
            EXPECT_FALSE(v.HasUndoData()) << c.what;
        }
        else
        {
            ASSERT_NE(v.ID, 0u) << c.what;
            EXPECT_NE(v.ID, existing) << c.what;
            EXPECT_EQ(column("Titel", v.ID), titel) << c.what;
            // Undo takes the inserted row out again, which leaves only the one planted before the
            // loop.
            v.UndoChanges();
            EXPECT_EQ(value("SELECT COUNT(*) FROM vorgang"), "1") << c.what;
        }
    }
}

TEST_F(VorgangDbTest, InsertUserVorgangLogsTheCurrentUserTodayWithoutUndo)
{
    kvtest::FixedClock clock(2026, 3, 14);
    UINT anna = addUser("anna");
    ASSERT_TRUE(CKvApp::SetUser("anna"));
    CVorgang v;
    // Text left over in the record must not reach the new row, whose Text is expected to be empty.
    v.Text = "alt";
    UINT id = v.InsertUserVorgang(12, "Brief gesendet");
    ASSERT_NE(id, 0u);
    EXPECT_EQ(v.ID, id);
    EXPECT_FALSE(v.HasUndoData());
    EXPECT_EQ(column("IDUser", id), std::to_string(anna));
    EXPECT_EQ(column("IDAdr", id), "12");
    EXPECT_EQ(column("Titel", id), "Brief gesendet");
    EXPECT_EQ(column("Text", id), "");
    EXPECT_EQ(column("CONCAT(Datum, ' ', Zeit)", id), "2026-03-14 12:00:00");
    EXPECT_EQ(column("Erledigt", id), "0");
    EXPECT_EQ(v.GetUser(), "anna");
    CKvApp::SetUser("");
}

TEST_F(VorgangDbTest, AgentTableLogsThroughTheActivityWriter)
{
    CVermittler::SetVorgangWriter([](UINT idAdr, const std::string& titel) {
        CVorgang v;
        return v.InsertUserVorgang(idAdr, titel);
    });
    CVermittler agent;
    UINT id = agent.InsertUserVorgang(3, "Vermittler zugeordnet");
    // The writer is static and outlives the test, so it is removed before the assertions: a
    // failing one would otherwise leave the lambda installed.
    CVermittler::SetVorgangWriter({});
    ASSERT_NE(id, 0u);
    EXPECT_EQ(column("Titel", id), "Vermittler zugeordnet");
}

TEST_F(VorgangDbTest, DeleteUnuseablesRemovesOnlyActivitiesOfMissingAddresses)
{
    exec("INSERT INTO adressen (ID, FirmenName) VALUES (1, 'Meier'), (2, 'Schulz')");
    UINT kept1 = addVorgang(1, "a", 20260101, 0);
    UINT kept2 = addVorgang(2, "b", 20260101, 0);
    addVorgang(3, "c", 20260101, 0);
    // Address 0 counts as missing just like 3, so two rows go although the call returns 1.
    addVorgang(0, "d", 20260101, 0);
    CVorgang v;
    EXPECT_EQ(v.DeleteUnuseables(), 1); // the search ran
    EXPECT_FALSE(v.HasUndoData());
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM vorgang"),
              std::to_string(kept1) + "," + std::to_string(kept2));
}

TEST_F(VorgangDbTest, ImportedActivitiesAreLinkedByForeignKeyAndUserName)
{
    UINT obrien = addUser("O'Brien");
    UINT meier = addUser("Meier");
    UINT a = addVorgang(0, "a", 20260101, 0, "O'Brien", "K'17");
    UINT b = addVorgang(0, "b", 20260101, 0, "Meier", "K18");
    // No user is called Niemand, so this row gets the address by its foreign key but keeps IDUser
    // 0.
    UINT c = addVorgang(0, "c", 20260101, 0, "Niemand", "K'17");
    CVorgang v;
    v.SetIDAdrByIDForeignAdr("K'17", 44);
    EXPECT_EQ(column("IDAdr", a), "44");
    EXPECT_EQ(column("IDAdr", b), "0");
    EXPECT_EQ(column("IDAdr", c), "44");
    EXPECT_EQ(column("Titel", c), "c"); // the rest of the row is written back unchanged
    v.UndoChanges();
    EXPECT_EQ(column("IDAdr", a), "0");
    v.SetIDUserByUserName();
    EXPECT_EQ(column("IDUser", a), std::to_string(obrien));
    EXPECT_EQ(column("IDUser", b), std::to_string(meier));
    EXPECT_EQ(column("IDUser", c), "0");
}
