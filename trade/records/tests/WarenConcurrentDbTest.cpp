// Several desks booking goods receipts for the same items, ordering and storing their own
// columns of those items at once, each from copies read at random earlier times: every receipt
// and every ordered unit counts, nobody is told of anything, and no desk's column is put back.
#include "core/tests/ConcurrentClients.h"
#include "family/kvhandel/records/tests/HandelDb.h"
#include "trade/records/WarenBuchungen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Also the length of both column tables below. Raising it without adding columns would leave null
// pointers at their ends.
constexpr int kDesks = 6;
constexpr int kRounds = 20;
constexpr unsigned kSupplier = 9;
// The goods-in date every desk's receipt writes: receipts of one item on several documents
// of one day agree on it.
constexpr long kEingang = 20260105L;
// The column each desk owns on the shared items.
std::string COldArtikel::*const kSpalte[kDesks] = {&COldArtikel::Merkmal1, &COldArtikel::Merkmal2,
                                                   &COldArtikel::Merkmal3, &COldArtikel::Merkmal4,
                                                   &COldArtikel::Merkmal5, &COldArtikel::Merkmal6};
// Must keep the order of kSpalte: a desk writes through the member pointer, and the final check
// reads the column by this name.
const char* const kSpaltenname[kDesks] = {"Merkmal1", "Merkmal2", "Merkmal3",
                                          "Merkmal4", "Merkmal5", "Merkmal6"};

// Values written during the rounds start with D and the last ones with E, so an older value put
// back by another desk is noticed.
std::string endwert(int desk)
{
    return "E" + std::to_string(desk);
}

// One client of the run. It keeps its own copies of the shared items and lets them grow stale
// while it books, stores and orders at random. It counts what succeeded and at the end compares
// those counts with the links in the database.
class Desk
{
  public:
    Desk(kvtest::ClientContext& c, const std::vector<unsigned>& items)
        : m_c(c), m_ids(items), m_items(items.size())
    {
    }

    void run()
    {
        const unsigned user = unsigned(m_c.index + 1);
        // Each desk has its own documents, so links counted by document ID are this desk's alone.
        if (!m_kreditor.Add(kSupplier, user) || !m_bestellung.Add(kSupplier, user, 100))
            return m_c.fail("no documents");
        m_kreditor.Datum = CDatum(kEingang);
        if (m_kreditor.SaveChanged() != 1)
            return m_c.fail("the document's date was not stored");
        // Every copy must be loaded before the rounds, which change and store the items without
        // reading them first.
        for (size_t i = 0; i < m_ids.size(); ++i)
            lesen(i);
        for (int round = 0; round < kRounds; ++round)
        {
            const size_t i = size_t(m_c.random(0, int(m_ids.size()) - 1));
            // The copy is read again only on a draw of 0. Otherwise the desk goes on with what it
            // last had, whatever others have stored since.
            if (m_c.random(0, 3) == 0)
                lesen(i);
            switch (m_c.random(0, 2))
            {
            case 0:
                if (!m_items[i].WareneingangBuchen(m_kreditor))
                    m_c.fail("receipt " + std::to_string(round) + " not booked");
                else
                    ++m_eingaenge;
                break;
            case 1:
                // Desk and round make the value new each time, such as "D2-7", so there is a
                // change to store.
                m_items[i].*kSpalte[m_c.index] =
                    "D" + std::to_string(m_c.index) + "-" + std::to_string(round);
                if (m_items[i].SaveChanged() != 1)
                    m_c.fail("own column not stored in round " + std::to_string(round));
                break;
            default:
                bestellen(round);
                break;
            }
        }
        // Without this pass, a column its desk happened not to draw for some item would have no
        // known value to check.
        for (size_t i = 0; i < m_ids.size(); ++i)
        {
            m_items[i].*kSpalte[m_c.index] = endwert(m_c.index);
            if (m_items[i].SaveChanged() != 1)
                m_c.fail("last value not stored");
        }
        zaehlen(ALR_KREDITOR, m_kreditor.ID, m_eingaenge, "receipts");
        zaehlen(ALR_BESTELLUNG, m_bestellung.ID, m_bestellt, "ordered units");
    }

  private:
    void lesen(size_t i)
    {
        if (m_items[i].Seek(int(m_ids[i])) != 1)
            m_c.fail("item not read");
    }

    // A new order line; half of them stored first, as the line's dialog does on a field left.
    void bestellen(int round)
    {
        // Each order makes an item of its own, so the shared items gain no order links.
        CWare w;
        w.Referenz1 = "NK-1";
        w.Bezeichnung = "Bestellt";
        // A stored line is read back, so that the booking goes through the update of an existing
        // row; the other lines reach it as new items.
        if (m_c.random(0, 1) && (!w.Insert() || w.Seek(int(w.ID)) != 1))
            return m_c.fail("order line not stored");
        // Set after the read, so on a stored line the price is a change that the booking has to
        // write.
        w.Einkaufspreis = 10 + round;
        const int menge = m_c.random(1, 3);
        if (!warenbuchung::Bestellen(w, menge, m_bestellung.ID))
            return m_c.fail("order " + std::to_string(round) + " refused");
        // The item and its menge - 1 copies carry one link each: an order of 3 adds 3 to the
        // expected count.
        m_bestellt += menge;
    }

    // The receipt document serves here just as the record to run the statement through, for both
    // kinds of link.
    void zaehlen(int type, unsigned idParent, long expected, const std::string& what)
    {
        const long counted = firstValue(
            m_kreditor,
            Format("SELECT COUNT(*) FROM warengeschichte WHERE ALRType=%d AND IDParent=%u", type, idParent));
        if (counted != expected)
            m_c.fail(what + Format(": %ld booked, %ld counted", expected, counted));
    }

    kvtest::ClientContext& m_c;
    std::vector<unsigned> m_ids;
    std::vector<CWare> m_items;
    CKreditor m_kreditor;
    CBestellung m_bestellung;
    // Raised only after a booking reported success, so a booking that failed yet left links behind
    // shows up as a difference.
    long m_eingaenge = 0;
    long m_bestellt = 0;
};

class WarenConcurrentDbTest : public HandelDbTest
{
};

TEST_F(WarenConcurrentDbTest, DesksBookingReceiptsOrdersAndTheirOwnColumnsOfOneItemAtOnceAllCount)
{
    // Three items for six desks, so that the desks often meet on the same row.
    std::vector<unsigned> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(item("NK-1"));
    // The random draws come from this seed; each failure message names it so that the run's draws
    // can be repeated.
    const unsigned seed = kvtest::runSeed();
    // The list is shared by reference and only read; each desk copies it.
    const kvtest::ClientsResult result = kvtest::runClients(
        databaseName(), kDesks, seed, [&](kvtest::ClientContext& c) { Desk(c, items).run(); });
    const std::string run = "seed " + std::to_string(seed);
    EXPECT_TRUE(result.faults.empty()) << run << ::testing::PrintToString(result.faults);
    EXPECT_TRUE(result.boxes.empty()) << run << ::testing::PrintToString(result.boxes);
    // All 18 values are checked, six columns on three items: a store that wrote whole rows from a
    // stale copy would put back another desk's column here.
    for (unsigned id : items)
        for (int desk = 0; desk < kDesks; ++desk)
            EXPECT_EQ(value(std::string("SELECT ") + kSpaltenname[desk] +
                            " FROM waren WHERE ID=" + std::to_string(id)),
                      endwert(desk))
                << run << ": item " << id << ", desk " << desk;
}
} // namespace
