#pragma once
// Payment orders as the bookkeeping lists, saves and stamps them.

#include "family/kvdata/records/Zahlungsauftrag.h"

#include <string>
#include <vector>

// The statement that lists every order, newest first, with the debtor's address (IDAdr,
// Suchbegriff), the purpose in one text (Verwendung) and both bank connections as text
// (EigenBank, FremdBank).
std::string LastschriftenAbfrage();

enum class AuftragGespeichert
{
    ja,
    verbindungVerloren, // told by the database layer
    abgelehnt,          // nobody has told it yet
    andererPlatz,       // another desk changed or deleted the order meanwhile: told, the record holds it as now
};

// Inserts the order, or writes the columns this desk changed over what it read; a refused
// insert is left to the caller to tell.
AuftragGespeichert ZahlungsauftragSpeichern(CZahlungsauftrag& auftrag);

// Gives the orders today's date and the own bank connection, all in one transaction, through
// `stempel` (which keeps the undo records; those of a failed run are dropped). False when
// refused: the orders keep their old state.
bool AuftraegeStempeln(CZahlungsauftrag& stempel, const std::vector<CZahlungsauftrag>& auftraege,
                       int idBankverbindungEigene);
