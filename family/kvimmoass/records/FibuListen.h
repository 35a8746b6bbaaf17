#pragma once
// The statements of the bookkeeping lists: each reads the rows its list shows, joined with the
// names the list adds and sorted as the list wants (an order is a column list the list offers).

#include "core/Datenstamm.h"
#include "family/kvdata/records/Bewirtungsbeleg.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvdata/records/Zahlungsauftrag.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/Person.h"

#include <string>

namespace FibuListe
{
// The entertainment receipts by day, each with the number of its guests ("Keine" for none).
std::string Bewirtungsbelege(CBewirtungsbeleg& beleg, CBewirtungsbelegPeronenliste& personen);
// Deletes the guests of a receipt through personen (with undo records there); false when refused.
bool BewirtungsbelegPersonenLoeschen(CBewirtungsbelegPeronenliste& personen, unsigned idBewirtungsbeleg);
// The guests of a receipt by name, with their full names.
std::string PersonenBewirtungsbeleg(CBewirtungsbelegPeronenliste& personen, CPerson& person,
                                    int idBewirtungsbeleg);
// The entered booking lines with the names of both accounts.
std::string BuchungEingaben(CBuchungszeile& zeile, CKonto& konto, const std::string& order);
// The data sets by name.
std::string Datenstaemme(CDatenstamm& datenstamm);
// The bookings around one (five before and after it by ID) with debit and credit apart.
std::string VerwandteBuchungen(CBuchung& buchung, CKonto& konto, int idBuchung);
// The payment orders with both bank accounts and the payee's search term.
std::string Zahlungsauftraege(CZahlungsauftrag& auftrag, CBankverbindung& bank, CAdresse& adresse,
                              const std::string& order);
} // namespace FibuListe
