#pragma once
// CReminder: the timed reminders of a user (table reminder). The main frame's timer shows
// the open ones whose date and time have come; the reminder window completes them.

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"

#include <string>
#include <vector>

class CReminder : public CTabelle
{
  public:
    unsigned IDUser = 0;
    unsigned IDPerson = 0;
    int Erledigt = 0; // 0 = open
    CDatum Datum;
    CZeit Zeit;
    std::string Text;

    CReminder();

    // Inserts a reminder; nothing without a date or a person.
    void Add(unsigned idUser, unsigned idPerson, const CDatum& datum, const CZeit& zeit,
             const std::string& text);
    void Remove(unsigned idUser, unsigned idPerson, const CDatum& datum, const CZeit& zeit);
    // The IDs of the user's open reminders due by then (yyyymmddhhmmss), in the order of the
    // table; none when the server refuses the look-up.
    std::vector<unsigned> Faellige(unsigned idUser, const std::string& bis);
};
