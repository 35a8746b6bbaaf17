/*
 * Turns a date range, a title filter and a user into SQL over the activities, either to count them
 * by title or to rebuild the owner's stored selection of addresses. Condition and activities
 * supply the WHERE and FROM parts that CountQuery and Compute share, so the counts and the
 * selection follow the same filter. Compute only collects statements in order and hands the
 * finished list to run at its end. Two temporary tables hold what a later statement still needs
 * after the selection itself has been changed. SetDatabase has to give all five table objects the
 * same database, because the statements mix their tables.
 */
#include "addresses/AktivitaetenAuswertung.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvdata/windows/User.h"

CAktivitaetenAuswertung::CAktivitaetenAuswertung(int idOwner) : m_Auswahl(unsigned(idOwner))
{
    // Both work tables use the same record class as the real selection and differ from it in name
    // and in being temporary.
    m_Tmp.SetTableName("tmpauswahl");
    m_Tmp.SetTemporary(true);
    m_Last.SetTableName("lastauswahl");
    m_Last.SetTemporary(true);
}

void CAktivitaetenAuswertung::SetDatabase(CDatenbank* database)
{
    for (CTabelle* t : {static_cast<CTabelle*>(&m_Auswahl), static_cast<CTabelle*>(&m_Tmp),
                        static_cast<CTabelle*>(&m_Last), static_cast<CTabelle*>(&m_Vorgang),
                        static_cast<CTabelle*>(&m_Adresse)})
        t->SetDatabase(database);
}

std::string CAktivitaetenAuswertung::Condition(const CAktivitaetenFilter& filter)
{
    std::string condition = " 1";
    if (filter.von)
        condition += Format(" AND V.Datum>=%ld", filter.von);
    if (filter.bis)
        condition += Format(" AND V.Datum<=%ld", filter.bis);
    if (!filter.titel.empty())
        condition += " AND V.Titel LIKE '%" + EscapeLike(filter.titel) + "%'";
    // The flag decides, not the name: with mitUser false the name is ignored.
    if (filter.mitUser)
    {
        CUser user;
        condition += Format(" AND V.IDUser=%u", user.GetUserID(filter.user.c_str()));
    }
    return condition;
}

std::string CAktivitaetenAuswertung::activities(const std::string& sichtbar)
{
    // The activities of hidden addresses take no part.
    const std::string v = m_Vorgang.GetFullTableName();
    if (sichtbar.empty())
        return v + " V";
    // The visibility rule is appended directly to the ON condition, so it has to begin with AND
    // and use the alias Adr. Compute appends it to "WHERE 1" in the same way.
    return Format("%s V JOIN %s Adr ON Adr.ID=V.IDAdr%s", v.c_str(), m_Adresse.GetFullTableName(), sichtbar.c_str());
}

std::string CAktivitaetenAuswertung::CountQuery(const CAktivitaetenFilter& filter)
{
    // Counts activities, not addresses: an address with two activities of one title adds 2 to that
    // title.
    return Format("SELECT SUM(1) AS Anzahl, V.Titel FROM %s WHERE%s GROUP BY Titel ORDER BY Titel",
                  activities(OwnAddressesCondition()).c_str(), Condition(filter).c_str());
}

bool CAktivitaetenAuswertung::run(const std::vector<std::string>& statements)
{
    return RunSelectionStatements(m_Auswahl, {&m_Tmp, &m_Last}, statements);
}

bool CAktivitaetenAuswertung::Compute(const CAktivitaetenFilter& filter, const CAktivitaetenRechnung& r)
{
    const int owner = m_Auswahl.IDOwner;
    const std::string a = m_Auswahl.GetFullTableName();
    const std::string t = m_Tmp.GetFullTableName();
    const std::string last = m_Last.GetFullTableName();
    const std::string v = m_Vorgang.GetFullTableName();
    const std::string adr = m_Adresse.GetFullTableName();
    const std::string condition = Condition(filter);
    // Compared with '=' and not LIKE, so wildcards need no escaping here, unlike the title filter
    // in Condition.
    const std::string titel = Escape(r.titel);
    const std::string sichtbar = OwnAddressesCondition();
    const std::string vonAdressen = activities(sichtbar);
    std::vector<std::string> sql;
    if (!r.negativ)
    {
        if (r.neueAuswahl)
        {
            if (!r.hinzufuegen)
                sql.push_back(Format("DELETE FROM %s WHERE IDOwner=%d", a.c_str(), owner));
            // Yields one row per activity, so an address with two matching activities comes twice;
            // SelectedAddresses groups them again.
            sql.push_back(Format("INSERT INTO %s (IDObject, IDOwner) SELECT V.IDAdr, %d AS IDOwner FROM %s WHERE%s "
                                 "AND V.Titel='%s'",
                                 a.c_str(), owner, vonAdressen.c_str(), condition.c_str(), titel.c_str()));
        }
        else
        {
            // The old selection is copied first, because the next steps may empty it while the
            // join still needs it. If it held 1, 2, 3 and the title occurs at 2 and 4, only 2 is
            // inserted.
            sql.push_back(Format("DELETE FROM %s", t.c_str()));
            sql.push_back(Format("INSERT INTO %s (IDObject) SELECT IDObject FROM %s WHERE IDOwner=%d", t.c_str(),
                                 a.c_str(), owner));
            if (!r.hinzufuegen)
                sql.push_back(Format("DELETE FROM %s WHERE IDOwner=%d", a.c_str(), owner));
            sql.push_back(Format("INSERT INTO %s (IDObject, IDOwner) SELECT V.IDAdr, %d AS IDOwner FROM %s JOIN %s T "
                                 "ON V.IDAdr=T.IDObject WHERE%s AND V.Titel='%s'",
                                 a.c_str(), owner, vonAdressen.c_str(), t.c_str(), condition.c_str(),
                                 titel.c_str()));
        }
    }
    else
    {
        if (r.hinzufuegen)
        {
            // The old selection is set aside in its own table, since the other work table is
            // filled with the title's addresses below.
            sql.push_back(Format("DELETE FROM %s", last.c_str()));
            sql.push_back(Format("INSERT INTO %s (IDObject) SELECT IDObject FROM %s WHERE IDOwner=%d",
                                 last.c_str(), a.c_str(), owner));
        }
        if (r.neueAuswahl)
        {
            sql.push_back(Format("DELETE FROM %s WHERE IDOwner=%d", a.c_str(), owner));
            sql.push_back(Format("INSERT INTO %s (IDObject, IDOwner) SELECT Adr.ID, %d AS IDOwner FROM %s Adr WHERE 1%s",
                                 a.c_str(), owner, adr.c_str(), sichtbar.c_str()));
        }
        // Negative means the addresses without the title: they are taken out of a starting set,
        // which is either all visible addresses or the old selection. With addresses 1 to 5 and
        // the title at 2 and 4, a new selection becomes 1, 3, 5.
        sql.push_back(Format("DELETE FROM %s", t.c_str()));
        sql.push_back(Format("INSERT INTO %s (IDObject) SELECT V.IDAdr FROM %s V WHERE%s AND V.Titel='%s'",
                             t.c_str(), v.c_str(), condition.c_str(), titel.c_str()));
        sql.push_back(Format("DELETE FROM %s WHERE IDOwner=%d AND IDObject IN (SELECT IDObject FROM %s)", a.c_str(),
                             owner, t.c_str()));
        // Must come after the removal, otherwise old entries that have the title would be taken
        // out again.
        if (r.hinzufuegen)
            sql.push_back(Format("INSERT INTO %s (IDObject, IDOwner) SELECT IDObject, %d AS IDOwner FROM %s",
                                 a.c_str(), owner, last.c_str()));
    }
    // A previous selection must not keep what the visibility rule hides.
    if (!sichtbar.empty())
        sql.push_back(Format("DELETE FROM %s WHERE IDOwner=%d AND IDObject NOT IN (SELECT Adr.ID FROM %s Adr WHERE 1%s)",
                             a.c_str(), owner, adr.c_str(), sichtbar.c_str()));
    return run(sql);
}
