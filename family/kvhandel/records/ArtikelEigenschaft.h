#pragma once
// The properties of articles: the choices of texts and the properties one article has.

#include "core/Tabelle.h"

#include <string>

class CArtikelEigenschaftAuswahl : public CTabelle
{
  public:
    CArtikelEigenschaftAuswahl();

    // The ID of the choice with this text (0 when there is none), also kept in ID.
    unsigned GetID(const std::string& text);

    std::string Text;
};

// A property of one article (the parent reference is the article).
class CArtikelEigenschaft : public CArtikelEigenschaftAuswahl
{
  public:
    CArtikelEigenschaft();

    // Gives article idTo the properties of article idFrom it does not have yet (recorded for
    // undo); the number of properties added, -1 when a statement failed.
    int CopyFromOtherArtikel(unsigned idFrom, unsigned idTo);
};
