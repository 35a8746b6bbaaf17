/*
 * Checks how a data set's name becomes a database name. The plain conversion returns its result
 * even when that is unusable, while the checked one returns either the same result or an empty
 * text and a message.
 */
#include "core/Datenstamm.h"

#include <gtest/gtest.h>

TEST(DatenstammName, BecomesTheDatabaseNameByTheFixedRule)
{
    struct Case
    {
        const char* name;
        const char* database;
        bool valid;
    };
    // Outer blanks are dropped, and a space or hyphen becomes one underscore, so " - " gives
    // three.
    const Case cases[] = {
        {"Müller & Söhne - Ost", "Mueller_und_Soehne___Ost", true},
        {"  Unbenannt\t", "Unbenannt", true},
        {"ÄÖÜ äöü ß", "AeOeUe_aeoeue_ss", true},
        {"Firma2026-A", "Firma2026_A", true},
        {"Mandant 'X'", "Mandant_'X'", false},
        {"a.b", "a.b", false},
        {"", "", false},
        {"   ", "", false},
        {"Café", "Café", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DatenstammDatabaseName(c.name), CString(c.database)) << "case \"" << c.name << "\"";
        CString error;
        CString checked = CheckedDatenstammDatabaseName(c.name, &error);
        if (c.valid)
        {
            EXPECT_EQ(checked, CString(c.database)) << "case \"" << c.name << "\"";
            EXPECT_TRUE(error.IsEmpty()) << "case \"" << c.name << "\"";
        }
        else
        {
            EXPECT_TRUE(checked.IsEmpty()) << "case \"" << c.name << "\"";
            EXPECT_NE(error.Find(CString("\"") + c.name + "\""), -1)
                << "the message names the data set, case \"" << c.name << "\": " << error.str();
        }
    }
}

TEST(DatenstammName, LongestValidNameIsAcceptedOneMoreIsRefused)
{
    CString error;
    EXPECT_FALSE(CheckedDatenstammDatabaseName(CString(std::string(64, 'a')), &error).IsEmpty());
    // The limit of 64 applies to the converted name: 63 letters plus ß, written as ss, make 65.
    EXPECT_TRUE(CheckedDatenstammDatabaseName(CString(std::string(63, 'a')) + "ß", &error).IsEmpty());
}
