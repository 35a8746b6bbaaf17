#pragma once
// CTelefonanruf: the recorded incoming calls, each with the address and contact person it was
// identified as through the phone-number index. CTelefonanrufePDF lists one address's calls.

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"
#include "family/kvimmoass/records/PDF.h"
#include "family/kvimmoass/records/RowProgress.h"

#include <string>

class CTelefonanruf : public CTabelle
{
  public:
    CTelefonanruf();

    // Records a call dated now, identified through the index; nothing for an empty number.
    void AddCall(const std::string& telefon, const std::string& msisdn);
    // Gives every call whose number is in the index that index row's address and person.
    // Calls numbered "0" and unknown numbers keep what they had. Shows the progress window
    // and the wait cursor.
    void AssignAll();
    void AssignAll(RowProgress& progress);
    // Every call with the record's number now belongs to the address and person, and so does
    // the number's index row (made when there is none). The record knows no window: the
    // caller shows the wait cursor.
    void AssignAdresse(int idAdr, int idPerson);

    // The calls with weekday ("Tag"), the address's "Suchbegriff" and the person's name
    // ("Person"), newest first: of one address, or of all with idAdr < 0.
    std::string ListQuery(int idAdr);

    int IDAdr = 0;
    int IDPerson = 0;
    CDatum Datum;
    CZeit Zeit;
    std::string Telefon;
    std::string MSISDN;
};

class CTelefonanrufePDF : public CPDF
{
  public:
    void Pdf() override;

    int IDAdr = 0;
};
