#pragma once
// CArtikel: an article of the flat catalogue (table nartikel), found by its article number.
// The CSV import fills it; the article picker shows it.

#include "core/Money.h"
#include "core/Tabelle.h"

#include <string>

class CArtikel : public CTabelle
{
  public:
    CArtikel();
    CArtikel(const CArtikel& other);
    CArtikel& operator=(const CArtikel& other);
    ~CArtikel();

    // Loads the first row with that article number (bound as a literal, never as SQL) and
    // gives its ID; with none, the fields are cleared and 0 is returned.
    unsigned GetByArtNr(const char* artNr);
    // The statement of the whole catalogue in the order it was entered.
    std::string ListeNachID();

    std::string ArtNr;
    std::string Bezeichnung;
    std::string Text;
    std::string ME;
    int PE = 0;
    int VE = 0;
    CMoney Ek = 0.0;
    CMoney Vk = 0.0;
    std::string Erloeskonto;
};
