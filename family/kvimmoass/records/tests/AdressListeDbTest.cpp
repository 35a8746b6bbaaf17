/*
 * Runs the statements that AdressListe::Abfrage builds against real tables and compares one result
 * column, its rows joined by commas, with a literal. The tests fill the tables through the record
 * classes, so an expected string tells which rows came back, in which order and how often.
 */
#include "core/tests/CoreDb.h"
#include "core/tests/StatementRows.h"
#include "family/kvdata/records/Auswahl.h"
#include "family/kvimmoass/records/AdressListe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
class AdressListeDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so its outcome is asked for
        // here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(adresse.Exists(1), 1);
        ASSERT_EQ(person.Exists(1), 1);
        ASSERT_EQ(CAuswahl().Exists(1), 1);
    }

    // Street, postcode and phone are the same for each address made here; the caller varies search
    // term, place and agent. The returned ID is what a selection row stores in IDObject.
    unsigned neu(const char* suchbegriff, const char* ort, int vermittler)
    {
        CAdresse a;
        a.Suchbegriff = suchbegriff;
        a.Strasse = "Weg 1";
        a.Plz = "12345";
        a.Ort = ort;
        a.TelefonVorwahl = "030";
        a.Telefon = "1234";
        a.IDVermittler = vermittler;
        return a.QuickInsert(false);
    }

    std::string column(const std::string& statement, const char* name)
    {
        return kvtest::statementColumn(connection(), statement, name);
    }

    CAdresse adresse;
    CPerson person;
};
} // namespace

TEST_F(AdressListeDbTest, FiltersBySelectionSearchTermAndAgentInTheOrderAsked)
{
    neu("MEIER", "Berlin", 1);
    const unsigned idProzent = neu("100%_FIRMA", "Aachen", 2);
    const unsigned idMueller = neu("MÜLLER-MEIER", "Celle", 2);
    // The owner's selection names one address twice.
    for (unsigned id : {idProzent, idMueller, idMueller})
    {
        CAuswahl a(7);
        a.IDObject = int(id);
        ASSERT_NE(a.QuickInsert(false), 0u);
    }
    struct Case
    {
        const char* name;
        int owner;
        const char* suchbegriff;
        // No value means no filter by agent, while 0 does filter: no address here has agent 0, so
        // that case finds nothing.
        std::optional<unsigned> vermittler;
        const char* order;
        const char* found;
    };
    // MEIER is found inside MÜLLER-MEIER too. As LIKE wildcards, %_ would match each of the three
    // terms; taken as text it is found in 100%_FIRMA alone.
    const Case cases[] = {
        {"all", 0, "", std::nullopt, "A.Suchbegriff", "100%_FIRMA,MEIER,MÜLLER-MEIER"},
        {"by place", 0, "", std::nullopt, "A.Ort, A.Strasse", "100%_FIRMA,MEIER,MÜLLER-MEIER"},
        {"term anywhere", 0, "MEIER", std::nullopt, "A.Suchbegriff DESC", "MÜLLER-MEIER,MEIER"},
        {"wildcards are text", 0, "%_", std::nullopt, "A.Suchbegriff", "100%_FIRMA"},
        {"selection once per address", 7, "", std::nullopt, "A.Suchbegriff", "100%_FIRMA,MÜLLER-MEIER"},
        {"selection and term", 7, "MEIER", std::nullopt, "A.Suchbegriff", "MÜLLER-MEIER"},
        {"own agent", 0, "", 1u, "A.Suchbegriff", "MEIER"},
        {"agent 0 is an agent too", 0, "", 0u, "A.Suchbegriff", ""},
        {"everything", 7, "FIRMA", 2u, "A.Suchbegriff", "100%_FIRMA"},
        {"another owner", 8, "", std::nullopt, "A.Suchbegriff", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(AdressListe::Abfrage(adresse, person, c.owner, c.suchbegriff, c.vermittler, c.order),
                         "Suchbegriff"),
                  c.found)
            << c.name;
}

TEST_F(AdressListeDbTest, AddressLineAndNumbersArePutTogether)
{
    const unsigned id = neu("MEIER", "Berlin", 1);
    // Without an area code the number stands alone: 99 here, against 030 / 1234 for MEIER.
    CAdresse ohneVorwahl;
    ohneVorwahl.Suchbegriff = "ZAHN";
    ohneVorwahl.Telefon = "99";
    ohneVorwahl.TelefaxVorwahl = "040";
    ohneVorwahl.Telefax = "77";
    ohneVorwahl.QuickInsert(false);
    // The first person's mobile number stands for the address.
    for (auto [vorwahl, nummer] : {std::pair{"0171", "555"}, {"0172", "666"}})
    {
        CPerson p;
        p.IDAdr = int(id);
        p.MobilVorwahl = vorwahl;
        p.Mobiltelefon = nummer;
        ASSERT_NE(p.QuickInsert(false), 0u);
    }
    // The comma between the rows MEIER and ZAHN is part of the expected strings: ",040 / 77" is an
    // empty fax number for MEIER, then the one of ZAHN. Two persons must not double MEIER's row.
    const std::string sql = AdressListe::Abfrage(adresse, person, 0, "", std::nullopt, "A.Suchbegriff");
    EXPECT_EQ(column(sql, "Adresse"), "Weg 1, 12345 Berlin,,");
    EXPECT_EQ(column(sql, "Telefonnummer"), "030 / 1234,99");
    EXPECT_EQ(column(sql, "Telefaxnummer"), ",040 / 77");
    EXPECT_EQ(column(sql, "Mobilnummer"), "0171 / 555,?");
}
