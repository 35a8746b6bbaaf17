// The statement behind the bank panel's postings: signed amounts, the running balance, the
// counter account's name and the statement line each posting was booked from.
#include "fibu/Bankkonto.h"
#include "fibu/records/BankBuchen.h"
#include "fibu/tests/FibuGui.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Runs the statement built by BankBuchungenAbfrage against the test database and compares the
// listed rows as one string. The fixture creates the two counter accounts, buchen books against
// account 1200 through BankzeileBuchen, and rows reads the result back in the order the statement
// returns it.
class BankBuchungenListe : public FibuTablesTest
{
  protected:
    void SetUp() override
    {
        FibuTablesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CBankkonto().Exists(1), 1);
        fibutest::konto("4400", "Material");
        fibutest::konto("8400", "Erlöse");
    }
    void buchen(const char* konto, double betrag, const char* datum, int bankzeile)
    {
        CBuchungszeile z;
        z.Konto = konto;
        z.Gegenkonto = "1200";
        // The sign moves into SollHaben and Betrag stays positive: -50 becomes SollHaben 1 with
        // 50.
        z.SollHaben = betrag < 0 ? 1 : 0;
        z.Betrag = betrag < 0 ? -betrag : betrag;
        z.Datum = CDatum(datum);
        z.Periode = 1;
        z.IDBankkonto = bankzeile;
        ASSERT_TRUE(BankzeileBuchen(z, 0)) << konto;
    }
    // The listed rows in the statement's order, "Gegenkonto VBetrag Bezeichnung bank-line-balance [Stand]".
    std::string rows(const std::string& konto, bool mitStand)
    {
        CBuchung via;
        std::string text;
        MYSQL_RES* res =
            via.Query(BankBuchungenAbfrage(konto, mitStand, CBankkonto().GetFullTableName()).c_str());
        EXPECT_NE(res, nullptr);
        auto feld = [&](MYSQL_ROW row, const char* name) {
            const std::string wert = via.GetField(row, name);
            // An empty field becomes "-", so a missing name or bank line still holds its place in
            // the compared text.
            return wert.empty() ? std::string("-") : wert;
        };
        while (MYSQL_ROW row = via.FetchRow(res))
        {
            text += (text.empty() ? "" : "|") + feld(row, "Gegenkonto") + " " + feld(row, "VBetrag") + " " +
                    feld(row, "Bezeichnung") + " " + feld(row, "Saldo");
            if (mitStand)
                text += " " + feld(row, "Stand");
        }
        via.FreeResult(res);
        return text;
    }
};
} // namespace

TEST_F(BankBuchungenListe, ListsTheAccountsPostingsWithTheirBalances)
{
    CBankkonto bank;
    bank.Fibukonto = "1200";
    bank.Betrag = 120;
    bank.Saldo = 70;
    bank.Datum = CString("05.02.2026");
    const unsigned zeile = bank.QuickInsert();
    ASSERT_NE(zeile, 0u);
    buchen("8400", 120, "05.02.2026", int(zeile));
    buchen("4400", -50, "03.02.2026", 0);
    buchen("4400", -10, "06.02.2026", 0);
    // The order follows the dates, not the order of booking: -50 on the 3rd, plus 120 gives 70,
    // minus 10 gives 60.
    EXPECT_EQ(rows("1200", true), "4400 -50.00 Material - -50.00|8400 120.00 Erlöse 70.00 70.00|"
                                  "4400 -10.00 Material - 60.00");
    // Seen from 4400 the signs turn round. The name is empty because SetUp creates no account
    // 1200.
    EXPECT_EQ(rows("4400", false), "1200 50.00 - -|1200 10.00 - -");
    // The quotes count as part of the account number, which matches no posting.
    EXPECT_EQ(rows("1200' OR '1'='1", false), "");
}
