// The goods history of an item: its links read one by one in the order they were written, and
// the rows they make for display and print.

#include "family/kvhandel/records/Warengeschichte.h"
#include "core/Escape.h"
#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Bestellung.h"
#include "family/kvhandel/records/Gutschrift.h"
#include "family/kvhandel/records/Kreditor.h"
#include "family/kvhandel/records/Lieferschein.h"
#include "family/kvhandel/records/Rechnung.h"
#include "family/kvimmoass/records/Adresse.h"

CWarengeschichte::CWarengeschichte()
{
    m_strTable = "warengeschichte";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("ALRType", &ALRType, 'i', 2, 0, 1);
    m_Felder.Add("IDParent", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("IDWare", &IDWare, 'i', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
    m_Felder.Add("Zeit", &Zeit, 'Z', 10, 0, 1);
}

// Hands out one link per call and leaves it loaded in this record; the position is kept between
// calls, so the caller must not change ID or IDWare while stepping.
unsigned CWarengeschichte::GetNextIDParent(unsigned idWare)
{
    // The last row handed out is kept in the member without column; another item starts over.
    if (unsigned(IDWare) != idWare || ID == 0)
        m_nReserve = 0;
    m_nDruckWare = idWare;
    // Each call runs its own statement for the next higher ID, so no result stays open between
    // calls. With links 3, 8 and 9 the calls search above 0, 3, 8 and finally 9, which finds
    // nothing.
    MYSQL_RES* res = RunSql(Format("SELECT * FROM %s WHERE IDWare=%u AND ID>%d ORDER BY ID LIMIT 1",
                                   GetFullTableName(), idWare, m_nReserve));
    MYSQL_ROW row = res ? FetchRow(res) : nullptr;
    // A failed statement and a row that can't be taken over end the stepping just as the last link
    // does.
    int found = row ? GetData(row) : 0;
    FreeResult(res);
    if (!found)
    {
        Blank();
        // 0 can't mark the end because it is itself a type, the order link.
        ALRType = -1;
        // The next call begins again with the item's first link.
        m_nReserve = 0;
        return 0;
    }
    m_nReserve = int(ID);
    return IDParent;
}

// Steps through the links with GetNextIDParent and looks up the document behind each one for its
// number, date and address. Item 0 gives an empty list without a query.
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
    // The document lookups have to run on the database the history came from, since the IDs in the
    // links belong to it.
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
    // Loans and returns share the record notiz. That works because a row copies what it needs
    // before the next link is read.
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
    // The loop tests ID and not the returned parent, because a link with parent 0 would otherwise
    // end the list early.
    for (g.GetNextIDParent(idWare); g.ID; g.GetNextIDParent(idWare))
    {
        const Art* art = nullptr;
        for (const Art& a : arten)
            if (a.type == g.ALRType)
                art = &a;
        // Types without an entry above, such as the delivered order position (16) and the
        // conversion sides (20 and 21), make no row.
        if (!art)
            continue;
        CALR* doc = art->doc;
        doc->Seek(int(g.IDParent));
        GoodsHistoryRow row;
        row.type = g.ALRType;
        row.idParent = g.IDParent;
        row.dokument = art->dokument;
        // A goods receipt shows the invoice number stored in it; for the other documents a number
        // of 0 leaves the field empty.
        if (doc == &kreditor)
            row.belegnummer = kreditor.Rechnungsnummer;
        else if (doc->Nummer.Long())
            row.belegnummer = std::to_string(doc->Nummer.Long());
        // For a return the document is the lending note, whose own date would not tell when the
        // item came back, so the link's date is used.
        row.datum = (art->eigenesDatum ? g.Datum : doc->Datum).StandardText();
        // Without a readable address the row is still listed, with the name left empty.
        if (doc->IDParent && adresse.Seek(int(doc->IDParent)) == 1)
            row.adresse = adresse.GetName();
        rows.push_back(std::move(row));
    }
    return rows;
}
