#pragma once
// A receipt line of the till: a copy of the article as it was sold, so editing an article never
// changes a past receipt.

#include "core/Money.h"
#include "trade/records/Kassenartikel.h"

class CKassenposition : public CKassenartikel
{
  public:
    CKassenposition();
    CKassenposition(const CKassenposition& other);
    CKassenposition& operator=(const CKassenposition& other);
    // Takes the article's texts, unit and prices; the line's ID, receipt and quantity stay.
    void operator=(const CKassenartikel* artikel);

    // IDParent (of the table base) is the receipt.
    CMoney Menge;
};
