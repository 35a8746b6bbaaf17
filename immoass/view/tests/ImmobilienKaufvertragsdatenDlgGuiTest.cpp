// The land-register and notary data of a property when the server connection drops while OK
// writes them: the user is told, the entries stay on screen, and the next OK stores them.
#include "core/tests/CoreDb.h"
#include "immoass/property/Immobilie.h"
#include "immoass/view/ImmobilienKaufvertragsdatenDlg.h"
#include "immoass/view/NebenkostenRes.h"
#include "platform/afx/Script.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/LockedStatementKiller.h"
#include "testsupport/LostAccount.h"

#include <gtest/gtest.h>

#include <string>

using kvafx::TestScript;

namespace
{
const char* const kVerloren = "Die Verbindung zum Datenbankserver ist unterbrochen.";

class ImmobilienKaufvertragsdatenDlgTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CImmobilie().Exists(1), 1);
        CImmobilie i;
        i.Bezeichnung = "Eigene";
        i.Grundbuch = "Altstadt";
        ASSERT_NE(i.QuickInsert(), 0u);
        ASSERT_TRUE(m_immobilie.Seek(int(i.ID)));
    }
    std::string grundbuch()
    {
        return value("SELECT Grundbuch FROM immobilien WHERE ID=" + std::to_string(m_immobilie.ID));
    }

    CImmobilie m_immobilie;
};
} // namespace

TEST_F(ImmobilienKaufvertragsdatenDlgTest, AWriteLostWithTheConnectionIsToldAndTheEntriesStay)
{
    CImmobilienKaufvertragsdatenDlg dlg(nullptr);
    dlg.m_pImmobilie = &m_immobilie;
    bool zweiterVersuch = false;
    TestScript::OnDialog<CImmobilienKaufvertragsdatenDlg>([&](CImmobilienKaufvertragsdatenDlg& d) {
        TestScript::Type(d, IDC_KV_GRUNDBUCH, "Neustadt");
        {
            // The property's update waits on the lock and dies with its connection.
            kvtest::LockedStatementKiller killer(mysql_thread_id(connection()),
                                                 "`" + databaseName() + "`.immobilien READ",
                                                 "INFO LIKE 'UPDATE%immobilien%'");
            ASSERT_TRUE(killer.locked()) << killer.error();
            TestScript::Click(d, IDOK);
            killer.join();
            EXPECT_TRUE(killer.killed()) << "the update never waited on the lock";
        }
        KV_EXPECT_EQ_SOON(boxes.size(), 1u);
        if (!boxes.empty())
            EXPECT_EQ(boxes[0], kVerloren);
        EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays open after a failed write";
        EXPECT_EQ(TestScript::Text(d, IDC_KV_GRUNDBUCH), CString("Neustadt"));
        EXPECT_EQ(grundbuch(), "Altstadt");
        zweiterVersuch = true;
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(zweiterVersuch);
    EXPECT_EQ(grundbuch(), "Neustadt");
    EXPECT_EQ(boxes.size(), 1u);
}

// A connection lost for good was told when it was first met; a save in the dialog afterwards is
// a write that does not happen, and is told again instead of doing nothing.
TEST_F(ImmobilienKaufvertragsdatenDlgTest, ASaveOnAConnectionLostEarlierIsToldToo)
{
    kvtest::LostAccount konto(databaseName());
    ASSERT_NE(konto.connection(), nullptr);
    CDatenbank db;
    db.m_strName = databaseName();
    ASSERT_EQ(db.OpenDatabase(konto.connection()), 1);
    SetDatabasePointer(&db, nullptr);
    CImmobilie immobilie;
    ASSERT_TRUE(immobilie.Seek(int(m_immobilie.ID)));
    konto.Lose();
    EXPECT_EQ(CImmobilie().Seek(int(m_immobilie.ID)), 0);
    ASSERT_EQ(boxes.size(), 1u) << "the loss is told where it is first met";

    CImmobilienKaufvertragsdatenDlg dlg(nullptr);
    dlg.m_pImmobilie = &immobilie;
    TestScript::OnDialog<CImmobilienKaufvertragsdatenDlg>([&](CImmobilienKaufvertragsdatenDlg& d) {
        TestScript::Type(d, IDC_KV_GRUNDBUCH, "Neustadt");
        TestScript::Click(d, IDOK);
        KV_EXPECT_EQ_SOON(boxes.size(), 2u) << "the save that did not happen";
        if (boxes.size() == 2)
            EXPECT_EQ(boxes[1], kVerloren);
        EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays open after a failed write";
        EXPECT_EQ(TestScript::Text(d, IDC_KV_GRUNDBUCH), CString("Neustadt"));
        konto.Restore();
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    SetDatabasePointer(&m_db, nullptr);
    EXPECT_EQ(grundbuch(), "Neustadt");
    EXPECT_EQ(boxes.size(), 2u);
}
