#pragma once
// The buyer's free equity text kept with a saved offer (table immoerwerbertextangebote): the
// columns of immoerwerbertext and the offer IDAngebot.

#include "immoass/property/ImmoErwerberText.h"

class CImmoErwerberTextAngebot : public CImmoErwerberText
{
  public:
    CImmoErwerberTextAngebot();

    // Loads the offer's first row; its ID, 0 when the offer has none.
    unsigned GetByIDAngebot(unsigned idAngebot);
    // Replaces the offer's copy by the live text of the property and buyer (empty when the
    // buyer has none), stored under idImmobilieGespeichert. The live rows are only read.
    void SaveImmoErwerberText(unsigned idAngebot, unsigned idImmobilie, unsigned idImmobilieGespeichert,
                              unsigned idAdr);
    // Writes the offer's text into the live row of the property and buyer; nothing when an ID
    // is 0, the live row does not exist or the offer has no text row.
    void SetImmoErwerberText(unsigned idAngebot, unsigned idImmobilie, unsigned idAdr);
    // Removes the rows whose buyer address or whose offer is gone.
    int DeleteUnuseables() override;

    unsigned IDAngebot = 0;
};
