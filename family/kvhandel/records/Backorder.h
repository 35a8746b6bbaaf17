#pragma once
// The report of ordered but not delivered quantities.

#include "core/Money.h"
#include "family/kvhandel/records/AuftragsPos.h"
#include "family/kvhandel/records/OldArtikel.h"
#include "family/kvhandel/records/Ware.h"
#include "family/kvimmoass/records/PDF.h"

#include <string>

class CBackorder : public CPDF
{
  public:
    // Per open order line of the address m_nIDAdr: ordered, delivered and open quantity.
    void Pdf() override;

    int m_nIDAdr = 0;
    std::string m_strTitel;
    int m_nZeilen = 0;
    CAuftragsPos m_Position;
    CWare m_Ware;
    COldArtikel m_Artikel;
    int m_nSeite = 0;
    int m_nSpalte = 0;
    CMoney m_Menge;
    CMoney m_Geliefert;
    CMoney m_Offen;
    CMoney m_Summe;
    std::string m_strKunde;
    std::string m_strAuftrag;
    std::string m_strDatum;
    int m_nAuftraege = 0;
    int m_nArtikel = 0;
};
