#pragma once
// The users of the program (table user) and the password rules of a login: passwords are kept
// as salted Argon2id hashes, never as text.

#include "core/Datum.h"
#include "core/Tabelle.h"

#include <optional>
#include <string>

class CUser : public CTabelle
{
  public:
    CUser();
    CUser(const CUser&) = default;
    CUser& operator=(const CUser&) = default;

    // Every user by name, for the user list.
    std::string ListeSql();

    // The id of the user with this login name, the row loaded; 0 when there is none.
    UINT GetUserID(const char* name);
    // The id of the user with this e-mail address when the password matches; 0 for an empty
    // address, -1 for no such user, -3 for an empty password where one is set, -2 for a wrong one.
    int GetUserID(const char* email, const char* password);
    // Inserts the record unless a user of its name exists (then that row is loaded); the id.
    UINT Add();
    // Whether another user (not the one with exceptID) has a name the database holds equal to
    // this one, by the column's own comparison (case, accents and trailing blanks as it
    // treats them): 1 yes, 0 no, -1 when the table could not be read.
    int OtherUserNamed(const std::string& name, UINT exceptID);
    CString GetName(UINT id);
    UINT GetRights(const char* name);
    UINT GetMaxRights();
    // The rights level of the user with this id and the highest level of the table, as the
    // table holds them now; nothing when no such user exists (deleted) or the table could not
    // be read.
    struct Rechte
    {
        UINT eigene = 0;
        UINT hoechste = 0;
    };
    std::optional<Rechte> GetRightsNow(UINT id);
    // A new random password: its hash goes into Password, the text is returned this once.
    const char* GetPassword();
    // Stored passwords cannot be read back: always the empty text.
    char* GetPasswordByEmail(const char* email);
    CString GetAnredeName();
    void operator=(CUser* other);

    // Stores the hash of a password in the record (an empty password stays empty: no password).
    void SetPassword(const std::string& plain);
    // Whether a login name and password are right; the user's id (row loaded) or 0. A password
    // still stored as text is replaced by its hash on its first right login.
    UINT CheckLogin(const char* name, const char* password);
    // True while nobody could log in: the table is missing or has no row.
    bool NeedsFirstAdministrator();
    // Creates the first user with the highest rights level; its id, 0 when users exist already
    // or the row could not be written.
    UINT CreateFirstAdministrator(const char* name, const char* password);

    unsigned int IDPerson = 0;
    std::string Name;
    std::string Password;
    unsigned int Rights = 0;
    unsigned int IDAdr = 0;
    std::string Anrede;
    std::string Titel;
    std::string Vorname;
    std::string Nachname;
    std::string Email;
    CDatum FirstLogin;

    // The rights level the first administrator gets, the top of the administration's range.
    static constexpr unsigned kMaxRightsLevel = 10;

  private:
    // Loads the first row of a lookup (none: fields cleared) and frees the result.
    bool LoadFirst(MYSQL_RES* res);
    // Verifies the given password against the stored one; rehash tells that the stored form
    // should be replaced by a fresh hash.
    bool PasswordMatches(const std::string& given, bool& rehash) const;
    void StoreRehashed(const std::string& plain);

    std::string m_strNewPassword;
    char m_szEmpty[1] = {};
};

// Argon2id hashing of passwords (libsodium, interactive limits).
namespace kvpassword
{
// The hash in libsodium's text form ("$argon2id$..."); empty when hashing failed.
std::string Hash(const std::string& plain);
bool IsHash(const std::string& stored);
// Exact check of a password against a stored hash or, for rows imported as text, the text.
bool Verify(const std::string& stored, const std::string& given);
// Whether a stored form should be replaced: text, or a hash with older limits.
bool NeedsRehash(const std::string& stored);
// Test programs only: hashes at libsodium's lowest limits from now on. A test's passwords guard
// nothing, and the interactive limits cost a fifth of each window test's start.
void UseLowestCostForTests();
} // namespace kvpassword

// Registers the tables of users, agents and element rights for the table check.
void RegisterUserTables();
