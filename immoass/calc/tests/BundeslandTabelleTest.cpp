/*
 * Checks the way from a postcode to the transfer tax in its stages: the state of a postcode, the
 * rate of that state at a date, the rate a property record ends up with, and finally the base and
 * the tax. Each test runs through a list of cases and names the failing case in its message. The
 * expected states and rates are written out here independently of the table, so a new range or
 * rate row needs matching cases. Only the test for an unset date depends on the current day, and
 * it fixes the clock for that.
 */
#include "immoass/calc/BundeslandTabelle.h"
#include "core/tests/FixedClock.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The text is day first: "01.07.2025" is the first of July.
CDatum date(const char* text)
{
    return CDatum(text);
}
} // namespace

// Both ends of every range and the postcode on either side, so that a mistyped bound shows;
// where ranges overlap, the earlier one wins.
TEST(PostcodeState, EveryRangeBorder)
{
    struct Case
    {
        // Values that are not possible postcodes, such as -1 and 100000, are included to show that
        // the lookup simply finds no state for them.
        int plz;
        const char* bundesland;
    };
    // A range that stands alone takes four rows: 1000 and 1937 have no state, while 1001 and 1936
    // are Sachsen. Where two states touch, two rows do for both, as with 19306 in
    // Mecklenburg-Vorpommern and 19307 in Brandenburg. A single postcode cut out of its
    // surroundings takes three: 64754 is Baden-Württemberg between 64753 and 64755 in Hessen.
    // Neighbours of the same state are there for a reason too: 65325, 65326 and 65327 are all
    // Hessen, and a gap opening between them would show at once. When a bound moves, the rows on
    // both sides of it have to move with it.
    const Case cases[] = {
        // clang-format off
        {-1, ""}, {0, ""}, {1000, ""}, {1001, "Sachsen"}, {1936, "Sachsen"}, {1937, ""}, {1940, ""},
        {1941, "Brandenburg"}, {1998, "Brandenburg"}, {1999, ""}, {2600, ""}, {2601, "Sachsen"},
        {2999, "Sachsen"}, {3000, ""}, {3001, "Brandenburg"}, {3253, "Brandenburg"}, {3254, ""}, {4000, ""},
        {4001, "Sachsen"}, {4579, "Sachsen"}, {4580, ""}, {4581, "Thüringen"}, {4639, "Thüringen"},
        {4640, ""}, {4641, "Sachsen"}, {4889, "Sachsen"}, {4890, ""}, {4891, "Brandenburg"},
        {4938, "Brandenburg"}, {4939, ""}, {6000, ""}, {6001, "Sachsen-Anhalt"}, {6548, "Sachsen-Anhalt"},
        {6549, ""}, {6550, ""}, {6551, "Thüringen"}, {6578, "Thüringen"}, {6579, ""}, {6600, ""},
        {6601, "Sachsen-Anhalt"}, {6928, "Sachsen-Anhalt"}, {6929, ""}, {7300, ""}, {7301, "Thüringen"},
        {7918, "Thüringen"}, {7919, "Thüringen"}, {7920, "Thüringen"}, {7950, "Thüringen"},
        {7951, "Sachsen"}, {7952, "Thüringen"}, {7953, "Thüringen"}, {7980, "Thüringen"}, {7981, ""},
        {7982, "Sachsen"}, {7983, ""}, {7984, ""}, {7985, "Thüringen"}, {7986, "Thüringen"},
        {7989, "Thüringen"}, {7990, ""}, {8000, ""}, {8001, "Sachsen"}, {9669, "Sachsen"}, {9670, ""},
        {10000, ""}, {10001, "Berlin"}, {14330, "Berlin"}, {14331, ""}, {14400, ""}, {14401, "Brandenburg"},
        {14714, "Brandenburg"}, {14715, "Brandenburg"}, {14716, ""}, {14722, ""}, {14723, "Brandenburg"},
        {16949, "Brandenburg"}, {16950, ""}, {17000, ""}, {17001, "Mecklenburg-Vorpommern"},
        {17256, "Mecklenburg-Vorpommern"}, {17257, ""}, {17258, "Brandenburg"},
        {17259, "Mecklenburg-Vorpommern"}, {17260, ""}, {17261, "Brandenburg"}, {17291, "Brandenburg"},
        {17292, ""}, {17300, ""}, {17301, "Mecklenburg-Vorpommern"}, {17308, "Mecklenburg-Vorpommern"},
        {17309, "Mecklenburg-Vorpommern"}, {17310, "Mecklenburg-Vorpommern"},
        {17320, "Mecklenburg-Vorpommern"}, {17321, "Mecklenburg-Vorpommern"},
        {17322, "Mecklenburg-Vorpommern"}, {17323, ""}, {17325, ""}, {17326, "Brandenburg"}, {17327, ""},
        {17328, "Mecklenburg-Vorpommern"}, {17331, "Mecklenburg-Vorpommern"}, {17332, ""}, {17334, ""},
        {17335, "Brandenburg"}, {17336, ""}, {17337, "Brandenburg"}, {17338, "Mecklenburg-Vorpommern"},
        {19260, "Mecklenburg-Vorpommern"}, {19261, ""}, {19270, ""}, {19271, "Niedersachsen"},
        {19272, "Niedersachsen"}, {19273, "Niedersachsen"}, {19274, "Mecklenburg-Vorpommern"},
        {19306, "Mecklenburg-Vorpommern"}, {19307, "Brandenburg"}, {19356, "Brandenburg"},
        {19357, "Brandenburg"}, {19358, "Mecklenburg-Vorpommern"}, {19417, "Mecklenburg-Vorpommern"},
        {19418, ""}, {20000, ""}, {20001, "Hamburg"}, {21037, "Hamburg"}, {21038, ""},
        {21039, "Schleswig-Holstein"}, {21040, "Hamburg"}, {21170, "Hamburg"}, {21171, ""}, {21201, ""},
        {21202, "Niedersachsen"}, {21449, "Niedersachsen"}, {21450, ""}, {21451, "Schleswig-Holstein"},
        {21521, "Schleswig-Holstein"}, {21522, "Niedersachsen"}, {21523, ""}, {21524, "Schleswig-Holstein"},
        {21529, "Schleswig-Holstein"}, {21530, ""}, {21600, ""}, {21601, "Niedersachsen"},
        {21789, "Niedersachsen"}, {21790, ""}, {22000, ""}, {22001, "Hamburg"}, {22112, "Hamburg"},
        {22113, "Hamburg"}, {22114, ""}, {22115, "Hamburg"}, {22143, "Hamburg"}, {22144, ""},
        {22145, "Schleswig-Holstein"}, {22146, ""}, {22147, "Hamburg"}, {22786, "Hamburg"}, {22787, ""},
        {22800, ""}, {22801, "Schleswig-Holstein"}, {23919, "Schleswig-Holstein"}, {23920, ""},
        {23921, "Mecklenburg-Vorpommern"}, {23999, "Mecklenburg-Vorpommern"}, {24000, ""},
        {24001, "Schleswig-Holstein"}, {25999, "Schleswig-Holstein"}, {26000, ""}, {26001, "Niedersachsen"},
        {27478, "Niedersachsen"}, {27479, ""}, {27482, ""}, {27483, "Schleswig-Holstein"},
        {27498, "Schleswig-Holstein"}, {27499, "Hamburg"}, {27500, ""}, {27501, "Bremen"},
        {27580, "Bremen"}, {27581, ""}, {27606, ""}, {27607, "Niedersachsen"}, {27809, "Niedersachsen"},
        {27810, ""}, {28000, ""}, {28001, "Bremen"}, {28779, "Bremen"}, {28780, ""}, {28783, ""},
        {28784, "Niedersachsen"}, {29399, "Niedersachsen"}, {29400, ""}, {29401, "Sachsen-Anhalt"},
        {29416, "Sachsen-Anhalt"}, {29417, ""}, {29430, ""}, {29431, "Niedersachsen"},
        {31868, "Niedersachsen"}, {31869, ""}, {32000, ""}, {32001, "Nordrhein-Westfalen"},
        {33829, "Nordrhein-Westfalen"}, {33830, ""}, {34000, ""}, {34001, "Hessen"}, {34329, "Hessen"},
        {34330, ""}, {34331, "Niedersachsen"}, {34353, "Niedersachsen"}, {34354, ""}, {34355, "Hessen"},
        {34356, "Hessen"}, {34399, "Hessen"}, {34400, ""}, {34401, "Nordrhein-Westfalen"},
        {34439, "Nordrhein-Westfalen"}, {34440, ""}, {34441, "Hessen"}, {36399, "Hessen"}, {36400, ""},
        {36401, "Thüringen"}, {36469, "Thüringen"}, {36470, ""}, {37000, ""}, {37001, "Niedersachsen"},
        {37193, "Niedersachsen"}, {37194, "Niedersachsen"}, {37195, "Hessen"}, {37196, ""},
        {37197, "Niedersachsen"}, {37199, "Niedersachsen"}, {37200, ""}, {37201, "Hessen"},
        {37299, "Hessen"}, {37300, ""}, {37301, "Thüringen"}, {37359, "Thüringen"}, {37360, ""},
        {37400, ""}, {37401, "Niedersachsen"}, {37649, "Niedersachsen"}, {37650, ""},
        {37651, "Nordrhein-Westfalen"}, {37688, "Nordrhein-Westfalen"}, {37689, "Niedersachsen"},
        {37691, "Niedersachsen"}, {37692, "Nordrhein-Westfalen"}, {37696, "Nordrhein-Westfalen"},
        {37697, "Niedersachsen"}, {38479, "Niedersachsen"}, {38480, ""}, {38481, "Sachsen-Anhalt"},
        {38489, "Sachsen-Anhalt"}, {38490, ""}, {38500, ""}, {38501, "Niedersachsen"},
        {38729, "Niedersachsen"}, {38730, ""}, {38800, ""}, {38801, "Sachsen-Anhalt"},
        {39649, "Sachsen-Anhalt"}, {39650, ""}, {40000, ""}, {40001, "Nordrhein-Westfalen"},
        {48432, "Nordrhein-Westfalen"}, {48433, ""}, {48441, ""}, {48442, "Niedersachsen"},
        {48465, "Niedersachsen"}, {48466, "Nordrhein-Westfalen"}, {48477, "Nordrhein-Westfalen"},
        {48478, "Niedersachsen"}, {48480, "Niedersachsen"}, {48481, "Nordrhein-Westfalen"},
        {48485, "Nordrhein-Westfalen"}, {48486, "Niedersachsen"}, {48488, "Niedersachsen"},
        {48489, "Nordrhein-Westfalen"}, {48496, "Nordrhein-Westfalen"}, {48497, "Niedersachsen"},
        {48531, "Niedersachsen"}, {48532, ""}, {48540, ""}, {48541, "Nordrhein-Westfalen"},
        {48739, "Nordrhein-Westfalen"}, {48740, ""}, {49000, ""}, {49001, "Niedersachsen"},
        {49459, "Niedersachsen"}, {49460, ""}, {49461, "Nordrhein-Westfalen"},
        {49549, "Nordrhein-Westfalen"}, {49550, ""}, {49551, "Niedersachsen"}, {49849, "Niedersachsen"},
        {49850, ""}, {50100, ""}, {50101, "Nordrhein-Westfalen"}, {51597, "Nordrhein-Westfalen"},
        {51598, "Rheinland-Pfalz"}, {51599, ""}, {51600, ""}, {51601, "Nordrhein-Westfalen"},
        {53359, "Nordrhein-Westfalen"}, {53360, ""}, {53400, ""}, {53401, "Rheinland-Pfalz"},
        {53579, "Rheinland-Pfalz"}, {53580, ""}, {53581, "Nordrhein-Westfalen"},
        {53604, "Nordrhein-Westfalen"}, {53605, ""}, {53613, ""}, {53614, "Rheinland-Pfalz"},
        {53619, "Rheinland-Pfalz"}, {53620, ""}, {53621, "Nordrhein-Westfalen"},
        {53949, "Nordrhein-Westfalen"}, {53950, ""}, {54180, ""}, {54181, "Rheinland-Pfalz"},
        {55239, "Rheinland-Pfalz"}, {55240, "Hessen"}, {55252, "Hessen"}, {55253, "Rheinland-Pfalz"},
        {56869, "Rheinland-Pfalz"}, {56870, ""}, {57000, ""}, {57001, "Nordrhein-Westfalen"},
        {57489, "Nordrhein-Westfalen"}, {57490, ""}, {57500, ""}, {57501, "Rheinland-Pfalz"},
        {57648, "Rheinland-Pfalz"}, {57649, ""}, {58000, ""}, {58001, "Nordrhein-Westfalen"},
        {59966, "Nordrhein-Westfalen"}, {59967, ""}, {59968, ""}, {59969, "Hessen"}, {59970, ""},
        {60000, ""}, {60001, "Hessen"}, {63699, "Hessen"}, {63700, ""}, {63701, "Bayern"},
        {63774, "Bayern"}, {63775, ""}, {63776, "Hessen"}, {63777, "Bayern"}, {63927, "Bayern"},
        {63928, "Bayern"}, {63929, ""}, {63930, "Bayern"}, {63939, "Bayern"}, {63940, ""}, {64200, ""},
        {64201, "Hessen"}, {64753, "Hessen"}, {64754, "Baden-Württemberg"}, {64755, "Hessen"},
        {65325, "Hessen"}, {65326, "Hessen"}, {65327, "Hessen"}, {65390, "Hessen"}, {65391, "Hessen"},
        {65392, "Hessen"}, {65556, "Hessen"}, {65557, ""}, {65558, "Rheinland-Pfalz"},
        {65582, "Rheinland-Pfalz"}, {65583, "Hessen"}, {65620, "Hessen"}, {65621, "Rheinland-Pfalz"},
        {65626, "Rheinland-Pfalz"}, {65627, "Hessen"}, {65628, ""}, {65629, "Rheinland-Pfalz"}, {65630, ""},
        {65700, ""}, {65701, "Hessen"}, {65936, "Hessen"}, {65937, ""}, {66000, ""}, {66001, "Saarland"},
        {66459, "Saarland"}, {66460, ""}, {66461, "Rheinland-Pfalz"}, {66509, "Rheinland-Pfalz"},
        {66510, ""}, {66511, "Saarland"}, {66839, "Saarland"}, {66840, ""}, {66841, "Rheinland-Pfalz"},
        {67829, "Rheinland-Pfalz"}, {67830, ""}, {68000, ""}, {68001, "Baden-Württemberg"},
        {68312, "Baden-Württemberg"}, {68313, ""}, {68500, ""}, {68501, "Hessen"}, {68519, "Hessen"},
        {68520, "Baden-Württemberg"}, {68549, "Baden-Württemberg"}, {68550, ""}, {68600, ""},
        {68601, "Hessen"}, {68649, "Hessen"}, {68650, ""}, {68700, ""}, {68701, "Baden-Württemberg"},
        {69234, "Baden-Württemberg"}, {69235, "Hessen"}, {69239, "Hessen"}, {69240, "Baden-Württemberg"},
        {69429, "Baden-Württemberg"}, {69430, "Hessen"}, {69431, "Hessen"}, {69432, ""}, {69433, ""},
        {69434, "Baden-Württemberg"}, {69435, "Baden-Württemberg"}, {69469, "Baden-Württemberg"},
        {69470, ""}, {69478, ""}, {69479, "Hessen"}, {69488, "Hessen"}, {69489, "Baden-Württemberg"},
        {69502, "Baden-Württemberg"}, {69503, "Hessen"}, {69509, "Hessen"}, {69510, "Baden-Württemberg"},
        {69514, "Baden-Württemberg"}, {69515, "Hessen"}, {69518, "Hessen"}, {69519, ""}, {70000, ""},
        {70001, "Baden-Württemberg"}, {74592, "Baden-Württemberg"}, {74593, ""}, {74594, "Bayern"},
        {74595, "Baden-Württemberg"}, {76709, "Baden-Württemberg"}, {76710, ""}, {76711, "Rheinland-Pfalz"},
        {76891, "Rheinland-Pfalz"}, {76892, ""}, {77600, ""}, {77601, "Baden-Württemberg"},
        {79879, "Baden-Württemberg"}, {79880, ""}, {80000, ""}, {80001, "Bayern"}, {87490, "Bayern"},
        {87491, "Außerhalb der BRD"}, {87492, ""}, {87493, "Bayern"}, {87561, "Bayern"}, {87562, ""},
        {87566, ""}, {87567, "Außerhalb der BRD"}, {87569, "Außerhalb der BRD"}, {87570, ""},
        {87571, "Bayern"}, {87789, "Bayern"}, {87790, ""}, {88000, ""}, {88001, "Baden-Württemberg"},
        {88099, "Baden-Württemberg"}, {88100, ""}, {88101, "Bayern"}, {88146, "Bayern"},
        {88147, "Baden-Württemberg"}, {88148, "Bayern"}, {88179, "Bayern"}, {88180, ""},
        {88181, "Baden-Württemberg"}, {89079, "Baden-Württemberg"}, {89080, ""}, {89081, "Bayern"},
        {89082, "Baden-Württemberg"}, {89085, "Baden-Württemberg"}, {89086, ""}, {89087, "Bayern"},
        {89088, ""}, {89089, ""}, {89090, "Baden-Württemberg"}, {89198, "Baden-Württemberg"}, {89199, ""},
        {89200, ""}, {89201, "Bayern"}, {89449, "Bayern"}, {89450, ""}, {89500, ""},
        {89501, "Baden-Württemberg"}, {89619, "Baden-Württemberg"}, {89620, ""}, {90000, ""},
        {90001, "Bayern"}, {96489, "Bayern"}, {96490, ""}, {96500, ""}, {96501, "Thüringen"},
        {96529, "Thüringen"}, {96530, ""}, {97000, ""}, {97001, "Bayern"}, {97859, "Bayern"}, {97860, ""},
        {97861, "Baden-Württemberg"}, {97877, "Baden-Württemberg"}, {97878, ""}, {97887, ""},
        {97888, "Bayern"}, {97892, "Bayern"}, {97893, "Baden-Württemberg"}, {97895, "Baden-Württemberg"},
        {97896, "Baden-Württemberg"}, {97897, "Baden-Württemberg"}, {97900, "Baden-Württemberg"},
        {97901, "Bayern"}, {97909, "Bayern"}, {97910, ""}, {97911, "Baden-Württemberg"},
        {97999, "Baden-Württemberg"}, {98000, ""}, {98500, ""}, {98501, "Thüringen"}, {99998, "Thüringen"},
        {99999, ""}, {100000, ""},
        // clang-format on
    };
    // No ranges are added here, so the lookups run against those the constructor itself provides.
    CBundeslandTabelle table;
    // EXPECT_EQ carries on after a mismatch, so one run lists every postcode that is off. The
    // lookup returns a std::string, so the texts are compared by content and not by address.
    for (const Case& c : cases)
        EXPECT_EQ(table.GetBundesland(c.plz), c.bundesland) << "postcode " << c.plz;
}

// Holds the postcodes whose answer depends on the order of the ranges or on a narrow exception,
// apart from the long list of borders. Since the first range holding a postcode answers, sorting
// or regrouping the ranges can change a result even though every bound is still right. A failure
// here while the bounds look correct therefore points to the order.
TEST(PostcodeState, OverlapsGoByOrder)
{
    struct Case
    {
        int plz;
        const char* bundesland;
    };
    // 22145 shows the kind of exception meant: it must give Schleswig-Holstein although 22143 and
    // 22147 in the test above are Hamburg. 87568 lies between 87567 and 87569, whose ends are
    // checked above, and must give the text for places abroad instead of an empty one. The last
    // two, 500 and 5500, belong to no range.
    const Case cases[] = {
        {7919, "Thüringen"},
        {14715, "Brandenburg"},
        {22113, "Hamburg"},
        {22145, "Schleswig-Holstein"},
        {17258, "Brandenburg"},
        {97896, "Baden-Württemberg"},
        {87491, "Außerhalb der BRD"},
        {87568, "Außerhalb der BRD"},
        {500, ""},
        {5500, ""},
    };
    CBundeslandTabelle table;
    for (const Case& c : cases)
        EXPECT_EQ(table.GetBundesland(c.plz), c.bundesland) << "postcode " << c.plz;
}

TEST(TransferTaxRate, ByStateAndDate)
{
    struct Case
    {
        // Given as a number, so 1067 is the postcode written 01067.
        int plz;
        const char* kauf;
        // Percent, so 6.5 means 6.5 % and not a factor.
        double rate;
    };
    // The rate for 99084 rises from 5.0 to 6.5 and later falls back to 5.0, so the latest change
    // up to the date must decide and not the highest rate; its second change takes effect on
    // 02.01.2024, which is why 01.01.2024 still expects 6.5. A last rate has no end: 28195 keeps
    // 5.5 in 2040. The zeros have two causes: 87491 and 87568 have a text for abroad that carries
    // no rate, and 500 has no state at all.
    const Case cases[] = {
        {10115, "01.03.2010", 6.0}, {1067, "31.12.2022", 3.5},  {1067, "01.01.2023", 5.5},
        {99084, "31.12.2016", 5.0}, {99084, "01.01.2017", 6.5}, {99084, "01.01.2024", 6.5},
        {99084, "02.01.2024", 5.0}, {28195, "30.06.2025", 5.0}, {28195, "01.07.2025", 5.5},
        {28195, "01.01.2040", 5.5}, {27568, "30.06.2025", 5.0}, {27568, "01.07.2025", 5.5}, // Bremerhaven
        {14467, "30.06.2015", 5.0}, {14467, "01.07.2015", 6.5}, {20095, "31.12.2022", 4.5},
        {20095, "01.01.2023", 5.5}, {60311, "31.07.2014", 5.0}, {60311, "01.08.2014", 6.0},
        {18055, "30.06.2019", 5.0}, {18055, "01.07.2019", 6.0}, {50667, "31.12.2014", 5.0},
        {50667, "01.01.2015", 6.5}, {66111, "31.12.2014", 5.5}, {66111, "01.01.2015", 6.5},
        {70173, "01.01.2025", 5.0}, {80331, "01.01.2025", 3.5}, {30159, "01.01.2025", 5.0},
        {55116, "01.01.2025", 5.0}, {39104, "01.01.2025", 5.0}, {24103, "01.01.2025", 6.5},
        {87491, "01.01.2025", 0.0}, {87568, "01.01.2025", 0.0}, {500, "01.01.2025", 0.0},
    };
    CBundeslandTabelle table;
    // EXPECT_DOUBLE_EQ allows a difference of a few units in the last binary place, which is far
    // below any step between two rates.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(table.GetGrunderwerbsteuerProzent(c.plz, date(c.kauf)).value, c.rate)
            << "postcode " << c.plz << " on " << c.kauf;
}

// Compares the unset date with today's date passed explicitly instead of with written-out rates,
// so this test stays valid when the rates change.
TEST(TransferTaxRate, UnsetDateMeansToday)
{
    // Has to stand before Today() and live until the last lookup. Both sides of the comparison
    // depend on the current day, and with a running clock they could fall on different days around
    // midnight.
    kvtest::FixedClock clock(2026, 3, 14);
    CDatum today;
    // A default CDatum counts as unset. Without this call both sides would receive an unset date
    // and the test would pass without proving anything.
    today.Today();
    CBundeslandTabelle table;
    for (int plz : {28195, 99084, 1067, 80331})
        EXPECT_EQ(table.GetGrunderwerbsteuerProzent(plz, CDatum()),
                  table.GetGrunderwerbsteuerProzent(plz, today))
            << "postcode " << plz;
}

// Checks both results of recordRate, the rate it returns for charging and the rate it leaves in
// gwStPrz. They part where no rate is found: the record then keeps 0 while 5 % is charged, so a
// caller must not take the stored value for the one used in the calculation.
TEST(TransferTaxRate, OfTheRecord)
{
    struct Case
    {
        // Text as typed into the record, so blanks, leading zeros and a place name after the
        // digits can occur.
        const char* plz;
        const char* kauf;
        // The rate in the record before the call; it matters only when the postcode is empty.
        double gwStPrz;
        // The return value, that is, the rate charged.
        double rate;
        // The content of gwStPrz after the call, with 0.0 in each case that is charged the
        // substitute 5 %.
        double storedAfter;
    };
    // " 28195 Bremen" is read as 28195, whose state has 5.5 in July 2025, and that rate is both
    // returned and stored. A text without digits is not the same as an empty one: "Bremen" reads
    // as postcode 0, which has no state, so the typed 6.5 is overwritten with 0 and 5 is charged.
    // With an empty postcode the typed 3.5 stays and is charged as it is; only a typed 0 leads to
    // 5 there.
    const Case cases[] = {
        {"10115", "01.03.2010", 3.5, 6.0, 6.0}, // a typed rate follows the postcode
        {"01067", "31.12.2022", 0.0, 3.5, 3.5}, {" 28195 Bremen", "01.07.2025", 0.0, 5.5, 5.5},
        {"87491", "01.01.2025", 3.5, 5.0, 0.0}, // abroad: stored 0, charged 5
        {"87568", "01.01.2025", 0.0, 5.0, 0.0}, {"Bremen", "01.01.2025", 6.5, 5.0, 0.0},
        {"00500", "01.01.2025", 6.5, 5.0, 0.0}, {"", "01.01.2025", 3.5, 3.5, 3.5},
        {"", "01.01.2025", 0.0, 5.0, 0.0},
    };
    for (const Case& c : cases)
    {
        // A new object for each case, because recordRate writes to it through a reference and the
        // case itself must keep its starting value.
        CMoney gwStPrz(c.gwStPrz);
        EXPECT_DOUBLE_EQ(transfertax::recordRate(c.plz, date(c.kauf), gwStPrz).value, c.rate)
            << "postcode '" << c.plz << "'";
        // Has to follow the call above, which is what changes gwStPrz.
        EXPECT_DOUBLE_EQ(gwStPrz.value, c.storedAfter) << "postcode '" << c.plz << "'";
    }
}

// Covers what people type around the digits. Reading stops at the first character that is not a
// digit, so a place name behind the postcode does no harm, while a prefix in front of it makes the
// whole text count as no postcode.
TEST(TransferTaxRate, ReadPostcode)
{
    struct Case
    {
        const char* text;
        int plz;
    };
    // "D-10115" and "-10115" both give 0, since the first character after any blanks is not a
    // digit and a minus is not taken as a sign. The fourteen nines must come out as nine nines, a
    // value that still fits a 32-bit int, so an overlong entry cannot overflow.
    const Case cases[] = {
        {"01067", 1067}, {"  99084", 99084}, {"28195 Bremen", 28195},      {"D-10115", 0}, {"-10115", 0},
        {"", 0},         {"abc", 0},         {"99999999999999", 999999999}};
    // The quotes in the message make leading blanks and an empty text visible.
    for (const Case& c : cases)
        EXPECT_EQ(transfertax::readPostcode(c.text), c.plz) << "'" << c.text << "'";
}

// Runs base and amount one after the other as a calculation would. With a rate of 3.5 the land of
// 80000 costs 2800; with a heritable building right the rate becomes 3.86 for this step and the
// tax 3088.
TEST(TransferTaxAmount, BaseAndAmount)
{
    struct Case
    {
        // Meaningful from 0 to 3; 4 and -1 are tried as well and must give a base of 0 and no tax,
        // even with 1200 of Erbpachtzinsen.
        int auf;
        // Any amount other than 0 counts as a heritable building right, and its size plays no
        // part: -50 at 5.0 % on 295000 gives 5.36 %, which is 15812.
        double erbpachtzinsen;
        double rate;
        double base;
        double tax;
    };
    // Land 80000, object price 280000, marketing 5000, renovation 10000.
    const Case cases[] = {
        {1, 0, 3.5, 80000, 2800},   {1, 1200, 3.5, 80000, 3088},  {2, 0, 6.5, 285000, 18525},
        {3, 0, 6.5, 295000, 19175}, {3, -50, 5.0, 295000, 15812}, {0, 0, 6.5, 0, 0},
        {4, 1200, 6.5, 0, 0},       {-1, 0, 6.5, 0, 0},
    };
    for (const Case& c : cases)
    {
        // The four sums stay the same for every case, so only the selector decides: 2 adds 280000
        // and 5000 to 285000, and 3 adds the 10000 on top for 295000.
        CMoney base = transfertax::base(c.auf, 80000.0, 280000.0, 5000.0, 10000.0);
        EXPECT_DOUBLE_EQ(base.value, c.base) << "GrunderwerbsteuerAuf " << c.auf;
        // Takes the computed base and not the expected one, so a wrong base usually fails here as
        // well; look at the base first.
        EXPECT_DOUBLE_EQ(transfertax::amount(base, c.rate, c.erbpachtzinsen).value, c.tax)
            << "GrunderwerbsteuerAuf " << c.auf << ", Erbpachtzinsen " << c.erbpachtzinsen;
    }
    // Both steps round half up to cents.
    EXPECT_DOUBLE_EQ(transfertax::base(1, 1234.125, 0.0, 0.0, 0.0).value, 1234.13);
    // 3.5 % of 1000.10 is 35.0035, so the part below a cent is dropped.
    EXPECT_DOUBLE_EQ(transfertax::amount(1000.10, 3.5, 0.0).value, 35.00);
    // The exact tax is 35.0105. Neither this nor the line before lies on a half cent; the true
    // half is 1234.125 above, which a double holds exactly.
    EXPECT_DOUBLE_EQ(transfertax::amount(1000.30, 3.5, 0.0).value, 35.01);
}
