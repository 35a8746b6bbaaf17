// The split of a unit's selling price into its seven shares: no database is touched.

#include "propadmin/records/IMEinheit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
struct Start
{
    double vk, grund, altbau, wohnflaeche;
};

// Writes the columns directly instead of through the setters, so the start values stand as given
// and no price is rebuilt. The other five shares keep their defaults.
CIMEinheit einheit(const Start& s)
{
    CIMEinheit e;
    e.VkObjekt = s.vk;
    e.VkGrundPrz = s.grund;
    e.VkAltbauPrz = s.altbau;
    e.Wohnflaeche = s.wohnflaeche;
    return e;
}
} // namespace

// Two rules are checked. Setting an amount makes the price the sum of the amounts: 30,000 land +
// 80,000 old building = 110,000, and the percentages become 300/11 and 800/11. Setting a
// percentage leaves the price alone up to a total of 100 % and rebuilds it only above that.
TEST(IMEinheitAnteile, SettersKeepTheOtherSharesAndRebuildThePrice)
{
    // The shares are 20,000 and 80,000, exactly 100 % together, so the slightest increase of one
    // of them goes over the limit.
    const Start preis100k{100000, 20, 80, 80};
    struct Case
    {
        const char* name;
        Start start;
        std::function<void(CIMEinheit&)> aendern;
        // The values expected afterwards: price, both percentages, and the sum of the two amounts.
        // That sum is below the price when the percentages do not reach 100, as with 10 % + 80 % =
        // 90,000 of 100,000.
        double vk, grund, altbau, summeAnteile;
    } cases[] = {
        {"land amount 30,000", preis100k, [](CIMEinheit& e) { e.SetGrund(30000); }, 110000, 300 / 11.0,
         800 / 11.0, 110000},
        {"land percentage 30", preis100k, [](CIMEinheit& e) { e.SetGrundPrz(30); }, 110000, 300 / 11.0,
         800 / 11.0, 110000},
        {"land per m2 375 on 80 m2", preis100k, [](CIMEinheit& e) { e.SetGrundQm(375); }, 110000, 300 / 11.0,
         800 / 11.0, 110000},
        {"land percentage 10 leaves the price", preis100k, [](CIMEinheit& e) { e.SetGrundPrz(10); }, 100000,
         10, 80, 90000},
        {"exactly 100 % leaves the price",
         {100000, 30, 80, 80},
         [](CIMEinheit& e) { e.SetGrundPrz(20); },
         100000,
         20,
         80,
         100000},
        {"100.000001 % rebuilds the price", preis100k, [](CIMEinheit& e) { e.SetGrundPrz(20.000001); },
         100000.001, 100 * 20000.001 / 100000.001, 100 * 80000 / 100000.001, 100000.001},
        {"land 50,000 on a zero price",
         {0, 0, 0, 0},
         [](CIMEinheit& e) { e.SetGrund(50000); },
         50000,
         100,
         0,
         50000},
        {"amount 0 on a zero price", {0, 0, 0, 0}, [](CIMEinheit& e) { e.SetGrund(0); }, 0, 0, 0, 0},
        {"new price keeps the amounts", preis100k,
         [](CIMEinheit& e) { EXPECT_EQ(e.SetVkObjekt(200000), 200000); }, 200000, 10, 40, 100000},
        {"price 0 keeps the percentages", preis100k, [](CIMEinheit& e) { e.SetVkObjekt(0); }, 0, 20, 80, 0},
        {"no area: per m2 setter changes nothing",
         {100000, 20, 80, 0},
         [](CIMEinheit& e) { e.SetAltbauQm(1000); },
         100000,
         20,
         80,
         100000},
    };
    for (const Case& c : cases)
    {
        // A fresh unit for each case, so no case depends on the one before.
        CIMEinheit e = einheit(c.start);
        c.aendern(e);
        EXPECT_NEAR(e.VkObjekt.value, c.vk, 1e-9) << c.name;
        EXPECT_NEAR(e.VkGrundPrz.value, c.grund, 1e-9) << c.name;
        EXPECT_NEAR(e.VkAltbauPrz.value, c.altbau, 1e-9) << c.name;
        EXPECT_NEAR(e.GetGrund() + e.GetAltbau(), c.summeAnteile, 1e-6) << c.name;
        // GetSummePrz covers all seven shares; it can equal the sum of these two only while the
        // other five stay at 0.
        EXPECT_NEAR(e.GetSummePrz().value, c.grund + c.altbau, 1e-9) << c.name;
    }
    // Nothing rounds: the percentages keep their digits until they become text.
    CIMEinheit e = einheit(preis100k);
    e.SetGrund(30000);
    // 300/11 is 27.2727..., so a value equal to 27.272727 would mean the setter had rounded to six
    // places. Only Str() rounds: percentages to six places, amounts to two, with a decimal comma.
    EXPECT_NE(e.VkGrundPrz.value, 27.272727);
    EXPECT_STREQ(e.VkGrundPrz.Str(), "27,272727");
    EXPECT_STREQ(e.VkAltbauPrz.Str(), "72,727273");
    EXPECT_STREQ(e.GetGrund().Str(), "30.000,00");
}

// Runs the same steps on every share through member pointers. A getter or setter wired to a
// neighbour's column would show as a wrong percentage or amount for the family named in the
// message.
TEST(IMEinheitAnteile, EachShareWorksOnItsOwnColumn)
{
    using Get = CMoney (CIMEinheit::*)();
    using Set = void (CIMEinheit::*)(CMoney);
    struct Family
    {
        const char* name;
        CMoney CIMEinheit::*prozent;
        Get betrag, proQm;
        Set setBetrag, setProzent, setProQm;
    } families[] = {
        {"Grund", &CIMEinheit::VkGrundPrz, &CIMEinheit::GetGrund, &CIMEinheit::GetGrundQm,
         &CIMEinheit::SetGrund, &CIMEinheit::SetGrundPrz, &CIMEinheit::SetGrundQm},
        {"Altbau", &CIMEinheit::VkAltbauPrz, &CIMEinheit::GetAltbau, &CIMEinheit::GetAltbauQm,
         &CIMEinheit::SetAltbau, &CIMEinheit::SetAltbauPrz, &CIMEinheit::SetAltbauQm},
        {"Neubau", &CIMEinheit::VkNeubauPrz, &CIMEinheit::GetNeubau, &CIMEinheit::GetNeubauQm,
         &CIMEinheit::SetNeubau, &CIMEinheit::SetNeubauPrz, &CIMEinheit::SetNeubauQm},
        {"NeubauGewerbe", &CIMEinheit::VkNeubauGewerbePrz, &CIMEinheit::GetNeubauGewerbe,
         &CIMEinheit::GetNeubauGewerbeQm, &CIMEinheit::SetNeubauGewerbe, &CIMEinheit::SetNeubauGewerbePrz,
         &CIMEinheit::SetNeubauGewerbeQm},
        {"Aussenanlagen", &CIMEinheit::VkAussenanlagenPrz, &CIMEinheit::GetAussenanlagen,
         &CIMEinheit::GetAussenanlagenQm, &CIMEinheit::SetAussenanlagen, &CIMEinheit::SetAussenanlagenPrz,
         &CIMEinheit::SetAussenanlagenQm},
        {"Sanierung", &CIMEinheit::VkSanierungPrz, &CIMEinheit::GetSanierung, &CIMEinheit::GetSanierungQm,
         &CIMEinheit::SetSanierung, &CIMEinheit::SetSanierungPrz, &CIMEinheit::SetSanierungQm},
        {"Denkmal", &CIMEinheit::VkDenkmalPrz, &CIMEinheit::GetDenkmal, &CIMEinheit::GetDenkmalQm,
         &CIMEinheit::SetDenkmal, &CIMEinheit::SetDenkmalPrz, &CIMEinheit::SetDenkmalQm},
    };
    for (const Family& f : families)
    {
        // A new unit per family, with the other shares at 0, so the total percentage must equal
        // the one share that was set.
        CIMEinheit e;
        e.VkObjekt = 1000;
        e.Wohnflaeche = 50;
        (e.*f.setProzent)(40);
        // 40 % of 1,000 is 400, and 400 over 50 m2 is 8 per m2. These values come out exact, so
        // they are compared without a tolerance.
        EXPECT_EQ((e.*f.prozent).value, 40) << f.name;
        EXPECT_EQ(e.GetSummePrz().value, 40) << f.name;
        EXPECT_EQ((e.*f.betrag)().value, 400) << f.name;
        EXPECT_EQ((e.*f.proQm)().value, 8) << f.name;
        // The only share: its amount becomes the whole price.
        (e.*f.setBetrag)(600);
        // 600 would be only 60 % of the old price, yet the price follows: an amount setter
        // rebuilds it from the amounts even when they stay below it.
        EXPECT_NEAR(e.VkObjekt.value, 600, 1e-9) << f.name;
        EXPECT_NEAR((e.*f.prozent).value, 100, 1e-9) << f.name;
        (e.*f.setProQm)(30);
        // 30 per m2 on 50 m2 is 1,500, again the whole price, so the price per m2 equals that of
        // the share.
        EXPECT_NEAR(e.VkObjekt.value, 1500, 1e-9) << f.name;
        EXPECT_NEAR(e.GetVkObjektQm().value, 30, 1e-9) << f.name;
        // A share at 0 % has no amount, whatever the price.
        (e.*f.setProzent)(0);
        EXPECT_EQ((e.*f.betrag)().value, 0) << f.name;
        // Without an area both per-m2 getters must return 0 instead of dividing by zero.
        e.Wohnflaeche = 0;
        EXPECT_EQ((e.*f.proQm)().value, 0) << f.name;
        EXPECT_EQ(e.GetVkObjektQm().value, 0) << f.name;
    }
}
