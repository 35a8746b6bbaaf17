#pragma once
// The shop's carts (thingwk, one per browser session) and their lines (thingwkpos), the sums
// with the weight-banded shipping cost, and the booking of a cart into a bill.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Tabelle.h"

#include <functional>
#include <string>

class CThingWKPos : public CTabelle
{
  public:
    CThingWKPos();

    int Find(int cart, int thing);
    // Quantity 0 switches the line between 0 and one piece; the row is never deleted. Other
    // quantities lie within 1 to kMaxQuantity; false when nothing was written.
    bool SetQuantity(int cart, int thing, int quantity);
    bool Increment(int cart, int thing);
    void Decrement(int cart, int thing);
    int GetQuantity(int cart, int thing);

    static constexpr int kMaxQuantity = 9999;

    unsigned IDThingWK = 0;
    unsigned IDThing = 0;
    int Menge = 0;

  private:
    // Loads the line of the pair or prepares a new one; false for a missing cart or entry.
    bool findOrPrepare(int cart, int thing);
};

class CThingWK : public CTabelle
{
  public:
    CThingWK();

    int FindBySID(std::string sid);
    unsigned long GetLineCount();
    // The session's cart, made or dated today; false when it could not be written (another desk
    // deleted it or dated it otherwise meanwhile).
    bool OpenForSession(std::string sid);
    void SetSID(std::string sid);

    // False when nothing was written: a quantity out of range, an entry without a price, or
    // no session.
    bool SetQuantity(std::string sid, int thing, int quantity);
    bool IncrementQuantity(std::string sid, int thing);
    void DecrementQuantity(std::string sid, int thing);
    // Never creates a cart.
    int GetQuantity(std::string sid, int thing);

    CMoney GetShippingCost();
    CMoney GetNet();
    CMoney GetVAT();
    CMoney GetGross();
    static CMoney ShippingCostOfWeight(long weight);

    // Books the session's cart into a bill in one transaction; "SUCCESS" or the German reason.
    // An empty bill number is drawn and handed back.
    std::string Book(std::string sid, std::string& billNo, std::string transactionID);

    // Called inside a booking right after the bill row was written (tests break the
    // connection there). Empty: nothing.
    static void SetBookingHook(std::function<void()> hook);

    std::string SID;
    CDatum Datum;

  private:
    // Whether the entry has shop data with its price.
    bool hasPrice(int thing);
    void changeLine(const std::string& sid, int thing, const std::function<void(CThingWKPos&, int)>& change);
    enum class Outcome
    {
        Done,
        Failed,
        NumberTaken,
    };
    Outcome bookInTransaction(unsigned user, std::string& billNo, const std::string& transactionID,
                              bool numberDrawn, std::string& answer);
};

extern const char* const kShopBookingFailed;
