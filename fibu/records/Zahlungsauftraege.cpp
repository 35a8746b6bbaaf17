/*
 * Builds the list of payment orders, saves one order and stamps several with today's date and the
 * own bank. Both writers use UpdateChanged for stored orders, which writes the changed columns
 * over the row as read, so the orders passed in must still carry that read state.
 * ZahlungsauftragSpeichern sorts a failure by its cause, so the caller knows whether it still has
 * to be told; AuftraegeStempeln ends the whole run at the first failure.
 */
#include "fibu/records/Zahlungsauftraege.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/Transaktion.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Bankverbindung.h"

std::string LastschriftenAbfrage()
{
    CZahlungsauftrag auftraege;
    CBankverbindung banken;
    CAdresse adressen;
    const std::string bank = banken.GetFullTableName();
    // The bank table is joined twice, as BE for the own and BF for the other side. The address
    // hangs on BF, so an order without that connection is still listed, with IDAdr and Suchbegriff
    // NULL.
    return Format(
        "SELECT Z.*, BF.IDAdr, TRIM(CONCAT(Z.Verwendung1, ' ', Z.Verwendung2, ' ', Z.VerwendungZusatz)) AS "
        "Verwendung, A.Suchbegriff, CONCAT(BE.Kontonummer, '/', BE.Bankleitzahl, '/', BE.Bank) AS EigenBank, "
        "CONCAT(BF.Kontonummer, '/', BF.Bankleitzahl, '/', BF.Bank) AS FremdBank FROM %s Z LEFT JOIN %s BE "
        "ON "
        "Z.IDBankverbindungEigene=BE.ID LEFT JOIN %s BF ON Z.IDBankverbindungFremde=BF.ID LEFT JOIN %s A ON "
        "BF.IDAdr=A.ID ORDER BY Z.Datum DESC",
        auftraege.GetFullTableName(), bank.c_str(), bank.c_str(), adressen.GetFullTableName());
}

AuftragGespeichert ZahlungsauftragSpeichern(CZahlungsauftrag& auftrag)
{
    CDatenbank* db = auftrag.GetDatabase();
    MYSQL* verbindung = db ? db->GetMySQL() : nullptr;
    // Noted before the write, because only a number that differs afterwards shows that the
    // connection was replaced in between.
    const unsigned generation = verbindung ? ConnectionGeneration(verbindung) : 0;
    CInsertFailureToldByCaller toldHere;
    const bool gespeichert = auftrag.ID ? auftrag.UpdateChanged() != 0 : auftrag.Insert() != 0;
    if (gespeichert)
        return AuftragGespeichert::ja;
    if (auftrag.ID && (auftrag.OthersChangedRow() || auftrag.RowExists() == 0))
        return AuftragGespeichert::andererPlatz;
    // A lost connection has been told by the database layer already.
    if (verbindung && ConnectionGeneration(verbindung) != generation)
        return AuftragGespeichert::verbindungVerloren;
    return AuftragGespeichert::abgelehnt;
}

bool AuftraegeStempeln(CZahlungsauftrag& stempel, const std::vector<CZahlungsauftrag>& auftraege,
                       int idBankverbindungEigene)
{
    CDatum heute;
    heute.Today();
    // The record may hold undo entries from earlier work; a failed run drops only those beyond
    // this count.
    const size_t vorher = stempel.GetUndoCount();
    CTransaktion transaktion(stempel.GetDatabase());
    bool ok = true;
    for (const CZahlungsauftrag& auftrag : auftraege)
    {
        stempel = auftrag;
        stempel.Datum = heute;
        stempel.IDBankverbindungEigene = idBankverbindungEigene;
        // Only the day and the bank, over the order as read; another desk's change of them is told.
        if (!(ok = stempel.UpdateChanged() != 0))
            break;
    }
    if (transaktion.Ende(ok))
        return true;
    stempel.DropUndoAfter(vorher);
    return false;
}
