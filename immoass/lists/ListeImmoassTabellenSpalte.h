#pragma once
// CListeImmoassTabellenSpalte: a preview of a printed calculation table, its column titles in
// their order and no rows.

#include "family/kvdata/windows/Liste.h"

class CListeImmoassTabellenSpalte : public CListe
{
  public:
    CListeImmoassTabellenSpalte() = default;
    // The columns of the table; those of a table shown before go.
    void Init(int idImmoassTab);
};
