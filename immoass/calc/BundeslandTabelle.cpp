/*
 * Finds the federal state for a postcode, the state's land transfer tax rate on a given day, and
 * from these the tax on a purchase. A postcode text becomes a number, the number is looked up in
 * an ordered list of ranges, and the state's name found there is the key into the dated rates. The
 * assessment base and the final amount are computed separately and rounded to cents. Row order
 * matters in both tables: the first matching range wins, but the last matching rate does.
 */
#include "immoass/calc/BundeslandTabelle.h"

#include "core/Escape.h"

#include <cctype>
#include <climits>
#include <iterator>

namespace
{
// Some ranges share a postcode, and then the earlier row decides: 21039 is Schleswig-Holstein
// because its single row stands before 21039 to 21170 for Hamburg. Sorting or merging rows can
// therefore change results. Gaps such as 1937 to 1940 belong to no state.
struct Range
{
    int von;
    int bis;
    const char* bundesland;
};

// Bounds inclusive, in the order the lookup walks them; written without leading zeros, which
// would make them octal.
constexpr Range ranges[] = {
    // clang-format off
        {1001, 1936, "Sachsen"},
        {1941, 1998, "Brandenburg"},
        {2601, 2999, "Sachsen"},
        {3001, 3253, "Brandenburg"},
        {4001, 4579, "Sachsen"},
        {4581, 4639, "Thüringen"},
        {4641, 4889, "Sachsen"},
        {4891, 4938, "Brandenburg"},
        {6001, 6548, "Sachsen-Anhalt"},
        {6551, 6578, "Thüringen"},
        {6601, 6928, "Sachsen-Anhalt"},
        {7301, 7919, "Thüringen"},
        {7919, 7919, "Sachsen"},
        {7919, 7919, "Thüringen"},
        {7919, 7919, "Sachsen"},
        {7920, 7950, "Thüringen"},
        {7951, 7951, "Sachsen"},
        {7952, 7952, "Thüringen"},
        {7952, 7952, "Sachsen"},
        {7953, 7980, "Thüringen"},
        {7982, 7982, "Sachsen"},
        {7985, 7985, "Thüringen"},
        {7985, 7985, "Sachsen"},
        {7985, 7989, "Thüringen"},
        {8001, 9669, "Sachsen"},
        {10001, 14330, "Berlin"},
        {14401, 14715, "Brandenburg"},
        {14715, 14715, "Sachsen-Anhalt"},
        {14723, 16949, "Brandenburg"},
        {17001, 17256, "Mecklenburg-Vorpommern"},
        {17258, 17258, "Brandenburg"},
        {17258, 17259, "Mecklenburg-Vorpommern"},
        {17261, 17291, "Brandenburg"},
        {17301, 17309, "Mecklenburg-Vorpommern"},
        {17309, 17309, "Brandenburg"},
        {17309, 17321, "Mecklenburg-Vorpommern"},
        {17321, 17321, "Brandenburg"},
        {17321, 17322, "Mecklenburg-Vorpommern"},
        {17326, 17326, "Brandenburg"},
        {17328, 17331, "Mecklenburg-Vorpommern"},
        {17335, 17335, "Brandenburg"},
        {17335, 17335, "Mecklenburg-Vorpommern"},
        {17337, 17337, "Brandenburg"},
        {17337, 19260, "Mecklenburg-Vorpommern"},
        {19271, 19273, "Niedersachsen"},
        {19273, 19273, "Mecklenburg-Vorpommern"},
        {19273, 19306, "Mecklenburg-Vorpommern"},
        {19307, 19357, "Brandenburg"},
        {19357, 19417, "Mecklenburg-Vorpommern"},
        {20001, 21037, "Hamburg"},
        {21039, 21039, "Schleswig-Holstein"},
        {21039, 21170, "Hamburg"},
        {21202, 21449, "Niedersachsen"},
        {21451, 21521, "Schleswig-Holstein"},
        {21522, 21522, "Niedersachsen"},
        {21524, 21529, "Schleswig-Holstein"},
        {21601, 21789, "Niedersachsen"},
        {22001, 22113, "Hamburg"},
        {22113, 22113, "Schleswig-Holstein"},
        {22115, 22143, "Hamburg"},
        {22145, 22145, "Schleswig-Holstein"},
        {22145, 22145, "Hamburg"},
        {22145, 22145, "Schleswig-Holstein"},
        {22147, 22786, "Hamburg"},
        {22801, 23919, "Schleswig-Holstein"},
        {23921, 23999, "Mecklenburg-Vorpommern"},
        {24001, 25999, "Schleswig-Holstein"},
        {26001, 27478, "Niedersachsen"},
        {27483, 27498, "Schleswig-Holstein"},
        {27499, 27499, "Hamburg"},
        {27501, 27580, "Bremen"},
        {27607, 27809, "Niedersachsen"},
        {28001, 28779, "Bremen"},
        {28784, 29399, "Niedersachsen"},
        {29401, 29416, "Sachsen-Anhalt"},
        {29431, 31868, "Niedersachsen"},
        {32001, 33829, "Nordrhein-Westfalen"},
        {34001, 34329, "Hessen"},
        {34331, 34353, "Niedersachsen"},
        {34355, 34355, "Hessen"},
        {34355, 34355, "Niedersachsen"},
        {34356, 34399, "Hessen"},
        {34401, 34439, "Nordrhein-Westfalen"},
        {34441, 36399, "Hessen"},
        {36401, 36469, "Thüringen"},
        {37001, 37194, "Niedersachsen"},
        {37194, 37195, "Hessen"},
        {37197, 37199, "Niedersachsen"},
        {37201, 37299, "Hessen"},
        {37301, 37359, "Thüringen"},
        {37401, 37649, "Niedersachsen"},
        {37651, 37688, "Nordrhein-Westfalen"},
        {37689, 37691, "Niedersachsen"},
        {37692, 37696, "Nordrhein-Westfalen"},
        {37697, 38479, "Niedersachsen"},
        {38481, 38489, "Sachsen-Anhalt"},
        {38501, 38729, "Niedersachsen"},
        {38801, 39649, "Sachsen-Anhalt"},
        {40001, 48432, "Nordrhein-Westfalen"},
        {48442, 48465, "Niedersachsen"},
        {48466, 48477, "Nordrhein-Westfalen"},
        {48478, 48480, "Niedersachsen"},
        {48481, 48485, "Nordrhein-Westfalen"},
        {48486, 48488, "Niedersachsen"},
        {48489, 48496, "Nordrhein-Westfalen"},
        {48497, 48531, "Niedersachsen"},
        {48541, 48739, "Nordrhein-Westfalen"},
        {49001, 49459, "Niedersachsen"},
        {49461, 49549, "Nordrhein-Westfalen"},
        {49551, 49849, "Niedersachsen"},
        {50101, 51597, "Nordrhein-Westfalen"},
        {51598, 51598, "Rheinland-Pfalz"},
        {51601, 53359, "Nordrhein-Westfalen"},
        {53401, 53579, "Rheinland-Pfalz"},
        {53581, 53604, "Nordrhein-Westfalen"},
        {53614, 53619, "Rheinland-Pfalz"},
        {53621, 53949, "Nordrhein-Westfalen"},
        {54181, 55239, "Rheinland-Pfalz"},
        {55240, 55252, "Hessen"},
        {55253, 56869, "Rheinland-Pfalz"},
        {57001, 57489, "Nordrhein-Westfalen"},
        {57501, 57648, "Rheinland-Pfalz"},
        {58001, 59966, "Nordrhein-Westfalen"},
        {59969, 59969, "Hessen"},
        {59969, 59969, "Nordrhein-Westfalen"},
        {60001, 63699, "Hessen"},
        {63701, 63774, "Bayern"},
        {63776, 63776, "Hessen"},
        {63776, 63928, "Bayern"},
        {63928, 63928, "Baden-Württemberg"},
        {63930, 63939, "Bayern"},
        {64201, 64753, "Hessen"},
        {64754, 64754, "Baden-Württemberg"},
        {64754, 65326, "Hessen"},
        {65326, 65326, "Rheinland-Pfalz"},
        {65327, 65391, "Hessen"},
        {65391, 65391, "Rheinland-Pfalz"},
        {65392, 65556, "Hessen"},
        {65558, 65582, "Rheinland-Pfalz"},
        {65583, 65620, "Hessen"},
        {65621, 65626, "Rheinland-Pfalz"},
        {65627, 65627, "Hessen"},
        {65629, 65629, "Rheinland-Pfalz"},
        {65701, 65936, "Hessen"},
        {66001, 66459, "Saarland"},
        {66461, 66509, "Rheinland-Pfalz"},
        {66511, 66839, "Saarland"},
        {66841, 67829, "Rheinland-Pfalz"},
        {68001, 68312, "Baden-Württemberg"},
        {68501, 68519, "Hessen"},
        {68520, 68549, "Baden-Württemberg"},
        {68601, 68649, "Hessen"},
        {68701, 69234, "Baden-Württemberg"},
        {69235, 69239, "Hessen"},
        {69240, 69429, "Baden-Württemberg"},
        {69430, 69431, "Hessen"},
        {69434, 69434, "Baden-Württemberg"},
        {69434, 69434, "Hessen"},
        {69435, 69469, "Baden-Württemberg"},
        {69479, 69488, "Hessen"},
        {69489, 69502, "Baden-Württemberg"},
        {69503, 69509, "Hessen"},
        {69510, 69514, "Baden-Württemberg"},
        {69515, 69518, "Hessen"},
        {70001, 74592, "Baden-Württemberg"},
        {74594, 74594, "Bayern"},
        {74594, 76709, "Baden-Württemberg"},
        {76711, 76891, "Rheinland-Pfalz"},
        {77601, 79879, "Baden-Württemberg"},
        {80001, 87490, "Bayern"},
        {87491, 87491, "Außerhalb der BRD"},
        {87493, 87561, "Bayern"},
        {87567, 87569, "Außerhalb der BRD"},
        {87571, 87789, "Bayern"},
        {88001, 88099, "Baden-Württemberg"},
        {88101, 88146, "Bayern"},
        {88147, 88147, "Baden-Württemberg"},
        {88147, 88179, "Bayern"},
        {88181, 89079, "Baden-Württemberg"},
        {89081, 89081, "Bayern"},
        {89081, 89085, "Baden-Württemberg"},
        {89087, 89087, "Bayern"},
        {89090, 89198, "Baden-Württemberg"},
        {89201, 89449, "Bayern"},
        {89501, 89619, "Baden-Württemberg"},
        {90001, 96489, "Bayern"},
        {96501, 96529, "Thüringen"},
        {97001, 97859, "Bayern"},
        {97861, 97877, "Baden-Württemberg"},
        {97888, 97892, "Bayern"},
        {97893, 97896, "Baden-Württemberg"},
        {97896, 97896, "Bayern"},
        {97897, 97900, "Baden-Württemberg"},
        {97901, 97909, "Bayern"},
        {97911, 97999, "Baden-Württemberg"},
        {98501, 99998, "Thüringen"},
    // clang-format on
};

// A state's rate holds from its date (yyyymmdd, 0 = always) until the state's next row;
// the rows of a state stand in date order.
struct RateRow
{
    // Must be spelled exactly as in the ranges above, umlauts included, since the name is the only
    // link between the two tables. "Außerhalb der BRD" has no row here and so gets the rate 0.
    const char* bundesland;
    long from;
    double rate;
};

// Rates are in percent. Each state begins with a row from 0, so a date before its first change, or
// an unset one, still finds a rate. A new rate goes below the state's last row.
constexpr RateRow rates[] = {
    {"Baden-Württemberg", 0, 5.0},
    {"Bayern", 0, 3.5},
    {"Berlin", 0, 6.0},
    {"Brandenburg", 0, 5.0},
    {"Brandenburg", 20150701, 6.5},
    {"Bremen", 0, 5.0},
    {"Bremen", 20250701, 5.5},
    {"Hamburg", 0, 4.5},
    {"Hamburg", 20230101, 5.5},
    {"Hessen", 0, 5.0},
    {"Hessen", 20140801, 6.0},
    {"Mecklenburg-Vorpommern", 0, 5.0},
    {"Mecklenburg-Vorpommern", 20190701, 6.0},
    {"Niedersachsen", 0, 5.0},
    {"Nordrhein-Westfalen", 0, 5.0},
    {"Nordrhein-Westfalen", 20150101, 6.5},
    {"Rheinland-Pfalz", 0, 5.0},
    {"Saarland", 0, 5.5},
    {"Saarland", 20150101, 6.5},
    {"Sachsen", 0, 3.5},
    {"Sachsen", 20230101, 5.5},
    {"Sachsen-Anhalt", 0, 5.0},
    {"Schleswig-Holstein", 0, 6.5},
    // 1 January 2024 itself is still taxed at 6.5 %.
    {"Thüringen", 0, 5.0},
    {"Thüringen", 20170101, 6.5},
    {"Thüringen", 20240102, 5.0},
};
} // namespace

// Copies the built-in ranges in their given order, which the lookup depends on. Ranges added
// afterwards stand behind them, so they can fill gaps but not override a built-in range.
CBundeslandTabelle::CBundeslandTabelle()
{
    m_bereiche.reserve(std::size(ranges));
    for (const Range& r : ranges)
        AddPlzBereich(r.von, r.bis, r.bundesland);
}

// Appends without checking for overlaps or order. A range whose PlzVon is greater than PlzBis
// matches no postcode.
void CBundeslandTabelle::AddPlzBereich(int PlzVon, int PlzBis, std::string Bundesland)
{
    m_bereiche.push_back({PlzVon, PlzBis, std::move(Bundesland)});
}

// Walks the list from the front and returns at the first range that holds the postcode, both
// bounds included. 7919 gives "Thüringen", as 7301 to 7919 comes before the other rows with that
// number. A postcode in no range gives an empty string, which stateRate turns into 0.
std::string CBundeslandTabelle::GetBundesland(int plz) const
{
    for (const PlzBereich& b : m_bereiche)
        if (b.PlzVon <= plz && plz <= b.PlzBis)
            return b.Bundesland;
    return "";
}

CMoney CBundeslandTabelle::GetGrunderwerbsteuerProzent(int plz, CDatum date) const
{
    std::string bundesland = GetBundesland(plz);
    // An unset date counts as today; left at 0 it would pick the state's oldest rate, for Bremen
    // 5.0 instead of the current one. The date is passed by value, so the caller's stays unset.
    if (date.Long() == 0)
        date.Today();
    return CMoney(transfertax::stateRate(bundesland, date));
}

namespace transfertax
{
// Returns the rate in percent, or 0 for a name without rows. Unlike GetGrunderwerbsteuerProzent it
// takes a zero date literally and then uses the row from 0.
double stateRate(const std::string& bundesland, const CDatum& date)
{
    long day = date.Long();
    double rate = 0.0;
    // Goes on after a match, so a later row of the same state replaces the earlier one; this is
    // why the dates must ascend. Brandenburg on 20150630 matches only the first row and gives 5.0,
    // on 20150701 both match and 6.5 remains. The yyyymmdd form makes a plain number comparison a
    // date comparison.
    for (const RateRow& r : rates)
        if (bundesland == r.bundesland && day >= r.from)
            rate = r.rate;
    return rate;
}

// Skips leading white space and reads digits up to the first other character, always as decimal:
// "01067" becomes 1067, which fits the table's bounds without leading zeros. A text that is empty
// or starts with a letter gives 0, which lies in no built-in range.
int readPostcode(const std::string& plz)
{
    size_t i = 0;
    // The cast is needed because isspace and isdigit are undefined for negative values, which a
    // plain char can hold for umlauts.
    while (i < plz.size() && std::isspace(static_cast<unsigned char>(plz[i])))
        ++i;
    // A digit is taken only while value is below 214748364, so the result is at most 2147483639
    // and fits an int. Further digits are passed over, not an error.
    long long value = 0;
    for (; i < plz.size() && std::isdigit(static_cast<unsigned char>(plz[i])); ++i)
        // No postcode is that long; stop before the number leaves the int range.
        if (value < INT_MAX / 10)
            value = value * 10 + (plz[i] - '0');
    return static_cast<int>(value);
}

// gwStPrz is both input and output. With a postcode it is overwritten by the rate looked up for
// the date kauf; without one the caller's rate stands. "10115" sets it to 6.0 for Berlin and
// returns the same.
CMoney recordRate(const std::string& plz, const CDatum& kauf, CMoney& gwStPrz)
{
    // Only a truly empty text keeps the old rate. One of blanks counts as postcode 0, finds no
    // state and sets gwStPrz to 0.
    if (!plz.empty())
        gwStPrz = CBundeslandTabelle().GetGrunderwerbsteuerProzent(readPostcode(plz), kauf).value;
    // No rate found, or none given, is calculated with 5 percent. Only the return value gets this
    // default; gwStPrz stays 0, so the caller can still tell that no rate was known.
    if (gwStPrz.value == 0.0)
        return CMoney(5.0);
    return gwStPrz;
}

// The selector decides which prices are taxed: 1 the value of kpGrund alone, 2 the object price
// plus marketing, 3 these two plus sanierungskosten. Another selector gives a base of 0 and so no
// tax. Rounding happens once, on the finished sum.
CMoney base(int grunderwerbsteuerAuf, const CMoney& kpGrund, const CMoney& kaufpreisObjekt,
            const CMoney& marketing, const CMoney& sanierungskosten)
{
    double value = 0.0;
    switch (grunderwerbsteuerAuf)
    {
    case 1:
        value = kpGrund.value;
        break;
    case 2:
        value = kaufpreisObjekt + marketing;
        break;
    case 3:
        value = sanierungskosten.value + (kaufpreisObjekt + marketing);
        break;
    default:
        break;
    }
    return CMoney(CMoney::RoundCents(value));
}

// rate is in percent, as recordRate returns it. The size of erbpachtzinsen doesn't enter the
// result, only whether it differs from zero.
CMoney amount(const CMoney& base, const CMoney& rate, const CMoney& erbpachtzinsen)
{
    // Added to the percentage, not to the amount: a base of 100000 at 6.5 gives 6500.00 without
    // erbpachtzinsen and, at 6.86, 6860.00 with them.
    double surcharge = erbpachtzinsen.value != 0.0 ? 0.36 : 0.0;
    return CMoney(CMoney::RoundCents(base * (rate + surcharge) / 100));
}
} // namespace transfertax
