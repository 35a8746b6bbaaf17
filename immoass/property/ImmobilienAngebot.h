#pragma once
// A saved offer's snapshot of a property (table immobilienangebote): every column of
// immobilien, then the live property it was taken from, the buyer, the offer's name and the
// day it was saved. The offer's loans, rents, costs, yearly amounts, deposits, the buyer's tax
// data, incomes and text are kept as copies in tables of their own under the offer's ID.

#include "core/Datum.h"
#include "immoass/property/Immobilie.h"

#include <string>

class CImmobilienAngebot : public CImmobilie
{
  public:
    CImmobilienAngebot();
    // The offers of the address by date.
    std::string ListeSql(int idAdr);
    CImmobilienAngebot(const CImmobilienAngebot& other) = default;
    CImmobilienAngebot& operator=(const CImmobilienAngebot& other) = default;
    ~CImmobilienAngebot() override = default;

    // Takes the live record's columns; the offer keeps its own ID and remembers the live one.
    CImmobilienAngebot& operator=(const CImmobilie* immobilie);
    // Takes another offer's columns, its ID and the offer's own columns included.
    CImmobilienAngebot& operator=(const CImmobilienAngebot* other);

    // Writes the offer into the live tables: the property found by Bezeichnung and Einheit
    // (a new one when none matches) takes the offer's columns, and its loans with their
    // stages, rents, costs, yearly amounts and deposits are replaced by the offer's. The live
    // record holds the result; its ID is returned.
    unsigned SetImmobilie(CImmobilie* immobilie);
    // Replaces the tax data and incomes of the buyer idAdr by the offer's copies, stored
    // under idAdr whoever they were saved for.
    void SetSteuerdaten(unsigned idAdr);
    // The offers whose name begins with the 10-character key of a foreign address go to the
    // address idAdr, and their names lose every occurrence of those first 10 characters.
    void SetIDAdrByIDForeignAdr(const std::string& key, unsigned idAdr);
    // Removes the offers whose buyer address is gone, and every copy left without its offer.
    int DeleteUnuseables() override;

    // The whole save of the offer dialog, all or nothing: the offer takes the live record,
    // the name, today's date and the buyer, is written (updated when it has an ID, else
    // inserted) and replaces its copies by copies of the live rows. False when anything
    // failed; the offer is then as before and nothing of the save is kept.
    bool SaveWithCopies(const CImmobilie& immobilie, unsigned idAdr, const std::string& name);
    // The whole load into the calculation, all or nothing: SetImmobilie, SetSteuerdaten and
    // the buyer's text. False when anything failed; the live record and every live row are
    // then as before.
    bool LoadWithCopies(CImmobilie& immobilie, unsigned idAdr);
    // Deletes the copies kept under the offer in every copy table; false when one failed.
    static bool DeleteCopies(CDatenbank* db, unsigned idAngebot);
    // Deletes the offer row and its copies together; false (nothing deleted) when one failed.
    static bool DeleteWithCopies(CDatenbank* db, unsigned idAngebot);
    // Before an offer is overwritten: its copies move to a placeholder offer row of no buyer
    // (which the clean-up of offers without buyer removes should it be left over). The
    // placeholder's ID; 0 when that failed, and then nothing moved.
    static unsigned KeepCopies(CDatenbank* db, unsigned idAngebot);
    // Puts the offer back as it was before it was overwritten: the row `alt` and the copies
    // kept under the placeholder; the copies written since and the placeholder go. All or
    // nothing.
    static bool RestoreKept(CDatenbank* db, const CImmobilienAngebot& alt, unsigned platzhalter);

    unsigned int IDImmobilie = 0;
    unsigned int IDAdr = 0;
    std::string Angebotsbezeichnung;
    CDatum Datum;

  private:
    void copyOwnColumns(const CImmobilienAngebot& other);
};
