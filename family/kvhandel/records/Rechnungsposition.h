#pragma once
// A position of an invoice of the newer invoicing (parent: the invoice).

#include "core/Money.h"
#include "family/kvhandel/records/OldArtikel.h"

class CRechnungsposition : public COldArtikel
{
  public:
    CRechnungsposition();

    CMoney Menge = 1;
    int IDArtikel = 0;
    int IDBuchungszeile = 0;
};
