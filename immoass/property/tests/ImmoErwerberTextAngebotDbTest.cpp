/*
 * Checks how a buyer's additional text travels between the live table immoerwerbertext and the
 * offers' copies in immoerwerbertextangebote. Saving an offer reads the live text by property and
 * buyer and stores it under the offer's id; loading writes it back into a live row that already
 * exists. The clean-up then removes copies whose buyer or offer is gone. The tests make offers and
 * addresses first, because the copies refer to both by id.
 */
#include "core/KVTabellen.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/AngebotTabellen.h"
#include "immoass/property/ImmoErwerberTextAngebot.h"
#include "immoass/property/ImmobilienAngebot.h"
#include "family/kvimmoass/records/Adresse.h"

#include <gtest/gtest.h>

#include "core/Escape.h"

#include <string>
#include <tuple>

namespace
{
class ImmoErwerberTextAngebotDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // An empty sql_mode turns strict mode off for this session, so the server does not refuse
        // an insert over a value it has to adjust.
        exec("SET SESSION sql_mode=''");
        ASSERT_EQ(CImmoErwerberText().Exists(1), 1);
        ASSERT_EQ(CImmoErwerberTextAngebot().Exists(1), 1);
        ASSERT_EQ(CImmobilienAngebot().Exists(1), 1);
        ASSERT_EQ(CAdresse().Exists(1), 1);
    }
    unsigned angebot(unsigned idAdr)
    {
        CImmobilienAngebot a;
        a.IDAdr = idAdr;
        a.Angebotsbezeichnung = "Erstes";
        return a.QuickInsert();
    }
    unsigned adresse()
    {
        CAdresse a;
        a.FirmenName = "Käufer";
        return a.QuickInsert(false);
    }
    // "property:buyer:text" of each row in id order. GROUP_CONCAT gives NULL for an empty table,
    // which IFNULL turns into an empty string.
    std::string texte(const std::string& table)
    {
        return value("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS(':', IDImmobilie, IDAdr, EkZusatztext) ORDER BY ID SEPARATOR "
                     "'|'), '') FROM " +
                     table);
    }
};
} // namespace

TEST_F(ImmoErwerberTextAngebotDbTest, TheTableCheckCreatesTheCopyWithItsOffer)
{
    // The registration has to come before the check, which is run on the registered tables.
    RegisterAngebotTables();
    CKVTabellen tabellen;
    EXPECT_EQ(tabellen.CheckKvTables(), 0);
    // Sorted by position, so a column in the wrong place fails as well as a missing one.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS "
                    "WHERE TABLE_SCHEMA='" +
                    databaseName() + "' AND TABLE_NAME='immoerwerbertextangebote'"),
              "ID,IDImmobilie,IDAdr,EkZusatztext,IDAngebot");
}

TEST_F(ImmoErwerberTextAngebotDbTest, SavingCopiesTheLiveTextOnceAndLoadingWritesItBackOnlyIntoAnExistingRow)
{
    const unsigned kaeufer = adresse();
    const unsigned id = angebot(kaeufer);
    // Quote, percent sign, backslash and a four-byte character: text that breaks if it reaches SQL
    // unescaped or is taken as a format string.
    const std::string text = "O'Neil %s \\\" 😀";
    CImmoErwerberText live;
    live.IDImmobilie = 7;
    live.IDAdr = kaeufer;
    live.EkZusatztext = text;
    ASSERT_NE(live.QuickInsert(), 0u);

    CImmoErwerberTextAngebot kopie;
    // The live text is looked up under property 7, while the copy is stored under property 9.
    kopie.SaveImmoErwerberText(id, 7, 9, kaeufer);
    kopie.SaveImmoErwerberText(id, 7, 9, kaeufer);
    EXPECT_EQ(texte("immoerwerbertextangebote"), "9:" + std::to_string(kaeufer) + ":" + text)
        << "one copy after a second save, under the property id to store";
    EXPECT_NE(kopie.GetByIDAngebot(id), 0u);
    EXPECT_EQ(kopie.EkZusatztext, text);
    EXPECT_EQ(CImmoErwerberTextAngebot().GetByIDAngebot(id + 100), 0u);

    // A buyer without a live text: an empty copy, and no live row made by the save.
    const unsigned ohne = angebot(kaeufer);
    kopie.SaveImmoErwerberText(ohne, 8, 8, kaeufer);
    EXPECT_EQ(value("SELECT COUNT(*) FROM immoerwerbertext"), "1");
    // The brackets tell an empty text, "[]", from a NULL or missing one.
    EXPECT_EQ(value(Format("SELECT CONCAT('[', EkZusatztext, ']') FROM immoerwerbertextangebote WHERE IDAngebot=%u",
                           ohne)),
              "[]");

    // Loading: the live text takes the offer's; any id 0 or no live row writes nothing.
    exec(Format("UPDATE immoerwerbertext SET EkZusatztext='geändert' WHERE ID=%u", live.ID));
    // The first three cases set one id each to 0; the last names property 8, which has no live
    // row. The text "geändert" must survive all four.
    for (auto [a, i, adr] : {std::tuple{0u, 7u, kaeufer}, {id, 0u, kaeufer}, {id, 7u, 0u}, {id, 8u, kaeufer}})
    {
        CImmoErwerberTextAngebot().SetImmoErwerberText(a, i, adr);
        EXPECT_EQ(texte("immoerwerbertext"), "7:" + std::to_string(kaeufer) + ":geändert") << a << "/" << i << "/" << adr;
    }
    CImmoErwerberTextAngebot().SetImmoErwerberText(id, 7, kaeufer);
    EXPECT_EQ(texte("immoerwerbertext"), "7:" + std::to_string(kaeufer) + ":" + text);
}

TEST_F(ImmoErwerberTextAngebotDbTest, TheCleanUpRemovesCopiesWithoutBuyerOrOffer)
{
    const unsigned bleibt = adresse();
    const unsigned weg = adresse();
    const unsigned a1 = angebot(bleibt);
    const unsigned a2 = angebot(weg);
    CImmoErwerberTextAngebot kopie;
    kopie.SaveImmoErwerberText(a1, 0, 1, bleibt);
    kopie.SaveImmoErwerberText(a2, 0, 2, weg);
    // The sum plus 50 is larger than either offer id, so this copy belongs to no offer.
    kopie.SaveImmoErwerberText(a1 + a2 + 50, 0, 3, bleibt);
    // Only the address goes; offer a2 stays, so its copy is removed for the missing buyer alone.
    exec(Format("DELETE FROM adressen WHERE ID=%u", weg));
    EXPECT_EQ(CImmoErwerberTextAngebot().DeleteUnuseables(), 2);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDAngebot) FROM immoerwerbertextangebote"), std::to_string(a1));
}
