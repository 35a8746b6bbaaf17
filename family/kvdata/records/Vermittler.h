#pragma once
// The sales agents (table vermittler): their names and the link to their address; modules
// turn agent ids into display texts and back with them.

#include "core/Tabelle.h"

#include <functional>
#include <string>

class CVermittler : public CTabelle
{
  public:
    CVermittler();
    ~CVermittler() override = default;
    CVermittler(const CVermittler&) = default;
    CVermittler& operator=(const CVermittler&) = default;

    // Every agent by name and first name, for the agent list.
    std::string ListeSql();

    // The id of the agent whose first name, a blank and name give the text; 0 when none.
    UINT GetID(const char* fullName);
    UINT GetID(const char* vorname, const char* name);
    // The id of the agent with the record's name and first name.
    UINT GetID();
    // The agent's id; a new row (with undo entry) when no agent of that name exists.
    UINT Add();
    UINT Add(const char* fullName);
    UINT Add(const char* vorname, const char* name);
    // Whether another agent (not the one with exceptID) has a first name and name the database
    // holds equal to these, by the columns' own comparison: 1 yes, 0 no, -1 when the table
    // could not be read.
    int OtherAgentNamed(const std::string& vorname, const std::string& name, UINT exceptID);
    // Loads the agent whose trimmed full name is the text (blanks around it ignored).
    UINT GetByName(std::string fullName);
    // "Vorname Name" of an agent id; empty for 0 or an unknown id.
    std::string GetVermittler(UINT id);
    std::string GetName();
    std::string GetInitialien();
    // Records an activity for an address through the activity table of the address module.
    UINT InsertUserVorgang(UINT idAdr, std::string titel);

    // The activity table lives above this library; the address module hands its writer in.
    using VorgangWriter = std::function<UINT(UINT idAdr, const std::string& titel)>;
    static void SetVorgangWriter(VorgangWriter writer);

    std::string Vorname;
    std::string Name;
    unsigned int IDAdr = 0;

  private:
    UINT FirstID(MYSQL_RES* res);
};
