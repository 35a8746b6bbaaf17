#pragma once
// The delivery address of a customer: a link row (table lieferadressen) from the customer's
// address to a second address that receives the goods, with that address loaded beside it.

#include "core/Tabelle.h"
#include "family/kvimmoass/records/Adresse.h"

class CLieferadresse : public CTabelle
{
  public:
    CLieferadresse();

    // Loads the customer's link row and the address it names; that address's ID. Without a
    // link: 0, with the link row and the address blank.
    unsigned GetIDLieferAdr(unsigned idAdr);
    // Makes the customer's link name the delivery address: the existing row is updated, else
    // one is inserted (both recorded for undo). The link's ID, 0 on failure.
    unsigned Add(unsigned idAdr, unsigned idLieferAdr);

    unsigned IDAdr = 0;
    unsigned IDLieferAdr = 0;
    // The delivery address named by the link.
    CAdresse Adresse;
};
