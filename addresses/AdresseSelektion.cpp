/*
 * Builds and runs the SQL that fills a user's address selection from properties, post codes and an
 * agent. Compute chooses between Positive, which gathers the addresses having a chosen property,
 * and Negative, which takes a base set and removes them. Each composes a list of statements, and
 * RunSelectionStatements executes it in one transaction on the selection's connection. A scratch
 * table carries IDs from one statement to the next, so the order of the statements matters. Rows
 * in the selection belong to an owner, and the statements touch only that owner's.
 */
#include "addresses/AdresseSelektion.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "core/Transaktion.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/records/Vermittler.h"

#include <cstdlib>

CAdresseSelektion::CAdresseSelektion(int idOwner) : m_Auswahl(unsigned(idOwner))
{
    // The scratch rows carry no owner, so the statements empty this table without a condition. It
    // is marked temporary, and MySQL shows a temporary table only to the connection that made it.
    m_Tmp.SetTableName("tmpauswahl");
    m_Tmp.SetTemporary(true);
    // The first table holds the texts chosen as criteria, the second the texts that addresses
    // carry; the selection joins the two on IDText.
    m_Kriterien.Init("adrseleigenschaft");
    m_Eigenschaften.Init("adreigenschaft");
}

// The five tables have to move together: they are joined in single statements, which are executed
// through m_Auswahl's connection.
void CAdresseSelektion::SetDatabase(CDatenbank* database)
{
    for (CTabelle* t : {static_cast<CTabelle*>(&m_Auswahl), static_cast<CTabelle*>(&m_Tmp),
                        static_cast<CTabelle*>(&m_Kriterien), static_cast<CTabelle*>(&m_Eigenschaften),
                        static_cast<CTabelle*>(&m_Adresse)})
        t->SetDatabase(database);
}

// Returns either nothing or a fragment that begins with AND. The query using it therefore needs a
// preceding term in its WHERE clause and must call the address table Adr.
std::string OwnAddressesCondition()
{
    if (!CGlobal(0).GetZahl("ADRESSEN nur eigene sichtbar", 0))
        return "";
    return Format(" AND Adr.IDVermittler=%u", CKvApp::GetCurrentVermittlerID());
}

std::string CAdresseSelektion::Condition(const CAdresseSelektionWerte& werte)
{
    // Both bounds are inclusive and may be given singly. From 10000 to 19999 gives " AND
    // Adr.Plz>='10000' AND Adr.Plz<='19999'"; with no input and no visibility rule the result is
    // empty, which callers test for.
    std::string condition;
    if (!werte.plzVon.empty())
        condition += " AND Adr.Plz>='" + Escape(werte.plzVon) + "'";
    if (!werte.plzBis.empty())
        condition += " AND Adr.Plz<='" + Escape(werte.plzBis) + "'";
    if (!werte.vermittler.empty())
    {
        // A text that names no agent selects nothing, not the addresses without one.
        CVermittler vermittler;
        const UINT id = vermittler.GetID(werte.vermittler.c_str());
        condition += id ? Format(" AND Adr.IDVermittler=%u", id) : std::string(" AND 0");
    }
    return condition + OwnAddressesCondition();
}

bool RunSelectionStatements(CAuswahl& auswahl, std::vector<CAuswahl*> scratch,
                            const std::vector<std::string>& statements)
{
    // One transaction: a failure (a lost connection included) leaves the old selection.
    for (CAuswahl* t : scratch)
        t->Exists(1);
    CTransaktion transaktion(auswahl.GetDatabase());
    // The first statement that does not answer 1 ends the run before Commit. An empty list runs
    // nothing and merely commits.
    for (const std::string& sql : statements)
        if (auswahl.Execute(sql) != 1)
            return false;
    return transaktion.Commit();
}

bool CAdresseSelektion::run(const std::vector<std::string>& statements)
{
    return RunSelectionStatements(m_Auswahl, {&m_Tmp}, statements);
}

bool CAdresseSelektion::Compute(const CAdresseSelektionWerte& werte)
{
    return werte.negativ ? Negative(werte) : Positive(werte);
}

namespace
{
int firstNumber(CTabelle& table, const std::string& sql)
{
    MYSQL_RES* res = table.Query(sql.c_str());
    MYSQL_ROW row = table.FetchRow(res);
    // No row or a NULL value counts as 0. The number is taken before the result is freed, since
    // the row's memory belongs to the result.
    const int number = row && row[0] ? std::atoi(row[0]) : 0;
    table.FreeResult(res);
    return number;
}
} // namespace

bool CAdresseSelektion::HatKriterien()
{
    return firstNumber(m_Kriterien, Format("SELECT COUNT(*) FROM %s", m_Kriterien.GetFullTableName())) > 0;
}

// An address qualifies when it has at least one of the chosen texts, not all of them. A new
// selection searches all addresses; otherwise only those selected before are examined, so the
// result can only shrink.
bool CAdresseSelektion::Positive(const CAdresseSelektionWerte& werte)
{
    const int owner = m_Auswahl.IDOwner;
    const std::string a = m_Auswahl.GetFullTableName();
    const std::string e = m_Eigenschaften.GetFullTableName();
    const std::string s = m_Kriterien.GetFullTableName();
    const std::string t = m_Tmp.GetFullTableName();
    const std::string adr = m_Adresse.GetFullTableName();
    const std::string condition = Condition(werte);
    std::vector<std::string> sql;
    // Without any property to choose from, or none chosen, the properties restrict nothing:
    // post code and agent alone select.
    if (!HatKriterien())
    {
        if (werte.neueAuswahl)
        {
            sql.push_back(Format("DELETE FROM %s WHERE IDOwner=%d", a.c_str(), owner));
            // The "WHERE 1" gives the condition something to follow, as it is empty or begins with
            // AND.
            sql.push_back(Format("INSERT INTO %s (IDObject, IDOwner) SELECT Adr.ID, %d AS IDOwner FROM %s Adr WHERE 1%s",
                                 a.c_str(), owner, adr.c_str(), condition.c_str()));
        }
        else
        {
            // Narrowing takes three steps: copy the old selection aside, delete it, and put back
            // what passes. Deleting before the copy would leave nothing to narrow.
            sql.push_back(Format("DELETE FROM %s", t.c_str()));
            sql.push_back(Format("INSERT INTO %s (IDObject) SELECT IDObject FROM %s WHERE IDOwner=%d", t.c_str(),
                                 a.c_str(), owner));
            sql.push_back(Format("DELETE FROM %s WHERE IDOwner=%d", a.c_str(), owner));
            // Joining the address table also drops IDs whose address no longer exists.
            sql.push_back(Format("INSERT INTO %s (IDObject, IDOwner) SELECT T.IDObject, %d AS IDOwner FROM %s T, %s Adr "
                                 "WHERE T.IDObject=Adr.ID%s",
                                 a.c_str(), owner, t.c_str(), adr.c_str(), condition.c_str()));
        }
        return run(sql);
    }
    if (werte.neueAuswahl)
    {
        sql.push_back(Format("DELETE FROM %s WHERE IDOwner=%d", a.c_str(), owner));
        // Without a condition the address table is not needed and stays out of the join. An
        // address 57 that has the chosen texts 3 and 8 is inserted twice here, which is why Count
        // counts distinct IDs.
        if (condition.empty())
            sql.push_back(Format("INSERT INTO %s (IDObject, IDOwner) SELECT E.IDObject, %d AS IDOwner FROM %s E, "
                                 "%s S WHERE E.IDText=S.IDText",
                                 a.c_str(), owner, e.c_str(), s.c_str()));
        else
            sql.push_back(Format("INSERT INTO %s (IDObject, IDOwner) SELECT E.IDObject, %d AS IDOwner FROM %s E, "
                                 "%s S, %s Adr WHERE E.IDText=S.IDText AND E.IDObject=Adr.ID%s",
                                 a.c_str(), owner, e.c_str(), s.c_str(), adr.c_str(), condition.c_str()));
    }
    else
    {
        // The same three steps as above, now with the chosen properties as a further filter on the
        // copied IDs.
        sql.push_back(Format("DELETE FROM %s", t.c_str()));
        sql.push_back(Format("INSERT INTO %s (IDObject) SELECT IDObject FROM %s WHERE IDOwner=%d", t.c_str(),
                             a.c_str(), owner));
        sql.push_back(Format("DELETE FROM %s WHERE IDOwner=%d", a.c_str(), owner));
        if (condition.empty())
            sql.push_back(Format("INSERT INTO %s (IDObject, IDOwner) SELECT E.IDObject, %d AS IDOwner FROM %s E, "
                                 "%s S, %s T WHERE E.IDText=S.IDText AND E.IDObject=T.IDObject",
                                 a.c_str(), owner, e.c_str(), s.c_str(), t.c_str()));
        else
            sql.push_back(Format("INSERT INTO %s (IDObject, IDOwner) SELECT E.IDObject, %d AS IDOwner FROM %s E, "
                                 "%s S, %s T, %s Adr WHERE E.IDText=S.IDText AND E.IDObject=T.IDObject AND "
                                 "E.IDObject=Adr.ID%s",
                                 a.c_str(), owner, e.c_str(), s.c_str(), t.c_str(), adr.c_str(),
                                 condition.c_str()));
    }
    return run(sql);
}

// Works by subtraction: a base set stands in the selection, the scratch table collects the
// addresses having a chosen text, and the final DELETE removes these. With no criteria chosen the
// scratch table stays empty and nothing is taken away for a property.
bool CAdresseSelektion::Negative(const CAdresseSelektionWerte& werte)
{
    const int owner = m_Auswahl.IDOwner;
    const std::string a = m_Auswahl.GetFullTableName();
    const std::string e = m_Eigenschaften.GetFullTableName();
    const std::string s = m_Kriterien.GetFullTableName();
    const std::string t = m_Tmp.GetFullTableName();
    const std::string adr = m_Adresse.GetFullTableName();
    std::vector<std::string> sql;
    if (werte.neueAuswahl)
    {
        // Post code, agent and visibility restrict the base set only; the addresses to be removed
        // are collected without them, which does no harm, as IDs outside the base set match no
        // row.
        const std::string condition = Condition(werte);
        sql.push_back(Format("DELETE FROM %s WHERE IDOwner=%d", a.c_str(), owner));
        if (condition.empty())
            sql.push_back(Format("INSERT INTO %s (IDObject, IDOwner) SELECT ID, %d AS IDOwner FROM %s", a.c_str(),
                                 owner, adr.c_str()));
        else
            sql.push_back(Format("INSERT INTO %s (IDObject, IDOwner) SELECT ID, %d AS IDOwner FROM %s Adr WHERE 1 %s",
                                 a.c_str(), owner, adr.c_str(), condition.c_str()));
        sql.push_back(Format("DELETE FROM %s", t.c_str()));
        sql.push_back(Format("INSERT INTO %s (IDObject) SELECT E.IDObject FROM %s E, %s S WHERE E.IDText=S.IDText",
                             t.c_str(), e.c_str(), s.c_str()));
    }
    else
    {
        // Only the property criteria reduce the previous selection here.
        sql.push_back(Format("DELETE FROM %s", t.c_str()));
        // Reads the previous selection, so it must run before the deletions that follow.
        sql.push_back(Format("INSERT INTO %s (IDObject) SELECT E.IDObject FROM %s E, %s S, %s A WHERE "
                             "E.IDText=S.IDText AND E.IDObject=A.IDObject AND A.IDObject AND A.IDOwner=%d",
                             t.c_str(), e.c_str(), s.c_str(), a.c_str(), owner));
        // A previous selection must not keep what the visibility rule hides.
        const std::string sichtbar = OwnAddressesCondition();
        if (!sichtbar.empty())
            sql.push_back(Format("DELETE FROM %s WHERE IDOwner=%d AND IDObject NOT IN (SELECT Adr.ID FROM %s Adr "
                                 "WHERE 1 %s)",
                                 a.c_str(), owner, adr.c_str(), sichtbar.c_str()));
    }
    // Common end of both branches. With 5, 7 and 9 selected and 7 having a chosen text, 5 and 9
    // remain.
    sql.push_back(Format("DELETE FROM %s WHERE IDOwner=%d AND IDObject IN (SELECT IDObject FROM %s)", a.c_str(),
                         owner, t.c_str()));
    return run(sql);
}

int CAdresseSelektion::Count()
{
    // Counts addresses and not rows, as one that matched several criteria is stored once for each.
    return firstNumber(m_Auswahl, Format("SELECT COUNT(DISTINCT IDObject) FROM %s WHERE IDOwner=%d",
                                         m_Auswahl.GetFullTableName(), m_Auswahl.IDOwner));
}

bool CAdresseSelektion::Remove(const std::vector<int>& idAdressen)
{
    std::vector<std::string> sql;
    // One statement per address removes all its rows, duplicates included, but only for this
    // owner. They share a transaction, so either all the given addresses leave the selection or
    // none does.
    for (int id : idAdressen)
        sql.push_back(Format("DELETE FROM %s WHERE IDOwner=%d AND IDObject=%d", m_Auswahl.GetFullTableName(),
                             m_Auswahl.IDOwner, id));
    return run(sql);
}
