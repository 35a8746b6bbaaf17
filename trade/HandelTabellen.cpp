/*
 * Ties the record classes of trade, the till and the video catalogue to database table names. The
 * one function here is a flat run of template calls, each giving a class as template argument and
 * its table as text. It keeps no state of its own and returns nothing, so whatever needs these
 * registrations has to run after it.
 */
#include "trade/HandelTabellen.h"

#include "core/KVTabellen.h"
#include "family/kvdata/records/Video.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Bestellung.h"
#include "family/kvhandel/records/Gutschrift.h"
#include "family/kvhandel/records/Kreditor.h"
#include "family/kvhandel/records/KundenKategorie.h"
#include "family/kvhandel/records/Lieferschein.h"
#include "family/kvhandel/records/Mehrwertsteuersatz.h"
#include "family/kvhandel/records/Rechnung.h"
#include "family/kvhandel/records/RechnungY.h"
#include "family/kvimmoass/records/Lieferadresse.h"
#include "trade/records/Artikel.h"
#include "trade/records/Kassenartikel.h"
#include "trade/records/Kassenbeleg.h"
#include "trade/records/Kassenposition.h"

void RegisterHandelTables()
{
    // The compiler checks the class but not the string, so a mistyped table name still builds. The
    // article names are easily confused: "artikel" belongs to COldArtikel, while CArtikel is
    // registered further down as "nartikel".
    RegisterKvTabelle<COldArtikel>("artikel");
    RegisterKvTabelle<CHersteller>("hersteller");
    RegisterKvTabelle<CArtikelEigenschaftAuswahl>("artikeleigenschaftauswahl");
    RegisterKvTabelle<CArtikelEigenschaft>("artikeleigenschaft");
    RegisterKvTabelle<CMehrwertsteuersatz>("mehrwertsteuersatz");
    RegisterKvTabelle<CWare>("waren");
    RegisterKvTabelle<CWarengeschichte>("warengeschichte");
    RegisterKvTabelle<CAuftrag>("auftrag");
    RegisterKvTabelle<CAuftragsPos>("auftragsposition");
    RegisterKvTabelle<CLieferschein>("lieferschein");
    RegisterKvTabelle<CRechnung>("rechnung");
    RegisterKvTabelle<CGutschrift>("gutschrift");
    RegisterKvTabelle<CBestellung>("bestellung");
    RegisterKvTabelle<CKreditor>("kreditor");
    // Not a repeat of CRechnung above: that class goes with "rechnung", this one with the plural
    // "rechnungen".
    RegisterKvTabelle<CRechnungY>("rechnungen");
    RegisterKvTabelle<CRechnungsposition>("rechnungspositionen");
    RegisterKvTabelle<CKundenKategorie>("kundenkategorie");
    RegisterKvTabelle<CLieferadresse>("lieferadressen");
    RegisterKvTabelle<CArtikel>("nartikel");
    RegisterKvTabelle<CVideo>("video");
    RegisterKvTabelle<CKassenartikel>("kassenartikel");
    RegisterKvTabelle<CKassenbeleg>("kassenbeleg");
    RegisterKvTabelle<CKassenposition>("kassenposition");
}
