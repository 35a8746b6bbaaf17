/*
 * Builds SELECT texts and runs none of them. Each function takes table names from the record
 * objects and puts them with plain integer IDs into the statement, which the caller then loads.
 */
#include "addresses/records/AdressListen.h"

#include "core/Escape.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"

std::string PAZListeNachPerson(CPAZ& paz, int idPerson)
{
    return Format("SELECT * FROM %s WHERE IDPerson=%d ORDER BY Adressart", paz.GetFullTableName(), idPerson);
}

std::string AdressartenListe(CPAZ& paz)
{
    // DISTINCT compares whole rows and would keep each link, so GROUP BY folds them to one row per
    // kind; only Adressart is meaningful in the result.
    return Format(
        "SELECT DISTINCT * FROM %s WHERE LENGTH(TRIM(Adressart)) > 0 GROUP BY Adressart ORDER BY Adressart",
        paz.GetFullTableName());
}

std::string TitelListe(CPerson& person)
{
    return Format("SELECT DISTINCT Titel FROM %s WHERE LENGTH(TRIM(Titel)) > 0 ORDER BY Titel",
                  person.GetFullTableName());
}

std::string MobilVorwahlListe(CPerson& person)
{
    return Format(
        "SELECT DISTINCT MobilVorwahl FROM %s WHERE LENGTH(TRIM(MobilVorwahl)) > 0 ORDER BY MobilVorwahl",
        person.GetFullTableName());
}

std::string EmpfaengerListe(CTabelle& serienbrief, int idBrief)
{
    CPerson person;
    CAdresse adresse;
    // The inner TRIM removes the blank an empty title leaves: '' and 'Eva' give 'Eva', then 'Eva
    // Kern'. LEFT JOIN keeps recipients whose address or person row is gone.
    return Format(
        "SELECT SB.*, A.Suchbegriff, IF(SB.IDPerson=0, A.Firmenname, TRIM(CONCAT(TRIM(CONCAT(P.Titel, ' ', "
        "P.Vorname)), ' ', P.Name))) AS Empfaenger FROM %s SB LEFT JOIN %s A ON A.ID=SB.IDAdr LEFT JOIN %s "
        "P ON P.ID=SB.IDPerson WHERE SB.IDBrief=%d",
        serienbrief.GetFullTableName(), adresse.GetFullTableName(), person.GetFullTableName(), idBrief);
}

std::string BriefListeNachAdresse(CTabelle& serienbrief, CTabelle& brief, int idAdr)
{
    // B.ID is NULL where the join finds no letter, so this condition drops such rows.
    return Format("SELECT SB.*, B.Titel, B.Betreff FROM %s SB LEFT JOIN %s B ON B.ID=SB.IDBrief WHERE "
                  "SB.IDAdr=%d AND B.ID ORDER BY SB.Ausgabe DESC",
                  serienbrief.GetFullTableName(), brief.GetFullTableName(), idAdr);
}

std::string EigenschaftTextListe(CEigenschaftText& text)
{
    return Format("SELECT T.* FROM %s T ORDER BY Text", text.GetFullTableName());
}
