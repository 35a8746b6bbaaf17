// Eight desks booking into one data set at once: lines typed in the booking entry (kept,
// taken back with "Abbrechen", corrected, deleted), the bank lines of a day booked anew, and the
// invoices posted to the debtor accounts and taken back. Afterwards every line is balanced and
// complete, no receipt is booked twice, and the balances equal what the lines book.
#include "fibu/Bankkonto.h"
#include "fibu/DebitorenBuchen.h"
#include "fibu/KontenBuchen.h"
#include "fibu/tests/FibuGui.h"
#include "core/Query.h"
#include "core/RowReading.h"
#include "core/tests/ConcurrentClients.h"
#include "family/kvhandel/records/RechnungY.h"
#include "family/kvimmoass/records/Adresse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace
{
constexpr int kClients = 8;
constexpr int kOperations = 30;
constexpr int kRechnungen = 12;
constexpr int kErsteRechnung = 5001;

class BuchenConcurrent : public FibuTablesTest
{
  protected:
    void SetUp() override
    {
        FibuTablesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CBankkonto().Exists(1), 1);
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CRechnungY().Exists(1), 1);
        ASSERT_EQ(CRechnungsposition().Exists(1), 1);
        CDatenstamm d;
        d.DatabaseName = m_db.m_strName.c_str();
        d.WirtschaftsjahrVon = CDatum("01.01.2026");
        d.WirtschaftsjahrBis = CDatum("31.12.2026");
        ASSERT_NE(d.QuickInsert(), 0u);
        for (const char* k : {"1000", "1200", "4400", "8400"})
            fibutest::konto(k, k);
        CKonto ust;
        ust.Konto = "1776";
        ust.Bezeichnung = "Umsatzsteuer 19 %";
        ust.Schluessel = 4;
        ust.Prozent = 19;
        ASSERT_NE(ust.QuickInsert(), 0u);
        CAdresse kunde;
        kunde.Suchbegriff = "Kunde";
        const unsigned idAdr = kunde.QuickInsert();
        ASSERT_NE(idAdr, 0u);
        CKonto debitor;
        debitor.Konto = "10001";
        debitor.Bezeichnung = "Kunde";
        debitor.Art = 10;
        debitor.IDAdr = int(idAdr);
        ASSERT_NE(debitor.QuickInsert(), 0u);
        for (int i = 0; i < kRechnungen; ++i)
        {
            CRechnungY r;
            r.IDParent = idAdr;
            r.Rechnungsnummer = kErsteRechnung + i;
            r.Datum = CDatum("02.03.2026");
            r.Gutschrift = i % 4 == 3;
            const unsigned id = r.QuickInsert();
            ASSERT_NE(id, 0u);
            CRechnungsposition p;
            p.IDParent = id;
            p.Bezeichnung = "Beratung";
            p.Menge = 1 + i % 3;
            p.Einzelpreis = 10 * (i + 1);
            p.Erloeskonto = "8400";
            ASSERT_NE(p.QuickInsert(), 0u);
        }
        for (int i = 1; i <= 3; ++i)
        {
            const unsigned id = fibutest::bankzeile("1200", i, "Bank", 10 * i, 100, "05.03.2026");
            ASSERT_NE(id, 0u);
            m_bankzeilen.push_back(id);
        }
    }
    std::vector<unsigned> m_bankzeilen;
};

// A booking line of the client's desk, as typed: plain or with tax key 4 in front of the revenue.
void tippeZeile(kvtest::ClientContext& c, CBuchungszeile& zeile, int nummer, const std::vector<unsigned>& bank)
{
    static const char* const konten[] = {"1000", "1200", "4400"};
    zeile.Blank();
    zeile.Konto = konten[c.random(0, 2)];
    zeile.Gegenkonto = c.random(0, 2) == 0 ? "408400" : "8400";
    zeile.SollHaben = c.random(0, 1);
    zeile.Betrag = c.random(1, 50000) / 100.0;
    zeile.Belegnr = ("K" + std::to_string(c.index) + "-" + std::to_string(nummer)).c_str();
    zeile.Datum = CDatum("05.03.2026");
    zeile.Periode = 3;
    zeile.Text = "Buchung";
    const int b = c.random(0, int(bank.size()));
    zeile.IDBankkonto = b < int(bank.size()) ? int(bank[size_t(b)]) : 0;
}

// The ID of one of the typed lines (not the debtors'), drawn by the client; 0 when there is none.
unsigned irgendeineZeile(kvtest::ClientContext& c, CBuchungszeile& zeile)
{
    MYSQL_RES* res = zeile.NewQuery("SELECT ID FROM %s WHERE Belegnr LIKE 'K%%' ORDER BY ID",
                                    zeile.GetFullTableName());
    std::vector<unsigned> ids;
    while (MYSQL_ROW row = zeile.FetchRow(res))
        ids.push_back(unsigned(std::strtoul(row[0], nullptr, 10)));
    zeile.FreeResult(res);
    return ids.empty() ? 0 : ids[size_t(c.random(0, int(ids.size()) - 1))];
}

void arbeitsplatz(kvtest::ClientContext& c, const std::vector<unsigned>& bank)
{
    // The data set of the desk is the database its own connection opened.
    SetFibuDatabasePointer(GetDefaultDatabase());
    // The booking entry's pair of table objects, whose undo lists are its unit of work, and the
    // lines the unit booked.
    CBuchungszeile zeilen;
    CBuchung buchungen;
    std::vector<unsigned> einheit;
    auto einheitEnde = [&] {
        zeilen.ClearUndoList();
        buchungen.ClearUndoList();
        einheit.clear();
    };
    for (int n = 0; n < kOperations; ++n)
    {
        const int was = c.random(0, 99);
        if (was < 55)
        {
            unsigned alt = 0;
            if (was < 40)
                tippeZeile(c, zeilen, n, bank);
            else
            {
                // "Bearbeiten" on a line of any desk, then the corrected line booked.
                alt = irgendeineZeile(c, zeilen);
                if (!alt || !zeilen.Seek(int(alt)))
                    continue;
                zeilen.Betrag = c.random(1, 50000) / 100.0;
                zeilen.SetID(0);
            }
            // A correction is refused, with its message, when another desk corrected or
            // deleted the line first; a new line never is.
            if (BuchenUndErsetzen(buchungen, zeilen, alt))
                einheit.push_back(buchungen.IDParent);
            else if (!alt)
                c.fail("line " + std::to_string(n) + " not booked");
        }
        else if (was < 63)
        {
            const unsigned weg = irgendeineZeile(c, zeilen);
            CBuchungszeile z;
            if (weg && z.Seek(int(weg)) && !z.DeleteComplete())
                c.fail("line " + std::to_string(weg) + " not deleted");
        }
        else if (was < 73)
        {
            CBankkonto b;
            if (b.Seek(int(bank[size_t(c.random(0, int(bank.size()) - 1))])) && !b.RenewBuchungIDs())
                c.fail("the bank lines of the day not booked anew");
        }
        else if (was < 83)
            DebitorenBuchen();
        else if (was < 88)
            DebitorenbuchungenLoeschen();
        else if (was < 95)
            einheitEnde(); // "Zwischenspeichern"
        else
        {
            // "Abbrechen": the unit is taken back, or left as booked (the dialog says so) when
            // another desk has corrected, deleted or renewed one of its lines since.
            if (!CTabelle::UndoChanges({&zeilen, &buchungen}))
            {
                bool geaendert = false;
                for (unsigned id : einheit)
                    geaendert = geaendert || !HasRow(zeilen, Format("SELECT ID FROM %s WHERE ID=%u",
                                                                    zeilen.GetFullTableName(), id));
                if (!geaendert)
                    c.fail("a revert whose lines are all there was refused");
            }
            // The dialog closes either way; the next one starts a unit of its own.
            einheitEnde();
        }
    }
}

// The signed amount (debit plus) per account that the lines book, split as the tax key says.
std::map<std::string, long> saldenDerZeilen(CBuchungszeile& zeile)
{
    std::map<std::string, long> salden;
    CQuery q(zeile);
    zeile.NewQuery("SELECT * FROM %s", zeile.GetFullTableName());
    while (q.GetRowData())
    {
        const KontoMitSchluessel konto = ParseKontoMitSchluessel(zeile.Konto);
        const KontoMitSchluessel gegen = ParseKontoMitSchluessel(zeile.Gegenkonto);
        // The line's side is its counter account's (0: debit); the account takes the other.
        const long seite = zeile.SollHaben ? -1 : 1;
        const long brutto = std::lround(zeile.Betrag.value * 100);
        salden[konto.konto.str()] -= seite * brutto;
        const long netto = gegen.schluessel == 4 ? std::lround(NettoAusBrutto(zeile.Betrag.value, 19) * 100) : brutto;
        salden[gegen.konto.str()] += seite * netto;
        salden["1776"] += seite * (brutto - netto);
    }
    return salden;
}

// Message boxes a desk may meet here (by their first lines): the debtor commands' reports, and
// the refusal of a correction whose line another desk changed first.
bool erwarteteMeldung(const std::string& text)
{
    const std::string box = text.substr(0, text.find('\n'));
    static const std::regex erlaubt(
        "client [0-9]+: ([0-9]+ Rechnungspositionen wurden gebucht\\.|"
        "Es waren keine noch nicht verbuchten Rechnungspositionen vorhanden|"
        "Bei [0-9]+ Rechnungspositionen wurden die Buchungen gelöscht\\.|"
        "Es waren keine bereits verbuchten Rechnungspositionen vorhanden|"
        "Konnte die Buchung nicht ausführen!)");
    return std::regex_match(box, erlaubt);
}
} // namespace

TEST_F(BuchenConcurrent, EightDesksLeaveBalancedLinesEachReceiptOnceAndBalancesAsBooked)
{
    const unsigned seed = kvtest::runSeed();
    const std::vector<unsigned> bank = m_bankzeilen;
    const kvtest::ClientsResult result = kvtest::runClients(
        databaseName(), kClients, seed, [&bank](kvtest::ClientContext& c) { arbeitsplatz(c, bank); });
    EXPECT_TRUE(result.faults.empty()) << "seed " << seed << ::testing::PrintToString(result.faults);
    for (const std::string& box : result.boxes)
        EXPECT_TRUE(erwarteteMeldung(box)) << "seed " << seed << ": " << box;

    // Every line has its postings, two or three of them, debit equal to credit; none is left over.
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchungszeile Z LEFT JOIN (SELECT IDParent, COUNT(*) AS n, "
                    "SUM(IF(SollHaben=0,Betrag,-Betrag)) AS saldo FROM buchung GROUP BY IDParent) B ON "
                    "B.IDParent=Z.ID WHERE B.n IS NULL OR B.n NOT IN (2,3) OR B.saldo!=0"),
              "0")
        << "seed " << seed;
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchung B LEFT JOIN buchungszeile Z ON Z.ID=B.IDParent "
                    "WHERE Z.ID IS NULL"),
              "0")
        << "seed " << seed;
    // Each receipt was typed once (a correction replaces its line), each invoice posted once.
    EXPECT_EQ(value("SELECT IFNULL(GROUP_CONCAT(Belegnr),'') FROM (SELECT Belegnr FROM buchungszeile "
                    "GROUP BY Belegnr HAVING COUNT(*)>1) d"),
              "")
        << "seed " << seed;
    // A posted position names its line, and every debtor line belongs to its position.
    EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungspositionen P LEFT JOIN buchungszeile Z ON "
                    "Z.ID=P.IDBuchungszeile WHERE P.IDBuchungszeile!=0 AND Z.ID IS NULL"),
              "0")
        << "seed " << seed;
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchungszeile Z LEFT JOIN rechnungspositionen P ON "
                    "P.IDBuchungszeile=Z.ID WHERE Z.Belegnr NOT LIKE 'K%' AND P.ID IS NULL"),
              "0")
        << "seed " << seed;
    CBuchungszeile zeile;
    const std::map<std::string, long> erwartet = saldenDerZeilen(zeile);
    for (const char* nummer : {"1000", "1200", "4400", "8400", "1776", "10001"})
    {
        CKonto konto;
        ASSERT_NE(konto.FindKonto(nummer), 0u) << nummer;
        const auto it = erwartet.find(nummer);
        EXPECT_EQ(std::lround(konto.GetSaldo(0, 0, false).value * 100), it == erwartet.end() ? 0 : it->second)
            << "seed " << seed << ", account " << nummer;
    }
}
