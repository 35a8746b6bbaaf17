#pragma once
// The stock list: a document without a table of its own.

#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/Ware.h"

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
    // selling prices when m_bMitPreisen is set.
    void Pdf() override;

    CWare m_Position;
    bool m_bNurLager = false;
    int m_nLager = 0;
    std::vector<unsigned> m_IDWaren;
    bool m_bMitPreisen = false;
};
