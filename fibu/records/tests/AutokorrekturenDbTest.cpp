// A user's abbreviations: listed, changed and deleted by their code, never another user's.
#include "core/tests/ZweiterArbeitsplatz.h"
#include "fibu/records/Autokorrekturen.h"
#include "fibu/records/tests/FibuRecordsDb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The rows give user 7 three entries and user 8 one with the same code 'mfg', so a statement that
// forgot the owner would show in the results. The code o'k holds a quote and so tests that codes
// are escaped.
class AutokorrekturenDbTest : public FibuRecordsDbTest
{
  protected:
    void SetUp() override
    {
        FibuRecordsDbTest::SetUp();
        // A skip or fatal failure in the base class only leaves its own SetUp, so this one has to
        // stop by itself before it touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CAutokorrektur().Exists(1), 1);
        exec("INSERT INTO autokorrektur (IDOwner,Code,Text) VALUES (7,'mfg','Mit freundlichen Grüßen'),"
             "(7,'ab','Zyklus'),(8,'mfg','Gruß'),(7,'o''k','in Ordnung')");
    }
    std::string eintraege(unsigned owner, const std::string& sortierung)
    {
        CAutokorrektur eintrag;
        MYSQL_RES* res = AutokorrekturenLaden(eintrag, owner, sortierung);
        EXPECT_NE(res, nullptr);
        std::string text;
        while (MYSQL_ROW row = eintrag.FetchRow(res))
            text += (text.empty() ? "" : ",") + eintrag.GetField(row, "Code");
        eintrag.FreeResult(res);
        return text;
    }
    // Owner and ID order are part of the text, so an entry changed under the wrong user, or put
    // back in another place, fails the comparison.
    std::string alle()
    {
        return value("SELECT GROUP_CONCAT(CONCAT(IDOwner,':',Code,'=',Text) ORDER BY ID) FROM autokorrektur");
    }
};
} // namespace

TEST_F(AutokorrekturenDbTest, TheUsersEntriesInTheChosenOrder)
{
    EXPECT_EQ(eintraege(7, "Code"), "ab,mfg,o'k");
    // By text, 'in Ordnung' comes before 'Mit freundlichen Grüßen' and 'Zyklus', the reverse of
    // the order by code, so the chosen sort column is seen to take effect.
    EXPECT_EQ(eintraege(7, "Text"), "o'k,mfg,ab");
    EXPECT_EQ(eintraege(8, "Code"), "mfg");
    EXPECT_EQ(eintraege(9, "Code"), "");
}

TEST_F(AutokorrekturenDbTest, ChangesAndDeletesOnlyTheUsersEntryWithThatCode)
{
    CAutokorrektur eintrag(7);
    eintrag.Code = "mfg";
    eintrag.Text = "MfG";
    ASSERT_TRUE(AutokorrekturAendern(eintrag, "mfg", 7));
    eintrag.Code = "ok";
    eintrag.Text = "gut";
    ASSERT_TRUE(AutokorrekturAendern(eintrag, "o'k", 7));
    EXPECT_EQ(alle(), "7:mfg=MfG,7:ab=Zyklus,8:mfg=Gruß,7:ok=gut");
    // The record was made for user 7, but the owner passed decides, and it is user 8's entry that
    // goes.
    EXPECT_TRUE(AutokorrekturLoeschen(eintrag, "mfg", 8));
    // The quotes stay part of the code searched for, so it matches no entry; a delete that finds
    // nothing still counts as done.
    EXPECT_TRUE(AutokorrekturLoeschen(eintrag, "ab' OR '1'='1", 7));
    EXPECT_EQ(alle(), "7:mfg=MfG,7:ab=Zyklus,7:ok=gut");
    // The changes went through eintrag, so its undo records restore them: both edits and the
    // deleted row, which returns to its old place by ID.
    CTabelle::UndoChanges(std::vector<CTabelle*>{&eintrag});
    EXPECT_EQ(alle(), "7:mfg=Mit freundlichen Grüßen,7:ab=Zyklus,8:mfg=Gruß,7:o'k=in Ordnung");
}

// Another desk works on the entry this desk has loaded: its new code stays under this desk's
// new text; its new text or its delete is told, nothing of this desk is written and the record
// holds the entry as it now is.
TEST_F(AutokorrekturenDbTest, AChangeWritesOnlyThisDesksColumnsOverWhatItRead)
{
    struct Case
    {
        const char* name;
        std::function<bool(CAutokorrektur&)> andererPlatz;
        bool geschrieben;
        const char* eintrag; // the entry afterwards, in the table and the record; nullptr: gone
        const char* meldung;
    } cases[] = {
        {"other column",
         [](CAutokorrektur& e) {
             e.Code = "mfgr";
             return e.UpdateChanged() == 1;
         },
         true, "mfgr=MfG", ""},
        {"same column",
         [](CAutokorrektur& e) {
             e.Text = "Viele Grüße";
             return e.UpdateChanged() == 1;
         },
         false, "mfg=Viele Grüße", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"deleted", [](CAutokorrektur& e) { return e.Delete() != 0; }, false, nullptr,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // LIKE 'mfg%' also removes the 'mfgr' that the first case leaves behind; the owner
        // condition spares user 8's entry, which is checked at the end of each case.
        exec("DELETE FROM autokorrektur WHERE Code LIKE 'mfg%' AND IDOwner=7");
        exec("INSERT INTO autokorrektur (IDOwner,Code,Text) VALUES (7,'mfg','Mit freundlichen Grüßen')");
        const unsigned id = unsigned(std::stoul(value("SELECT ID FROM autokorrektur WHERE Code='mfg' AND IDOwner=7")));
        CAutokorrektur hier(7);
        ASSERT_EQ(hier.Seek(int(id)), 1);
        CAutokorrektur dort(7);
        ASSERT_TRUE(zweiter.Lesen(dort, id));
        // Both desks have read the entry before the other one writes; read later, hier would
        // already hold the change and there would be no conflict.
        ASSERT_TRUE(c.andererPlatz(dort));
        // Emptied here so that only messages from this desk's change are compared.
        boxes.clear();

        hier.Text = "MfG";
        EXPECT_EQ(AutokorrekturAendern(hier, "mfg", 7), c.geschrieben);
        if (c.eintrag)
        {
            EXPECT_EQ(value("SELECT CONCAT(Code,'=',Text) FROM autokorrektur WHERE ID=" + std::to_string(id)),
                      c.eintrag);
            EXPECT_EQ(hier.Code.str() + "=" + hier.Text.str(), std::string(c.eintrag));
        }
        else
            EXPECT_EQ(value("SELECT COUNT(*) FROM autokorrektur WHERE ID=" + std::to_string(id)), "0");
        EXPECT_EQ(value("SELECT Text FROM autokorrektur WHERE IDOwner=8"), "Gruß");
        kvtest::expectToldOnly(boxes, c.meldung);
    }
}
