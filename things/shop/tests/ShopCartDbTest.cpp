// The shop server's cart requests: quantities by the 0/1 rule, carts made only by changes,
// the sums with the weight bands, and session ids that can name no cart.
#include "ShopDb.h"

namespace
{
class ShopCart : public ShopDbTest
{
};

TEST_F(ShopCart, QuantityZeroOnANewLineGivesOneThenZeroAndTheRowStays)
{
    const unsigned axe = article("Axt", 10.0, 100);
    CThingWK cart;
    cart.SetQuantity(session("sess0001"), int(axe), 0);
    EXPECT_EQ(cart.GetQuantity(session("sess0001"), int(axe)), 1);
    cart.SetQuantity(session("sess0001"), int(axe), 0);
    EXPECT_EQ(cart.GetQuantity(session("sess0001"), int(axe)), 0);
    EXPECT_EQ(count("thingwkpos"), 1);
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
    const unsigned unpriced = entry("Ohne Preis", "kein Eintrag im Shop");
    CThingWK cart;
    const std::string sid = session("sessQTY1");
    ASSERT_TRUE(cart.SetQuantity(sid, int(axe), 5));
    const std::string before = rows("thingwk") + rows("thingwkpos");
    struct Case
    {
        const char* name;
        unsigned thing;
        int quantity;
    };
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
    other.OpenForSession(session("sessBBBB"));
    other.SetSID(session("sessAAAA"));
    EXPECT_EQ(count("thingwk WHERE SID='" + session("sessAAAA") + "'"), 1);
    EXPECT_EQ(value("SELECT ID FROM thingwk WHERE SID='" + session("sessAAAA") + "'"),
              std::to_string(other.ID));
}

struct SumCase
{
    double price;
    int weight;
    double net;
    double shipping;
};

TEST_F(ShopCart, SumsAndShippingBands)
{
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
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}
} // namespace
