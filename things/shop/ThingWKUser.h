#pragma once
// The shop's customers (thingwkuser) and its administrators (thingadmin): login and logout,
// the time-out of idle logins, the hand-over of the cart between a browser session and its
// user, the look-ups and the account save. Results go back as values, never as messages.
//
// Passwords are kept only as Argon2id hashes in `Password`. The shop hands a password in as
// clear text: to Login, or in `PlainPassword` before SaveAccount or Register.

#include "core/DatumZeit.h"
#include "core/Tabelle.h"

#include <string>

class CThingWK;

class CThingWKUser : public CTabelle
{
  public:
    CThingWKUser();

    // True when a user of that name has that password; then the user carries a new session id
    // (GetSID), the session's cart or the user's last cart carries it too, and the user is logged
    // in. A failed login writes nothing and leaves the object cleared; an account another desk
    // deleted meanwhile, or saved again with another password, fails too. Only the login's
    // columns are written, so another desk's work on the account stays. An account that still
    // keeps its password in the clear gets the hash.
    bool Login(const std::string& sid, std::string name, std::string password);
    void Logout();
    void UpdateActivity();
    // Logs out every user whose last request lies more than the time-out in the past.
    void LogoutIdleUsers();
    bool IsLoggedIn() const { return LogedIn != 0; }
    // Logged in and not idle beyond the time-out: what a request that writes needs.
    bool HasLiveLogin() const;
    bool IsAdmin();
    std::string GetSID() const { return SID; }
    // Takes the session id from every other user and gives it to this one (not saved here).
    void SetSID(std::string sid);

    // Saves the user with the session and the two addresses; the user's ID, 0 when nothing
    // could be saved. A password in PlainPassword is stored as its hash; a user without any
    // gets a random one, whose clear text is handed back once in NewPassword. A loaded user gets
    // only the columns this save changed, over the row as read: 0 when another desk deleted it
    // or changed one of them meanwhile, while its work in the other columns stays.
    int SaveAccount(std::string sid, int adr, int adrL);

    int FindBySID(std::string sid);
    int FindByName(std::string name);
    int FindByEmail(std::string email);
    int FindByPayPalPayerID(std::string payerID);

    // The first of name1, name2, ... that no user carries, kept within the column's width.
    void MakeUniqueName(std::string& name);
    // Checks the entered account (RegisterStatus tells which check failed) and saves it; the
    // new ID or 0.
    int Register();

    // Seconds without a request after which a login lapses.
    static constexpr int kIdleSeconds = 1800;
    static constexpr unsigned kNameWidth = 30;

    unsigned IDLastWK = 0;
    unsigned IDAdr = 0;
    unsigned IDAdrL = 0;
    std::string SID;
    int LogedIn = 0;
    int Visitcard = 0;
    int PrintHomepage = 0;
    int ConfirmAGB = 0;
    std::string Name;
    std::string Password; // the hash text
    std::string Email;
    CDatumZeit Reg;
    CDatumZeit LastActivity;
    CDatumZeit LastLogin;
    std::string PayPal_PAYERID;

    int RegisterStatus = 0;
    // Entered by the shop, never stored as such.
    std::string PlainPassword;
    std::string PasswordRepeat;
    // The clear text of a password SaveAccount made, for the shop to send once.
    std::string NewPassword;

  private:
    int findBy(const char* column, const std::string& value, unsigned width);
    // SaveAccount's write of a loaded user; true when stored.
    bool storeAccount();
    // After a stored login: the session's cart with lines goes to the new session id, else an
    // empty one of the session is let go and the user's last cart gets the id.
    void handOverCart(CThingWK& cart, bool sessionCart, bool keepCart, const std::string& fresh);
};

class CThingAdmin : public CTabelle
{
  public:
    CThingAdmin();
};

// Whether a text can be a shop key: not empty, at most `width` characters; session ids are the
// program's own form (128 random bits as hexadecimal digits), names have no control
// characters. Keys that fail match nothing and write nothing.
constexpr unsigned kShopSessionIDWidth = 32;
bool IsShopSessionID(const std::string& sid);
bool FitsShopColumn(const std::string& text, unsigned width);
bool IsShopName(const std::string& name);
// A new session id, for a browser session and for each login; empty when no randomness.
std::string NewShopSessionID();
