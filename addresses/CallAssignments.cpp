/*
 * Hands the calls and the index row of a phone number to a new owner and can undo that. Assign
 * notes the previous owners in memory before it writes, and Revert writes them back from these
 * notes. Once an edit is final, Forget drops the notes; otherwise a later Revert would undo it
 * too.
 */
#include "addresses/CallAssignments.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "family/kvimmoass/records/Telefonanruf.h"
#include "family/kvimmoass/records/Telefonnummer.h"

namespace addressentry
{
void CallAssignments::Assign(const std::string& telefon, int idAdr, int idPerson)
{
    if (telefon.empty())
        return;
    CTelefonanruf anruf;
    // Owners are noted only the first time a number comes up. If a call of address 3 goes to 5 and
    // then to 9, a second note would hold 5; this way Revert restores 3.
    if (m_Seen.insert(telefon).second)
    {
        if (MYSQL_RES* res = anruf.NewQuery("SELECT ID, IDAdr, IDPerson FROM %s WHERE Telefon='%s'",
                                            anruf.GetFullTableName(), Escape(telefon).c_str()))
        {
            while (MYSQL_ROW row = anruf.FetchRow(res))
                m_Calls.push_back({unsigned(anruf.GetIntField(row, "ID")), anruf.GetIntField(row, "IDAdr"),
                                   anruf.GetIntField(row, "IDPerson")});
            anruf.FreeResult(res);
        }
        CTelefonnummer nummer;
        nummer.SeekTelefon(telefon);
        // An ID of 0 records that the number had no index row, and Revert then deletes by number
        // instead of updating.
        m_Index.push_back({telefon, nummer.ID, nummer.IDAdr, nummer.IDPerson});
    }
    anruf.Telefon = telefon;
    anruf.AssignAdresse(idAdr, idPerson);
}

bool CallAssignments::Revert()
{
    // The first write that fails is told and ends the revert: the rest would only fail after it.
    CTelefonanruf anruf;
    for (auto it = m_Calls.rbegin(); it != m_Calls.rend(); ++it)
        if (!ExecuteWrite(anruf, Format("UPDATE %s SET IDAdr=%d, IDPerson=%d WHERE ID=%u", anruf.GetFullTableName(),
                                        it->idAdr, it->idPerson, it->id)))
            return false;
    CTelefonnummer nummer;
    for (auto it = m_Index.rbegin(); it != m_Index.rend(); ++it)
    {
        const std::string sql =
            it->id ? Format("UPDATE %s SET IDAdr=%d, IDPerson=%d WHERE ID=%u", nummer.GetFullTableName(), it->idAdr,
                            it->idPerson, it->id)
                   : Format("DELETE FROM %s WHERE Telefon='%s'", nummer.GetFullTableName(),
                            Escape(it->telefon).c_str());
        if (!ExecuteWrite(nummer, sql))
            return false;
    }
    // Reached only when every write succeeded. After a failure the notes stay complete, and
    // another Revert writes the same old values again from the start.
    Forget();
    return true;
}

void CallAssignments::Forget()
{
    m_Calls.clear();
    m_Index.clear();
    m_Seen.clear();
}
} // namespace addressentry
