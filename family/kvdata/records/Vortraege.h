#pragma once
// Opening balances of many accounts at once: their lines go in multi-row INSERTs, then both
// postings of every line the same way.

#include "family/kvdata/records/Buchungszeile.h"

#include <vector>

struct Vortrag
{
    CString konto;
    CString gegenkonto;
    double betrag = 0;
    int sollHaben = 0; // the line's side, as CBuchungszeile::SollHaben
};

struct VortraegeErgebnis
{
    int gebucht = 0;
    int ungueltig = 0;      // not bookable: an account text that is none, or two tax keys
    int ausgelassen = 0;    // a tax key without its tax account
    bool abgelehnt = false; // the server refused a statement: the caller's transaction fails
};

// Books each balance as AddBuchung books a line (the line record's other members for all, every
// row recorded for undo), in the caller's transaction, once the caller has found that the data
// set may be written; a balance with a tax key is booked by AddBuchung alone, one that
// AddBuchung would refuse is left out and counted.
VortraegeErgebnis VortraegeBuchen(CBuchung& buchung, CBuchungszeile& zeile, const std::vector<Vortrag>& vortraege);
