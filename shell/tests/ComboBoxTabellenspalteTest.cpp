/*
 * Checks the SELECT text that fills the combo, where a null and an empty condition or order must
 * both leave their clause out.
 */
#include "shell/ComboBoxTabellenspalte.h"

#include <gtest/gtest.h>

TEST(ComboBoxTabellenspalte, StatementTakesConditionAndOrderOnlyWhenGiven)
{
    struct Case
    {
        const char* condition;
        const char* order;
        // Compared to the character: the blank after "GROUP BY Text" is always there, so an ORDER
        // BY follows two blanks.
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, "SELECT Ort AS Text FROM kv.adressen GROUP BY Text "},
        {"", "", "SELECT Ort AS Text FROM kv.adressen GROUP BY Text "},
        {"Land='D'", nullptr, "SELECT Ort AS Text FROM kv.adressen WHERE Land='D' GROUP BY Text "},
        {nullptr, "Text", "SELECT Ort AS Text FROM kv.adressen GROUP BY Text  ORDER BY Text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CComboBoxTabellenspalte::BuildStatement("Ort", "kv.adressen", c.condition, c.order),
                  c.expected)
            << (c.condition ? c.condition : "null") << " / " << (c.order ? c.order : "null");
}
