#pragma once
// A bookkeeping account of the open data set, printable as an account sheet. It lives beside
// the document base it derives from.

#include "core/Datum.h"
#include "core/Number.h"
#include "platform/kvdata/Buchung.h"
#include "platform/kvimmoass/PDF.h"

#include <string>

class CKonto : public CFibuTabelle, public CPDF
{
  public:
    CKonto();

    // The account number of the address's first account; empty when it has none.
    CString GetKonto(int idAdr);

    int m_nErsteSeite = 1;
    int m_nMonate = 12;
    CString m_strSortierung = "Datum";
    CString Konto;
    CString Bezeichnung;
    int Art = 0;
    CNumber Schluessel;
    double Prozent = 0;
    int IDAdr = 0;
    std::string ASchluessel;
    CDatum Erfassungsdatum;
    CDatum LastChange;
    CMoney m_Saldo;
    CBuchung m_Buchung;
    std::string m_strExportDatei; // the text file of an export; none open after construction
};
