#pragma once
// A bank connection of an address, and the one an account pays out to.

#include "core/Datum.h"
#include "core/Tabelle.h"

#include <string>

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
    // The connections of an address and of the accounts it holds, each once, by account; read
    // through this table.
    MYSQL_RES* ListeAbfrage(int idAdr);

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
