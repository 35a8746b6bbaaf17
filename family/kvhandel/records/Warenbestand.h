#pragma once
// The stock list: a document without a table of its own.

#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/AuftragsPos.h"
#include "family/kvhandel/records/Ware.h"

#include <string>
#include <vector>

class CWarenbestand : public CALR
{
  public:
    CWarenbestand();
    CWarenbestand(const CWarenbestand& other);
    CWarenbestand& operator=(const CWarenbestand& other) = default;

    // Items taken into the list (by ID, so copies share nothing).
    void AddIDWare(unsigned id) { m_IDWaren.push_back(id); }
    // The stock list: the items taken in (all items in stock when none), with purchase and
    // selling prices when m_bMitPreisen is set. Compressed (m_bExpand false), one line per
    // article of those items with the number of its items in stock, as the compressed list shows.
    void Pdf() override;

    CWare m_Position;
    bool m_bExpand = true;
    int m_nLager = 0;
    std::vector<unsigned> m_IDWaren;
    bool m_bMitPreisen = false;
};

// The condition that the item W of a statement is in stock, read from its goods history (the
// table's full name): received or never ordered, not used up by a conversion, not delivered
// unless credited back. The stock list and its printout count alike.
std::string InStockCondition(const char* historyTable);

// The rows of the stock list of the kind (the kinds of the item list: items 0 to 6 and 11
// read through ware, open positions 7 read through position, 8 to 10 through ware) for the
// reference (empty: all); idDokument names the document whose customer or supplier the kinds
// 4 and 7 to 10 look at, id the one item of kind 6. One row per item (expand) or per reference.
MYSQL_RES* WarenlisteAbfrage(CWare& ware, CAuftragsPos& position, int kind, unsigned idDokument,
                             const std::string& referenz, unsigned id, bool expand);
