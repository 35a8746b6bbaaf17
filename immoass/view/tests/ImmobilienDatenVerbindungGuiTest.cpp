// The property's data dialogs when the server connection drops while OK writes them: the user
// is told, the entries stay on screen, and the next OK stores them.
#include "core/tests/CoreDb.h"
#include "immoass/property/Immobilie.h"
#include "immoass/view/ImmobilienGaragenBezDlg.h"
#include "immoass/view/ImmobilienKaufvertragsdatenDlg.h"
#include "immoass/view/NebenkostenRes.h"
#include "immoass/view/ObjektdatenRes.h"
#include "platform/afx/Script.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/LockedStatementKiller.h"
#include "testsupport/LostAccount.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using kvafx::TestScript;

namespace
{
// Takes the database connection away from two property dialogs and checks that OK neither fails
// silently nor loses the entry. kDialoge describes each dialog by field, column and opener, so
// both tests run the same steps for each entry. The connection is lost either during the write,
// through LockedStatementKiller, or before the dialog opens, through LostAccount. nachDemFehler()
// checks the state after the first OK, and a second OK within the same modal run has to store the
// text.
const char* const kVerloren = "Die Verbindung zum Datenbankserver ist unterbrochen.";

using Skript = std::function<void(CDialog&)>;

// OnDialog needs the concrete dialog type, while the scripts are written once for CDialog; the
// inner lambda bridges the two. It holds a copy of the script and is registered before DoModal
// starts.
template <class Dlg> INT_PTR mitSkript(Dlg& dlg, const Skript& skript)
{
    TestScript::OnDialog<Dlg>([skript](Dlg& d) { skript(d); });
    return dlg.DoModal();
}

// One dialog under test. The field and the column must belong together, since the text typed into
// feld is looked up in spalte, which goes into the SQL text as it stands.
struct Datendialog
{
    const char* name;
    int feld;
    const char* spalte; // the column the field is stored in
    // Builds the dialog around the given record, runs the script in it and returns the result of
    // DoModal.
    std::function<INT_PTR(CImmobilie&, const Skript&)> oeffnen;
};

const Datendialog kDialoge[] = {
    {"contract data", IDC_KV_GRUNDBUCH, "Grundbuch",
     [](CImmobilie& i, const Skript& s) {
         CImmobilienKaufvertragsdatenDlg d(nullptr);
         d.m_pImmobilie = &i;
         return mitSkript(d, s);
     }},
    {"garage names", IDC_GBEZ_GARAGE_S, "BezGarageSingular",
     [](CImmobilie& i, const Skript& s) {
         CImmobilienGaragenBezDlg d(nullptr);
         d.m_pImmobilie = &i;
         return mitSkript(d, s);
     }},
};

class ImmobilienDatenVerbindungTest : public CoreDbTest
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
        // Both start values differ from the "Neustadt" typed later, so an unwanted write shows in
        // either column.
        i.Grundbuch = "Altstadt";
        i.BezGarageSingular = "Carport";
        ASSERT_NE(i.QuickInsert(), 0u);
        m_id = i.ID;
    }
    std::string gespeichert(const Datendialog& dialog)
    {
        return value(std::string("SELECT ") + dialog.spalte + " FROM immobilien WHERE ID=" + std::to_string(m_id));
    }
    // After the failed OK: one message, the dialog open with the typed text, nothing stored.
    void nachDemFehler(CDialog& d, const Datendialog& dialog, const std::string& vorher)
    {
        // The message may arrive a little after the click, so the count is waited for. It does not
        // end the function on failure, hence the check for empty before back().
        KV_EXPECT_EQ_SOON(boxes.size(), 1u) << "the save that did not happen is told once";
        if (!boxes.empty())
        {
            EXPECT_EQ(boxes.back(), kVerloren);
        }
        EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays open after a failed write";
        EXPECT_EQ(TestScript::Text(d, dialog.feld), CString("Neustadt"));
        // The row is compared with the value read before the dialog opened, so a partly successful
        // write would show here.
        EXPECT_EQ(gespeichert(dialog), vorher);
    }

    unsigned m_id = 0;
};
} // namespace

TEST_F(ImmobilienDatenVerbindungTest, AWriteLostWithTheConnectionIsToldAndTheEntriesStay)
{
    for (const Datendialog& dialog : kDialoge)
    {
        SCOPED_TRACE(dialog.name);
        CImmobilie immobilie;
        ASSERT_TRUE(immobilie.Seek(int(m_id)));
        const std::string vorher = gespeichert(dialog);
        boxes.clear();
        bool zweiterVersuch = false;
        EXPECT_EQ(dialog.oeffnen(immobilie,
                                 [&](CDialog& d) {
                                     TestScript::Type(d, dialog.feld, "Neustadt");
                                     {
                                         // The property's store waits on the lock, in its update or
                                         // in the locking read before it, and dies with its
                                         // connection.
                                         kvtest::LockedStatementKiller killer(
                                             mysql_thread_id(connection()), "`" + databaseName() + "`.immobilien READ",
                                             "INFO LIKE 'UPDATE%immobilien%' OR INFO LIKE "
                                             "'SELECT%immobilien%FOR UPDATE'");
                                         // The lock must be held before the click, or OK would
                                         // store the text at once and there would be nothing to
                                         // interrupt.
                                         ASSERT_TRUE(killer.locked()) << killer.error();
                                         TestScript::Click(d, IDOK);
                                         // killed() is asked only after the killer has finished
                                         // its work.
                                         killer.join();
                                         EXPECT_TRUE(killer.killed()) << "the update never waited on the lock";
                                     }
                                     nachDemFehler(d, dialog, vorher);
                                     // A failed ASSERT inside the script leaves only the lambda,
                                     // so this flag proves that the second OK was reached.
                                     zweiterVersuch = true;
                                     TestScript::Click(d, IDOK);
                                 }),
                  IDOK);
        EXPECT_TRUE(zweiterVersuch);
        EXPECT_EQ(gespeichert(dialog), "Neustadt");
        // Still the one message of the failed attempt: the successful second OK adds none.
        EXPECT_EQ(boxes.size(), 1u);
        // Each dialog writes one of the two columns; resetting both gives the next entry the same
        // starting row.
        exec("UPDATE immobilien SET Grundbuch='Altstadt', BezGarageSingular='Carport'");
    }
}

// A connection lost for good was told when it was first met; a save in a dialog afterwards is a
// write that does not happen, and is told again instead of doing nothing.
TEST_F(ImmobilienDatenVerbindungTest, ASaveOnAConnectionLostEarlierIsToldToo)
{
    for (const Datendialog& dialog : kDialoge)
    {
        SCOPED_TRACE(dialog.name);
        const std::string vorher = gespeichert(dialog);
        {
            kvtest::LostAccount konto(databaseName());
            ASSERT_NE(konto.connection(), nullptr);
            CDatenbank db;
            db.m_strName = databaseName();
            ASSERT_EQ(db.OpenDatabase(konto.connection()), 1);
            // From here on the records work over the account that will be lost. The fixture's own
            // connection is still needed, because nachDemFehler() reads the row while the account
            // is away.
            SetDatabasePointer(&db, nullptr);
            CImmobilie immobilie;
            // The record has to be loaded while the account still works, as the dialog needs its
            // data later.
            ASSERT_TRUE(immobilie.Seek(int(m_id)));
            konto.Lose();
            boxes.clear();
            // A separate record meets the loss first and uses up the first message. Clearing boxes
            // afterwards makes the single message expected in nachDemFehler() the one from the
            // save.
            EXPECT_EQ(CImmobilie().Seek(int(m_id)), 0);
            ASSERT_EQ(boxes.size(), 1u) << "the loss is told where it is first met";
            boxes.clear();

            EXPECT_EQ(dialog.oeffnen(immobilie,
                                     [&](CDialog& d) {
                                         TestScript::Type(d, dialog.feld, "Neustadt");
                                         TestScript::Click(d, IDOK);
                                         nachDemFehler(d, dialog, vorher);
                                         // The account returns while the dialog is still open, so
                                         // the second OK stores the text that stayed in the field.
                                         konto.Restore();
                                         TestScript::Click(d, IDOK);
                                     }),
                      IDOK);
            // db and konto end with this block, so the fixture's database has to be set again
            // before they are destroyed.
            SetDatabasePointer(&m_db, nullptr);
        }
        EXPECT_EQ(gespeichert(dialog), "Neustadt");
        EXPECT_EQ(boxes.size(), 1u);
        exec("UPDATE immobilien SET Grundbuch='Altstadt', BezGarageSingular='Carport'");
    }
}
