#pragma once
// The VAT table of the advance return, one landscape page: per period the net and VAT at the
// standard rate and at 7 %, the input tax at both rates, their sum and the payment, and a
// totals line. The two kinds differ in the standard rate (16 % or 19 %) their columns show.

#include "family/kvimmoass/records/PDF.h"
#include "platform/afxbase/String.h"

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
