// The IBAN check as every dialog and file reader uses it: country, its length, check digits.
#include "core/Iban.h"

#include <gtest/gtest.h>

TEST(IbanPruefung, CountryLengthAndCheckDigits)
{
    struct Case
    {
        const char* iban;
        // Empty for a valid IBAN, otherwise the reason. Only one reason is given even if several
        // apply: "DEÄ9..." breaks the rule for characters and the one for the beginning, and the
        // characters are reported.
        const char* fehler;
    } cases[] = {
        {"DE89370400440532013000", ""},
        {"de89 3704 0044 0532 0130 00", ""},
        {"AT611904300234573201", ""},
        {"CH9300762011623852957", ""},
        {"NL91ABNA0417164300", ""},
        {"NO9386011117947", ""},
        {"BE68539007547034", ""},
        {"GB29NWBK60161331926819", ""},
        {"FR1420041010050500013M02606", ""},
        {"MT84MALT011000012345MTLCAST001S", ""},
        {"LC55HEMM000100010012001200023015", ""},
        {"RU0304452522540817810538091310419", ""},
        {"", "sie fehlt"},
        {"   ", "sie fehlt"},
        {"DE89370400440532013001", "die Prüfziffern stimmen nicht"},
        {"DE98370400440532013000", "die Prüfziffern stimmen nicht"},
        {"DE89370400440532031000", "die Prüfziffern stimmen nicht"},
        {"DE8937040044053201300", "eine IBAN aus DE hat 22 Stellen, diese hat 21"},
        {"DE893704004405320130000", "eine IBAN aus DE hat 22 Stellen, diese hat 23"},
        {"AT6119043002345732011", "eine IBAN aus AT hat 20 Stellen, diese hat 21"},
        {"XX89370400440532013000", "das Länderkennzeichen XX ist unbekannt"},
        {"DE89-3704-0044-0532-0130-00", "sie darf nur Buchstaben und Ziffern enthalten"},
        {"DE89370400440532013000\n", "sie darf nur Buchstaben und Ziffern enthalten"},
        {"DEÄ9370400440532013000", "sie darf nur Buchstaben und Ziffern enthalten"},
        {"0089370400440532013000", "sie beginnt nicht mit dem Länderkennzeichen und zwei Prüfziffern"},
        {"DEX9370400440532013000", "sie beginnt nicht mit dem Länderkennzeichen und zwei Prüfziffern"},
        {"DE89", "sie beginnt nicht mit dem Länderkennzeichen und zwei Prüfziffern"},
    };
    // Blanks and small letters are accepted and do not count towards the length, but a line break
    // at the end is refused like any other foreign character.
    for (const Case& c : cases)
        EXPECT_EQ(IbanFehler(c.iban), c.fehler) << "'" << c.iban << "'";
    // The compact form drops blanks at both ends and between the groups and raises the letters.
    EXPECT_EQ(IbanKompakt(" de89 3704 0044 0532 0130 00 "), "DE89370400440532013000");
}

TEST(IbanPruefung, CreditorIdentifierLeavesOutTheBusinessCode)
{
    struct Case
    {
        const char* id;
        bool stimmt;
    } cases[] = {
        {"DE98ZZZ09999999999", true},  {"DE98ABC09999999999", true},  {"IT66ZZZA1B2C3D4E5F6G7H8", true},
        {"DE97ZZZ09999999999", false}, {"DE98ZZZ09999999990", false}, {"DE98ZZZ", false},
        {"DE98ZZZ0999999999-", false},
    };
    // The 3 is the number of characters left out after the first four, so ZZZ and ABC give the
    // same result. For DE98ZZZ09999999999 the rest moves to the front and D and E become 13 and
    // 14: 09999999999131498 leaves 1 when divided by 97, as it must. With 97 as check digits the
    // remainder is 0. An identifier that ends after the business code is refused.
    for (const Case& c : cases)
        EXPECT_EQ(Mod97Stimmt(c.id, 3), c.stimmt) << c.id;
}
