/*
 * Checks that the undo entries a CTabelle collects while writing can bring the rows in the
 * database back. The fixture stores four rows and keeps a text snapshot of them; the tests write
 * through one or more record objects, undo, and compare a new snapshot with a saved one. Entries
 * belong to the object that made the change, but can be undone together across objects or only
 * back to a mark. A CTransaktion that rolls back also removes the entries made inside it.
 */
#include "CoreDb.h"
#include "core/Tabelle.h"
#include "core/Transaktion.h"

#include <gtest/gtest.h>

namespace
{
// Binds its members by address to the columns, so a Seek fills them and a write takes its values
// from them. A test therefore sets members first and calls Insert or Update afterwards.
class CPosten : public CTabelle
{
  public:
    int Gruppe = 0;
    std::string Text;
    CString Notiz;

    CPosten()
    {
        m_strTable = "posten";
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        m_Felder.Add("Gruppe", &Gruppe, 'i', 0, 0, 1);
        m_Felder.Add("Text", &Text, 'S', 50, 0, 0);
        m_Felder.Add("Notiz", &Notiz, 's', 0, 0, 0);
    }
};
} // namespace

class UndoDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CPosten p;
        // The inserts below need the table, and no CREATE TABLE is sent here, so setup stops if
        // this call does not return 1.
        ASSERT_EQ(p.Exists(1), 1);
        for (int i = 1; i <= 4; ++i)
        {
            // Gives rows 1 to 4 the groups 1, 0, 1, 0, so the condition Gruppe=1 matches rows 1
            // and 3.
            p.Gruppe = i % 2;
            // The percent sign and the quotes would show an undo that treats stored text as a
            // format or puts it into SQL unescaped.
            p.Text = "Posten " + std::to_string(i) + " 100% 'echt'";
            // The explicit length 5 keeps the zero byte and the c after it; without it the string
            // would end after b.
            p.Notiz = CString(std::string("a\\b\0c", 5));
            ASSERT_NE(p.QuickInsert(false), 0u);
        }
        before = snapshot();
    }

    // Every row with all its bytes, in ID order.
    std::string snapshot()
    {
        // HEX makes the backslash and the zero byte comparable as plain text: Notiz reads
        // 615C620063. The fixed order keeps equal contents equal as strings.
        return value(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', ID, Gruppe, Text, HEX(Notiz)) ORDER BY ID SEPARATOR ';') "
            "FROM posten");
    }

    std::string before;
};

TEST_F(UndoDbTest, RestoresEveryRowAfterInsertsUpdatesAndDeletes)
{
    CPosten p;
    p.ClearUndoList();
    p.Gruppe = 7;
    p.Text = "neu";
    ASSERT_NE(p.Insert(), 0);
    ASSERT_EQ(p.Seek(2), 1);
    p.Text = "geändert";
    ASSERT_EQ(p.Update(""), 1);
    // A conditional update writes the members into every matching row.
    p.Text = "alle";
    // Rows 1 and 3 match, yet 1 is expected: the result tells success, not the number of rows.
    // Both also take Gruppe 0 from row 2, which p holds since the Seek.
    ASSERT_EQ(p.Update("Gruppe=1"), 1);
    ASSERT_EQ(p.Delete("ID=4"), 1);
    ASSERT_EQ(p.Seek(1), 1);
    // Row 1 was updated before it is deleted here, so the undo has to bring the row back first and
    // its older text after that.
    ASSERT_EQ(p.Delete(""), 1);
    EXPECT_NE(snapshot(), before);

    p.UndoChanges(false);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(p.HasUndoData());
}

TEST_F(UndoDbTest, QuickFormsAndClearedListsAreNotUndone)
{
    CPosten p;
    ASSERT_EQ(p.Seek(3), 1);
    p.Text = "bleibt";
    ASSERT_EQ(p.Update(""), 1);
    // Drops the entry of the update above, so row 3 keeps "bleibt". QuickDelete adds no entry,
    // which leaves the undo below nothing to do.
    p.ClearUndoList();
    ASSERT_EQ(p.QuickDelete("ID=4"), 1);
    std::string after = snapshot();
    p.UndoChanges(false);
    EXPECT_EQ(snapshot(), after);
}

TEST_F(UndoDbTest, TwoObjectsUndoneTogetherRestoreBoth)
{
    CPosten a, b;
    ASSERT_EQ(a.Seek(1), 1);
    a.Text = "von a";
    ASSERT_EQ(a.Update(""), 1);
    ASSERT_EQ(b.Seek(1), 1);
    b.Text = "von b";
    // The old text in b's entry is "von a". Undoing all of b and then all of a would work for this
    // row, the other way round would leave "von a"; the joint undo must follow the order of the
    // changes across both objects.
    ASSERT_EQ(b.Update(""), 1);
    ASSERT_EQ(b.Delete("ID=3"), 1);
    a.Text = "neu von a";
    ASSERT_NE(a.Insert(), 0);
    ASSERT_EQ(a.Delete("ID=2"), 1);

    CTabelle::UndoChanges(std::vector<CTabelle*>{&a, &b});
    EXPECT_EQ(snapshot(), before);
}

TEST_F(UndoDbTest, RefusedChangesLeaveNothingToUndo)
{
    CPosten p;
    EXPECT_EQ(p.Update("NoSuchColumn=1"), 0);
    EXPECT_EQ(p.Delete("NoSuchColumn=1"), 0);
    EXPECT_FALSE(p.HasUndoData());
    // Each refused write is told once, SQL debugging or not.
    ASSERT_EQ(boxes.size(), 2u);
    // rfind from position 0 finds the text only at the very start, so the box may go on with
    // further details.
    EXPECT_EQ(boxes[0].rfind("Ein Eintrag der Tabelle \"" + p.GetTableName() + "\" konnte nicht geändert werden.", 0), 0u)
        << boxes[0];
    EXPECT_EQ(boxes[1].rfind("Einträge der Tabelle \"" + p.GetTableName() + "\" konnten nicht gelöscht werden.", 0), 0u)
        << boxes[1];
}

TEST_F(UndoDbTest, AMarkUndoesOnlyTheChangesMadeAfterIt)
{
    CPosten p;
    ASSERT_EQ(p.Seek(1), 1);
    p.Text = "vor der Marke";
    ASSERT_EQ(p.Update(""), 1);
    const std::string vorDerMarke = snapshot();
    // Taken between the two updates of the same row: undoing back to it must stop at "vor der
    // Marke", not at the fixture's text.
    const uint64_t mark = CTabelle::UndoMark();
    p.Text = "nach der Marke";
    ASSERT_EQ(p.Update(""), 1);
    // p still holds ID 1, which is taken, so the insert can only succeed under a new ID.
    ASSERT_NE(p.Insert(), 0);
    ASSERT_EQ(p.Delete("ID=3"), 1);

    EXPECT_TRUE(CTabelle::UndoChanges(std::vector<CTabelle*>{&p}, mark));
    EXPECT_EQ(snapshot(), vorDerMarke);
    ASSERT_TRUE(p.HasUndoData()) << "the change made before the mark is still there to undo";
    EXPECT_TRUE(p.UndoChanges(false));
    EXPECT_EQ(snapshot(), before);
}

// The undo's last step fails (a trigger refuses to delete the inserted row): the steps before
// it are taken back with it, and the entries stay for another try.
TEST_F(UndoDbTest, AnUndoThatFailsAtTheLastStepChangesNothing)
{
    CPosten p;
    p.Gruppe = 7;
    p.Text = "neu";
    ASSERT_NE(p.Insert(), 0);
    // These updates come after the insert and are undone before it, so they are the steps that
    // must be taken back when the delete is refused. Their groups are 1 and 0, which the trigger
    // lets pass.
    for (int id : {1, 2})
    {
        ASSERT_EQ(p.Seek(id), 1);
        p.Text = "geändert";
        ASSERT_EQ(p.Update(""), 1);
    }
    const std::string geaendert = snapshot();
    exec("CREATE TRIGGER kein_loeschen BEFORE DELETE ON posten FOR EACH ROW "
         "IF OLD.Gruppe = 7 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'; END IF");

    EXPECT_FALSE(p.UndoChanges(false));
    EXPECT_EQ(snapshot(), geaendert) << "no half revert";
    EXPECT_TRUE(p.HasUndoData());

    exec("DROP TRIGGER kein_loeschen");
    EXPECT_TRUE(p.UndoChanges(false));
    EXPECT_EQ(snapshot(), before);
}

// A unit of work that rolls back takes the undo entries of every table written inside it,
// also of tables that were only helpers of the work; entries from before it stay.
TEST_F(UndoDbTest, ARolledBackUnitOfWorkLeavesNoUndoEntriesOfItsChanges)
{
    // vorher has an entry from before the unit and gets another inside it, haupt writes only in
    // the outer unit, kaskade only in the inner one.
    CPosten vorher, haupt, kaskade;
    ASSERT_EQ(vorher.Seek(4), 1);
    vorher.Text = "vorher";
    ASSERT_EQ(vorher.Update(""), 1);
    const std::string ausgangslage = snapshot();
    struct Fall
    {
        const char* name;
        bool statementFails; // else an inner unit returns early
    };
    // Both cases share one starting state: the rollback restores the rows and leaves vorher with
    // its single entry, so the second case begins like the first.
    for (const Fall& f : {Fall{"a statement fails", true}, Fall{"an inner unit returns early", false}})
    {
        SCOPED_TRACE(f.name);
        {
            CTransaktion t(vorher.GetDatabase());
            ASSERT_EQ(haupt.Seek(1), 1);
            haupt.Text = "in der Einheit";
            ASSERT_EQ(haupt.Update(""), 1);
            ASSERT_EQ(vorher.Delete("ID=2"), 1);
            {
                // Destroyed at the end of this block while its insert is still uncommitted, so the
                // rollback has to cope with entries whose object no longer exists.
                CPosten kurzlebig;
                ASSERT_NE(kurzlebig.Insert(), 0) << "a table that is gone before the rollback";
            }
            {
                CTransaktion innen(kaskade.GetDatabase());
                ASSERT_EQ(kaskade.Delete("ID=3"), 1);
                // ID 1 exists, so the duplicate key makes this fail. In the other case nothing
                // fails, but innen ends without Commit, which is enough to fail the outer unit.
                if (f.statementFails)
                    kaskade.Execute("INSERT INTO posten (ID) VALUES (1)");
            }
            EXPECT_FALSE(t.Commit());
        }
        EXPECT_EQ(snapshot(), ausgangslage);
        EXPECT_FALSE(haupt.HasUndoData());
        EXPECT_FALSE(kaskade.HasUndoData());
        EXPECT_EQ(vorher.GetUndoCount(), 1u) << "only the change from before the unit";
    }
}

// A write of the changed columns leaves the others as another desk stored them meanwhile and
// reads them back; its undo gives back only the columns it wrote.
TEST_F(UndoDbTest, AChangedColumnsWriteKeepsTheOtherColumnsAndUndoesOnlyItsOwn)
{
    CPosten p, gelesen;
    ASSERT_TRUE(p.Seek(1));
    // Keeps the row as read. UpdateChanged compares p with it to find the columns to write, here
    // only Text.
    gelesen = p;
    exec("UPDATE posten SET Gruppe=7, Notiz='von nebenan' WHERE ID=1");
    p.Text = "geändert";
    ASSERT_EQ(p.UpdateChanged(gelesen), 1);
    const auto row = [this] {
        return value("SELECT CONCAT_WS('|', Gruppe, Text, Notiz) FROM posten WHERE ID=1");
    };
    EXPECT_EQ(row(), "7|geändert|von nebenan");
    EXPECT_EQ(p.Gruppe, 7) << "read back";
    EXPECT_EQ(p.Notiz, CString("von nebenan")) << "read back";
    EXPECT_EQ(gelesen.Text, "geändert") << "the row as written is the new base";

    // A second foreign change, made after the write: the undo must return Text to its old value
    // and leave this 8 alone.
    exec("UPDATE posten SET Gruppe=8 WHERE ID=1");
    ASSERT_TRUE(p.UndoChanges());
    EXPECT_EQ(row(), "8|Posten 1 100% 'echt'|von nebenan");

    CPosten q, qGelesen;
    ASSERT_TRUE(q.Seek(2));
    qGelesen = q;
    EXPECT_EQ(q.UpdateChanged(qGelesen), 1);
    EXPECT_FALSE(q.HasUndoData()) << "nothing differed, nothing written";
    exec("DELETE FROM posten WHERE ID=2");
    q.Text = "weg";
    // Unlike the call above, which returns 1 because there was nothing to write, this one has a
    // changed Text but no row to put it in.
    EXPECT_EQ(q.UpdateChanged(qGelesen), 0) << "nothing was stored";
    EXPECT_EQ(q.ID, 2u);
    EXPECT_EQ(q.Text, "weg") << "a row deleted meanwhile leaves the record as the user sees it";
    EXPECT_EQ(value("SELECT COUNT(*) FROM posten WHERE ID=2"), "0");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht.", 0), 0u);
}
