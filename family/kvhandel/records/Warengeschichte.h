#pragma once
// The history of a stock item: which trade document it went through (parent: the document).

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"
#include "family/kvimmoass/records/PDF.h"

#include <string>
#include <vector>

class CWarengeschichte : public CTabelle, public CPDF
{
  public:
    CWarengeschichte();

    // Writes one link of an item to a document (recorded for undo); its ID, 0 on failure.
    unsigned Link(int type, unsigned idParent, unsigned idWare);
    // Steps through the history rows of an item in the order they were written: each call
    // loads the next row and gives its IDParent; 0 at the end (record cleared). Another item
    // starts over.
    unsigned GetNextIDParent(unsigned idWare);
    // The printout of an item's history: the item, then one line per document it went through
    // (kind, number, date, address). The item is the one last stepped through, else IDWare.
    void Pdf() override;

    int ALRType = -1;
    int IDWare = 0;
    CDatum Datum;
    CZeit Zeit;
    int m_nReserve = 0;
    unsigned m_nDruckWare = 0; // the item GetNextIDParent stepped through last
};

// One row of an item's goods history as it is shown and printed: the document's kind, number,
// date and address name. Links to no document of their own (conversions, delivered order
// positions) give no row; a document that is gone gives empty values.
struct GoodsHistoryRow
{
    int type = 0;
    unsigned idParent = 0;
    std::string dokument, belegnummer, datum, adresse;
};
std::vector<GoodsHistoryRow> GoodsHistoryRows(CWarengeschichte& history, unsigned idWare);
