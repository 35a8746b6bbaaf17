/*
 * Stores, links and lists the activities of addresses and the standard titles for them. A new
 * activity comes from InsertUserVorgang, which stamps the current user and time and writes at
 * once, or from Add, which first looks for an equal row. Imported rows get their address and user
 * ids afterwards from SetIDAdrByIDForeignAdr and SetIDUserByUserName. The list methods only build
 * SQL text, where V, U and A stand for activities, users and addresses; WiedervorlagenBedingung
 * makes the condition that WiedervorlagenSql and WiedervorlagenAnzahl expect.
 */
#include "family/kvdata/windows/Vorgang.h"

#include "core/Escape.h"
#include "core/OrphanRows.h"
#include "core/Query.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/windows/UserVorgang.h"

#include <vector>

CVorgang::CVorgang()
{
    m_strTable = "vorgang";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 0, 0, 1);
    m_Felder.Add("IDUser", &IDUser, 'i', 0, 0, 1);
    m_Felder.Add("Titel", &Titel, 'S', 100, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 0, 0, 1);
    m_Felder.Add("Zeit", &Zeit, 'Z', 0, 0, 1);
    m_Felder.Add("Wiedervorlagedatum", &Wiedervorlagedatum, 'D', 0, 0, 1);
    m_Felder.Add("Erledigt", &Erledigt, 'i', 0, 0, 1);
    m_Felder.Add("Text", &Text, 'S', 0, 0, 0);
    m_Felder.Add("IDForeignAdr", &IDForeignAdr, 'S', 10, 0, 1);
    m_Felder.Add("User", &User, 'S', 100, 0, 1);
}

void SetUserVorgang(CVorgang& v, UINT idAdr, const std::string& titel)
{
    // A zero ID marks a reused record as new. Follow-up date, Erledigt, IDForeignAdr and User are
    // not touched, so they keep what the record held before.
    v.ID = 0;
    v.IDUser = CKvApp::GetCurrentUserID();
    v.IDAdr = idAdr;
    v.Datum.Today();
    v.Zeit.Now();
    v.Text.clear();
    v.Titel = titel;
}

UINT CVorgang::InsertUserVorgang(UINT idAdr, const std::string& titel)
{
    SetUserVorgang(*this, idAdr, titel);
    return QuickInsert(false);
}

std::string CVorgang::GetUser()
{
    CUser user;
    // Read from the user table by IDUser on each call; the text in the User column plays no part.
    return user.GetName(IDUser).str();
}

UINT CVorgang::Add()
{
    CQuery query(*this);
    NewQuery("SELECT * FROM %s WHERE Titel='%s' AND Datum=%ld AND Zeit=%ld", GetFullTableName(),
             Escape(Titel).c_str(), Datum.Long(), Zeit.Long());
    // A found row is loaded over the record, so its text and other fields replace the ones the
    // caller had set. Title, date and time alone decide the match.
    if (query.RowCount() > 0)
        query.GetRowData();
    else
        Insert();
    query.FreeResult();
    return 0;
}

void CVorgang::SetIDAdrByIDForeignAdr(const std::string& idForeignAdr, UINT idAdr)
{
    // Collect the ids first: each update runs on the same connection as the cursor.
    std::vector<UINT> ids;
    MYSQL_RES* res = NewQuery("SELECT ID FROM %s WHERE IDForeignAdr='%s'", GetFullTableName(),
                              Escape(idForeignAdr).c_str());
    while (MYSQL_ROW row = res ? FetchRow(res) : nullptr)
        ids.push_back(UINT(GetIntField(row, "ID")));
    if (res)
        FreeResult(res);
    for (UINT id : ids)
    {
        // Loads the whole row, so the new address is set on that row's own values; a row gone
        // since the ids were collected is skipped.
        if (!Seek(int(id)))
            continue;
        IDAdr = idAdr;
        UpdateChanged();
    }
}

void CVorgang::SetIDUserByUserName()
{
    CUser user;
    CQuery users(user);
    // One UPDATE runs per user, matched by the name in the User column. Activities whose text fits
    // no user keep their IDUser.
    user.NewQuery("SELECT * FROM %s", user.GetFullTableName());
    while (users.GetRowData())
        NewQuery("UPDATE %s SET IDUser=%d WHERE User='%s'", GetFullTableName(), int(user.ID),
                 Escape(user.Name).c_str());
    users.FreeResult();
}

int CVorgang::DeleteUnuseables()
{
    // After the left join A.ID is NULL exactly where an activity has no address row.
    return DeleteOrphanRows(*this, "SELECT V.ID FROM %s V LEFT JOIN %s A ON V.IDAdr=A.ID WHERE A.ID IS NULL",
                            "adressen");
}

CVorgangStandard::CVorgangStandard()
{
    m_strTable = "vorgangstandard";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("Titel", &Titel, 'S', 100, 0, 1);
    m_Felder.Add("Kontaktereignis", &Kontaktereignis, 'i', 1, 0, 1);
    m_Felder.Add("Versandvorgang", &Versandvorgang, 'i', 1, 0, 1);
}

std::string CVorgang::AdresseListeSql(CTabelle& user, int idAdr, const char* order)
{
    // The left join keeps activities whose user no longer exists; Bearbeiter is NULL for them. The
    // order text goes in as it is, so it must be a valid column list.
    return Format("SELECT V.*, IF(V.Erledigt,'erledigt', '') AS Status, U.Name AS Bearbeiter FROM "
                  "%s V LEFT JOIN %s U ON U.ID=V.IDUser WHERE V.IDAdr=%d ORDER BY %s",
                  GetFullTableName(), user.GetFullTableName(), idAdr, order);
}

std::string CVorgang::WiedervorlagenBedingung(bool erledigt, const CDatum& von, const CDatum& bis, int idAdr,
                                              int idUser, const std::string& titel)
{
    // The user table has IDAdr and Titel too: the activity's own columns are meant.
    std::string w = Format("WHERE V.Wiedervorlagedatum AND %sV.Erledigt AND A.ID=V.IDAdr", erledigt ? "" : "!");
    if (von.Long() > 0)
        w += Format(" AND V.Wiedervorlagedatum>=%ld", von.Long());
    if (bis.Long() > 0)
        w += Format(" AND V.Wiedervorlagedatum<=%ld", bis.Long());
    if (idAdr != 0)
        w += Format(" AND V.IDAdr=%d", idAdr);
    if (idUser != 0)
        w += Format(" AND V.IDUser=%d", idUser);
    // Format turns %% into a single %, the wildcard for a prefix search: "Anruf" becomes LIKE
    // 'Anruf%' and also finds "Anruf Kunde".
    if (!titel.empty())
        w += Format(" AND V.Titel LIKE '%s%%'", EscapeLike(titel).c_str());
    return w;
}

std::string CVorgang::WiedervorlagenSql(CTabelle& adresse, CTabelle& user, const char* where, const char* order)
{
    // Only the condition ties A to V, through A.ID=V.IDAdr; a where without it would pair each
    // address with each activity. V must stand directly before the LEFT JOIN, which binds tighter
    // than the comma, or V.IDUser would be unknown in its ON clause.
    return Format("SELECT V.*, U.Name AS Bearbeiter, A.Suchbegriff FROM %s A, %s V LEFT JOIN %s "
                  "U ON U.ID=V.IDUser %s ORDER BY %s",
                  adresse.GetFullTableName(), GetFullTableName(), user.GetFullTableName(), where, order);
}

int CVorgang::WiedervorlagenAnzahl(CTabelle& adresse, CTabelle& user, const char* where)
{
    // A record of its own gives this static method a table to query through.
    CVorgang scratch;
    CQuery cursor(scratch);
    scratch.NewQuery("SELECT V.*, U.Name AS Bearbeiter, A.Suchbegriff FROM %s A, %s V LEFT JOIN %s U ON "
                     "U.ID=V.IDUser %s ",
                     adresse.GetFullTableName(), scratch.GetFullTableName(), user.GetFullTableName(), where);
    return int(cursor.RowCount());
}

std::string CVorgang::TitelAnzahlSql(const char* conditions)
{
    // No blank follows WHERE, so conditions must begin with one and must not be empty.
    return Format("SELECT SUM(1) AS Anzahl, V.Titel FROM %s V WHERE%s GROUP BY Titel ORDER BY "
                  "Titel",
                  GetFullTableName(), conditions);
}

std::string CVorgangStandard::ListeSql()
{
    // A title with Kontaktereignis 1 and Versandvorgang 0 shows '*' under Kontakt and nothing
    // under Versand.
    return Format("SELECT *, IF(Kontaktereignis, '*', '') AS Kontakt, "
                  "IF(Versandvorgang, '*', '') AS Versand FROM %s ORDER BY Titel",
                  GetFullTableName());
}
