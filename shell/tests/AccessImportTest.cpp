/*
 * Checks how CAccessImport turns a recordset row into a CAdresseImport and how it names the
 * customer a row belongs to. The rows live in a kvdao::MemoryRecordset, so no Access database is
 * opened. The mapping test runs a table of rows through MapRecord and compares field by field; the
 * customer test steps one recordset through two rows and calls Kunde on each.
 */
#include "platform/dao/MemoryRecordset.h"
#include "shell/AccessImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Every mapping case offers all these columns but fills only some of them, so a value left out of
// a row is a column without a value, not an unknown column.
const std::vector<std::string> kAll = {"K_KdNr",      "K_Anrede1",       "K_Zusatz1",        "K_Vorname1",
                                       "K_Nachname1", "K_Firma1",        "K_Straße1",        "K_F_Straße1",
                                       "K_PLZ1",      "K_F_PLZ1",        "K_Ort1",           "K_F_Ort1",
                                       "K_Tel_Geschaftl1", "K_Fax_Geschaftl1", "K_Tel_Auto1", "K_Tel_Privat1",
                                       "K_Geburtstag1"};
} // namespace

TEST(AccessImportMapping, RecordsBecomeImportRecords)
{
    struct Case
    {
        const char* what;
        kvdao::MemoryRecordset::Row row;
        CAdresseImport expected;
        // Compared with StandardText(), which gives day.month.year, or an empty text when the row
        // has no birthday.
        const char* geburtsdatum;
    };
    auto imp = [](const char* anrede, const char* vorname, const char* nachname, const char* strasse,
                  const char* plz, const char* ort, const char* bemerkung) {
        CAdresseImport i;
        i.Anrede = anrede;
        i.Vorname = vorname;
        i.Nachname = nachname;
        i.Strasse = strasse;
        i.Plz = plz;
        i.Ort = ort;
        i.Bemerkung = bemerkung;
        return i;
    };
    // Birthdays arrive with the month first: "04 03 1961" becomes 03.04.1961. The second case
    // settles the order, since the 31 in "12 31 2005" can only be a day.
    const Case cases[] = {
        {"Herr becomes Herrn, a birthday of 1961",
         {{"K_Anrede1", "Herr"}, {"K_Vorname1", "Hans"}, {"K_Nachname1", "Muster"}, {"K_Straße1", "Ring 1"},
          {"K_PLZ1", "50667"}, {"K_Ort1", "Köln"}, {"K_Geburtstag1", "04 03 1961"}},
         imp("Herrn", "Hans", "Muster", "Ring 1", "50667", "Köln", ""),
         "03.04.1961"},
        {"the K_F_ columns stand in for missing ones, a birthday of 2005",
         {{"K_Anrede1", "Frau"}, {"K_F_Straße1", "Weg 2"}, {"K_F_PLZ1", "10115"}, {"K_F_Ort1", "Berlin"},
          {"K_Geburtstag1", "12 31 2005"}},
         imp("Frau", "", "", "Weg 2", "10115", "Berlin", ""),
         "31.12.2005"},
        {"the first columns win over the K_F_ ones",
         {{"K_Straße1", "Ring 1"}, {"K_F_Straße1", "Weg 2"}, {"K_PLZ1", "50667"}, {"K_F_PLZ1", "10115"}},
         imp("", "", "", "Ring 1", "50667", "", ""),
         ""},
        {"a private telephone becomes the remark",
         {{"K_Tel_Privat1", "0221 123"}},
         imp("", "", "", "", "", "", "privat: 0221 123"),
         ""},
        {"missing values leave everything empty", {}, imp("", "", "", "", "", "", ""), ""},
    };
    for (const Case& c : cases)
    {
        kvdao::MemoryRecordset record(kAll, {c.row});
        const CAdresseImport got = CAccessImport::MapRecord(record);
        EXPECT_EQ(got.Anrede, c.expected.Anrede) << c.what;
        EXPECT_EQ(got.Vorname, c.expected.Vorname) << c.what;
        EXPECT_EQ(got.Nachname, c.expected.Nachname) << c.what;
        EXPECT_EQ(got.Strasse, c.expected.Strasse) << c.what;
        EXPECT_EQ(got.Plz, c.expected.Plz) << c.what;
        EXPECT_EQ(got.Ort, c.expected.Ort) << c.what;
        EXPECT_EQ(got.Bemerkung, c.expected.Bemerkung) << c.what;
        EXPECT_EQ(got.Geburtsdatum.StandardText(), c.geburtsdatum) << c.what;
        // No case fills these three, so a value here would have come from the wrong column.
        EXPECT_TRUE(got.Land.empty() && got.TelefonVorwahl.empty() && got.Email.empty()) << c.what;
    }
}

TEST(AccessImportMapping, CustomerIsItsNumberElseAllItsFields)
{
    kvdao::MemoryRecordset record({"K_KdNr", "K_Vorname1", "K_Nachname1", "OBJSIGN"},
                                  {{{"K_KdNr", "4711"}, {"K_Nachname1", "Muster"}},
                                   {{"K_Vorname1", "Anna"}, {"K_Nachname1", "Muster"}, {"OBJSIGN", "x"}}});
    // With a customer number the name is ignored. The second row has none, so its fields are
    // joined with bars: the empty number gives the leading bar, and the value of OBJSIGN does not
    // appear.
    EXPECT_EQ(CAccessImport::Kunde(record), "4711");
    record.MoveNext();
    EXPECT_EQ(CAccessImport::Kunde(record), "|Anna|Muster|");
}
