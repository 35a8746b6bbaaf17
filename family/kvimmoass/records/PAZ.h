#pragma once
// Links of persons to addresses (a person may belong to several addresses), and the bank
// connections of the address book.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Tabelle.h"

#include <string>

class CPerson;

class CPAZ : public CTabelle
{
  public:
    CPAZ();

    // Links the person to the address in that kind and gives the link's ID; a link of the
    // same person, address and kind is kept as it is, one of another kind stays beside the
    // new one. 0 when nothing could be written. quick: without undo record.
    unsigned Add(CPerson& person, int idAdr, const std::string& kind, bool quick);
    // Removes the links of the person to the address (with undo record).
    int Remove(CPerson& person, int idAdr);
    // Start-up: when the table holds no row, one link per person to the address it belongs to.
    int FillIfEmpty();

    int IDPerson = 0;
    int IDAdr = 0;
    std::string Adressart;
};

class CBankverbindung : public CTabelle
{
  public:
    CBankverbindung();

    // One line for lists and combo boxes.
    std::string Getstring() const;
    // The connection of the bookkeeping account Konto whose payout flag is set: loaded, its
    // ID returned; 0 and blank when there is none.
    unsigned GetAuszahlungskonto(const std::string& konto);
    unsigned GetAuszahlungskonto(const char* konto)
    {
        return GetAuszahlungskonto(std::string(konto ? konto : ""));
    }
    // The payout connection of an address.
    unsigned GetAuszahlungskonto(int idAdr);

    int IDAdr = 0;
    std::string Konto;
    std::string Bank;
    std::string Kontonummer;
    std::string Bankleitzahl;
    std::string Kontoinhaber;
    int Auszahlungskonto = 0;
    std::string IBAN;
    std::string BIC;
    CDatum Einzugserm;
    std::string Fibukonto;

  private:
    unsigned loadFirst(const std::string& condition);
};
