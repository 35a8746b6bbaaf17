#pragma once
// The rights level a user needs for a control of a dialog (table elementrights). Controls ask
// on every paint, so the rows are read once per table and kept; writes go through here and
// keep the copy current.

#include "core/Tabelle.h"

class CElementRights : public CTabelle
{
  public:
    CElementRights();

    // The level required for the control idSelf in the dialog idParent; 0 without a row.
    UINT GetRights(UINT idSelf, UINT idParent, UINT idFunction = 1);
    // Stores a required level (update or insert, with undo entries); 0 when it failed.
    int SetRights(UINT idSelf, UINT idParent, UINT idFunction, UINT rights);
    // Whether the current user may use the control: level 0, or the user's rights reach it.
    static bool UserMayUse(UINT idSelf, UINT idParent, UINT idFunction = 1);
    // Forgets the kept rows, so the next question reads the table again.
    static void ClearCache();

    unsigned int IDSelf = 0;
    unsigned int IDFunction = 0;
    unsigned int Rights = 0;
};
