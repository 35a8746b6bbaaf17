#pragma once
// An article of the trade master data, with its properties and its manufacturer. Order and
// invoice positions and stock items are articles with extra columns.

#include "core/Money.h"
#include "core/Tabelle.h"
#include "family/kvhandel/records/ArtikelEigenschaft.h"
#include "family/kvhandel/records/Hersteller.h"

#include <string>

class COldArtikel : public CTabelle
{
  public:
    COldArtikel();

    // Whether another row of the table carries this record's reference.
    bool AlreadyExists();
    // The ID of the first row with exactly this reference; 0 when none.
    unsigned GetIDByReferenz(const std::string& referenz);
    // The ID of the first row (by reference) whose reference begins with the prefix; 0 when none.
    unsigned GetIDByHKurzReferenz(const std::string& prefix);
    // The manufacturer whose short name begins the reference (the longest such), loaded into
    // m_Hersteller; its name, empty when none.
    std::string Hersteller();
    // The currency and short name of that manufacturer.
    std::string EkWaehrung();
    std::string HKurz();

    CArtikelEigenschaft m_Eigenschaft;
    std::string Bezeichnung;
    std::string Text;
    std::string Referenz1;
    std::string Merkmal1;
    std::string Merkmal2Zusatz;
    std::string Merkmal2;
    std::string Merkmal1Zusatz;
    std::string Merkmal3;
    std::string Merkmal3Zusatz;
    std::string Merkmal4;
    std::string Merkmal4Zusatz;
    std::string Merkmal5;
    std::string Merkmal5Zusatz;
    std::string Merkmal6;
    std::string Merkmal6Zusatz;
    std::string MengenEinheit;
    CMoney EkFremd;
    CMoney Einzelpreis;
    CMoney EvPreis;
    std::string Erloeskonto;
    int Service = 0;
    CHersteller m_Hersteller;
};
