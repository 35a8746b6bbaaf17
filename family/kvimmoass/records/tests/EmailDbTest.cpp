/*
 * Checks the look-ups of recipients and attachments by mail ID: they return the rows of that mail
 * in table order. A mail without rows and a refused read both give an empty vector.
 */
#include "core/tests/CoreDb.h"
#include "family/kvimmoass/records/Email.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class EmailDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CEmailVersand().Exists(1), 1);
        ASSERT_EQ(CEmailAnhang().Exists(1), 1);
    }
};
} // namespace

TEST_F(EmailDb, RecipientsAndAttachmentsOfOneMailInTableOrder)
{
    struct Versand
    {
        int email, adr, person;
    };
    // The row of mail 2 lies between the two of mail 1, so a missing filter would show in the
    // result.
    for (const Versand& v : {Versand{1, 10, 0}, Versand{2, 11, 5}, Versand{1, 12, 6}})
    {
        CEmailVersand row;
        row.IDEmail = v.email;
        row.IDAdr = v.adr;
        row.IDPerson = v.person;
        ASSERT_NE(row.QuickInsert(false), 0u);
    }
    for (const auto& [email, pfad] : {std::pair{1, "/tmp/a.pdf"}, std::pair{2, "/tmp/b.pdf"}, std::pair{1, "/tmp/c.odt"}})
    {
        CEmailAnhang row;
        row.IDEmail = email;
        row.Dateipfad = pfad;
        ASSERT_NE(row.QuickInsert(false), 0u);
    }
    const std::vector<CEmailVersand> empfaenger = CEmailVersand::NachEmail(1);
    ASSERT_EQ(empfaenger.size(), 2u);
    EXPECT_EQ(empfaenger[0].IDAdr, 10);
    EXPECT_EQ(empfaenger[1].IDAdr, 12);
    EXPECT_EQ(empfaenger[1].IDPerson, 6);
    EXPECT_EQ(CEmailAnhang::Dateipfade(1), (std::vector<std::string>{"/tmp/a.pdf", "/tmp/c.odt"}));
    EXPECT_TRUE(CEmailVersand::NachEmail(3).empty());
    EXPECT_TRUE(CEmailAnhang::Dateipfade(3).empty());
}

TEST_F(EmailDb, ARefusedLookUpGivesNoRecipients)
{
    CEmailVersand row;
    row.IDEmail = 1;
    ASSERT_NE(row.QuickInsert(false), 0u);
    // The row for mail 1 exists, but reads through this connection are refused, so an empty result
    // comes from the refusal and not from missing data.
    CDatenbank writeOnly;
    OpenWriteOnly(writeOnly, {"emailversand", "emailanhang"});
    ASSERT_FALSE(HasFatalFailure());
    SetDatabasePointer(&writeOnly, nullptr);
    const bool keine = CEmailVersand::NachEmail(1).empty() && CEmailAnhang::Dateipfade(1).empty();
    // Switches back before the result is checked, since writeOnly is a local object and must not
    // stay the current database.
    SetDatabasePointer(&m_db, nullptr);
    EXPECT_TRUE(keine);
}
