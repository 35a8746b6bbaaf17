#pragma once
// The interest stages of a loan ("zinssatz"), each lasting Dauer years in the order of their
// keys, and their copies kept with a saved offer. The repayment stages (CTilgungssatz) are
// stored and copied the same way.

#include "core/Money.h"
#include "core/Tabelle.h"

class CZinssatz : public CTabelle
{
  public:
    CZinssatz();
    CZinssatz(const CZinssatz& other) = default;
    // Every column, the key included; the table binding stays.
    CZinssatz& operator=(const CZinssatz& other);

    int GetCount(unsigned idDarlehen);
    // A new stage repeating the loan's last one, or taken from the loan's own terms.
    unsigned AddZinssatz(unsigned idDarlehen);
    // Deletes the loan's stages (with undo records).
    int DeleteDarlehen(unsigned idDarlehen);

    int IDDarlehen = 0;
    int Dauer = 1;
    CMoney Zinssatz;

  protected:
    explicit CZinssatz(const char* tabelle);
};

// The interest stages of stored bank conditions; nothing constructs it but the table check.
class CZinssatzDK : public CZinssatz
{
  public:
    CZinssatzDK() : CZinssatz("zinssatzdk") {}
};

class CZinssatzAngebot : public CZinssatz
{
  public:
    CZinssatzAngebot();
    // From a live row: keeps the own ID, remembers the live row's key.
    CZinssatzAngebot& operator=(const CZinssatz* live);
    CZinssatzAngebot& operator=(const CZinssatzAngebot* other);

    // Copies the live loan's stages into this table for the offer and the loan copy.
    void SaveZinssatz(unsigned idAngebot, unsigned idDarlehen, unsigned idDarlehenKopie);
    // Copies the stages of a loan copy back to a live loan.
    void InsertZinssatz(unsigned idDarlehenKopie, unsigned idDarlehen);
    void SetIDAngebotByIDForeignAngebot(unsigned alt, unsigned neu);
    // Deletes the stage copies whose loan copy no longer exists.
    int DeleteUnuseables() override;

    int IDZinssatz = 0;
    int IDAngebot = 0;
};

// The stages of the loan in the table of interest or repayment stages, by key, for their grid.
std::string DarlehenStufenSql(CTabelle& stufen, int idDarlehen);
