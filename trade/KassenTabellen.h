#pragma once
// The shop till's own tables: the articles sold over the counter, the receipts (one per
// customer) and the receipt lines. A line is a copy of the article as it was sold, so editing
// an article never changes a past receipt.

#include "core/DatumZeit.h"
#include "core/Money.h"
#include "core/Tabelle.h"

#include <string>

class CKassenartikel : public CTabelle
{
  public:
    CKassenartikel();
    CKassenartikel(const CKassenartikel& other);
    CKassenartikel& operator=(const CKassenartikel& other);

    // An article without a unit gets the unit used most often; a set unit stays.
    void SetME();
    // The first article by name whose name begins with the text; 0 when none does. The
    // object's own fields stay as they are.
    unsigned GetIDByBezeichnung(const char* text);
    // The unit is kilograms (any case): quantities are typed in grams, prices read per 100 g.
    bool IstKg() const;

    std::string Bezeichnung1;
    std::string Bezeichnung2;
    std::string Text1;
    std::string Text2;
    std::string ME;
    CMoney EK;
    CMoney VK;
};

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

class CKassenbeleg : public CTabelle
{
  public:
    CKassenbeleg();
    CKassenbeleg(const CKassenbeleg& other);
    CKassenbeleg& operator=(const CKassenbeleg& other);

    // The receipt's total: the quantities times prices summed and rounded once (0 without lines).
    CMoney Summe();

    CDatumZeit DatumZeit;
};
