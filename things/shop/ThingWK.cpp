/*
 * Keeps the carts of the shop's sessions and turns a cart into a bill. Changes of quantity run
 * through changeLine, which takes the session's lock, opens the cart and hands a line object to a
 * callback. The sums are computed by the database from the cart lines and thingdeal at each call,
 * so they need a cart already loaded into ID. Book takes the same lock, then lets
 * bookInTransaction write the bill and empty the cart as one unit, drawing another number when the
 * first was taken.
 */
#include "things/shop/ThingWK.h"

#include "core/Escape.h"
#include "core/RowReading.h"
#include "core/Sperre.h"
#include "core/Transaktion.h"
#include "family/kvimmoass/records/Adresse.h"
#include "things/shop/ThingBill.h"
#include "things/shop/ThingWKUser.h"

#include <cmath>

const char* const kShopBookingFailed =
    "Die Bestellung konnte nicht verbucht werden. Bitte versuchen Sie es erneut.";

namespace
{
const char* const kSuccess = "SUCCESS";
// MySQL's error number for a second row with the same unique key; it tells a taken bill number
// from other failures.
constexpr unsigned kErrDuplicateKey = 1062;

// One hook for the whole process, built on first use, so it can be set whatever the order of
// static initialisation.
std::function<void()>& bookingHook()
{
    static std::function<void()> hook;
    return hook;
}

// A table object only for the full name of a neighbouring table on the same database.
struct NamedTable : CTabelle
{
    NamedTable(const char* name, CDatenbank* db)
    {
        m_strTable = name;
        SetDatabase(db);
    }
};

// The lock that lets one request of a session at a time work on its cart: two tabs of one
// session would otherwise make two carts, overwrite each other's quantities or add a piece to a
// line the booking is just deleting.
std::string sessionLock(CTabelle& cart, const std::string& sid)
{
    // Changing and booking must use the same name, or they would not exclude each other.
    return "kvwk." + sid + "." + cart.GetFullTableName();
}

// The first column of the first row as money; 0 when there is none (or it is NULL).
CMoney firstMoney(CTabelle& via, const std::string& sql, const char* column)
{
    CMoney value;
    MYSQL_RES* res = via.Query(sql.c_str());
    // The value is taken before the result is freed, because the row points into that result.
    if (MYSQL_ROW row = via.FetchRow(res))
        value = via.GetMoneyField(row, column);
    via.FreeResult(res);
    return value;
}
} // namespace

void CThingWK::SetBookingHook(std::function<void()> hook)
{
    bookingHook() = std::move(hook);
}

CThingWKPos::CThingWKPos()
{
    m_strTable = "thingwkpos";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDThingWK", &IDThingWK, 'i', 10, 0, 1);
    m_Felder.Add("IDThing", &IDThing, 'i', 10, 0, 1);
    m_Felder.Add("Menge", &Menge, 'i', 5, 0, 1);
}

// On a hit the members hold the line. With a zero id it returns before touching them, so they keep
// what they held.
int CThingWKPos::Find(int cart, int thing)
{
    if (!cart || !thing)
        return 0;
    return int(LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDThingWK=%d AND IDThing=%d",
                                          GetFullTableName(), cart, thing)));
}

bool CThingWKPos::findOrPrepare(int cart, int thing)
{
    if (!cart || !thing)
        return false;
    if (!Find(cart, thing))
    {
        // The new line exists only in memory until the caller saves it; ID 0 marks it as not yet
        // stored.
        Blank();
        ID = 0;
        IDThingWK = unsigned(cart);
        IDThing = unsigned(thing);
        Menge = 0;
    }
    return true;
}

bool CThingWKPos::SetQuantity(int cart, int thing, int quantity)
{
    if (quantity < 0 || quantity > kMaxQuantity || !findOrPrepare(cart, thing))
        return false;
    // A line of 3 pieces goes to 0, and the next call with 0 brings it to 1. A line just prepared
    // has 0 and so also becomes 1.
    if (quantity == 0)
        Menge = Menge ? 0 : 1;
    else
        Menge = quantity;
    return QuickSave() != 0;
}

bool CThingWKPos::Increment(int cart, int thing)
{
    // A new line goes from 0 to 1; a line at 9999 stays as it is and the answer is false.
    if (!findOrPrepare(cart, thing) || Menge >= kMaxQuantity)
        return false;
    ++Menge;
    return QuickSave() != 0;
}

void CThingWKPos::Decrement(int cart, int thing)
{
    // A pair without a line is prepared with 0 and ends here, so taking a piece away never creates
    // a row.
    if (!findOrPrepare(cart, thing) || Menge == 0)
        return;
    --Menge;
    QuickSave();
}

int CThingWKPos::GetQuantity(int cart, int thing)
{
    return Find(cart, thing) ? Menge : 0;
}

CThingWK::CThingWK()
{
    m_strTable = "thingwk";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    // The column is as wide as the length IsShopSessionID demands, so an accepted id fits whole.
    m_Felder.Add("SID", &SID, 'S', kShopSessionIDWidth, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
}

int CThingWK::FindBySID(std::string sid)
{
    // An accepted id holds only digits and A to F, which is why it enters the statement unescaped.
    // A refused one blanks the object, so a cart loaded earlier is not taken for this session's.
    if (!IsShopSessionID(sid))
    {
        Blank();
        ID = 0;
        return 0;
    }
    return int(
        LoadFirstRow(*this, Format("SELECT * FROM %s WHERE SID='%s'", GetFullTableName(), sid.c_str())));
}

// Counts rows, not pieces: three pieces of one entry count once, and a line switched to 0 still
// counts. A failed query counts as 0.
unsigned long CThingWK::GetLineCount()
{
    if (!ID)
        return 0;
    CThingWKPos pos;
    pos.SetDatabase(GetDatabase());
    MYSQL_RES* res =
        pos.Query(Format("SELECT ID FROM %s WHERE IDThingWK=%u ", pos.GetFullTableName(), ID).c_str());
    const unsigned long count = res ? pos.GetRowCount(res) : 0;
    pos.FreeResult(res);
    return count;
}

bool CThingWK::OpenForSession(std::string sid)
{
    if (!IsShopSessionID(sid))
        return false;
    if (!FindBySID(sid))
    {
        Blank();
        ID = 0;
        SID = sid;
        Datum.Today();
        // The save has to leave the new ID in this object, since changeLine passes it on as the
        // cart of the line.
        return QuickSave() != 0;
    }
    const CDatum read = Datum;
    Datum.Today();
    // Nothing to write, but a cart another desk deleted takes no line.
    if (Datum == read)
        return RowExists() == 1;
    // Only the date over the cart as read: another desk's session id on it stays.
    return UpdateChangedSilently() == 1;
}

void CThingWK::SetSID(std::string sid)
{
    if (!IsShopSessionID(sid))
        return;
    // Without this step two carts could carry one id, and FindBySID would load whichever row came
    // first.
    Execute(Format("UPDATE %s SET SID='' WHERE SID='%s'", GetFullTableName(), sid.c_str()));
    SID = sid;
    // Only the id over the cart as read: another request's date on the cart stays.
    if (ID)
        UpdateChangedSilently();
    else
        QuickSave();
}

// The callback gets an unloaded line object and the cart's ID, and runs while the lock is held. It
// is not called for a bad session id, entry 0, a lock not obtained or a cart that could not be
// opened; the callers' result then stays false.
void CThingWK::changeLine(const std::string& sid, int thing,
                          const std::function<void(CThingWKPos&, int)>& change)
{
    if (!IsShopSessionID(sid) || !thing)
        return;
    CSperre sperre(GetDatabase(), sessionLock(*this, sid));
    if (!sperre.Ok())
        return;
    // The first change of a session makes its cart; every change dates it.
    if (!OpenForSession(sid))
        return;
    CThingWKPos pos;
    pos.SetDatabase(GetDatabase());
    change(pos, int(ID));
}

// Exactly one row is required. With none the joins find no price; with two each line would be
// counted twice, so 2 pieces at 10.00 would sum to 40.00 instead of 20.00.
bool CThingWK::hasPrice(int thing)
{
    NamedTable deal("thingdeal", GetDatabase());
    return deal.CountRows(
               Format("SELECT COUNT(*) FROM %s WHERE IDParent=%d", deal.GetFullTableName(), thing)) == 1;
}

bool CThingWK::SetQuantity(std::string sid, int thing, int quantity)
{
    // An entry without a price would be billed as free.
    if (quantity < 0 || quantity > CThingWKPos::kMaxQuantity || !hasPrice(thing))
        return false;
    bool done = false;
    changeLine(sid, thing, [thing, quantity, &done](CThingWKPos& pos, int cart) {
        done = pos.SetQuantity(cart, thing, quantity);
    });
    return done;
}

bool CThingWK::IncrementQuantity(std::string sid, int thing)
{
    if (!hasPrice(thing))
        return false;
    bool done = false;
    changeLine(sid, thing, [thing, &done](CThingWKPos& pos, int cart) { done = pos.Increment(cart, thing); });
    return done;
}

// Asks for no price, so a piece can still be taken out after its entry has lost its shop data.
void CThingWK::DecrementQuantity(std::string sid, int thing)
{
    changeLine(sid, thing, [thing](CThingWKPos& pos, int cart) { pos.Decrement(cart, thing); });
}

// Takes no lock and leaves the date alone, but loads the session's cart into this object in place
// of what it held.
int CThingWK::GetQuantity(std::string sid, int thing)
{
    if (!thing || !FindBySID(sid))
        return 0;
    CThingWKPos pos;
    pos.SetDatabase(GetDatabase());
    return pos.GetQuantity(int(ID), thing);
}

// The upper bounds belong to their band: 2000 costs 4.11, 2001 costs 8.22, and anything above
// 12000 costs 32.33. A weight of 0 or less costs nothing.
CMoney CThingWK::ShippingCostOfWeight(long weight)
{
    if (weight <= 0)
        return CMoney(0.0);
    if (weight <= 2000)
        return CMoney(4.11);
    if (weight <= 5000)
        return CMoney(8.22);
    if (weight <= 12000)
        return CMoney(16.33);
    return CMoney(32.33);
}

CMoney CThingWK::GetShippingCost()
{
    CThingWKPos pos;
    pos.SetDatabase(GetDatabase());
    NamedTable deal("thingdeal", GetDatabase());
    long weight = 0;
    // Weight is pieces times Gewicht over all lines: 2 x 900 + 1 x 300 = 2100, which falls into
    // the 8.22 band. A line without a thingdeal row gives NULL, which SUM leaves out.
    MYSQL_RES* res = pos.Query(Format("SELECT SUM(P.Menge*D.Gewicht) AS Gewicht FROM %s P LEFT JOIN %s D ON "
                                      "D.IDParent=P.IDThing WHERE P.IDThingWK=%u ",
                                      pos.GetFullTableName(), deal.GetFullTableName(), ID)
                                   .c_str());
    if (MYSQL_ROW row = pos.FetchRow(res))
        weight = pos.GetLongField(row, "Gewicht");
    pos.FreeResult(res);
    return ShippingCostOfWeight(weight);
}

CMoney CThingWK::GetNet()
{
    CThingWKPos pos;
    pos.SetDatabase(GetDatabase());
    NamedTable deal("thingdeal", GetDatabase());
    CMoney net = firstMoney(pos,
                            Format("SELECT SUM(P.Menge*D.VKB) AS Summe FROM %s P LEFT JOIN %s D ON "
                                   "D.IDParent=P.IDThing WHERE P.IDThingWK=%u ",
                                   pos.GetFullTableName(), deal.GetFullTableName(), ID),
                            "Summe");
    net.value = CMoney::RoundCents(net.value);
    net.decimals = 2;
    // Shipping is added only to goods that cost something, so an empty cart stays at 0, which the
    // booking takes as nothing to bill. Goods of 10.00 weighing 1500 give 14.11.
    if (net.value != 0)
        net += GetShippingCost();
    return net;
}

CMoney CThingWK::GetVAT()
{
    return CMoney(GetNet() * 0.19);
}

CMoney CThingWK::GetGross()
{
    // Read once, so the tax and the base it is added to come from the same state of the cart.
    const CMoney net = GetNet();
    return CMoney(net * 0.19 + net);
}

std::string CThingWK::Book(std::string sid, std::string& billNo, std::string transactionID)
{
    if (!FindBySID(sid))
        return "Konnte Warenkorb nicht finden.";
    CThingWKUser user;
    user.SetDatabase(GetDatabase());
    if (!user.FindBySID(sid))
        return "Konnte Benutzer nicht finden.";
    // Only a live login may turn a cart into a bill.
    if (!user.HasLiveLogin())
        return "Bitte melden Sie sich an.";
    // Each attempt starts from the caller's value: an empty one draws afresh, and billNo changes
    // only once an attempt is done.
    const std::string given = billNo;
    CSperre sperre(GetDatabase(), sessionLock(*this, sid));
    if (!sperre.Ok())
        return kShopBookingFailed;
    // A drawn number that another booking took in the meantime is drawn again.
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        std::string number = given;
        std::string answer;
        const Outcome outcome = bookInTransaction(user.ID, number, transactionID, given.empty(), answer);
        // Done also covers refusals such as an absent address; the answer tells which it was.
        if (outcome == Outcome::Done)
        {
            billNo = number;
            return answer;
        }
        // A number the caller gave would collide again, so only drawn ones are retried.
        if (outcome == Outcome::Failed || !given.empty())
            break;
    }
    return kShopBookingFailed;
}

CThingWK::Outcome CThingWK::bookInTransaction(unsigned user, std::string& billNo,
                                              const std::string& transactionID, bool numberDrawn,
                                              std::string& answer)
{
    CThingWKUser customer;
    customer.SetDatabase(GetDatabase());
    customer.Seek(int(user));
    CAdresse adr;
    adr.SetDatabase(GetDatabase());
    CAdresse adrL;
    adrL.SetDatabase(GetDatabase());

    // Each statement sees what others committed, so a booking that waited for the cart's lock
    // finds the cart as the other one left it.
    Execute("SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
    // Has to follow the isolation statement directly: MySQL applies that to the next transaction
    // only and refuses it inside a running one.
    CTransaktion transaction(GetDatabase());
    // Only the row lock is wanted, so the result is dropped at once. Other writers of this cart
    // row, a login moving it to a new session id among them, wait until the transaction ends.
    if (MYSQL_RES* res =
            Query(Format("SELECT ID FROM %s WHERE ID=%u FOR UPDATE", GetFullTableName(), ID).c_str()))
        FreeResult(res);
    const CMoney gross = GetGross();
    // A failed query also yields 0, so the transaction is checked before the amount is believed.
    if (!transaction.Ok())
        return Outcome::Failed;
    // Usually met when an order is sent twice: the first request billed the cart and emptied it,
    // the second waited and now finds 0. It is answered with the last bill's number instead of
    // making a second bill.
    if (gross.value <= 0)
    {
        CThingBill last;
        last.SetDatabase(GetDatabase());
        const std::string lastNo = last.GetLastBillNo(int(user));
        if (!transaction.Commit())
            return Outcome::Failed;
        if (lastNo.empty())
            answer = "Kein Rechnungsbetrag.";
        else if (billNo == lastNo)
            answer = kSuccess;
        else if (billNo.empty())
        {
            billNo = lastNo;
            answer = kSuccess;
        }
        else
            answer =
                "Kein Rechnungsbetrag. Möglicherweise ist Ihre Bestellung bereits verbucht. In diesem Fall "
                "finden Sie Ihre Rechnung oben unter 'meine Rechnungen'.";
        return Outcome::Done;
    }
    if (!customer.IDAdr || !adr.Seek(int(customer.IDAdr)))
    {
        answer = "Konnte Anschrift nicht finden.";
        // Nothing has been written yet; the commit just ends the transaction and releases the cart
        // row.
        return transaction.Commit() ? Outcome::Done : Outcome::Failed;
    }
    if (!customer.IDAdrL || !adrL.Seek(int(customer.IDAdrL)))
    {
        answer = "Konnte Lieferanschrift nicht finden.";
        return transaction.Commit() ? Outcome::Done : Outcome::Failed;
    }
    CThingBill bill;
    bill.SetDatabase(GetDatabase());
    if (billNo.empty())
        billNo = bill.NewBillNo();
    // The address goes in as text, not as an id, so a later change of the address leaves the bill
    // as it was.
    bill.Anschrift = adr.Briefkopf();
    bill.LAnschrift = adrL.IsEmpty() ? bill.Anschrift : adrL.Briefkopf();
    bill.BillNo = billNo;
    bill.Datum.Today();
    bill.IDThingWKUser = user;
    bill.Transactionid = transactionID;
    if (!transaction.Ok() || !bill.QuickInsert(false))
    {
        // Read before any other statement on this connection can replace the error number.
        const bool taken = GetDatabase() && mysql_errno(GetDatabase()->GetMySQL()) == kErrDuplicateKey;
        return numberDrawn && taken ? Outcome::NumberTaken : Outcome::Failed;
    }
    if (bookingHook())
        bookingHook()();

    CThingBillPos pos;
    pos.SetDatabase(GetDatabase());
    NamedTable things("things", GetDatabase());
    NamedTable lines("thingwkpos", GetDatabase());
    NamedTable deal("thingdeal", GetDatabase());
    // The conditions on P drop entries outside this cart and lines switched to 0, despite the LEFT
    // JOIN.
    MYSQL_RES* res =
        things.Query(Format("SELECT T.*, P.Menge AS Anzahl, D.VKB FROM %s T LEFT JOIN %s P ON P.IDThing=T.ID "
                            "LEFT JOIN %s D ON "
                            "D.IDParent=T.ID WHERE P.IDThingWK=%u AND P.Menge ORDER BY T.Name",
                            things.GetFullTableName(), lines.GetFullTableName(), deal.GetFullTableName(), ID)
                         .c_str());
    while (MYSQL_ROW row = things.FetchRow(res))
    {
        // One object serves all lines, so it is reset each time to insert a new row free of the
        // previous entry's values.
        pos.Blank();
        pos.ID = 0;
        // Known only after the bill row was inserted, which is why that comes first.
        pos.IDThingBill = bill.ID;
        pos.IDThing = unsigned(things.GetIntField(row, "ID"));
        pos.Name = things.GetField(row, "Name");
        pos.Text = things.GetField(row, "Text");
        pos.ME = things.GetField(row, "ME");
        pos.Menge = things.GetMoneyField(row, "Anzahl");
        pos.Preis = things.GetMoneyField(row, "VKB");
        pos.QuickInsert(false);
    }
    things.FreeResult(res);

    pos.Blank();
    pos.ID = 0;
    pos.IDThingBill = bill.ID;
    pos.IDThing = 0;
    pos.Name = "Versandkosten";
    pos.ME = "Stk.";
    pos.Menge = 1;
    // Computed from the cart lines, so it must come before they are deleted.
    pos.Preis = GetShippingCost();
    pos.QuickInsert(false);

    // The cart row itself stays, so a repeated request still finds the cart and reaches the branch
    // for amount 0.
    Execute(Format("DELETE FROM %s WHERE IDThingWK=%u", lines.GetFullTableName(), ID));
    if (!transaction.Commit())
        return Outcome::Failed;
    answer = kSuccess;
    return Outcome::Done;
}
