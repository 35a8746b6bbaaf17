#include "things/shop/ThingWKUser.h"

#include "core/Escape.h"
#include "core/RowReading.h"
#include "core/Transaktion.h"
#include "things/shop/ShopSecrets.h"
#include "things/shop/ThingWK.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

namespace
{
// Writes the columns `change` sets over the row as read, telling nobody: the shop's server has no
// one to tell. Where another request changed one of them meanwhile, `change` runs again on the
// row as it now is and may decline; a row that is gone is not written. True when written.
template <class Change> bool storeSilently(CTabelle& row, Change change)
{
    // Requests of one user at once touch the same columns (the last activity): a few rounds settle it.
    for (int round = 0; round < 3; ++round)
    {
        if (!change())
            return false;
        if (row.UpdateChangedSilently() == 1)
            return true;
        if (!row.OthersChangedRow())
            return false;
    }
    return false;
}

size_t utf8Length(const std::string& text)
{
    return size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The first `chars` characters of a UTF-8 text.
std::string utf8Prefix(const std::string& text, size_t chars)
{
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if ((text[i] & 0xC0) != 0x80 && seen++ == chars)
            return text.substr(0, i);
    return text;
}
} // namespace

bool FitsShopColumn(const std::string& text, unsigned width)
{
    return !text.empty() && text.find('\0') == std::string::npos && utf8Length(text) <= width;
}

bool IsShopSessionID(const std::string& sid)
{
    return sid.size() == kShopSessionIDWidth && std::all_of(sid.begin(), sid.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'A' && c <= 'F');
           });
}

std::string NewShopSessionID()
{
    return RandomHex(kShopSessionIDWidth / 2);
}

bool IsShopName(const std::string& name)
{
    // A control character would show the name as another one ("meier\0x" as "meier").
    return FitsShopColumn(name, CThingWKUser::kNameWidth) &&
           std::none_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

CThingWKUser::CThingWKUser()
{
    m_strTable = "thingwkuser";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDLastWK", &IDLastWK, 'i', 10, 0, 1);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("IDAdrL", &IDAdrL, 'i', 10, 0, 1);
    m_Felder.Add("SID", &SID, 'S', kShopSessionIDWidth, 0, 1);
    m_Felder.Add("LogedIn", &LogedIn, 'i', 1, 0, 1);
    m_Felder.Add("Visitcard", &Visitcard, 'i', 1, 0, 1);
    m_Felder.Add("PrintHomepage", &PrintHomepage, 'i', 1, 0, 1);
    m_Felder.Add("ConfirmAGB", &ConfirmAGB, 'i', 1, 0, 1);
    m_Felder.Add("Name", &Name, 'S', kNameWidth, 30, 1);
    // Wide enough for the hash text, which is all the column ever holds.
    m_Felder.Add("Password", &Password, 'S', crypto_pwhash_STRBYTES, 0, 1);
    m_Felder.Add("Email", &Email, 'S', 50, 50, 1);
    m_Felder.Add("RegDate", static_cast<CDatum*>(&Reg), 'D', 8, 0, 1);
    m_Felder.Add("RegTime", static_cast<CZeit*>(&Reg), 'Z', 8, 0, 1);
    m_Felder.Add("LastActivityDate", static_cast<CDatum*>(&LastActivity), 'D', 10, 0, 1);
    m_Felder.Add("LastActivityTime", static_cast<CZeit*>(&LastActivity), 'Z', 10, 0, 1);
    m_Felder.Add("LastLoginDate", static_cast<CDatum*>(&LastLogin), 'D', 10, 0, 1);
    m_Felder.Add("LastLoginTime", static_cast<CZeit*>(&LastLogin), 'Z', 10, 0, 1);
    m_Felder.Add("PayPal_PAYERID", &PayPal_PAYERID, 'S', 13, 13, 1);
}

int CThingWKUser::findBy(const char* column, const std::string& value, unsigned width)
{
    // A text longer than its column (or with a NUL) can name no row: no statement at all.
    if (!FitsShopColumn(value, width))
    {
        Blank();
        ID = 0;
        return 0;
    }
    const std::string text = EscapeFor(connection(), value.data(), value.size());
    return int(LoadFirstRow(
        *this, Format("SELECT * FROM %s WHERE %s='%s'", GetFullTableName(), column, text.c_str())));
}

int CThingWKUser::FindBySID(std::string sid)
{
    if (!IsShopSessionID(sid))
    {
        Blank();
        ID = 0;
        return 0;
    }
    return findBy("SID", sid, kShopSessionIDWidth);
}

int CThingWKUser::FindByName(std::string name)
{
    return findBy("Name", name, kNameWidth);
}

int CThingWKUser::FindByEmail(std::string email)
{
    return findBy("Email", email, 50);
}

int CThingWKUser::FindByPayPalPayerID(std::string payerID)
{
    return findBy("PayPal_PAYERID", payerID, 13);
}

bool CThingWKUser::Login(const std::string& sid, std::string name, std::string password)
{
    Blank();
    ID = 0;
    if (!IsShopSessionID(sid) || !IsShopName(name))
        return false;
    // Names are not unique: the first user of the name whose hash takes the password.
    const std::string text = EscapeFor(connection(), name.data(), name.size());
    const std::vector<unsigned> ids = ReadFirstColumn(
        *this, Format("SELECT ID FROM %s WHERE Name='%s' ORDER BY ID", GetFullTableName(), text.c_str()));
    unsigned found = 0;
    for (unsigned id : ids)
        if (Seek(int(id)) && CheckShopPassword(Password, password))
        {
            found = id;
            break;
        }
    // The login gets a session id of its own, so an id the client chose (or an attacker planted)
    // never leads to the account.
    const std::string fresh = found ? NewShopSessionID() : std::string();
    if (fresh.empty())
    {
        Blank();
        ID = 0;
        return false;
    }
    CThingWK cart;
    cart.SetDatabase(GetDatabase());
    const bool sessionCart = cart.FindBySID(sid) != 0;
    // What the customer put into the cart before logging in stays his.
    const bool keepCart = sessionCart && cart.GetLineCount();
    const std::string checked = Password;
    const bool stored = storeSilently(*this, [&] {
        // An account changed meanwhile may have another password by now.
        if (Password != checked && !CheckShopPassword(Password, password))
            return false;
        if (!IsShopPasswordHash(Password))
        {
            const std::string hash = HashShopPassword(password);
            if (!hash.empty())
                Password = hash;
        }
        SetSID(fresh);
        if (keepCart)
            IDLastWK = cart.ID;
        LogedIn = 1;
        LastActivity.Now();
        LastLogin.Now();
        return true;
    });
    // The carts follow only a login that was stored, or they would carry an id nobody holds.
    if (!stored)
    {
        Blank();
        ID = 0;
        return false;
    }
    handOverCart(cart, sessionCart, keepCart, fresh);
    return true;
}

void CThingWKUser::handOverCart(CThingWK& cart, bool sessionCart, bool keepCart, const std::string& fresh)
{
    if (keepCart)
    {
        cart.SetSID(fresh);
        return;
    }
    if (sessionCart)
    {
        // The old id leads to nothing any more.
        cart.SID.clear();
        cart.UpdateChangedSilently();
    }
    CThingWK last;
    last.SetDatabase(GetDatabase());
    if (IDLastWK && last.Seek(int(IDLastWK)))
        last.SetSID(fresh);
}

void CThingWKUser::Logout()
{
    if (!LogedIn || !ID)
        return;
    // Another request of the user may have stored its activity meanwhile: the logout holds all the same.
    storeSilently(*this, [&] {
        LogedIn = 0;
        LastActivity.Now();
        return true;
    });
    Blank();
    ID = 0;
}

void CThingWKUser::UpdateActivity()
{
    if (!LogedIn || !ID)
        return;
    LastActivity.Now();
    // Refused only where another request stored a newer activity or the user is gone.
    UpdateChangedSilently();
}

bool CThingWKUser::HasLiveLogin() const
{
    return ID && LogedIn && LastActivity.SecondsUntilNow() <= kIdleSeconds;
}

void CThingWKUser::LogoutIdleUsers()
{
    CThingWKUser each;
    each.SetDatabase(GetDatabase());
    const std::vector<unsigned> ids =
        ReadFirstColumn(each, Format("SELECT ID FROM %s WHERE LogedIn", GetFullTableName()));
    for (unsigned id : ids)
    {
        // Read under the row's lock: a request of the user coming meanwhile waits, so a user
        // active since the look is not logged out.
        CTransaktion einheit(GetDatabase());
        const bool idle =
            LoadFirstRow(each, Format("SELECT * FROM %s WHERE ID=%u FOR UPDATE", GetFullTableName(), id)) &&
            each.LogedIn && each.LastActivity.SecondsUntilNow() > kIdleSeconds;
        if (idle)
            each.LogedIn = 0;
        einheit.Ende(!idle || each.UpdateChangedSilently() == 1);
    }
}

bool CThingWKUser::IsAdmin()
{
    if (!HasLiveLogin())
        return false;
    CThingAdmin admin;
    admin.SetDatabase(GetDatabase());
    return HasRow(admin, Format("SELECT * FROM %s WHERE IDParent=%u", admin.GetFullTableName(), ID));
}

void CThingWKUser::SetSID(std::string sid)
{
    if (!IsShopSessionID(sid))
        return;
    // Not from this user's own row: only the columns that differ from the row as read are
    // written, so a session it already holds would be lost.
    Execute(Format("UPDATE %s SET SID='' WHERE SID='%s' AND ID<>%u", GetFullTableName(), sid.c_str(), ID));
    SID = sid;
}

int CThingWKUser::SaveAccount(std::string sid, int adr, int adrL)
{
    if (!IsShopSessionID(sid) || (!Name.empty() && !IsShopName(Name)))
        return 0;
    SetSID(sid);
    IDAdr = unsigned(adr);
    IDAdrL = unsigned(adrL);
    NewPassword.clear();
    if (!PlainPassword.empty())
        Password = HashShopPassword(PlainPassword);
    else if (Password.empty())
    {
        // 128 bits of the kernel's randomness; the clear text leaves only through NewPassword.
        NewPassword = RandomHex(16);
        Password = NewPassword.empty() ? std::string() : HashShopPassword(NewPassword);
    }
    PlainPassword.clear();
    if (Password.empty())
    {
        NewPassword.clear();
        return 0;
    }
    bool stored = false;
    if (ID)
        stored = storeAccount();
    else
    {
        Reg.Now();
        LastActivity.Now();
        stored = QuickSave() != 0;
    }
    if (stored)
        return int(ID);
    // A password of an account that was not saved must not go out.
    NewPassword.clear();
    return 0;
}

bool CThingWKUser::storeAccount()
{
    // Only this save's columns over the account as read: another desk's work in the others stays,
    // and an account gone or changed in the same columns meanwhile is not written.
    if (UpdateChangedSilently() != 1)
        return false;
    // The activity on its own: another request of the user storing its own meanwhile is no reason
    // to refuse the account.
    LastActivity.Now();
    if (UpdateChangedSilently() != 1)
        return OthersChangedRow();
    // Also where nothing differed from the row as read, which a deleted account would pass.
    return RowExists() == 1;
}

void CThingWKUser::MakeUniqueName(std::string& name)
{
    CThingWKUser probe;
    probe.SetDatabase(GetDatabase());
    for (unsigned n = 1;; ++n)
    {
        const std::string number = std::to_string(n);
        // The base gives way to the number, so the candidate fits the column.
        const std::string candidate = utf8Prefix(name, kNameWidth - number.size()) + number;
        const std::string text = EscapeFor(probe.connection(), candidate.data(), candidate.size());
        MYSQL_RES* res = probe.Query(
            Format("SELECT ID FROM %s WHERE Name='%s' LIMIT 1", probe.GetFullTableName(), text.c_str())
                .c_str());
        const bool taken = res && probe.GetRowCount(res) > 0;
        probe.FreeResult(res);
        if (!taken)
        {
            name = candidate;
            return;
        }
    }
}

int CThingWKUser::Register()
{
    // A name that cannot be shown as it is counts as none.
    if (!IsShopName(Name))
        return RegisterStatus = 2, 0;
    CThingWKUser other;
    other.SetDatabase(GetDatabase());
    if (other.FindByName(Name))
        return RegisterStatus = 10, 0;
    if (PlainPassword.empty())
        return RegisterStatus = 3, 0;
    if (PasswordRepeat.empty())
        return RegisterStatus = 7, 0;
    if (PasswordRepeat != PlainPassword)
        return RegisterStatus = 8, 0;
    if (Email.empty())
        return RegisterStatus = 4, 0;
    ID = 0;
    const int id = SaveAccount(SID, int(IDAdr), int(IDAdrL));
    PasswordRepeat.clear();
    RegisterStatus = id ? 11 : 0;
    return id;
}

CThingAdmin::CThingAdmin()
{
    m_strTable = "thingadmin";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDParent", &IDParent, 'i', 10, 0, 1);
}
