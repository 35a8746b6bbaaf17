// Several desks writing trade documents and booking stock at once: every document number of a
// range is handed out once, the numbers of a range follow on from its first number (nothing is
// deleted here), no item leaves twice and the stock figure equals receipts minus deliveries
// (plus the items credit notes took back).
#include "core/tests/ConcurrentClients.h"
#include "family/kvhandel/records/tests/HandelDb.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kClients = 8;
constexpr int kOperations = 30;
// Few customers, so that desks deliver the reserved goods of the same customer at once.
constexpr unsigned kCustomers = 2;
// The address of purchase orders and goods received, apart from the customers 1 and 2.
constexpr unsigned kSupplier = 9;
// All desks share these few references, so the stock figure of one article is changed by several
// of them at once.
const char* const kReferences[] = {"NK-1", "NK-2", "NK-3"};

// One number range: its table, number column, range condition and first number.
struct Range
{
    const char* table;
    const char* column;
    const char* condition;
    const char* key; // nullptr: no first number
    // 0 leaves the setting unwritten, and the range is then expected to begin at 1.
    long first;
};
// rechnung and rechnungen read their first number from the same setting but are separate tables,
// so each is expected to count from 500 by itself.
const Range kRanges[] = {
    {"auftrag", "Nummer", "1", "FAKTURIERUNG Beginn Auftragsnummern", 0},
    {"lieferschein", "Nummer", "Type=0", "FAKTURIERUNG Beginn Lieferscheinnummern", 1000},
    {"lieferschein", "Nummer", "Type=1", "FAKTURIERUNG Beginn Auswahllieferscheinnummern", 2000},
    {"lieferschein", "Nummer", "Type=2", "FAKTURIERUNG Beginn Kollektionslieferscheinnummern", 3000},
    {"rechnung", "Nummer", "1", "FAKTURIERUNG Beginn Rechnungnummern", 500},
    {"gutschrift", "Nummer", "1", "FAKTURIERUNG Beginn Gutschriftnummern", 70},
    {"bestellung", "Nummer", "1", "FAKTURIERUNG Beginn Bestellungnummern", 40},
    {"kreditor", "Nummer", "1", nullptr, 0},
    {"rechnungen", "Rechnungsnummer", "1", "FAKTURIERUNG Beginn Rechnungnummern", 500},
};

// One desk: its own records and the items it received, reserved and saw delivered.
class Desk
{
  public:
    explicit Desk(kvtest::ClientContext& c) : m_c(c), m_user(unsigned(c.index + 1)) {}

    void run()
    {
        // The operations build on each other: receive() fills m_free, order() moves items to
        // m_reserved, deliver() ships what is reserved, and invoice() and credit() take items that
        // have left. The order is random, so each must manage without the step before it.
        const std::function<void()> operations[] = {[this] { newDocument(); }, [this] { receive(); },
                                                    [this] { order(); },       [this] { deliver(); },
                                                    [this] { invoice(); },     [this] { credit(); }};
        for (int i = 0; i < kOperations; ++i)
            operations[m_c.random(0, int(std::size(operations)) - 1)]();
    }

  private:
    unsigned customer() { return unsigned(m_c.random(1, kCustomers)); }
    std::string reference() { return kReferences[m_c.random(0, int(std::size(kReferences)) - 1)]; }

    // The number the record holds must be the one stored with its row.
    void numbered(CTabelle& doc, unsigned id, const char* column, long number, const std::string& what)
    {
        if (!id)
        {
            m_c.fail(what + ": no document");
            return;
        }
        // Reads the number back from the row, as a record could hold one that was not stored. Two
        // zeros would agree, so a number must also be positive.
        const long stored =
            firstValue(doc, Format("SELECT %s FROM %s WHERE ID=%u", column, doc.GetFullTableName(), id));
        if (stored != number || number <= 0)
            m_c.fail(what + Format(": record holds %ld, row %ld", number, stored));
    }

    unsigned addDocument(CALR& doc, unsigned adr, int sub, const std::string& what)
    {
        const unsigned id = doc.Add(adr, m_user, sub);
        numbered(doc, id, "Nummer", doc.Nummer.Long(), what);
        // The ID is returned even when the number check failed; 0 means that there is no document,
        // which has been reported already.
        return id;
    }

    void newDocument()
    {
        // Nine equal chances, three of them for a delivery note, whose sub-type is then drawn
        // separately.
        switch (m_c.random(0, 8))
        {
        case 0: {
            CAuftrag d;
            addDocument(d, customer(), 100, "order");
            break;
        }
        case 1:
        case 2:
        case 3: {
            CLieferschein d;
            const int sub = m_c.random(0, 2);
            addDocument(d, customer(), sub, Format("delivery note %d", sub));
            break;
        }
        case 4: {
            CRechnung d;
            addDocument(d, customer(), 100, "invoice");
            break;
        }
        case 5: {
            CGutschrift d;
            addDocument(d, customer(), 100, "credit note");
            break;
        }
        case 6: {
            CBestellung d;
            addDocument(d, kSupplier, 100, "purchase order");
            break;
        }
        case 7: {
            CRechnungY r;
            const unsigned id = r.Add(customer(), m_user);
            numbered(r, id, "Rechnungsnummer", r.Rechnungsnummer.Long(), "newer invoice");
            // Only invoices that were really stored can serve as the source of a copy later.
            if (id)
                m_invoices.push_back(id);
            break;
        }
        default: {
            // A copy of one of the desk's newer invoices, with its positions.
            if (m_invoices.empty())
                return;
            CRechnungY r;
            if (r.Seek(int(m_invoices[size_t(m_c.random(0, int(m_invoices.size()) - 1))])) != 1)
            {
                m_c.fail("newer invoice gone");
                return;
            }
            // The source gets one more position before each copy, so there is at least one to
            // copy. The copy itself is not added to m_invoices and so is never a source.
            r.m_Position.IDParent = r.ID;
            r.m_Position.Bezeichnung = "Zeile";
            r.m_Position.QuickInsert(false);
            const unsigned id = r.Copy();
            // After Copy the number is taken from r and compared with the row of the new ID.
            numbered(r, id, "Rechnungsnummer", r.Rechnungsnummer.Long(), "copied invoice");
            break;
        }
        }
    }

    void receive()
    {
        CKreditor kreditor;
        if (!addDocument(kreditor, kSupplier, 100, "goods received"))
            return;
        for (int n = m_c.random(1, 3); n > 0; --n)
        {
            CWare w;
            w.Referenz1 = reference();
            w.Bezeichnung = "Ware " + w.Referenz1;
            // The booking is tried only for an item that was stored, and only a booked one becomes
            // free for orders.
            if (!w.QuickInsert(false) || !w.WareneingangBuchen(kreditor))
            {
                m_c.fail("receipt not booked");
                return;
            }
            m_free[w.Referenz1].push_back(w.ID);
        }
    }

    // An order position for some of the desk's free items, which are reserved for it.
    void order()
    {
        const std::string ref = reference();
        // The index creates an empty list for a reference the desk has not received yet. It then
        // receives goods instead, which also keeps the upper bound of the draw below from being 0.
        std::vector<unsigned>& free = m_free[ref];
        if (free.empty())
            return receive();
        // At most two, and no more than are free: one free item gives 1.
        const int menge = m_c.random(1, std::min(2, int(free.size())));
        CAuftrag auftrag;
        const unsigned idAuftrag = addDocument(auftrag, customer(), 100, "order");
        if (!idAuftrag)
            return;
        CAuftragsPos pos;
        pos.IDParent = idAuftrag;
        pos.Referenz1 = ref;
        // The position asks for just as many pieces as are reserved in the loop below, and it is
        // written before the first item is linked to the order.
        pos.Menge = menge;
        if (!pos.QuickInsert(false))
        {
            m_c.fail("order position not written");
            return;
        }
        for (int i = 0; i < menge; ++i)
        {
            CWare w;
            if (w.Seek(int(free.back())) != 1 || !w.AddTo(ALR_AUFTRAG, idAuftrag))
            {
                m_c.fail("reservation not booked");
                return;
            }
            // Moving the item from one list to the other keeps the desk from reserving it twice;
            // the ID is copied before pop_back removes it.
            m_reserved.push_back(free.back());
            free.pop_back();
        }
    }

    void deliver()
    {
        CLieferschein note;
        // The customer is one of two shared by all desks, so the note may also ship goods that
        // another desk reserved for the same customer at that moment.
        const unsigned id = addDocument(note, customer(), 0, "delivery note");
        if (!id)
            return;
        CWare w;
        // Only a negative result is a failure; with nothing reserved the note simply stays without
        // goods.
        if (w.ReservierteWareAufLieferscheinBuchen(id) < 0)
            m_c.fail("reserved goods not delivered");
    }

    // One of the desk's reserved items that left the house and was not yet taken back; 0 when none.
    unsigned delivered(int notYetType)
    {
        CWare w;
        // The database is asked for each item, because any desk may have delivered it. A
        // comparison counts as 1 or 0 in SUM: one delivery and no credit note gives 1 > 0 and the
        // item is taken, after the credit note 1 > 1 is false.
        for (unsigned id : m_reserved)
            if (firstValue(w, Format("SELECT SUM(ALRType=1) > SUM(ALRType=%d) FROM %s WHERE IDWare=%u", notYetType,
                                w.m_Geschichte.GetFullTableName(), id)) == 1)
                return id;
        return 0;
    }

    // An invoice or credit note, which takes one of the desk's delivered items not yet on one.
    void takeDelivered(CALR& doc, const std::string& what)
    {
        // The item comes from this desk's own list, so no other desk can put it on an invoice or
        // credit note between the query and AddTo.
        const unsigned idWare = delivered(doc.GetType());
        const unsigned id = addDocument(doc, customer(), 100, what);
        CWare w;
        // Without a delivered item the document stays empty, which is no failure.
        if (id && idWare && (w.Seek(int(idWare)) != 1 || !w.AddTo(doc.GetType(), id)))
            m_c.fail("item not booked on the " + what);
    }

    void invoice()
    {
        CRechnung d;
        takeDelivered(d, "invoice");
    }

    void credit()
    {
        CGutschrift d;
        takeDelivered(d, "credit note");
    }

    kvtest::ClientContext& m_c;
    unsigned m_user;
    // Items received but not reserved, by reference.
    std::map<std::string, std::vector<unsigned>> m_free;
    // Items stay here after their delivery, since delivered() looks through this list for those
    // that have left.
    std::vector<unsigned> m_reserved;
    std::vector<unsigned> m_invoices;
};

class HandelConcurrentDbTest : public HandelDbTest
{
};

TEST_F(HandelConcurrentDbTest, DesksWritingDocumentsAndBookingStockAtOnceKeepNumbersAndStock)
{
    // The first numbers must be set before the clients start, as the expected ranges count from
    // them.
    for (const Range& r : kRanges)
        if (r.key && r.first)
            CGlobal(0).Set(r.key, int(r.first));
    const unsigned seed = kvtest::runSeed();
    // Each client gets its own Desk with its own lists, so the desks meet only in the database.
    const kvtest::ClientsResult result =
        kvtest::runClients(databaseName(), kClients, seed, [](kvtest::ClientContext& c) { Desk(c).run(); });
    const std::string run = "seed " + std::to_string(seed);
    EXPECT_TRUE(result.faults.empty()) << run << ::testing::PrintToString(result.faults);
    EXPECT_TRUE(result.boxes.empty()) << run << ::testing::PrintToString(result.boxes);

    for (const Range& r : kRanges)
    {
        const std::string from = std::string(" FROM ") + r.table + " WHERE " + r.condition;
        const std::string count = value("SELECT COUNT(*)" + from);
        // Numbers taken once each, from the first one on without a gap.
        EXPECT_EQ(value(std::string("SELECT COUNT(DISTINCT ") + r.column + ")" + from), count)
            << run << ": " << r.table << " " << r.condition;
        // A range without rows has no MIN and MAX to compare.
        if (count != "0")
        {
            // With all numbers distinct, the right lowest and highest one leave no room for a gap:
            // 25 rows from 1000 on must give 1000-1024, and 25 orders without a first number 1-25.
            EXPECT_EQ(
                value(std::string("SELECT CONCAT(MIN(") + r.column + "),'-',MAX(" + r.column + "))" + from),
                std::to_string(std::max(r.first, 1L)) + "-" +
                    std::to_string(std::max(r.first, 1L) + std::stol(count) - 1))
                << run << ": " << r.table << " " << r.condition;
        }
    }

    // The inner query gives one row per item with more than one delivery link, and the outer one
    // counts them.
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM (SELECT IDWare FROM warengeschichte WHERE ALRType=1 GROUP BY IDWare "
              "HAVING COUNT(*) > 1) d"),
        "0")
        << run << ": items delivered twice";
    // Links of type 16 have the order position as their parent. There may be as many as its
    // quantity, so a position of 2 with three links would be counted.
    EXPECT_EQ(value("SELECT COUNT(*) FROM auftragsposition AP WHERE AP.Menge < (SELECT COUNT(*) FROM "
                    "warengeschichte G WHERE G.ALRType=16 AND G.IDParent=AP.ID)"),
              "0")
        << run << ": order positions delivered beyond their quantity";
    // Without a single delivery the two checks above would pass without having tested anything.
    EXPECT_NE(value("SELECT COUNT(*) FROM warengeschichte WHERE ALRType=1"), "0")
        << run << ": the mix delivered nothing";
    for (const char* ref : kReferences)
    {
        // The text ends in the open comparison, to which each count below adds its type number.
        const std::string links =
            std::string("SELECT COUNT(*) FROM warengeschichte G JOIN waren W ON W.ID=G.IDWare "
                        "WHERE W.Referenz1='") +
            ref + "' AND G.ALRType=";
        const long receipts = std::stol(value(links + std::to_string(ALR_KREDITOR)));
        const long deliveries = std::stol(value(links + std::to_string(ALR_LIEFERSCHEIN)));
        const long credits = std::stol(value(links + std::to_string(ALR_GUTSCHRIFT)));
        CArtikelMengen mengen;
        ASSERT_TRUE(mengen.GetMengen(ref));
        // With 10 received, 4 delivered and 1 credited the stock must be 7. The stored figure is
        // compared with the links, so an update lost between two desks would show here.
        EXPECT_EQ(mengen.Get(AM_BESTAND), receipts - deliveries + credits)
            << run << ": " << ref << " received " << receipts << ", delivered " << deliveries << ", credited "
            << credits;
    }
}
} // namespace
