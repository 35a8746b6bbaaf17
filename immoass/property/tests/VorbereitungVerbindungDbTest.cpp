// A property prepared again after the server connection was lost: its pages show nothing of
// the earlier preparation, and the loss is reported once.
#include "ProposalPageFixture.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/property/Berechnungsgrundlagen.h"
#include "immoass/property/KostenUndDarlehensbedarf.h"
#include "immoass/property/tests/ImmobilieJahreBeispiel.h"
#include "testsupport/LostAccount.h"

using namespace pagetest;

namespace
{
// Prepares one property twice, first over a working connection and then over the same connection
// after it was cut, and prints it after both runs. The first print proves that there were rows
// which could be left behind. The second has to lack them, while headings and the purchase price
// remain. The connection that is cut is a separate one, so m_db stays usable for the final queries
// and prints.
class VorbereitungVerbindungDb : public PageDb
{
  protected:
    void SetUp() override
    {
        PageDb::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before the tables are created.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(jahrebeispiel::tabellenAnlegen());
        ASSERT_EQ(CUserVal().Exists(1), 1);
    }
};
} // namespace

TEST_F(VorbereitungVerbindungDb, ALostConnectionLeavesThePagesWithoutTheEarlierRows)
{
    const unsigned id = jahrebeispiel::speichern(20);
    ASSERT_NE(id, 0u);
    // The sample's buyers belong to the owner with the property's id.
    const unsigned benutzer = id;
    CDatum heute;
    heute.Today();
    // A fixed year keeps the prepared years independent of when the test runs.
    heute.year = 2026;

    kvtest::LostAccount konto(databaseName());
    ASSERT_NE(konto.connection(), nullptr);
    CDatenbank verloren;
    verloren.m_strName = databaseName();
    ASSERT_EQ(verloren.OpenDatabase(konto.connection()), 1);
    SetDatabasePointer(&verloren, nullptr);

    CImmobilie i;
    ASSERT_TRUE(i.Seek(int(id)));
    i.SetImmobilienDaten(benutzer, nullptr, 0, heute);
    ASSERT_EQ(i.GetErwerberAnzahl(), 2);
    ASSERT_GE(i.countDarlehen(), 2);
    {
        const auto vorher = Lines(kvtest::PdfWords(Print<CBerechnungsgrundlagen>(i)));
        ASSERT_NE(LineStarting(vorher, "ab Jahr"), nullptr) << "the buyers' incomes before the loss";
    }

    konto.Lose();
    // Drops earlier messages, so that the comparison below proves exactly one report.
    boxes.clear();
    i.SetImmobilienDaten(benutzer, nullptr, 0, heute);
    // Global pointer and property both return to the working connection, otherwise printing would
    // still use the lost one.
    SetDatabasePointer(&m_db, nullptr);
    i.SetDatabase(&m_db);

    EXPECT_EQ(boxes, std::vector<std::string>{"Die Verbindung zum Datenbankserver ist unterbrochen."});
    EXPECT_EQ(i.GetErwerberAnzahl(), 0);
    EXPECT_EQ(i.countDarlehen(), 0);
    EXPECT_EQ(i.WerbkostPool.count(), 0);
    EXPECT_TRUE(i.Mieten.GetJahre().empty());
    EXPECT_TRUE(i.Hinweistexte.empty());
    // Nothing of the earlier run is written back: the stored loans are as they were.
    EXPECT_GE(std::stoi(value("SELECT COUNT(*) FROM darlehen WHERE IDImmobilie=" + std::to_string(id))), 2);

    const auto grundlagen = Lines(kvtest::PdfWords(Print<CBerechnungsgrundlagen>(i)));
    EXPECT_NE(LineStarting(grundlagen, "Persönliche Angaben"), nullptr);
    EXPECT_EQ(LineStarting(grundlagen, "Erwerber"), nullptr);
    EXPECT_EQ(LineStarting(grundlagen, "ab Jahr"), nullptr);
    const auto kosten = Lines(kvtest::PdfWords(Print<CKostenUndDarlehensbedarf>(i)));
    EXPECT_NE(LineStarting(kosten, "Kaufpreis"), nullptr);
    EXPECT_EQ(LineStarting(kosten, "Kondition"), nullptr);
    EXPECT_EQ(LineStarting(kosten, "1) "), nullptr);
}
