// Requests of several shop sessions at once, two at a time per session (two browser tabs):
// every piece put into a cart ends up either in one of the session's bills or still in its
// cart, each session keeps one cart with one line per entry, and no request fails.
#include "ShopDb.h"

#include "core/tests/ConcurrentClients.h"

#include <string>
#include <vector>

namespace
{
constexpr int kSessions = 4;
constexpr int kClients = 2 * kSessions;
constexpr int kRequests = 25;
constexpr int kArticles = 3;

// A request drawn from the client's sequence alone, so the test can replay what each client
// asked for: 0 to kArticles-1 puts one piece of that article into the cart, kArticles orders.
int request(kvtest::ClientContext& c)
{
    return c.random(0, 4) == 0 ? kArticles : c.random(0, kArticles - 1);
}

class ShopConcurrent : public ShopDbTest
{
};

TEST_F(ShopConcurrent, TwoTabsOfEachSessionFillingAndOrderingAtOnceLoseNoPiece)
{
    std::vector<unsigned> articles;
    for (int a = 0; a < kArticles; ++a)
        articles.push_back(article("Artikel " + std::to_string(a), 2.5 * (a + 1), 300));
    std::vector<std::string> sids;
    std::vector<unsigned> users;
    for (int s = 0; s < kSessions; ++s)
    {
        const std::string label = "tab" + std::to_string(s);
        users.push_back(customer("kunde" + std::to_string(s), "geheim-" + std::to_string(s), label,
                                 address("Firma " + std::to_string(s)),
                                 address("Lager " + std::to_string(s))));
        sids.push_back(session(label));
    }
    const unsigned seed = kvtest::runSeed();
    const kvtest::ClientsResult result =
        kvtest::runClients(databaseName(), kClients, seed, [&](kvtest::ClientContext& c) {
            const std::string sid = sids[size_t(c.index % kSessions)];
            for (int i = 0; i < kRequests; ++i)
            {
                const int r = request(c);
                CThingWK cart;
                if (r < kArticles)
                {
                    if (!cart.IncrementQuantity(sid, int(articles[size_t(r)])))
                        c.fail("piece not put into the cart");
                    continue;
                }
                std::string billNo;
                const std::string answer = cart.Book(sid, billNo, "TX");
                // The other tab may just have ordered everything, or not yet put in anything.
                if (answer != "SUCCESS" && answer.rfind("Kein Rechnungsbetrag.", 0) != 0 &&
                    answer != "Konnte Warenkorb nicht finden.")
                    c.fail("order answered: " + answer);
            }
        });
    const std::string run = "seed " + std::to_string(seed);
    EXPECT_TRUE(result.faults.empty()) << run << ::testing::PrintToString(result.faults);
    EXPECT_TRUE(result.boxes.empty()) << run << ::testing::PrintToString(result.boxes);

    // What each session's tabs put into its cart, replayed from their sequences (seeded as
    // runClients seeds each client).
    std::vector<std::vector<int>> pieces(kSessions, std::vector<int>(kArticles, 0));
    for (int client = 0; client < kClients; ++client)
    {
        kvtest::ClientContext c;
        c.rng.seed(seed + 7919u * unsigned(client + 1));
        for (int i = 0; i < kRequests; ++i)
            if (const int r = request(c); r < kArticles)
                ++pieces[size_t(client % kSessions)][size_t(r)];
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM (SELECT 1 FROM thingwkpos GROUP BY IDThingWK, IDThing HAVING "
                    "COUNT(*) > 1) d"),
              "0")
        << run << ": an entry on two lines of one cart";
    for (int s = 0; s < kSessions; ++s)
    {
        const std::string sid = sids[size_t(s)];
        EXPECT_EQ(value("SELECT COUNT(*) FROM thingwk WHERE SID='" + sid + "'"), "1")
            << run << ": carts of " << s;
        for (int a = 0; a < kArticles; ++a)
        {
            const std::string thing = std::to_string(articles[size_t(a)]);
            const std::string billed =
                value("SELECT COALESCE(ROUND(SUM(P.Menge)),0) FROM thingbillpos P JOIN thingbill B ON "
                      "B.ID=P.IDThingBill WHERE B.IDThingWKUser=" +
                      std::to_string(users[size_t(s)]) + " AND P.IDThing=" + thing);
            const std::string inCart =
                value("SELECT COALESCE(SUM(P.Menge),0) FROM thingwkpos P JOIN thingwk W ON W.ID=P.IDThingWK "
                      "WHERE W.SID='" +
                      sid + "' AND P.IDThing=" + thing);
            EXPECT_EQ(std::stol(billed) + std::stol(inCart), pieces[size_t(s)][size_t(a)])
                << run << ": session " << s << ", article " << a << ": billed " << billed << ", in the cart "
                << inCart;
        }
    }
}
} // namespace
