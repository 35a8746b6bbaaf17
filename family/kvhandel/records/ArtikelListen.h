#pragma once
// The statements of the article lists (one per mode) and of an address's invoices: each reads
// the rows its list shows, filtered and sorted as the list wants. A prefix is the user's text
// and is matched literally, quotes and wildcards included.

#include "family/kvhandel/records/ArtikelEigenschaft.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/OldArtikel.h"
#include "family/kvhandel/records/RechnungY.h"
#include "family/kvhandel/records/Rechnungsposition.h"
#include "family/kvhandel/records/Ware.h"

#include <string>

namespace ArtikelListe
{
// Articles whose reference begins with the prefix.
std::string NachReferenz(COldArtikel& artikel, const std::string& prefix);
// Stock items ordered from a supplier and not received yet, counted per reference.
std::string Bestellt(CWare& ware, const std::string& prefix);
// The open order lines of one address, with the order's number and date and the quantity open.
std::string AuftragOffen(CAuftrag& auftrag, CAuftragsPos& positionen, CWare& ware, int idAdr,
                         const std::string& prefix);
// The open order lines of every address, with the address's search term.
std::string AuftraegeOffen(CAuftrag& auftrag, CAuftragsPos& positionen, CWare& ware, const std::string& prefix);
// The properties of an article.
std::string Eigenschaften(CArtikelEigenschaft& eigenschaft, unsigned idArtikel);
// The property texts to pick from that the article has not been given yet.
std::string EigenschaftenAuswahl(CArtikelEigenschaftAuswahl& auswahl, CArtikelEigenschaft& eigenschaft,
                                 unsigned idArtikel);
// Every article, by its name.
std::string Auswahl(COldArtikel& artikel);
// The invoices of an address, the newest number first.
std::string Rechnungen(CRechnungY& rechnung, int idAdr);
// The lines of an invoice with their price, in the order they were entered.
std::string Rechnungspositionen(CRechnungsposition& position, int idRechnung);
// Deletes the lines of an invoice (with undo records); false when refused.
bool RechnungspositionenLoeschen(unsigned idRechnung);
} // namespace ArtikelListe
