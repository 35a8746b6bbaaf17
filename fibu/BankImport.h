#pragma once
// Bank files into the statement lines of one account: the banking program's CSV export as new
// lines, and the protocols of collective orders, whose orders split their statement line into
// one line per item. Also linking the lines of a date range to the bookings that book them,
// and moving the bookings of chosen lines to another account.

#include "core/Datum.h"
#include "core/Money.h"

#include <functional>
#include <string>
#include <vector>

class CBankkonto;
class CTable;

// The word in the first line of the banking program's export.
inline constexpr const char* kStarMoneyKennung = "StarMoney";

// The longest line a protocol of collective orders may have, the limit of the table's reader;
// real protocols stay far below it.
inline constexpr size_t kBankdateiZeileMax = 65536;

// Reads a bank file into the table: the export (first line holds the program's word) with its
// titles, anything else as a protocol of two columns "F1" and "F2". False when the file cannot
// be read; when a line is longer than kBankdateiZeileMax, fehler says which and the table is
// left empty.
bool LeseBankdatei(const std::string& path, CTable& table, bool& starMoney, std::string* fehler = nullptr);

// Imports the marked rows of an export table as new lines of the account; lines whose running
// number the account has already are left out. Amounts are German with the minus in front,
// dates dd.mm.yyyy: a chosen row with a value in another form refuses the whole file before
// anything is written. The chosen rows are written in one transaction; a row the database
// refuses is counted as failed. The message for the user; empty when the connection was lost
// (the database layer has said so) and nothing was written.
std::string ImportStarMoney(CTable& table, const std::string& fibukonto);

struct CSammelauftragPosten
{
    std::string Name;
    CMoney Betrag;
    std::string Verwendung;
    std::string Konto;
};

struct CSammelauftrag
{
    // The file's line that starts the order.
    int Zeile = 0;
    CMoney Gesamtsumme;
    CDatum Datum;
    std::vector<CSammelauftragPosten> Posten;
};

struct Sammelprotokoll
{
    std::vector<CSammelauftrag> Auftraege;
    bool Lastschrift = false;
    bool SepaLastschrift = false;
    bool SepaUeberweisung = false;
    // Why the protocol cannot be imported: an amount or a date in no form it is read in, by line
    // and column. Empty when it reads.
    std::string Fehler;
};

// Whether the protocol table has an order line at all: a file without one is no protocol.
bool IstSammelprotokoll(CTable& table);
// The message for a file that is neither the banking program's export nor a protocol: it names
// the file and the formats that are read.
std::string KeinBankformat(const std::string& path);

// The orders of a protocol table, in file order. Lines before the order or item they would
// belong to are passed over. Amounts are German, with the minus in front or behind; dates
// dd.mm.yyyy. Reading stops at the first value in another form.
Sammelprotokoll LeseSammelauftraege(CTable& table);

// The order's text for the choice among several statement lines.
std::string SammelauftragText(CSammelauftrag& auftrag);

// Asks the user which of the lines the statement finds belongs to the order: loads it into the
// line object and returns true, false for none.
using LinienWahl = std::function<bool(CBankkonto& zeile, const std::string& sql, const std::string& text)>;

// Splits the statement line of every order of the protocol into its items, the whole file in
// one transaction. A value in the wrong form, an order whose items do not add up to its total,
// or any write the database refuses leaves everything as it was, and the message says why.
// The message for the user; empty when the connection was lost (the database layer has said
// so).
std::string ImportSammelauftraege(CTable& table, const std::string& fibukonto, const LinienWahl& waehle);

// Links the account's lines from..to (CDatum::Long; 0 as upper bound takes no line) to the
// booking line with the same accounts, amount and day, and then renumbers; all in one
// transaction. The number linked, -1 when the work was rolled back.
int ZuordnenBankzeilen(const std::string& fibukonto, long von, long bis);

// Gives the bookings of the account's lines from..to new IDs in statement order, in one
// transaction. False when rolled back.
bool NeuSortierenBankzeilen(const std::string& fibukonto, long von, long bis);

// Moves the booking lines linked to the statement lines, with their postings, from their
// account to the target (4 to 6 digits, else nothing is written), in one transaction and only in an open data
// set. The number of booking lines moved, -1 when nothing was written.
int UmbuchenBankzeilen(const std::vector<unsigned>& bankzeilen, const std::string& ziel);
