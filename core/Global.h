#pragma once
// The settings store: typed values under a text key in the table global (company-wide, or
// of another owner) and userval (per user). Every get and set is a round trip: no cache.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Tabelle.h"

#include <string>

class CGlobal : public CTabelle
{
  public:
    unsigned int IDOwner = 0;
    std::string Wert;
    std::string Text;
    CMoney Betrag;
    int Zahl = 0;
    CDatum Datum;

    explicit CGlobal(unsigned owner = 0);

    void SetOwnerID(unsigned owner) { IDOwner = owner; }

    // A default is returned, never stored.
    std::string GetText(const std::string& key, const std::string& defaultText = "");
    // The default only when the key has no row: a stored empty text is returned as it is.
    std::string GetStoredText(const std::string& key, const std::string& defaultText);
    int GetZahl(const std::string& key, int defaultNumber = 0);
    CMoney GetBetrag(const std::string& key, double defaultAmount = 0);
    CMoney GetBetrag(const std::string& key, const CMoney& defaultAmount);
    CDatum GetDatum(const std::string& key);

    // Each set updates the owner's row of the key or inserts one, recorded for undo; the row
    // holds the one value set, its other value columns empty. The CString form doubles every
    // backslash, as stored settings have always held them.
    void Set(const std::string& key, const CString& text);
    void Set(const std::string& key, const std::string& text);
    void Set(const std::string& key, int number);
    void Set(const std::string& key, const CMoney& amount);
    // An amount given as a plain number is stored as an amount, not cut to a whole number.
    void Set(const std::string& key, double amount) { Set(key, CMoney(amount)); }
    void Set(const std::string& key, const CDatum& date);

  private:
    MYSQL_RES* Lookup(const char* column, const std::string& key);
    // The ID of the owner's row of the key, 0 when there is none (m_nStatus 0: the read failed).
    unsigned RowOf(const std::string& key);
    void Store(const std::string& key);
};
