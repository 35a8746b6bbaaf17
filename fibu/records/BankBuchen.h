#pragma once
// The lookups and the booking of the panel that books bank statement lines.

#include "core/Datum.h"

#include <string>
#include <vector>

class CBuchungszeile;

// The booked balance of the account up to and with the day, signed as the postings list shows it.
double GebuchterSaldo(const std::string& konto, const CDatum& bis);
// The first booking line booked from the statement line; 0 for none.
unsigned BuchungszeileDerBankzeile(unsigned idBankkonto);
// The account's first posting on or after the day; 0 for none.
unsigned ErsteBuchungAb(const std::string& konto, const CDatum& ab);
// Inserts the line and books its postings; when `ersetzt` names another line, that line and its
// postings go in the same transaction. False with nothing written.
bool BankzeileBuchen(CBuchungszeile& neu, unsigned ersetzt);

// The statement that lists the account's postings in date order, each with its signed amount
// (VBetrag), its counter account's name and the statement line it was booked from (IDbank,
// Saldo), with the running balance (Stand) when asked. `bankTabelle` is the statement lines' table.
std::string BankBuchungenAbfrage(const std::string& konto, bool mitStand, const std::string& bankTabelle);
// The account's posting that the booking line booked; 0 for none.
unsigned BuchungDerZeile(const std::string& konto, int idParent);

// The statement that lists the statement lines of the bank's account (in `bankTabelle`), from
// and to the day when set, each with the ID of a booking line booked from it (IDBuchung),
// sorted by the column named.
std::string BankzeilenAbfrage(const std::string& bankTabelle, const std::string& fibukonto, const CDatum& von,
                              const CDatum& bis, const std::string& sortierung, bool absteigend);
// The bookkeeping accounts that bank connections name, each once, sorted.
std::vector<std::string> BankFibukonten();
