#pragma once
// Booking a line typed at the desk, optionally in place of a line it corrects, and deleting lines.

#include <vector>

class CBuchung;
class CBuchungszeile;

// Books the line's postings and, when `korrektur` names a line, removes that line and its
// postings in the same transaction. True when committed; nothing is written otherwise (the
// corrected line gone meanwhile, a refused line or a refused write).
bool ZeileBuchen(CBuchung& buchung, CBuchungszeile& zeile, unsigned korrektur);

// Deletes the booking lines with their postings through these objects (which keep the undo
// records), all in one transaction; a line that is gone already is passed over. False when
// there is nothing to delete or a delete was refused (nothing is deleted then).
bool ZeilenLoeschen(CBuchung& buchung, CBuchungszeile& zeile, const std::vector<unsigned>& ids);
