#pragma once
// The pictures of a property's proposal pages (table "immobild"): one picture of the picture
// store per property and page code.

#include "core/Tabelle.h"

class CImmoBild : public CTabelle
{
  public:
    CImmoBild();

    // The picture of the property's page (its row loaded), 0 and blank without one.
    unsigned Get(unsigned idImmobilie, unsigned type);
    // The row of exactly this link, 0 without one.
    unsigned Get(unsigned idImmobilie, unsigned type, unsigned idXPic);
    // Links the picture to the property's page, replacing the page's earlier picture in its
    // row; the row's ID, 0 (and nothing written) for property or picture 0, a failed look-up or
    // a page row whose picture another desk changed meanwhile (the user was told).
    unsigned Add(unsigned idImmobilie, unsigned type, unsigned idXPic);
    // Unlinks the picture from the property's page (the picture stays in the store). False
    // when the server refused it (the user was told).
    bool Entfernen(unsigned idImmobilie, unsigned type, unsigned idXPic);

    unsigned IDImmobilie = 0;
    unsigned IDXPic = 0;
    unsigned Type = 0;
};
