#pragma once
// Master data of the trade library: manufacturers, VAT rates, articles with their properties,
// and the records that are articles with extra columns (order and invoice positions, stock
// items with their history).

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Number.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"
#include "platform/kvimmoass/PDF.h"

#include <string>

class CHersteller : public CTabelle
{
  public:
    CHersteller();

    int IDAdr = 0;
    std::string Hersteller;
    std::string HKurz;
    std::string Waehrung;
    CMoney Waehrungsfaktor;
};

class CArtikelEigenschaftAuswahl : public CTabelle
{
  public:
    CArtikelEigenschaftAuswahl();

    std::string Text;
};

// A property of one article (the parent reference is the article).
class CArtikelEigenschaft : public CArtikelEigenschaftAuswahl
{
  public:
    CArtikelEigenschaft();
};

class CMehrwertsteuersatz : public CTabelle
{
  public:
    CMehrwertsteuersatz();

    CMoney Prozent;
};

class COldArtikel : public CTabelle
{
  public:
    COldArtikel();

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

// A position of an order (parent: the order).
class CAuftragsPos : public COldArtikel
{
  public:
    CAuftragsPos();

    CMoney Menge = 1;
};

// A position of an invoice of the newer invoicing (parent: the invoice).
class CRechnungsposition : public COldArtikel
{
  public:
    CRechnungsposition();

    CMoney Menge = 1;
    int IDArtikel = 0;
    int IDBuchungszeile = 0;
};

// The history of a stock item: which trade document it went through (parent: the document).
class CWarengeschichte : public CTabelle, public CPDF
{
  public:
    CWarengeschichte();

    int ALRType = -1;
    int IDWare = 0;
    CDatum Datum;
    CZeit Zeit;
    int m_nReserve = 0;
};

// One item in stock.
class CWare : public COldArtikel
{
  public:
    CWare();

    int Lager = 0;
    CMoney Einkaufspreis;
    CDatum WarenEingang;
    std::string Seriennummer;
    CWarengeschichte m_Geschichte;
};

// Quantities of an article by state.
class CArtikelMengen
{
  public:
    CNumber m_Mengen[10];
    int m_nArtikel = 0;
};
