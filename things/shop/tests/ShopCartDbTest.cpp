// The shop server's cart requests: quantities by the 0/1 rule, carts made only by changes,
// the sums with the weight bands, and session ids that can name no cart.
#include "ShopDb.h"

#include "core/tests/ZweiterArbeitsplatz.h"

namespace
{
// Drives CThingWK against a test database and checks what its calls return as well as the rows
// behind them. The tests plant priced entries with article(), pass the hexadecimal ids that
// session() makes from labels, and then look into thingwk, which holds the carts, and thingwkpos,
// which holds their lines. Refused calls are proved by comparing the text of both tables before
// and after. The last test lets a second connection change the cart while a request is writing, so
// its outcomes depend on that order of statements.
class ShopCart : public ShopDbTest
{
};

// A quantity of 0 depends on what is stored: without a line for the entry it creates one with 1,
// on an existing line it sets 0. The line is not deleted, so later changes reuse it.
TEST_F(ShopCart, QuantityZeroOnANewLineGivesOneThenZeroAndTheRowStays)
{
    const unsigned axe = article("Axt", 10.0, 100);
    CThingWK cart;
    cart.SetQuantity(session("sess0001"), int(axe), 0);
    EXPECT_EQ(cart.GetQuantity(session("sess0001"), int(axe)), 1);
    cart.SetQuantity(session("sess0001"), int(axe), 0);
    EXPECT_EQ(cart.GetQuantity(session("sess0001"), int(axe)), 0);
    EXPECT_EQ(count("thingwkpos"), 1);
    // On the one existing row 7 becomes 8, then 7, then 6. The count of thingwkpos after it shows
    // that no step added a second line.
    cart.SetQuantity(session("sess0001"), int(axe), 7);
    cart.IncrementQuantity(session("sess0001"), int(axe));
    cart.DecrementQuantity(session("sess0001"), int(axe));
    cart.DecrementQuantity(session("sess0001"), int(axe));
    EXPECT_EQ(cart.GetQuantity(session("sess0001"), int(axe)), 6);
    EXPECT_EQ(count("thingwkpos"), 1);
    EXPECT_EQ(cart.GetLineCount(), 1u);
    EXPECT_EQ(count("thingwk"), 1);
}

TEST_F(ShopCart, DecrementMakesTheCartButNoLineAndGetQuantityMakesNothing)
{
    const unsigned axe = article("Axt", 10.0, 100);
    CThingWK cart;
    // Reading the quantity of an unknown session must not leave a cart behind, so this comes
    // before the first changing call.
    EXPECT_EQ(cart.GetQuantity(session("sess0002"), int(axe)), 0);
    EXPECT_EQ(count("thingwk"), 0);
    cart.DecrementQuantity(session("sess0002"), int(axe));
    EXPECT_EQ(count("thingwk"), 1);
    EXPECT_EQ(count("thingwkpos"), 0);
    EXPECT_EQ(value("SELECT SID FROM thingwk"), session("sess0002"));
    // An entry ID 0 or an empty session changes nothing at all.
    cart.IncrementQuantity(session("sess0003"), 0);
    cart.SetQuantity("", int(axe), 3);
    EXPECT_EQ(count("thingwk"), 1);
}

TEST_F(ShopCart, QuantitiesOutsideOneTo9999AndEntriesWithoutAPriceStayOutOfTheCart)
{
    const unsigned axe = article("Axt", 10.0, 100);
    // entry() alone plants no CThingDeal, which is where article() puts the price, so this entry
    // exists but cannot be sold.
    const unsigned unpriced = entry("Ohne Preis", "kein Eintrag im Shop");
    CThingWK cart;
    const std::string sid = session("sessQTY1");
    // A valid line stands first, so a refused call that wrote after all would show as a change of
    // the 5.
    ASSERT_TRUE(cart.SetQuantity(sid, int(axe), 5));
    const std::string before = rows("thingwk") + rows("thingwkpos");
    struct Case
    {
        const char* name;
        unsigned thing;
        int quantity;
    };
    // Zero is refused just for the unpriced entry. For the axe it would be the 0/1 rule and not a
    // quantity out of range.
    const Case refused[] = {
        {"negative", axe, -1},          {"far too many", axe, 2147483647}, {"one too many", axe, 10000},
        {"lowest int", axe, INT32_MIN}, {"no price", unpriced, 3},         {"no price, toggled", unpriced, 0},
    };
    for (const Case& c : refused)
    {
        EXPECT_FALSE(cart.SetQuantity(sid, int(c.thing), c.quantity)) << c.name;
        EXPECT_EQ(rows("thingwk") + rows("thingwkpos"), before) << c.name;
    }
    EXPECT_FALSE(cart.IncrementQuantity(sid, int(unpriced)));
    EXPECT_EQ(cart.GetQuantity(sid, int(unpriced)), 0);
    EXPECT_EQ(rows("thingwk") + rows("thingwkpos"), before);

    // The edges themselves are quantities; one more piece beyond them is not.
    EXPECT_TRUE(cart.SetQuantity(sid, int(axe), 9999));
    EXPECT_FALSE(cart.IncrementQuantity(sid, int(axe)));
    EXPECT_EQ(cart.GetQuantity(sid, int(axe)), 9999);
    EXPECT_TRUE(cart.SetQuantity(sid, int(axe), 1));
    EXPECT_EQ(cart.GetQuantity(sid, int(axe)), 1);
}

TEST_F(ShopCart, SetSIDTakesTheSessionFromEveryOtherCart)
{
    const unsigned axe = article("Axt", 10.0, 100);
    fill("sessAAAA", {{axe, 1}});
    CThingWK other;
    // This cart needs a row of its own before SetSID, since the test compares its ID with the one
    // cart that carries sessAAAA afterwards.
    other.OpenForSession(session("sessBBBB"));
    other.SetSID(session("sessAAAA"));
    EXPECT_EQ(count("thingwk WHERE SID='" + session("sessAAAA") + "'"), 1);
    EXPECT_EQ(value("SELECT ID FROM thingwk WHERE SID='" + session("sessAAAA") + "'"),
              std::to_string(other.ID));
}

// One line of quantity 1 and the sums expected from it. The net sum includes shipping: a price of
// 10.00 and weight 2000 give 10.00 + 4.11 = 14.11, VAT of 19 % on that is 2.6809 and gross
// 16.7909.
struct SumCase
{
    double price;
    int weight;
    double net;
    double shipping;
};

TEST_F(ShopCart, SumsAndShippingBands)
{
    // The weights step over the band limits, 2000 to 2001 for instance raises shipping from 4.11
    // to 8.22. In the last case weight 3000 would cost 8.22 as well, but goods worth 0.00 are
    // charged no shipping.
    const SumCase cases[] = {
        {10.00, 2000, 14.11, 4.11},   {10.00, 2001, 18.22, 8.22}, {10.00, 5001, 26.33, 16.33},
        {10.00, 12001, 42.33, 32.33}, {0.00, 3000, 0.00, 0.00},
    };
    int n = 0;
    for (const SumCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.price) + " / " + std::to_string(c.weight));
        const std::string sid = "sum" + std::to_string(++n);
        // A line of quantity 0 beside it counts neither price nor weight.
        const unsigned thing = article("Ware " + sid, c.price, c.weight);
        const unsigned idle = article("Null " + sid, 99.0, 5000);
        // The idle entry is given twice because the first 0 creates its line with 1 and the second
        // one sets it to 0. It still counts as a line, hence the line count of 2, while its price
        // of 99.0 and weight of 5000 stay out of the sums.
        fill(sid, {{thing, 1}, {idle, 0}, {idle, 0}});
        CThingWK cart;
        ASSERT_NE(cart.FindBySID(session(sid)), 0);
        EXPECT_EQ(cart.GetLineCount(), 2u);
        EXPECT_NEAR(cart.GetNet().value, c.net, 0.001);
        EXPECT_NEAR(cart.GetNet().value - c.price, c.shipping, 0.001);
        EXPECT_NEAR(cart.GetVAT().value, c.net * 0.19, 0.001);
        EXPECT_NEAR(cart.GetGross().value, c.net * 0.19 + c.net, 0.001);
    }
}

TEST_F(ShopCart, BandEdges)
{
    // Each band includes its upper limit: up to 0 costs nothing, 1 to 2000 costs 4.11, 2001 to
    // 5000 costs 8.22, 5001 to 12000 costs 16.33, and 12001 costs 32.33. A negative weight is
    // treated like none.
    const std::pair<long, double> edges[] = {{-5, 0},       {0, 0},         {1, 4.11},
                                             {2000, 4.11},  {2001, 8.22},   {5000, 8.22},
                                             {5001, 16.33}, {12000, 16.33}, {12001, 32.33}};
    for (auto [weight, cost] : edges)
        EXPECT_NEAR(CThingWK::ShippingCostOfWeight(weight).value, cost, 1e-9) << weight;
}

TEST_F(ShopCart, HostileSessionIdsMatchNothingAndWriteNothing)
{
    const unsigned axe = article("Axt", 10.0, 100);
    fill("sessGOOD", {{axe, 2}});
    const std::string before = rows("thingwk") + rows("thingwkpos");
    // Besides the hostile ones, ids of another form than the program's own: short, lower case,
    // one digit too few or too many.
    const std::string good = session("sessGOOD");
    // The explicit length 5 keeps the zero byte and what follows it in the string. The last id has
    // the right length but ends in G, which is no hexadecimal digit, so checking the length alone
    // would let it through.
    const std::string hostile[] = {std::string(10000, 'a'),
                                   "ab'cd",
                                   "a%",
                                   std::string("se\0ss", 5),
                                   "x' OR '1'='1",
                                   "%",
                                   "sess0001",
                                   "A",
                                   std::string(32, 'a'),
                                   good.substr(1),
                                   good + "0",
                                   std::string(31, '0') + "G"};
    for (const std::string& sid : hostile)
    {
        CThingWK cart;
        cart.SetQuantity(sid, int(axe), 3);
        cart.IncrementQuantity(sid, int(axe));
        cart.DecrementQuantity(sid, int(axe));
        cart.OpenForSession(sid);
        cart.SetSID(sid);
        EXPECT_EQ(cart.GetQuantity(sid, int(axe)), 0);
        EXPECT_EQ(cart.FindBySID(sid), 0);
        std::string billNo;
        EXPECT_EQ(cart.Book(sid, billNo, "T1"), "Konnte Warenkorb nicht finden.");
    }
    EXPECT_EQ(rows("thingwk") + rows("thingwkpos"), before);
    // The message is evaluated just when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}
// Each change of a cart dates it over the cart as read: a session id another request gave the
// cart meanwhile stays, and a cart deleted or dated otherwise meanwhile takes no line.
TEST_F(ShopCart, AChangeDatesTheCartOverAnotherRequestsWork)
{
    // The cart starts with the axe and the tested request adds the saw, so a line for the saw can
    // come from nothing but that request.
    const unsigned axe = article("Axt", 10.0, 100);
    const unsigned saw = article("Saege", 10.0, 100);
    const std::string heute = value("SELECT CURDATE()");
    const std::string anderer = session("sessOTHR");
    struct Case
    {
        const char* name;
        std::string set; // the other request's SET list; empty: it deletes the cart
        bool genommen;
        // The star stands for the cart's own session id, which differs from case to case and is
        // not known where the table is written.
        std::string wagen; // SID/Datum of the cart afterwards, "" when it is gone
    } const cases[] = {
        {"session id", "SID='" + anderer + "'", true, anderer + "/" + heute},
        {"dated otherwise", "Datum='2030-01-01'", false, "*/2030-01-01"},
        {"deleted", "", false, ""},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM thingwkpos");
        exec("DELETE FROM thingwk");
        const std::string sid = session("sessDAT" + std::to_string(n++));
        CThingWK cart;
        ASSERT_TRUE(cart.SetQuantity(sid, int(axe), 1));
        const std::string id = std::to_string(cart.ID);
        // Dated before today, so the change has a date to write.
        exec("UPDATE thingwk SET Datum='2020-01-01' WHERE ID=" + id);
        const std::string where = " FROM thingwk WHERE ID=" + id;
        // The last argument describes the request's own statement that has to wait for the cart's
        // row, either an UPDATE of thingwk or a locking SELECT on it. The other change thus falls
        // between the request's read and its write.
        kvtest::AenderungDazwischen dazwischen(
            databaseName(), connection(),
            {c.set.empty() ? "DELETE" + where : "UPDATE thingwk SET " + c.set + " WHERE ID=" + id},
            "INFO LIKE 'UPDATE %`thingwk` %' OR INFO LIKE 'SELECT % FROM %`thingwk` WHERE % FOR UPDATE'");
        ASSERT_TRUE(dazwischen.Bereit()) << dazwischen.Fehler();

        CThingWK request;
        EXPECT_EQ(request.SetQuantity(sid, int(saw), 2), c.genommen);
        // Without this the expectations could be met by a run in which the two changes never
        // overlapped.
        EXPECT_TRUE(dazwischen.Abwarten()) << "the request's write was to follow the other one's";
        // MAX over no rows yields NULL and IFNULL turns that into an empty string, so a deleted
        // cart gives a comparable value.
        std::string wagen = value("SELECT IFNULL(MAX(CONCAT_WS('/', SID, Datum)), '')" + where);
        if (c.wagen.rfind("*/", 0) == 0)
            wagen = "*" + wagen.substr(wagen.find('/'));
        EXPECT_EQ(wagen, c.wagen);
        EXPECT_EQ(count("thingwkpos WHERE IDThing=" + std::to_string(saw)), c.genommen ? 1 : 0);
        if (c.genommen)
        {
            // The cart is looked up under the other session id because the request wrote its date
            // without putting back the id it had read.
            EXPECT_EQ(request.GetQuantity(anderer, int(saw)), 2);
        }
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }
}
} // namespace
