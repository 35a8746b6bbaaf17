// The buyer's consultation when the server connection drops while a dialog reads or writes:
// the loss is shown once, nothing half-written is left, the entries are kept or the user told.
#include "core/Datenbank.h"
#include "app/tests/ImmoassBeratungFixture.h"
#include "testsupport/LockedStatementKiller.h"

using kvafx::TestScript;
using kvtest::ImmoassBeratungRoute;

namespace
{
// verloren() uses this text twice: to announce the box it expects and to count the boxes shown by
// exact comparison, so it has to match the program's wording to the letter.
const char* const kVerloren = "Die Verbindung zum Datenbankserver ist unterbrochen.";

// Each test hands verloren() a table lock, an SQL condition on the running statement's text and an
// action. The lock makes the chosen statement wait long enough to be hit, so the connection dies
// at a known point of a dialog's work. Calls can be nested: the outer one breaks the read that
// opens a dialog, and the inner one breaks the write made from that open dialog.
class ImmoassBeratungVerbindung : public ImmoassBeratungRoute
{
  protected:
    // Asked anew on each call, because a restored connection has another thread ID. A nested
    // verloren() therefore aims at the connection in use by then.
    static unsigned long thread() { return mysql_thread_id(g_pDatenbank->GetMySQL()); }
    std::string tabelle(const char* name, const char* lock) const
    {
        // Gives for example "`db`.erwerber READ". A READ lock lets other connections read and
        // holds back their writes; a WRITE lock holds back their reads too. The tests pick READ to
        // hit a write and WRITE to hit a read.
        return "`" + databaseName() + "`." + name + " " + lock;
    }
    // Runs `aktion` while `lockTables` hold back the statement meeting `running`, which then dies
    // with its connection; returns how many loss messages were shown.
    int verloren(const std::string& lockTables, const std::string& running,
                 const std::function<void()>& aktion, bool meldung)
    {
        // Only boxes after this index count. A nested call adds its boxes to the same list, so
        // they also fall into the outer count.
        const size_t vorher = TestScript::MessageBoxTexts().size();
        {
            // The thread ID is taken here, before the action, while the connection to be killed is
            // still the current one.
            kvtest::LockedStatementKiller killer(thread(), lockTables, running);
            EXPECT_TRUE(killer.locked()) << killer.error();
            // The answer has to be set before the action starts, since the box comes up while the
            // action runs.
            if (meldung)
                TestScript::OnMessageBox(IDOK, kVerloren);
            aktion();
            // killed() is asked only after the join, when the outcome is settled.
            killer.join();
            EXPECT_TRUE(killer.killed()) << running << " never waited on the lock";
        }
        int n = 0;
        const auto& texte = TestScript::MessageBoxTexts();
        // Other messages shown meanwhile are passed over; only the exact loss text adds 1.
        for (size_t i = vorher; i < texte.size(); ++i)
            n += texte[i] == CString(kVerloren) ? 1 : 0;
        return n;
    }
};
} // namespace

TEST_F(ImmoassBeratungVerbindung, ACoBuyerLostWhileStoredLeavesTheSharesAndALostReadIsRepeated)
{
    const unsigned erster = adresse("Erstkäufer GmbH");
    adresse("Mitkäufer AG");
    const unsigned ersterID = erwerber(erster, 100);
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    // The form in which anteile() reports a single buyer holding everything: address ID, colon,
    // share with two decimals.
    const std::string allein = Format("%u:100.00", erster);
    // The first buyer's share is lowered first; that write dies, and with it the transaction.
    const int meldungen = verloren(
        tabelle("erwerber", "READ"), "INFO LIKE 'UPDATE%erwerber%'",
        [&] { mitkaeuferHinzufuegen(*v, "33,33"); }, true);
    EXPECT_EQ(meldungen, 1) << "the loss is shown once";
    EXPECT_EQ(anteile(), allein) << "no share changed, no co-buyer half added";
    // The user's remembered last buyer must still be the first one; the -1 given as default would
    // not match a real ID.
    EXPECT_EQ(CUserVal(m_user).GetZahl("IMMOASS Letzte Erwerber-ID", -1), int(ersterID));

    // The next try on the restored connection works, though an address read on the way to the
    // share dialog dies: it is read again, without a message.
    bool gezeigt = false;
    // Nothing is announced here, as the last argument is false, and the count has to be 0 although
    // the connection does die.
    const int beimLesen = verloren(
        tabelle("adressen", "WRITE"), "INFO LIKE 'SELECT%adressen%'",
        [&] {
            suche("Mitkäufer");
            mitDialog(*v, IDC_IA_ERWERBER_HINZUFUEGEN, IDD_IMMOBILIEN_ERWERBER_NEW, [&](CDialog& d) {
                gezeigt = true;
                EXPECT_NE(d.GetDlgItem(IDC_EN_ADRESSE)->GetWindowText().str().find("Mitkäufer AG"),
                          std::string::npos);
                TestScript::Type(d, IDC_EN_ANTEIL, "33,33");
                TestScript::Click(d, IDOK);
            });
        },
        false);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(beimLesen, 0);
    // Two rows that sum to 100.00 show both halves of the write: with 33.33 for the co-buyer, the
    // first buyer is down to 66.67.
    EXPECT_EQ(count("erwerber", Format("IDOwner=%u", m_user)), 2);
    EXPECT_EQ(value(Format("SELECT SUM(Anteil) FROM erwerber WHERE IDOwner=%u", m_user)), "100.00");
}

TEST_F(ImmoassBeratungVerbindung, AReservationLostWhileReadOrWrittenLeavesNoHalfGroup)
{
    const unsigned a = adresse("Käufer A");
    const unsigned fremd = adresse("Fremdkunde");
    erwerber(a, 100);
    const unsigned vermittler = vermittlerVera();
    const unsigned park = objekt("Parkstraße", "WE 2");
    // Someone else already holds the first reservation, running until today. So the test reserves
    // in the second slot, and the first gives it a row to compare before and after the loss.
    exec(Format(
        "INSERT INTO reservierungen (IDImmobilie, IDAdr, IDVermittler, IDReservierung, DatumBis, Anteil) "
        "VALUES (%u, %u, %u, 10001, CURDATE(), 100)",
        park, fremd, vermittler));
    CImmoassView* v = mitImmobilie(park);
    ASSERT_NE(v, nullptr);
    const std::string vorher = zeilen("reservierungen", Format("IDImmobilie=%u", park));
    const std::string heute = heutePlus(0);
    const auto text = [](CDialog& d, int id) { return std::string(TestScript::Text(d, id).str()); };

    // Opening: the read that dies is read again, without a message.
    bool gezeigt = false;
    // This outer call is still running while the dialog is open, so everything done in the dialog,
    // including the second loss, happens inside its action.
    const int beimLesen = verloren(
        tabelle("reservierungen", "WRITE"), "INFO LIKE 'SELECT%reservierungen%'",
        [&] {
            mitDialog(*v, IDC_IA_RESERVIERUNG, IDD_IMMOBILIEN_RESERVIERUNG, [&](CDialog& dlg) {
                auto& d = dynamic_cast<CImmobilienReservierungDlg&>(dlg);
                gezeigt = true;
                EXPECT_EQ(text(d, IDC_RES_GRUPPE1), " I. Reservierung bis " + heute + " für ");
                EXPECT_EQ(d.m_Liste1.GetCount(), 1);
                EXPECT_TRUE(enabled(d, IDC_RES_RESERVIEREN2));

                // Reserving: the group's transaction dies while it reads the property's running
                // reservations; nothing of it stays, the dialog says so and stays usable.
                const int beimSchreiben = verloren(
                    tabelle("reservierungen", "WRITE"),
                    "INFO LIKE 'SELECT IDReservierung, IDAdr FROM%reservierungen%'",
                    [&] {
                        // The broker is typed once only. The later click without typing works just
                        // if the dialog has kept the entry through the loss.
                        TestScript::Type(d, IDC_RES_VERMITTLER, "Vera Verkauf");
                        TestScript::Click(d, IDC_RES_RESERVIEREN2);
                    },
                    true);
                EXPECT_EQ(beimSchreiben, 1) << "the loss is shown once";
                EXPECT_EQ(zeilen("reservierungen", Format("IDImmobilie=%u", park)), vorher);
                EXPECT_TRUE(d.IsWindowVisible());
                EXPECT_TRUE(enabled(d, IDC_RES_RESERVIEREN2)) << "the slot is still free";

                TestScript::Click(d, IDC_RES_RESERVIEREN2);
                EXPECT_EQ(count("reservierungen", Format("IDImmobilie=%u AND IDAdr=%u", park, a)), 1);
                EXPECT_TRUE(enabled(d, IDC_RES_AUFHEBEN2));
                TestScript::Click(d, IDOK);
            });
        },
        false);
    EXPECT_TRUE(gezeigt);
    // The outer count began before the inner call, so it is 0 for the repeated read plus 1 for the
    // lost write.
    EXPECT_EQ(beimLesen, 1) << "only the write's loss is shown";
    EXPECT_EQ(v->m_Immobilie.ID, park);
}

TEST_F(ImmoassBeratungVerbindung, TaxDataAreReadAgainAfterALossAndStayInTheDialogWhenTheirWriteIsLost)
{
    unsigned idAdr = 0;
    CImmoassView* v = mitKaeufer(idAdr);
    ASSERT_NE(v, nullptr);
    const std::string adr = Format("IDAdr=%u", idAdr);
    steuerdatenAnlegen(idAdr);
    exec(Format("INSERT INTO einkommen (IDAdr, Jahr, Einkommen) VALUES (%u, 2024, 50000), (%u, 2025, 52000)",
                idAdr, idAdr));
    const std::string steuer = zeilen("steuerdaten", adr);

    bool gezeigt = false;
    const int beimLesen = verloren(
        tabelle("einkommen", "WRITE"), "INFO LIKE 'SELECT%einkommen%'",
        [&] {
            steuerdaten(*v, [&](CImmobilienSteuerdatenDlg& d) {
                gezeigt = true;
                EXPECT_EQ(d.m_ListeEinkommen.GetCount(), 2) << "the income list is read again";
                TestScript::Type(d, IDC_STD_FAMILIENSTAND, "verheiratet");
                TestScript::Type(d, IDC_STD_KINDER, "3");
                // Either statement may come first when the dialog saves, and the READ lock holds
                // back both: a SELECT with FOR UPDATE waits like a write, while a plain SELECT
                // passes.
                const int beimSchreiben = verloren(
                    tabelle("steuerdaten", "READ"), "INFO LIKE 'UPDATE%steuerdaten%' OR INFO LIKE 'SELECT%steuerdaten%FOR UPDATE'",
                    [&] { TestScript::Click(d, IDOK); }, true);
                EXPECT_EQ(beimSchreiben, 1) << "the loss is shown once";
                EXPECT_EQ(zeilen("steuerdaten", adr), steuer) << "nothing half written";
                EXPECT_TRUE(d.IsWindowVisible()) << "the entries stay for another try";
                EXPECT_EQ(TestScript::Text(d, IDC_STD_FAMILIENSTAND), CString("verheiratet"));
                // Saved again with nothing retyped, so the values checked at the end come from the
                // entries that outlived the loss.
                TestScript::Click(d, IDOK);
            });
        },
        false);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(beimLesen, 1);
    // The row holds the marital status as a number, here 0 for "verheiratet", and the children
    // with two decimals.
    EXPECT_EQ(value("SELECT CONCAT(Familienstand, ':', Kinder) FROM steuerdaten WHERE " + adr), "0:3.00");
    EXPECT_EQ(count("einkommen", adr), 2);
}
