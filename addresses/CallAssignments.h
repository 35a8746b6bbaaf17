#pragma once
// Gives recorded calls and the phone-number index row of a number to an address and person,
// remembering what they had before, so that a cancelled edit can give them back.

#include <set>
#include <string>
#include <vector>

namespace addressentry
{
class CallAssignments
{
  public:
    void Assign(const std::string& telefon, int idAdr, int idPerson);
    // Every call and index row touched since the last Forget gets its previous owner again;
    // an index row that was made is removed. False, after telling the user, when a write
    // failed; what was not given back is kept for another Revert.
    bool Revert();
    void Forget();

  private:
    struct Call
    {
        unsigned id;
        int idAdr;
        int idPerson;
    };
    struct IndexRow
    {
        std::string telefon;
        unsigned id; // 0: there was none
        int idAdr;
        int idPerson;
    };
    std::vector<Call> m_Calls;
    std::vector<IndexRow> m_Index;
    std::set<std::string> m_Seen;
};
} // namespace addressentry
