#pragma once
// A person's taxable income of one year (a row of table einkommen).

#include "family/kvimmoass/records/EinkommenBasis.h"

class CEinkommen : public CEinkommenBasis
{
  public:
    CEinkommen();
    // The incomes of the address with the tax table worded (Steuertabelle), by year.
    std::string ListeSql(int idAdr);
    CEinkommen(const CEinkommen& other) = default;
    // Both copy the column values only; the copy keeps its own table binding.
    CEinkommen& operator=(const CEinkommen& other);
    CEinkommen& operator=(const CEinkommen* other);

    // Updates the person's row of the same year when there is one, else inserts: a person
    // never gets two rows for one year.
    int Save() override;

    // The person's highest year; 0 when the person has no row.
    int GetMaxJahr(unsigned int IDAdr);
    // The current calendar year, or the year after the person's last row when that is later.
    void SetNextJahr();
    // Load the person's first or last row by year; the row's ID, 0 (and a blank record) when none.
    unsigned int GetFirstEinkommen(unsigned int IDAdr);
    unsigned int GetLastEinkommen(unsigned int IDAdr);
    // Inserts the year after the person's last row with its values, or the current year with
    // all values 0; the new row's ID.
    unsigned int AddEinkommen(unsigned int IDAdr);
    // Gives the rows imported under a foreign address ID to the local person.
    void SetIDAdrByIDForeignAdr(const char* foreignId, unsigned int IDAdr);
    // True when more than two rows of the person carry exactly these values.
    bool CheckForNeedless();

    const char* GetKichensteuersatzHTML() const;
    const char* GetSteuertabelleHTML() const;
};
