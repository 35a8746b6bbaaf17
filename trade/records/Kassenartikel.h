#pragma once
// An article the shop till sells over the counter.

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
    // Every unit the articles use, once each and sorted, for the unit box.
    std::string MengeneinheitenSql();

    std::string Bezeichnung1;
    std::string Bezeichnung2;
    std::string Text1;
    std::string Text2;
    std::string ME;
    CMoney EK;
    CMoney VK;
};
