#pragma once
// CTelefonnummer: the index of telephone numbers in dialling form, one row per number, with the
// address and (for an extension or a mobile number) the contact person it belongs to. It tells
// who is calling.

#include "family/kvimmoass/records/RowProgress.h"

#include "core/Tabelle.h"

#include <string>

class CTelefonnummer : public CTabelle
{
  public:
    CTelefonnummer();

    // Adds the numbers of all addresses that have a main number and of their persons; removes
    // nothing. The first owner found keeps a number. Shows the progress window.
    void Rebuild();
    void Rebuild(RowProgress& progress);
    // Inserts the number in the fields unless it is empty, has no address or is indexed already.
    void Add();
    // Loads the index row of the number; the fields are cleared (IDAdr 0) when there is none.
    void SeekTelefon(const std::string& telefon);
    void Find(const std::string& telefon) { SeekTelefon(telefon); }

    int IDAdr = 0;
    int IDPerson = 0;
    std::string Telefon;

  private:
    // The first index row of the number loaded; false (fields cleared) when there is none.
    bool loadByTelefon(const std::string& telefon);
};
