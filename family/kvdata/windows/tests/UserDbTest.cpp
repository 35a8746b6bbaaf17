/*
 * Exercises the user record against a real table: lookups by name and e-mail, password checks,
 * adding users, and the making of the first administrator. Rows are mostly made through addUser
 * and then read back with plain SQL, which shows what was stored and not merely what the record
 * holds. Passwords are kept as argon2id hashes; text left by an import is accepted as well and is
 * replaced by a hash at the first right login. A lookup by e-mail, by contrast, changes nothing.
 */
#include "core/tests/CoreDb.h"
#include "family/kvdata/windows/User.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace
{
class UserDbTest : public CoreDbTest
{
  protected:
    // A user row; the password is hashed unless `plainText` keeps it as an import would.
    UINT addUser(const char* name, const char* email, const char* password, unsigned rights = 0,
                 bool plainText = false)
    {
        CUser u;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one. The call also makes the table on first use.
        EXPECT_EQ(u.Exists(1), 1);
        u.Name = name;
        u.Email = email;
        if (plainText)
            u.Password = password;
        else
            u.SetPassword(password);
        u.Rights = rights;
        return u.QuickInsert();
    }
    std::string storedPassword(UINT id)
    {
        return value("SELECT Password FROM user WHERE ID=" + std::to_string(id));
    }
};
} // namespace

TEST_F(UserDbTest, LookupByEmailKeepsItsResultCodesWithHashedPasswords)
{
    UINT anna = addUser("anna", "anna@example.org", "Geheim1");
    UINT bert = addUser("bert", "bert@example.org", "");
    UINT carl = addUser("carl", "carl@example.org", "Klartext", 0, true);
    // Zero and the negative results tell the failures apart: 0 for an empty e-mail, -1 for an
    // unknown one, -2 for a wrong password and -3 for a missing one. A positive result is the
    // user's id. A user without a password is found only if none is given.
    struct Case
    {
        const char* what;
        const char* email;
        const char* password;
        int expected;
    } cases[] = {
        {"empty e-mail", "", "Geheim1", 0},
        {"unknown e-mail", "nobody@example.org", "Geheim1", -1},
        {"password set, none given", "anna@example.org", "", -3},
        {"wrong password", "anna@example.org", "falsch", -2},
        {"case differs: compared exactly now", "anna@example.org", "geheim1", -2},
        {"right password", "anna@example.org", "Geheim1", int(anna)},
        {"no password, none given", "bert@example.org", "", int(bert)},
        {"no password, one given", "bert@example.org", "irgendwas", -2},
        {"imported text password", "carl@example.org", "Klartext", int(carl)},
        {"imported text, other case", "carl@example.org", "klartext", -2},
    };
    for (const Case& c : cases)
    {
        CUser u;
        EXPECT_EQ(u.GetUserID(c.email, c.password), c.expected) << c.what;
    }
    EXPECT_EQ(storedPassword(carl), "Klartext") << "a lookup by e-mail is no login: the row stays as it is";
}

TEST_F(UserDbTest, PasswordsAreStoredAsArgon2idHashesAndCheckedExactly)
{
    UINT anna = addUser("anna", "anna@example.org", "Geheim1");
    std::string stored = storedPassword(anna);
    // rfind with position 0 tests the beginning only, so 0 means the text starts with the prefix.
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << stored;
    EXPECT_EQ(stored.find("Geheim1"), std::string::npos);
    EXPECT_NE(storedPassword(addUser("anna2", "", "Geheim1")), stored) << "every hash has its own salt";

    // The name is found in either case, while the password must match to the letter, including a
    // trailing blank. Every refusal gives 0, whether the name or the password was wrong.
    struct Case
    {
        const char* name;
        const char* password;
        UINT expected;
    } cases[] = {
        {"anna", "Geheim1", anna}, {"ANNA", "Geheim1", anna}, {"anna", "geheim1", 0}, {"anna", "Geheim1 ", 0},
        {"anna", "", 0},           {"otto", "Geheim1", 0},    {"", "Geheim1", 0},
    };
    for (const Case& c : cases)
    {
        CUser u;
        EXPECT_EQ(u.CheckLogin(c.name, c.password), c.expected) << c.name << " / '" << c.password << "'";
    }
}

TEST_F(UserDbTest, ImportedTextPasswordIsRehashedAtItsFirstRightLogin)
{
    // The old layout, as an import leaves it: a narrow Password column with text.
    ASSERT_EQ(CUser().Exists(1), 1);
    exec("ALTER TABLE user MODIFY Password VARCHAR(50) NOT NULL");
    // Plain SQL goes round SetPassword, so the password really is stored as text.
    exec("INSERT INTO user (Name, Password, Rights) VALUES ('otto', 'Sommer2024', 3)");
    CUser u;
    // The wrong try has to come first, since the right login replaces the text.
    EXPECT_EQ(u.CheckLogin("otto", "sommer2024"), 0u);
    EXPECT_EQ(value("SELECT Password FROM user WHERE Name='otto'"), "Sommer2024")
        << "a wrong try changes nothing";

    UINT id = u.CheckLogin("otto", "Sommer2024");
    ASSERT_NE(id, 0u);
    EXPECT_EQ(columnType("user", "Password"), "varchar(128)") << "the column is widened for the hash";
    std::string stored = value("SELECT Password FROM user WHERE Name='otto'");
    EXPECT_TRUE(kvpassword::IsHash(stored)) << stored;
    EXPECT_TRUE(kvpassword::Verify(stored, "Sommer2024"));
    // A fresh record, so the answer comes from the table and not from fields still held in u.
    CUser again;
    EXPECT_EQ(again.CheckLogin("otto", "Sommer2024"), id) << "the hash lets the user in again";
    // The rights are unchanged, so the rehash touched no more than it should.
    EXPECT_EQ(value("SELECT Rights FROM user WHERE Name='otto'"), "3");
}

TEST_F(UserDbTest, GeneratedPasswordIsReturnedOnceAndStoredAsHash)
{
    std::regex form("[0-9A-F]{6,8}");
    CUser u;
    // The text is handed out only as the return value; the record itself keeps the hash.
    std::string first = u.GetPassword();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_TRUE(kvpassword::IsHash(u.Password));
    EXPECT_TRUE(kvpassword::Verify(u.Password, first));
    std::string second = CUser().GetPassword();
    EXPECT_TRUE(std::regex_match(second, form)) << second;
    EXPECT_NE(first, second);

    UINT anna = addUser("anna", "anna@example.org", "Geheim1");
    ASSERT_NE(anna, 0u);
    CUser lookup;
    EXPECT_STREQ(lookup.GetPasswordByEmail("anna@example.org"), "")
        << "a stored password is never handed out";
    // The user was found and loaded although the returned password is empty, so the id and not the
    // text tells whether the e-mail is known.
    EXPECT_EQ(lookup.ID, anna);
    EXPECT_STREQ(lookup.GetPasswordByEmail("nobody@example.org"), "");
}

TEST_F(UserDbTest, NameRightsAndMaximumLookups)
{
    // The names carry characters with a meaning in SQL: the quote ends a string, and the percent
    // sign is a wildcard in LIKE.
    UINT anna = addUser("anna", "a@example.org", "x", 4);
    UINT obrien = addUser("O'Brien", "o@example.org", "x", 10);
    addUser("100%", "p@example.org", "x", 2);
    CUser u;
    EXPECT_EQ(u.GetUserID("O'Brien"), obrien);
    // This row was inserted right after O'Brien, so its id is the next one.
    EXPECT_EQ(u.GetUserID("100%"), obrien + 1);
    EXPECT_EQ(u.GetUserID("niemand"), 0u);
    EXPECT_EQ(u.GetName(anna), CString("anna"));
    EXPECT_EQ(u.Rights, 4u);
    EXPECT_EQ(u.GetName(999), CString(""));
    EXPECT_EQ(u.Email, "") << "no row: the fields are cleared";
    EXPECT_EQ(u.GetRights("O'Brien"), 10u);
    EXPECT_EQ(u.GetRights("niemand"), 0u);
    EXPECT_EQ(u.GetMaxRights(), 10u);
    exec("DELETE FROM user");
    // MAX over no rows is NULL in SQL, which has to arrive here as 0.
    EXPECT_EQ(u.GetMaxRights(), 0u) << "an empty table has no maximum";
}

TEST_F(UserDbTest, AddInsertsOnlyNewNamesAndCanBeUndone)
{
    UINT anna = addUser("anna", "a@example.org", "x", 4);
    CUser u;
    u.Name = "anna";
    u.Email = "other@example.org";
    // The name decides whether a user is new. For a known one, Add inserts nothing, returns the
    // existing id and loads that row, so the other e-mail set above is lost.
    EXPECT_EQ(u.Add(), anna);
    EXPECT_EQ(u.Email, "a@example.org") << "the existing row replaces the record";
    EXPECT_EQ(value("SELECT COUNT(*) FROM user"), "1");

    CUser n;
    n.Name = "neu";
    n.SetPassword("pw");
    UINT id = n.Add();
    EXPECT_NE(id, 0u);
    EXPECT_EQ(value("SELECT COUNT(*) FROM user"), "2");
    // Takes back the insert made through this record; anna's row stays, so the count falls from 2
    // to 1.
    n.UndoChanges(false);
    EXPECT_EQ(value("SELECT COUNT(*) FROM user"), "1");
}

TEST_F(UserDbTest, AnredeNameJoinsThePartsWithSingleBlanks)
{
    // An empty part must bring no blank of its own: without a title the result is "Frau Eva
    // Schulz" with single blanks, and with no parts at all it is empty.
    struct Case
    {
        const char *anrede, *titel, *vorname, *nachname, *expected;
    } cases[] = {
        {"Herr", "Dr.", "Hans", "Meier", "Herr Dr. Hans Meier"},
        {"Frau", "", "Eva", "Schulz", "Frau Eva Schulz"},
        {"", "", "", "Schulz", "Schulz"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        CUser u;
        u.Anrede = c.anrede, u.Titel = c.titel, u.Vorname = c.vorname, u.Nachname = c.nachname;
        EXPECT_EQ(u.GetAnredeName(), CString(c.expected)) << c.expected;
    }
}

TEST_F(UserDbTest, FirstAdministratorOnlyWhileNobodyCanLogIn)
{
    CUser u;
    // Asked before Exists(1) makes the table, because a missing table must count as one in which
    // nobody can log in.
    EXPECT_TRUE(u.NeedsFirstAdministrator()) << "no table yet";
    ASSERT_EQ(u.Exists(1), 1);
    EXPECT_TRUE(u.NeedsFirstAdministrator()) << "empty table";
    UINT id = u.CreateFirstAdministrator("chefin", "Start!2026");
    ASSERT_NE(id, 0u);
    EXPECT_EQ(value("SELECT Rights FROM user WHERE ID=" + std::to_string(id)), "10");
    EXPECT_TRUE(kvpassword::IsHash(value("SELECT Password FROM user WHERE ID=" + std::to_string(id))));
    EXPECT_FALSE(u.NeedsFirstAdministrator());
    CUser second;
    // The refusal is a 0 and no second row, as the count below confirms.
    EXPECT_EQ(second.CreateFirstAdministrator("eindringling", "x"), 0u) << "only on an empty table";
    EXPECT_EQ(value("SELECT COUNT(*) FROM user"), "1");
    // The new administrator gets in by the ordinary login, under the same id.
    EXPECT_EQ(CUser().CheckLogin("chefin", "Start!2026"), id);
}
