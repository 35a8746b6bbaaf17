// Six desks creating orders, delivery notes and invoices, writing invoice lines, copying
// invoices and deleting documents from their lists at once, as the invoicing screens do. Every
// unit of work goes through (the server may pick one as a deadlock's victim, it then runs
// again), no number of a range is handed out twice, a copy carries its source's lines and a
// deleted invoice leaves no line behind.
#include "core/tests/ConcurrentClients.h"
#include "family/kvdata/records/ListeQuelle.h"
#include "family/kvhandel/records/ArtikelListen.h"
#include "family/kvhandel/records/RechnungspositionSchreiben.h"
#include "family/kvhandel/records/tests/HandelDb.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kClients = 6;
constexpr int kOperations = 40;

// One desk, working on the documents of its own customer.
class Desk
{
  public:
    // Each desk has a customer and user of its own, such as 100 and 1 for the first. Its documents
    // are changed by no other desk, and what the desks contend for are the shared tables and
    // number ranges.
    explicit Desk(kvtest::ClientContext& c)
        : m_c(c), m_adr(unsigned(100 + c.index)), m_user(unsigned(c.index + 1))
    {
    }

    void run()
    {
        // Each operation copes with a desk that has nothing yet: line() and copy() make an invoice
        // instead, deleteDocuments() makes a document, and deleteInvoices() does nothing.
        const std::function<void()> operations[] = {
            [this] { newDocument(); }, [this] { newInvoice(); },     [this] { line(); },
            [this] { copy(); },        [this] { deleteInvoices(); }, [this] { deleteDocuments(); }};
        for (int i = 0; i < kOperations; ++i)
            operations[m_c.random(0, int(std::size(operations)) - 1)]();
    }

  private:
    // A document of kind 0, 1 (with its sub-type) or 2, as "Hinzufügen..." of the documents makes it.
    std::unique_ptr<CALR> document(int kind)
    {
        switch (kind)
        {
        case 0:
            return std::make_unique<CAuftrag>();
        case 1:
            return std::make_unique<CLieferschein>();
        default:
            return std::make_unique<CRechnung>();
        }
    }

    void newDocument()
    {
        const int kind = m_c.random(0, 2);
        std::unique_ptr<CALR> doc = document(kind);
        // Delivery notes get one of the sub-types 0 to 2, each with its own number range in the
        // final check; the other kinds take 100.
        const int sub = kind == 1 ? m_c.random(0, 2) : 100;
        const unsigned id = doc->Add(m_adr, m_user, sub);
        if (!id)
            m_c.fail(Format("kind %d: no new document", kind));
        else
            m_documents[kind].push_back(id);
    }

    void newInvoice()
    {
        CRechnungY r;
        const unsigned id = r.Add(m_adr, m_user);
        if (!id)
            m_c.fail("no new invoice");
        else
            m_lines[id] = 0;
    }

    unsigned anyInvoice()
    {
        // Needed before the random draw, whose upper bound would be -1 for an empty map. 0 tells
        // the caller that there is no invoice.
        if (m_lines.empty())
            return 0;
        auto it = m_lines.begin();
        std::advance(it, m_c.random(0, int(m_lines.size()) - 1));
        return it->first;
    }

    // A line as the invoice line dialog stores it.
    void line()
    {
        const unsigned id = anyInvoice();
        if (!id)
            return newInvoice();
        CRechnungsposition p;
        p.IDParent = id;
        p.Bezeichnung = "Zeile";
        p.Menge = 1;
        p.Einzelpreis = 10;
        // The expected count goes up only after the line was written, so check() can compare it
        // with the rows.
        if (!RechnungspositionSchreiben(p))
            m_c.fail("line not written");
        else
            ++m_lines[id];
    }

    void copy()
    {
        const unsigned source = anyInvoice();
        if (!source)
            return newInvoice();
        CRechnungY r;
        // Only this desk deletes its invoices and it drops their IDs from m_lines when it does, so
        // an ID still held there must be found.
        if (r.Seek(int(source)) != 1)
        {
            m_c.fail("invoice gone");
            return;
        }
        const unsigned id = r.Copy();
        // A copy is expected to have as many lines as its source has at this moment; lines added
        // later count for one of the two only.
        if (!id)
            m_c.fail("invoice not copied");
        else
            m_lines[id] = m_lines[source];
    }

    // Up to three rows as the list shows them (newest first), deleted as "Löschen..." does.
    template <class Ids> std::vector<unsigned> pick(Ids& ids)
    {
        std::vector<unsigned> chosen;
        // Each ID picked is erased from ids, so none is chosen twice and the loop ends early when
        // they run out: with two IDs and n = 3 it gives two. For documents, ids is the desk's own
        // list, which forgets them at once.
        for (int n = m_c.random(1, 3); n > 0 && !ids.empty(); --n)
        {
            auto it = ids.begin();
            std::advance(it, m_c.random(0, int(ids.size()) - 1));
            chosen.push_back(*it);
            ids.erase(it);
        }
        // Sorting through reverse iterators gives descending order: 4, 9, 7 becomes 9, 7, 4.
        std::sort(chosen.rbegin(), chosen.rend());
        return chosen;
    }

    void deleteInvoices()
    {
        // A copy of the IDs, so that pick() leaves m_lines alone; its entries go only after the
        // deletion went through.
        std::vector<unsigned> ids;
        for (const auto& [id, lines] : m_lines)
            ids.push_back(id);
        std::vector<unsigned> chosen = pick(ids);
        if (chosen.empty())
            return;
        CRechnungY r;
        std::vector<size_t> deleted;
        // The callback deletes the lines of an invoice, which the test's last query relies on.
        // Fewer deleted rows than chosen ones count as a failure as well.
        if (!CListeQuelle::Loeschen(
                r, chosen,
                [](unsigned id) {
                    ArtikelListe::RechnungspositionenLoeschen(id);
                    return true;
                },
                deleted) ||
            deleted.size() != chosen.size())
        {
            m_c.fail("invoices not deleted");
            return;
        }
        for (unsigned id : chosen)
            m_lines.erase(id);
    }

    void deleteDocuments()
    {
        const int kind = m_c.random(0, 2);
        // For a kind not used so far the index creates an empty list, and a new document is made
        // instead.
        std::vector<unsigned> chosen = pick(m_documents[kind]);
        if (chosen.empty())
            return newDocument();
        // A fresh record of the kind is enough here, as the rows to delete are given by their IDs.
        std::unique_ptr<CALR> doc = document(kind);
        std::vector<size_t> deleted;
        if (!CListeQuelle::Loeschen(
                *doc, chosen, [](unsigned) { return true; }, deleted) ||
            deleted.size() != chosen.size())
            m_c.fail(Format("kind %d: documents not deleted", kind));
    }

  public:
    // What the desk's invoices hold now against what it wrote.
    void check()
    {
        // Runs after the desk's own operations. Other desks may still be working, but they do not
        // touch these invoices.
        CRechnungsposition p;
        for (const auto& [id, lines] : m_lines)
        {
            // The ID that line() stores through IDParent is looked up in the column IDRechnung.
            const long stored =
                firstValue(p, Format("SELECT COUNT(*) FROM %s WHERE IDRechnung=%u", p.GetFullTableName(), id));
            if (stored != lines)
                m_c.fail(Format("invoice %u: %ld lines, %d written", id, stored, lines));
        }
    }

  private:
    kvtest::ClientContext& m_c;
    unsigned m_adr;
    unsigned m_user;
    // IDs by kind (0 order, 1 delivery note, 2 invoice) that were not yet picked for deletion.
    std::map<int, std::vector<unsigned>> m_documents;
    // Both the list of the desk's existing invoices and the number of lines expected for each. An
    // ID must leave it when its invoice is deleted, or check() would count lines that are gone.
    std::map<unsigned, int> m_lines;
};

class BelegeLoeschenConcurrent : public HandelDbTest
{
};

TEST_F(BelegeLoeschenConcurrent, SixDesksNumberCopyAndDeleteDocumentsWithoutRefusalOrDuplicateNumbers)
{
    // The seed goes into each message, so a failure can be tied to the random choices that led to
    // it.
    const unsigned seed = kvtest::runSeed();
    const kvtest::ClientsResult result =
        kvtest::runClients(databaseName(), kClients, seed, [](kvtest::ClientContext& c) {
            Desk desk(c);
            desk.run();
            desk.check();
        });
    const std::string run = "seed " + std::to_string(seed);
    EXPECT_TRUE(result.faults.empty()) << run << ::testing::PrintToString(result.faults);
    EXPECT_TRUE(result.boxes.empty()) << run << ::testing::PrintToString(result.boxes);

    struct Range
    {
        const char* table;
        const char* column;
        const char* condition;
    };
    // The sub-types of the delivery note share a table but count separately, so the same number
    // may occur once per type and each type is compared by itself.
    const Range ranges[] = {{"auftrag", "Nummer", "1"},           {"lieferschein", "Nummer", "Type=0"},
                            {"lieferschein", "Nummer", "Type=1"}, {"lieferschein", "Nummer", "Type=2"},
                            {"rechnung", "Nummer", "1"},          {"rechnungen", "Rechnungsnummer", "1"}};
    for (const Range& r : ranges)
    {
        const std::string from = std::string(" FROM ") + r.table + " WHERE " + r.condition;
        // COUNT(DISTINCT) falls below COUNT(*) as soon as a number occurs twice or is NULL. Gaps
        // are no failure here, because documents get deleted.
        EXPECT_EQ(value(std::string("SELECT COUNT(DISTINCT ") + r.column + ")" + from),
                  value("SELECT COUNT(*)" + from))
            << run << ": " << r.table << " " << r.condition;
    }
    // The left join keeps lines without an invoice and gives them a NULL ID, so the count is that
    // of orphaned lines.
    EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungspositionen P LEFT JOIN rechnungen R ON R.ID=P.IDRechnung "
                    "WHERE R.ID IS NULL"),
              "0")
        << run << ": lines of deleted invoices";
}
} // namespace
