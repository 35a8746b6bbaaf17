#pragma once
// The pictures of a property's proposal pages (table "immobild"): one picture of the picture
// store per property and page code.

#include "core/Tabelle.h"

class CImmoBild : public CTabelle
{
  public:
    CImmoBild();

    // The picture of the property's page, 0 without one. ID is left as it was on a miss.
    unsigned Get(unsigned idImmobilie, unsigned type);
    // The row of exactly this link, 0 without one.
    unsigned Get(unsigned idImmobilie, unsigned type, unsigned idXPic);
    // Links the picture to the property's page, replacing the page's earlier picture in its
    // row; the row's ID, 0 (and nothing written) for property or picture 0.
    unsigned Add(unsigned idImmobilie, unsigned type, unsigned idXPic);

    unsigned IDImmobilie = 0;
    unsigned IDXPic = 0;
    unsigned Type = 0;

  private:
    void ersteZeileLaden(MYSQL_RES* res);
};
