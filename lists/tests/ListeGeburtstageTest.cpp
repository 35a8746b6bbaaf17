#include "lists/ListeGeburtstage.h"

#include <gtest/gtest.h>

TEST(ListeGeburtstage, WordsTheAgeAgainstToday)
{
    struct Case
    {
        long birth;
        long today;
        const char* wording;
    };
    const Case cases[] = {
        {19800310, 20260314, "wurde am 10.03.2026 46 Jahre alt"},
        {19800312, 20260314, "wurde vorgestern 46 Jahre alt"},
        {19800313, 20260314, "wurde gestern 46 Jahre alt"},
        {19800314, 20260314, "wird heute 46 Jahre alt"},
        {19800315, 20260314, "wird morgen 46 Jahre alt"},
        {19800316, 20260314, "wird übermorgen 46 Jahre alt"},
        {19800317, 20260314, "wird am 17.03.2026 46 Jahre alt"},
        // Across the turn of the month and in a leap year.
        {19900301, 20240228, "wird übermorgen 34 Jahre alt"},
        {19900301, 20250228, "wird morgen 35 Jahre alt"},
        // Born on 29 February: the 28th in other years, the 29th in leap years.
        {19880229, 20260228, "wird heute 38 Jahre alt"},
        {19880229, 20280229, "wird heute 40 Jahre alt"},
        {19880229, 20260301, "wurde gestern 38 Jahre alt"},
        {0, 20260314, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CListeGeburtstage::AgeWording(c.birth, c.today), c.wording) << c.birth << " on " << c.today;
}
