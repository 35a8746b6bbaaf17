// The rows of an item's goods history, read link by link in the order they were written.

#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Bestellung.h"
#include "family/kvhandel/records/Gutschrift.h"
#include "family/kvhandel/records/Kreditor.h"
#include "family/kvhandel/records/Lieferschein.h"
#include "family/kvhandel/records/Rechnung.h"
#include "family/kvimmoass/records/Adresse.h"

// Steps through the item's links and turns each known kind into a row, with number, date and
// address taken from the document it points to. The history passed in supplies only the database.
// Item 0 gives no rows.
std::vector<GoodsHistoryRow> GoodsHistoryRows(CWarengeschichte& history, unsigned idWare)
{
    std::vector<GoodsHistoryRow> rows;
    if (!idWare)
        return rows;
    CDatenbank* db = history.GetDatabase();
    // A stepping record of its own, so the caller's record keeps its row.
    CWarengeschichte g;
    CAuftrag auftrag;
    CLieferschein lieferschein, notiz;
    CRechnung rechnung;
    CBestellung bestellung;
    CKreditor kreditor;
    CGutschrift gutschrift;
    CAdresse adresse;
    for (CTabelle* t : std::initializer_list<CTabelle*>{&g, &auftrag, &lieferschein, &notiz, &rechnung,
                                                        &bestellung, &kreditor, &gutschrift, &adresse})
        t->SetDatabase(db);
    // The kinds that show a row; a return carries the date it came back.
    struct Art
    {
        int type;
        const char* dokument;
        CALR* doc;
        bool eigenesDatum;
    };
    // Lending notes and returns share one record, since a return refers to the note the item went
    // out on. Keep one entry per type: the search below does not stop at a match, so a later
    // duplicate would win.
    const Art arten[] = {{ALR_AUFTRAG, "Auftrag", &auftrag, false},
                         {ALR_LIEFERSCHEIN, "Lieferschein", &lieferschein, false},
                         {ALR_RECHNUNG, "Rechnung", &rechnung, false},
                         {ALR_BESTELLUNG, "Bestellung", &bestellung, false},
                         {ALR_KREDITOR, "Wareneingang", &kreditor, false},
                         {5, "Auswahllieferschein", &notiz, false},
                         {6, "Kollektionslieferschein", &notiz, false},
                         {ALR_GUTSCHRIFT, "Gutschrift", &gutschrift, false},
                         {WG_ZURUECK_AUSWAHL, "Von Auswahl zurück", &notiz, true},
                         {WG_ZURUECK_KOLLEKTION, "Von Kollektion zurück", &notiz, true}};
    // Each call moves g to the item's next link; an ID of 0 ends the loop.
    for (g.GetNextIDParent(idWare); g.ID; g.GetNextIDParent(idWare))
    {
        const Art* art = nullptr;
        for (const Art& a : arten)
            if (a.type == g.ALRType)
                art = &a;
        // Links of a kind without an entry in the table produce no row.
        if (!art)
            continue;
        CALR* doc = art->doc;
        // The document records are reused from link to link, so whatever the row needs must be
        // copied before the next Seek.
        doc->Seek(int(g.IDParent));
        GoodsHistoryRow row;
        row.type = g.ALRType;
        row.idParent = g.IDParent;
        row.dokument = art->dokument;
        // A goods receipt shows its Rechnungsnummer; the other documents show their own number,
        // left empty when it is 0.
        if (doc == &kreditor)
            row.belegnummer = kreditor.Rechnungsnummer;
        else if (doc->Nummer.Long())
            row.belegnummer = std::to_string(doc->Nummer.Long());
        // A return is dated by its link, because the note's date is the day the item went out.
        row.datum = (art->eigenesDatum ? g.Datum : doc->Datum).StandardText();
        // The document's parent is its address; if there is none or it is not found, the name
        // stays empty.
        if (doc->IDParent && adresse.Seek(int(doc->IDParent)) == 1)
            row.adresse = adresse.GetName();
        rows.push_back(std::move(row));
    }
    return rows;
}
