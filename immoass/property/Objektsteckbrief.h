#pragma once
// The fact sheet of a project (table "objektsteckbrief"): one row per company and object name
// with location, building data, price and rent ranges, shares, depreciation, costs and four
// free text blocks, printed by the fact-sheet page of the proposal.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Tabelle.h"

#include <string>

class CObjektsteckbrief : public CTabelle
{
  public:
    CObjektsteckbrief();

    // Loads the row of the company and object name, inserting it (title "PRODUKTSTECKBRIEF",
    // dated today) on first use; its ID.
    unsigned Get(unsigned idCompany, const std::string& objekt);

    // Labels: the column, or the fixed wording when it is empty.
    std::string GetName() const;
    std::string GetTitel() const;
    std::string GetMiettext() const;
    std::string GetVerwaltungText() const;
    std::string GetVerwaltungTextSE() const;
    std::string GetVerwaltungTextSO() const;
    std::string GetMietpoolText() const;
    std::string GetMietpoolDauerText() const;

    // Ranges "from to" of two money columns; empty when both are 0.
    std::string GetKpErdgeschoss();
    std::string GetKpRegelgeschoss();
    std::string GetKpDachgeschoss();
    std::string GetKpGarage();
    std::string GetKpStellplatz();
    std::string GetMiete();
    std::string GetMieteGarage();
    std::string GetMieteStellplatz();

    unsigned IDCompany = 0;
    unsigned IDPicLogo = 0;
    unsigned IDPicObjekt = 0;
    std::string Objekt;
    std::string Titel;
    std::string Name;
    std::string Bezeichnung;
    CDatum Stand;
    std::string Standort;
    std::string Strasse;
    std::string Objektart;
    std::string Baujahr;
    std::string Bezugsfertigkeit;
    CMoney Gesamtvolumen;
    CMoney Gesamtwohnflaeche;
    std::string AnzahlWE;
    std::string AnzahlGaragen;
    std::string AnzahlStellplaetze;
    CMoney KpErdgeschossVon, KpErdgeschossBis;
    CMoney KpRegelgeschossVon, KpRegelgeschossBis;
    CMoney KpDachgeschossVon, KpDachgeschossBis;
    CMoney KpGarageVon, KpGarageBis;
    CMoney KpStellplatzVon, KpStellplatzBis;
    CMoney AnteilGrund, AnteilAltbau, AnteilAussen, AnteilNeubau, AnteilSanierung;
    CMoney AfAAltbau, AfAAussen, AfANeubau, AfASanierung;
    std::string Miettext;
    CMoney MieteVon, MieteBis;
    CMoney MieteGarageVon, MieteGarageBis;
    CMoney MieteStellplatzVon, MieteStellplatzBis;
    CMoney Grunderwerbsteuer;
    CMoney Notar;
    CMoney Instandhaltung;
    std::string VerwaltungText, Verwaltung;
    std::string VerwaltungTextSE, VerwaltungSE;
    std::string VerwaltungTextSO, VerwaltungSO;
    std::string MietpoolText, Mietpool;
    std::string MietpoolDauerText, MietpoolDauer;
    std::string TextfeldObjekt, TextfeldKaufpreis, TextfeldMiete, TextfeldNebenkosten;
};
