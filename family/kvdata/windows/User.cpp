/*
 * Reads and writes user records and decides logins. Lookups such as GetName, GetRights and both
 * forms of GetUserID copy the row they find into this object, so they replace the record it held.
 * Passwords are checked through PasswordMatches by the functions of kvpassword, which accept
 * Argon2id hashes and stored text; CheckLogin then swaps an outdated form for a fresh hash. The
 * first administrator is counted and inserted under a named lock.
 */
#include "family/kvdata/windows/User.h"

#include "core/Escape.h"
#include "core/KVTabellen.h"
#include "core/Sperre.h"
#include "core/SqlSecretScope.h"
#include "family/kvdata/windows/ElementRights.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/SubUser.h"

#include <sodium.h>

#include <cstdio>

CUser::CUser()
{
    m_strTable = "user";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("Name", &Name, 'S', 50, 0, 1);
    // Wide enough for the hash text of libsodium (crypto_pwhash_STRBYTES).
    m_Felder.Add("Password", &Password, 'S', crypto_pwhash_STRBYTES, 0, 1);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Anrede", &Anrede, 'S', 10);
    m_Felder.Add("Titel", &Titel, 'S', 50);
    m_Felder.Add("Vorname", &Vorname, 'S', 50, 0, 1);
    m_Felder.Add("Nachname", &Nachname, 'S', 50, 0, 1);
    m_Felder.Add("Rights", &Rights, 'i', 0, 0, 1);
    m_Felder.Add("Email", &Email, 'S', 100, 0, 1);
    m_Felder.Add("FirstLogin", &FirstLogin, 'D', 8, 0, 1);
}

bool CUser::LoadFirst(MYSQL_RES* res)
{
    // A failed query arrives here as null and is treated like an empty result, so callers read
    // cleared fields rather than those of the previous user.
    MYSQL_ROW row = res ? FetchRow(res) : nullptr;
    bool found = row && GetData(row);
    if (!found)
        Blank();
    if (res)
        FreeResult(res);
    return found;
}

UINT CUser::GetUserID(const char* name)
{
    // Cleared first, so a name without a row returns 0. The other fields keep their old values in
    // that case, unlike after LoadFirst.
    ID = 0;
    MYSQL_RES* res = NewQuery("SELECT * FROM %s WHERE Name='%s'", GetFullTableName(), Escape(name).c_str());
    if (!res)
        return 0;
    MYSQL_ROW row = FetchRow(res);
    if (row)
        GetData(row);
    FreeResult(res);
    return ID;
}

int CUser::GetUserID(const char* email, const char* password)
{
    if (!email || !*email)
        return 0;
    // Stays in the record when no row is found; the -1 returned then also covers a failed query.
    ID = UINT(-1);
    MYSQL_RES* res = NewQuery("SELECT * FROM %s WHERE Email='%s'", GetFullTableName(), Escape(email).c_str());
    MYSQL_ROW row = res ? FetchRow(res) : nullptr;
    if (!row)
    {
        if (res)
            FreeResult(res);
        return -1;
    }
    GetData(row);
    FreeResult(res);
    // A null password counts as empty, and an empty one matches only a user without a stored
    // password. A password given for such a user ends in -2.
    std::string given = password ? password : "";
    if (given.empty())
        return Password.empty() ? int(ID) : -3;
    // The result is not used here: only CheckLogin renews the stored form.
    bool rehash = false;
    if (!PasswordMatches(given, rehash))
        return -2;
    return int(ID);
}

UINT CUser::Add()
{
    ID = 0;
    // Kept apart from the record, because a found row overwrites Name along with the other fields.
    std::string name = Name;
    // The lookup loads an existing user of that name over the record.
    if (GetUserID(name.c_str()))
        return ID;
    Name = name;
    CSqlSecretScope secret;
    Insert();
    return ID;
}

int CUser::OtherUserNamed(const std::string& name, UINT exceptID)
{
    return CountRows(Format("SELECT COUNT(*) FROM %s WHERE Name='%s' AND ID<>%u", GetFullTableName(),
                            Escape(name).c_str(), exceptID));
}

CString CUser::GetName(UINT id)
{
    LoadFirst(NewQuery("SELECT * FROM %s WHERE ID=%d", GetFullTableName(), int(id)));
    return Name;
}

UINT CUser::GetRights(const char* name)
{
    LoadFirst(NewQuery("SELECT * FROM %s WHERE Name='%s'", GetFullTableName(), Escape(name).c_str()));
    return Rights;
}

UINT CUser::GetMaxRights()
{
    MYSQL_RES* res = NewQuery("SELECT MAX(Rights) AS MaxRights FROM %s", GetFullTableName());
    if (!res)
        return 0;
    MYSQL_ROW row = FetchRow(res);
    UINT max = row ? UINT(GetIntField(row, "MaxRights")) : 0;
    FreeResult(res);
    return max;
}

std::optional<CUser::Rechte> CUser::GetRightsNow(UINT id)
{
    // One statement fetches both levels, so no change can fall between two queries. The record's
    // own fields stay untouched.
    MYSQL_RES* res = NewQuery("SELECT Rights, (SELECT MAX(Rights) FROM %s) AS MaxRights FROM %s WHERE ID=%u",
                              GetFullTableName(), GetFullTableName(), id);
    if (!res)
        return std::nullopt;
    std::optional<Rechte> rechte;
    if (MYSQL_ROW row = FetchRow(res))
        rechte = Rechte{UINT(GetIntField(row, "Rights")), UINT(GetIntField(row, "MaxRights"))};
    FreeResult(res);
    return rechte;
}

const char* CUser::GetPassword()
{
    if (sodium_init() < 0)
        return "";
    // Two four-digit numbers in hexadecimal, as users know these passwords; drawn from the
    // system's secure generator.
    unsigned b = 1000 + randombytes_uniform(9000);
    unsigned a = 1000 + randombytes_uniform(9000);
    char text[16];
    // Each number lies between 1000 and 9999, which is 3E8 to 270F in hexadecimal, so the text has
    // six to eight characters: 1000 and 9999 give "3E8270F".
    std::snprintf(text, sizeof text, "%X%X", b, a);
    m_strNewPassword = text;
    // This changes only the record; the caller has to save it before the new password works for a
    // login.
    SetPassword(m_strNewPassword);
    // The pointer leads into m_strNewPassword and is good until the next call or the end of this
    // object.
    return m_strNewPassword.c_str();
}

char* CUser::GetPasswordByEmail(const char* email)
{
    LoadFirst(NewQuery("SELECT * FROM %s WHERE Email='%s'", GetFullTableName(), Escape(email).c_str()));
    // The lookup above still loads the user's row. The buffer is writable by the caller, so its
    // terminator is set anew each time.
    m_szEmpty[0] = '\0';
    return m_szEmpty;
}

CString CUser::GetAnredeName()
{
    std::string text = Anrede + " " + Titel + " " + Vorname + " " + Nachname;
    // Two empty parts in the middle leave three blanks in a row, as in "Herr   Muster"; the first
    // pass makes two of them, the second one.
    Replace(text, "  ", " ");
    Replace(text, "  ", " ");
    return Trim(text);
}

void CUser::operator=(CUser* other)
{
    if (!other)
        return;
    // A field added to the class must be added here as well. m_strNewPassword is not taken over.
    ID = other->ID;
    IDPerson = other->IDPerson;
    Name = other->Name;
    Password = other->Password;
    IDAdr = other->IDAdr;
    Anrede = other->Anrede;
    Titel = other->Titel;
    Vorname = other->Vorname;
    Nachname = other->Nachname;
    Email = other->Email;
    FirstLogin = other->FirstLogin;
    Rights = other->Rights;
}

void CUser::SetPassword(const std::string& plain)
{
    // An empty text is not hashed, because an empty Password is what the login checks read as "no
    // password set".
    Password = plain.empty() ? std::string() : kvpassword::Hash(plain);
}

bool CUser::PasswordMatches(const std::string& given, bool& rehash) const
{
    // Set whether or not the password matches, so it means something only after a successful
    // check.
    rehash = kvpassword::NeedsRehash(Password);
    return kvpassword::Verify(Password, given);
}

void CUser::StoreRehashed(const std::string& plain)
{
    std::string hash = kvpassword::Hash(plain);
    // A table of the old layout is widened first: a hash cut to the old width would lock
    // the user out.
    if (hash.empty() || !Exists(0))
        return;
    CSqlSecretScope secret;
    // Only this column is written, so changes made elsewhere to the user's other columns since the
    // row was loaded survive.
    NewQuery("UPDATE %s SET Password='%s' WHERE ID=%u", GetFullTableName(), Escape(hash).c_str(), ID);
    Password = hash;
}

UINT CUser::CheckLogin(const char* name, const char* password)
{
    if (!name || !*name || !GetUserID(name))
        return 0;
    std::string given = password ? password : "";
    if (Password.empty())
        return given.empty() ? ID : 0;
    bool rehash = false;
    if (given.empty() || !PasswordMatches(given, rehash))
        return 0;
    // Renewal is possible only at this point, where the plain password is at hand and known to be
    // right.
    if (rehash)
        StoreRehashed(given);
    return ID;
}

bool CUser::NeedsFirstAdministrator()
{
    if (!Exists(0))
        return true;
    return GetCount().Long() == 0;
}

UINT CUser::CreateFirstAdministrator(const char* name, const char* password)
{
    if (!name || !*name || !Exists(1))
        return 0;
    // The slow hash is made before the lock, so the other desks do not wait for it.
    const std::string hash = password && *password ? kvpassword::Hash(password) : std::string();
    // Going on without a hash would create an administrator who has no password at all.
    if (password && *password && hash.empty())
        return 0;
    // Desks that open on an empty table at once: one of them counts and inserts under the lock,
    // the others then find a user and are sent to the login.
    CSperre sperre(GetDatabase(), std::string("kvfirstadmin.") + GetFullTableName());
    // A count that fails is no empty table.
    if (!sperre.Ok() || CountRows(Format("SELECT COUNT(*) FROM %s", GetFullTableName())) != 0)
        return 0;
    // Drops what an earlier lookup left in the record, which would otherwise go into the new row.
    Blank();
    ID = 0;
    Name = name;
    Password = hash;
    Rights = kMaxRightsLevel;
    CSqlSecretScope secret;
    return QuickInsert();
}

namespace kvpassword
{
namespace
{
bool ready()
{
    // sodium_init returns 1 when the library is already set up, so only a negative value is a
    // failure.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// The interactive limits, unless a test program asked for the lowest.
unsigned long long s_ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
// NeedsRehash compares against these limits too, so changing them makes existing hashes due for
// renewal at the next login.
size_t s_mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
} // namespace

void UseLowestCostForTests()
{
    s_ops = crypto_pwhash_OPSLIMIT_MIN;
    s_mem = crypto_pwhash_MEMLIMIT_MIN;
}

std::string Hash(const std::string& plain)
{
    char out[crypto_pwhash_STRBYTES];
    // The algorithm is named explicitly so that the text starts with the prefix IsHash looks for.
    if (!ready() ||
        crypto_pwhash_str_alg(out, plain.data(), plain.size(), s_ops, s_mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::string();
    return out;
}

bool IsHash(const std::string& stored)
{
    return stored.rfind("$argon2id$", 0) == 0;
}

bool Verify(const std::string& stored, const std::string& given)
{
    if (!ready())
        return false;
    // Salt and limits are read from the stored text, so hashes made with other limits still
    // verify.
    if (IsHash(stored))
        return crypto_pwhash_str_verify(stored.c_str(), given.data(), given.size()) == 0;
    // A row imported with its password as text: compared exactly, in constant time.
    return stored.size() == given.size() && sodium_memcmp(stored.data(), given.data(), given.size()) == 0;
}

bool NeedsRehash(const std::string& stored)
{
    if (!IsHash(stored))
        return true;
    // Non-zero covers differing limits as well as a text libsodium cannot parse.
    return crypto_pwhash_str_needs_rehash(stored.c_str(), s_ops, s_mem) != 0;
}
} // namespace kvpassword

void RegisterUserTables()
{
    // The names repeat the m_strTable values set in the constructors, so a renamed table must
    // change in both places.
    RegisterKvTabelle<CUser>("user");
    RegisterKvTabelle<CSubUser>("subuser");
    RegisterKvTabelle<CVermittler>("vermittler");
    RegisterKvTabelle<CElementRights>("elementrights");
}

std::string CUser::ListeSql()
{
    return Format("SELECT * FROM %s ORDER BY Name", GetFullTableName());
}
