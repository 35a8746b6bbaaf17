/*
 * Takes two sample records through the table layer against a real server: the CREATE TABLE text, a
 * write and read back of their values, the SQL literals, the readers of a raw row and the refusal
 * of values a column can't hold. Each record's constructor registers its members as columns, and
 * creating, inserting, seeking and copying then work from that list. In the tests that store rows,
 * Exists(1) comes first because it creates the missing table. The fixture supplies the database
 * and collects message boxes in boxes.
 */
#include "CoreDb.h"
#include "core/Blob.h"
#include "core/DatumZeit.h"
#include "core/Money.h"
#include "core/Number.h"
#include "core/Tabelle.h"

#include <gtest/gtest.h>

#include <clocale>

namespace
{
// A record with a column of every type code.
class CAlles : public CTabelle
{
  public:
    int Ganz = 0;
    unsigned Gross = 0;
    CNumber Nummer;
    double Faktor = 0;
    CMoney Betrag;
    CMoney Zins;
    std::string Name;
    CString Notiz;
    CDatum Datum;
    CDatumZeit Stempel;
    CZeit Zeit;
    CBlob Bild;
    CDatumZeit Termin; // date part and time part in two columns

    CAlles()
    {
        m_strTable = "alles";
        // The three numbers are width, a second size and the index flag. The second size is the
        // decimals for 'm' and the key prefix for 'S': Zins with 10, 6 becomes DOUBLE(10,6), and
        // Name with 60, 20, 1 becomes VARCHAR(60) plus KEY (Name (20)). The letter must fit the
        // member's C++ type, for example 'S' for std::string and 's' for CString.
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        m_Felder.Add("Ganz", &Ganz, 'i', 5, 0, 1);
        m_Felder.Add("Gross", &Gross, 'u', 0, 0, 0);
        m_Felder.Add("Nummer", &Nummer, 'n', 0, 0, 0);
        m_Felder.Add("Faktor", &Faktor, 'd', 0, 0, 0);
        // With no sizes given, a money column becomes DOUBLE(12,2).
        m_Felder.Add("Betrag", &Betrag, 'm', 0, 0, 0);
        m_Felder.Add("Zins", &Zins, 'm', 10, 6, 0);
        m_Felder.Add("Name", &Name, 'S', 60, 20, 1);
        m_Felder.Add("Notiz", &Notiz, 's', 0, 0, 0);
        // The width 10 leaves no trace in the column type, which is plain DATE; the 1 adds KEY
        // (Datum).
        m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
        m_Felder.Add("Stempel", &Stempel, 'T', 0, 0, 0);
        m_Felder.Add("Zeit", &Zeit, 'Z', 0, 0, 0);
        m_Felder.Add("Bild", &Bild, 'b', 0, 0, 0);
        // The casts give the addresses of the date part and the time part inside Termin, which
        // need not be the address of the whole object. Each part is then handled like a separate
        // CDatum or CZeit member.
        m_Felder.Add("TerminDatum", static_cast<CDatum*>(&Termin), 'D', 0, 0, 0);
        m_Felder.Add("TerminZeit", static_cast<CZeit*>(&Termin), 'Z', 0, 0, 0);
    }
};

// The example record of the column rules.
class CBeispiel : public CTabelle
{
  public:
    std::string Name, Bemerkung;
    CMoney Betrag;
    CDatum Datum;
    CBeispiel()
    {
        m_strTable = "beispiel";
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        // Indexed with a prefix of 0, so the key covers the full width: KEY (Name (100)).
        m_Felder.Add("Name", &Name, 'S', 100, 0, 1);
        m_Felder.Add("Betrag", &Betrag, 'm', 12, 2, 0);
        m_Felder.Add("Datum", &Datum, 'D', 0, 0, 0);
        // An 'S' column of width 0 becomes TEXT instead of VARCHAR.
        m_Felder.Add("Bemerkung", &Bemerkung, 'S', 0, 0, 0);
    }
};
} // namespace

using AlleTypenDbTest = CoreDbTest;

// Compares the whole statement, so column order, defaults and keys count too. The keys follow
// after all columns, in the order in which the indexed columns were added.
TEST_F(AlleTypenDbTest, CreateTextFollowsTheColumnRules)
{
    CBeispiel b;
    EXPECT_EQ(b.GetCreateStatement(),
              "CREATE TABLE IF NOT EXISTS `" + databaseName() +
                  "`.`beispiel` (ID INTEGER AUTO_INCREMENT PRIMARY KEY NOT NULL, "
                  "Name VARCHAR(100) NOT NULL DEFAULT '', Betrag DOUBLE(12,2) NOT NULL DEFAULT '0', "
                  "Datum DATE NOT NULL DEFAULT '0000-00-00', Bemerkung TEXT NOT NULL DEFAULT (''), "
                  "KEY (Name (100))) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");
    CAlles a;
    EXPECT_EQ(a.GetCreateStatement(),
              "CREATE TABLE IF NOT EXISTS `" + databaseName() +
                  "`.`alles` (ID INTEGER AUTO_INCREMENT PRIMARY KEY NOT NULL, "
                  "Ganz INTEGER(5) NOT NULL DEFAULT '0', Gross BIGINT UNSIGNED NOT NULL DEFAULT '0', "
                  "Nummer INTEGER NOT NULL DEFAULT '0', Faktor DOUBLE NOT NULL DEFAULT '0', "
                  "Betrag DOUBLE(12,2) NOT NULL DEFAULT '0', Zins DOUBLE(10,6) NOT NULL DEFAULT '0', "
                  "Name VARCHAR(60) NOT NULL DEFAULT '', Notiz TEXT NOT NULL DEFAULT (''), "
                  "Datum DATE NOT NULL DEFAULT '0000-00-00', "
                  "Stempel DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00', "
                  "Zeit TIME NOT NULL DEFAULT '00:00:00', Bild LONGBLOB NOT NULL DEFAULT (''), "
                  "TerminDatum DATE NOT NULL DEFAULT '0000-00-00', "
                  "TerminZeit TIME NOT NULL DEFAULT '00:00:00', KEY (Ganz), KEY (Name (20)), KEY (Datum)) "
                  "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");
}

TEST_F(AlleTypenDbTest, EveryTypeIsCreatedAndRoundTrips)
{
    // A German number locale must not turn decimal points into commas.
    const char* oldLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    std::string restore = oldLocale ? oldLocale : "C";

    CAlles a;
    ASSERT_EQ(a.Exists(1), 1);
    struct Column
    {
        const char* name;
        const char* type;
    } columns[] = {{"Ganz", "int(5)"},         {"Gross", "bigint(20) unsigned"},
                   {"Nummer", "int(11)"},      {"Faktor", "double"},
                   {"Betrag", "double(12,2)"}, {"Zins", "double(10,6)"},
                   {"Name", "varchar(60)"},    {"Notiz", "text"},
                   {"Datum", "date"},          {"Stempel", "datetime"},
                   {"Zeit", "time"},           {"Bild", "longblob"},
                   {"TerminDatum", "date"},    {"TerminZeit", "time"}};
    // The server reports its own spelling of a type: INTEGER without a width reads back as
    // int(11), and BIGINT UNSIGNED as bigint(20) unsigned.
    for (const auto& c : columns)
        EXPECT_EQ(columnType("alles", c.name), c.type) << c.name;

    a.Ganz = -7;
    // Above 2147483647, the largest signed 32-bit value, so a signed conversion on the way out or
    // back would show.
    a.Gross = 3000000000u;
    a.Nummer = 123456;
    a.Faktor = 0.125;
    a.Betrag = 1234.56;
    a.Zins = 3.141593;
    // Quotes of both kinds here and the trailing backslash in Notiz would end or break an SQL
    // string if they were not escaped.
    a.Name = "Zoë's \"Haus\"";
    a.Notiz = "C:\\Pfad\\";
    a.Datum = 20231231L;
    a.Stempel = "2024-02-29 23:59:58";
    a.Zeit = std::string("09:30:00");
    // Seven written characters plus the literal's own closing 0 byte make 8. The 0 bytes at both
    // ends show that the length is kept and not measured by a terminator.
    const std::string bytes("\0\x01\xff'\\%s", 8);
    a.Bild.CopyBuffer(bytes.data(), unsigned(bytes.size()));
    a.Termin = "2025-01-02 07:08:09";
    unsigned id = a.QuickInsert(false);
    ASSERT_NE(id, 0u);
    // Reads the columns as SQL sees them, apart from the record's own readers. LENGTH(Bild) is 18
    // because the stored form puts a ten-digit byte count before the 8 bytes.
    EXPECT_EQ(
        value("SELECT CONCAT_WS('|', Faktor, Betrag, Zins, Datum, Stempel, Zeit, TerminDatum, TerminZeit, "
              "LENGTH(Bild)) FROM alles"),
        "0.125|1234.56|3.141593|2023-12-31|2024-02-29 23:59:58|09:30:00|2025-01-02|07:08:09|18");

    // A fresh record, so the values checked below can only come from the stored row.
    CAlles r;
    ASSERT_EQ(r.Seek(int(id)), 1);
    EXPECT_EQ(r.Ganz, -7);
    EXPECT_EQ(r.Gross, 3000000000u);
    EXPECT_EQ(r.Nummer.Long(), 123456);
    EXPECT_DOUBLE_EQ(r.Faktor, 0.125);
    EXPECT_DOUBLE_EQ(r.Betrag.value, 1234.56);
    EXPECT_DOUBLE_EQ(r.Zins.value, 3.141593);
    EXPECT_EQ(r.Name, a.Name);
    EXPECT_STREQ(r.Notiz, "C:\\Pfad\\");
    EXPECT_EQ(r.Datum.Long(), 20231231);
    EXPECT_STREQ(r.Stempel.MySqlStr(), "2024-02-29 23:59:58");
    EXPECT_EQ(r.Zeit.Long(), 93000);
    ASSERT_EQ(r.Bild.Size(), bytes.size());
    EXPECT_EQ(std::string(r.Bild.Buffer(), r.Bild.Size()), bytes);
    EXPECT_STREQ(r.Termin.MySqlStr(), "2025-01-02 07:08:09");

    // Unset values: an unset date is written as 0, a midnight time as 0.
    CAlles leer;
    unsigned id2 = leer.QuickInsert(false);
    // The empty Bild is stored as its ten-digit count alone, all zeros.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', Datum, Zeit, Bild) FROM alles WHERE ID=" + std::to_string(id2)),
              "0000-00-00|00:00:00|0000000000");
    // r still holds the first row's date, time and 8 bytes, so these checks also show that Seek
    // replaces old values with empty ones.
    ASSERT_EQ(r.Seek(int(id2)), 1);
    EXPECT_TRUE(r.Datum.IsUnset());
    EXPECT_TRUE(r.Zeit.IsZero());
    EXPECT_EQ(r.Bild.Size(), 0u);

    // Copying values between records of the same columns, all but the ID.
    ASSERT_EQ(r.Seek(int(id)), 1);
    leer.CopyFields(r);
    EXPECT_EQ(leer.ID, id2);
    EXPECT_EQ(leer.Name, a.Name);
    EXPECT_EQ(leer.Bild.Size(), bytes.size());

    std::setlocale(LC_NUMERIC, restore.c_str());
}

// Literal gives the SQL text of one column's current value. Times are numbers of the form HHMMSS:
// 93000 is 9 * 10000 + 30 * 100, written as '09:30:00' with the hour padded to two digits, while 0
// stays an unquoted 0.
TEST_F(AlleTypenDbTest, LiteralsOfTimesAndDates)
{
    CAlles a;
    struct Case
    {
        long zeit;
        const char* expected;
    } cases[] = {{0, "0"}, {93000, "'09:30:00'"}, {235959, "'23:59:59'"}};
    for (const auto& c : cases)
    {
        a.Zeit = c.zeit;
        EXPECT_EQ(a.Literal(*a.GetFeld("Zeit")), c.expected) << c.zeit;
    }
    EXPECT_EQ(a.Literal(*a.GetFeld("Datum")), "0");
    a.Betrag = 2.5;
    // Money is written with six decimals whatever the column's own scale: Betrag with two and Zins
    // with six give the same text.
    EXPECT_EQ(a.Literal(*a.GetFeld("Betrag")), "2.500000");
    a.Zins = 2.5;
    EXPECT_EQ(a.Literal(*a.GetFeld("Zins")), "2.500000");
    // Large values must come out in plain digits, not in exponent form.
    a.Faktor = 1e6;
    EXPECT_EQ(a.Literal(*a.GetFeld("Faktor")), "1000000.000000");
}

// Reads a fetched row by column name through the typed readers. A column the result lacks yields 0
// or an empty text.
TEST_F(AlleTypenDbTest, FieldReadersOfARow)
{
    CAlles a;
    ASSERT_EQ(a.Exists(1), 1);
    a.Betrag = 12.5;
    a.Datum = 20240315L;
    a.Ganz = -3;
    a.QuickInsert(false);
    MYSQL_RES* res = a.NewQuery("SELECT * FROM %s", a.GetFullTableName());
    MYSQL_ROW row = a.FetchRow(res);
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(a.GetMoneyField(row, "Betrag").value, 12.5);
    EXPECT_EQ(a.GetDatumField(row, "Datum").Long(), 20240315);
    // Read as a number, the date gives all its digits as YYYYMMDD; a plain number conversion of
    // "2024-03-15" would stop at 2024.
    EXPECT_EQ(a.GetLongField(row, "Datum"), 20240315);
    EXPECT_EQ(a.GetLongField(row, "Ganz"), -3);
    EXPECT_EQ(a.GetIntField(row, "Fehlt"), 0);
    EXPECT_EQ(a.GetField(row, "Fehlt"), "");
    // Freed last, since row points into memory that belongs to the result.
    a.FreeResult(res);
}

// Tries each value as an insert and, where it is refused, also as an update of an existing row. A
// refusal must leave the table as it was and show exactly one message box containing the reason.
TEST_F(AlleTypenDbTest, AnAmountBeyondItsColumnOrADayTheCalendarLacksIsRefusedAndToldNotClipped)
{
    struct Case
    {
        const char* name;
        double betrag;
        long datum;
        const char* reason; // a part of the reason told; "" when the row is stored as it is
        const char* stored; // "1|Betrag|Datum": the one row as stored
    };
    // DOUBLE(12,2) leaves ten digits before the point, so 9999999999.99 just fits; the next amount
    // has fourteen.
    const Case cases[] = {
        {"the largest amount the column holds", 9999999999.99, 20260305, "", "1|9999999999.99|2026-03-05"},
        {"an amount beyond it", 99999999999999.98, 20260305, "Out of range value", ""},
        {"a day the calendar lacks", 12.5, 20260231, "Incorrect date value", ""},
        {"no date, as stored data has it", 12.5, 0, "", "1|12.50|0000-00-00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty table, which the row counts in the expected texts depend
        // on. Exists(1) below creates it again.
        exec("DROP TABLE IF EXISTS beispiel");
        CBeispiel b;
        ASSERT_EQ(b.Exists(1), 1);
        boxes.clear();
        b.Betrag = c.betrag;
        b.Datum = c.datum;
        const bool written = b.QuickInsert() != 0;
        // MAX over no rows is NULL and would make the whole CONCAT NULL; IFNULL turns it into an
        // empty text, so an empty table reads "0|".
        const std::string stand =
            "SELECT CONCAT(COUNT(*),'|',IFNULL(MAX(CONCAT(Betrag,'|',Datum)),'')) FROM beispiel";
        EXPECT_EQ(written, !*c.reason);
        if (*c.reason)
        {
            EXPECT_EQ(value(stand), "0|") << "nothing stored";
            // Must stop the test on failure, because boxes[0] is read next.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find(c.reason), std::string::npos) << boxes[0];
            // The same value on an existing row is refused and told as well.
            CBeispiel vorhanden;
            // Inserted with its defaults, giving the row "1|0.00|0000-00-00" that the refused
            // update must leave untouched.
            ASSERT_NE(vorhanden.QuickInsert(), 0u);
            vorhanden.Betrag = c.betrag;
            vorhanden.Datum = c.datum;
            // Drops the box of the refused insert, so the count below covers the update alone.
            boxes.clear();
            EXPECT_EQ(vorhanden.QuickUpdate(), 0);
            EXPECT_EQ(value(stand), "1|0.00|0000-00-00") << "the row as it was";
            ASSERT_EQ(boxes.size(), 1u);
            // rfind with position 0 matches only at the start: the box opens with the German
            // sentence, and the reason may follow anywhere.
            EXPECT_EQ(boxes[0].rfind("Ein Eintrag der Tabelle \"beispiel\" konnte nicht geändert werden.", 0),
                      0u)
                << boxes[0];
            EXPECT_NE(boxes[0].find(c.reason), std::string::npos) << boxes[0];
        }
        else
        {
            EXPECT_EQ(value(stand), c.stored);
            EXPECT_TRUE(boxes.empty());
        }
    }
}
