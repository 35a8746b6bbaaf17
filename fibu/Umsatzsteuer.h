#pragma once
// The VAT advance return of the open data set: the form lines as an HTML page and the
// per-period table of VAT and input tax as a one-page PDF.

#include "platform/afxbase/String.h"
#include "family/kvimmoass/records/PDF.h"

#include <string>
#include <vector>

// The span of periods and the six accounts of a return.
struct UStKonten
{
    int von = 1;
    int bis = 1;
    CString ust19 = "1775";
    CString ust16 = "1777";
    CString ust7 = "1771";
    CString vst19 = "1579";
    CString vst16 = "1577";
    CString vst7 = "1571";
};

// The page of the form lines, written to path and shown; false when it could not be written.
bool WriteUmsatzsteuervoranmeldung(const UStKonten& k, const CString& path);
// The form lines as page fragments (company line, heading, table).
void UmsatzsteuerHtml(const UStKonten& k, std::vector<CString>& fragments);

// Whether the span of periods is printed with the 19 % table: its last period, placed as a
// month of the data set's fiscal year, falls in 2007 or later.
bool UStTabelle19(int bisPeriode);

// One landscape page: per period the net and VAT at the standard rate and at 7 %, the input
// tax at both rates, their sum and the payment, and a totals line.
class CUStTabellePDF : public CPDF
{
  public:
    void Pdf() override;

    CString m_strUst;
    CString m_strUst7;
    CString m_strVst;
    CString m_strVst7;
    int m_nVon = 1;
    int m_nBis = 1;

  protected:
    CUStTabellePDF(const char* netto, const char* ust, const char* vst)
        : m_Netto(netto), m_Ust(ust), m_Vst(vst)
    {
    }

  private:
    const char* m_Netto;
    const char* m_Ust;
    const char* m_Vst;
};

class CUStTabellePDF16 : public CUStTabellePDF
{
  public:
    CUStTabellePDF16() : CUStTabellePDF("Netto 16%", "16% USt.", "16% VSt.") {}
};

class CUStTabellePDF19 : public CUStTabellePDF
{
  public:
    CUStTabellePDF19() : CUStTabellePDF("Netto 19%", "19% USt.", "19% VSt.") {}
};

// Prints the table of the span under the name given ("UstTabelle"; the numbered names when it
// is taken) and opens it; false when nothing was written.
bool UStTabelleDrucken(const UStKonten& k, const char* name);
