#pragma once
// A position of an order (parent: the order).

#include "core/Money.h"
#include "family/kvhandel/records/OldArtikel.h"

class CAuftragsPos : public COldArtikel
{
  public:
    CAuftragsPos();

    // Takes the article values of the article with this reference (ID, order and quantity
    // stay); false when there is no such article.
    bool SetDataByReferenz(const std::string& referenz);
    // The positions of the order with the number of items delivered on each (Geliefert), read
    // through this table; geschichte is the goods history.
    MYSQL_RES* GeliefertAbfrage(CTabelle& geschichte, unsigned idAuftrag);

    CMoney Menge = 1;
};
