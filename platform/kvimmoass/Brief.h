#pragma once
// Letters and the rows of a serial letter (one per recipient).

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "platform/kvimmoass/PDF.h"

#include <string>

class CAdresse;

class CBrief : public CTabelle
{
  public:
    CBrief();

    int IDAdr = 0;
    int IDPerson = 0;
    int IDUser = 0;
    std::string Betreff;
    std::string Text;
    CDatum Datum;
};

class CSerienbrief : public CTabelle, public CPDF
{
  public:
    CSerienbrief();

    // A recipient of the letter: the address with its chosen contact. The row's ID.
    unsigned Add(CAdresse& adresse, CBrief& brief);
    // Private letters greet with the person's private salutation.
    void SetBriefanredePrivat(bool privat = true) { m_bBriefanredePrivat = privat; }
    bool GetBriefanredePrivat() const { return m_bBriefanredePrivat; }
    // The salutation of a recipient as this letter uses it.
    std::string Briefanrede(CAdresse& adresse);

    int IDAdr = 0;
    int IDPerson = 0;
    int IDBrief = 0;
    int Ausgabe = 0; // 0 not yet printed

  private:
    bool m_bBriefanredePrivat = false;
};
