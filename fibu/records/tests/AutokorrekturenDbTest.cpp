// A user's abbreviations: listed, changed and deleted by their code, never another user's.
#include "fibu/records/Autokorrekturen.h"
#include "fibu/records/tests/FibuRecordsDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class AutokorrekturenDbTest : public FibuRecordsDbTest
{
  protected:
    void SetUp() override
    {
        FibuRecordsDbTest::SetUp();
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
    std::string alle()
    {
        return value("SELECT GROUP_CONCAT(CONCAT(IDOwner,':',Code,'=',Text) ORDER BY ID) FROM autokorrektur");
    }
};
} // namespace

TEST_F(AutokorrekturenDbTest, TheUsersEntriesInTheChosenOrder)
{
    EXPECT_EQ(eintraege(7, "Code"), "ab,mfg,o'k");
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
    EXPECT_TRUE(AutokorrekturLoeschen(eintrag, "mfg", 8));
    EXPECT_TRUE(AutokorrekturLoeschen(eintrag, "ab' OR '1'='1", 7));
    EXPECT_EQ(alle(), "7:mfg=MfG,7:ab=Zyklus,7:ok=gut");
    CTabelle::UndoChanges(std::vector<CTabelle*>{&eintrag});
    EXPECT_EQ(alle(), "7:mfg=Mit freundlichen Grüßen,7:ab=Zyklus,8:mfg=Gruß,7:o'k=in Ordnung");
}
