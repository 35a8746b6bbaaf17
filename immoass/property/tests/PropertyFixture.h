#pragma once
// What the property tests start from: a let flat with every input cleared, its dates, the sample
// object of the cost tests, and the buyers with their incomes.
#include "immoass/calc/Einkommensteuer.h"
#include "immoass/property/Immobilie.h"

#include <algorithm>

namespace proptest
{
// A let flat of 80 m2 with no price, no costs, no rents and no savings plan: the tests add what
// they need.
inline void clearInputs(CImmobilie& i)
{
    i.Wohnflaeche = 80;
    i.FlaecheSelbstgenutzt = 0;
    i.KpGrund = 0;
    i.KpAltbau = 0;
    i.KpNeubau = 0;
    i.KpNeubauGewerbe = 0;
    i.KpAussenanlagen = 0;
    i.Sanierung = 0;
    i.Denkmal = 0;
    i.KpErhaltungsaufwand = 0;
    i.Erhaltungsaufwand = 0;
    i.Kueche = 0;
    i.Moebel = 0;
    i.Neubau_7b = 0;
    i.Neubau6x6 = 0;
    i.JahrBauantrag = 0;
    i.Verwaltung = 0;
    i.VerwaltungSE = 0;
    i.VerwaltungSO = 0;
    i.VerwaltungGA = 0;
    i.VerwaltungST = 0;
    i.Instandhaltung = 0;
    i.ZusatzKostenMtl = 0;
    i.Marketing = 0;
    i.Erbpachtzinsen = 0;
    i.MietgarantieMonate = 0;
    i.WDZuschuss = 0;
    i.MwStOption = 0;
    i.InvZulG3 = 0;
    i.InvZulG3a = 0;
    i.bFoerdermittelerstattung = 0;
    i.BauzeitzinsenFinanzieren = 1;
    i.BereitstFinanzieren = 1;
    i.MietgaNichtFinanz = 0;
    i.InstandhaltungskostenSteuerlichAbsetzen = 0;
    i.IF_MonatlicheEinzahlungen = 0;
    i.IF_EinmaligeEinzahlung = 0;
    i.IF_Automatik = 0;
    i.IF_UeberschuesseEinzahlen = 0;
    i.IF_UnterdeckungAusgleichen = 0;
    i.IF_GesonderteEinzahlungen = 0;
    i.IF_Augabeaufschlag = 0;
    i.IF_Zinssatz = 0;
}

inline CImmobilie letFlat()
{
    CImmobilie i;
    clearInputs(i);
    return i;
}

// Purchase, completion and move-in (German date text); completion defaults to the purchase and
// move-in to the completion.
inline void setDates(CImmobilie& i, const char* kauf, const char* fertig = nullptr,
                     const char* bezug = nullptr)
{
    i.Kauf = CDatum(kauf);
    i.Fertigstellung = fertig ? CDatum(fertig) : i.Kauf;
    i.Bezug = bezug ? CDatum(bezug) : i.Fertigstellung;
}

// Bayern (3.5 % transfer tax on the object price), land 50000, new build 200000, two garages at
// 15000: object 280000, with renovation 10000 the price is 290000. Notary 1.5 % = 4200, broker
// 3 % = 8400, transfer tax 9800, kitchen 8000, extra costs 500: incidental costs 30900, total
// 320900.
inline void sampleObject(CImmobilie& i)
{
    i.Plz = "80331";
    setDates(i, "10.01.2024");
    i.ZinsUndTilgung = 0;
    i.GrunderwerbsteuerAuf = 2;
    i.KpGrund = 50000;
    i.KpNeubau = 200000;
    i.AnzahlGarage = 2;
    i.KpGarage = 15000;
    i.Sanierung = 10000;
    i.NotarProzent = 1.5;
    i.MaklerProzent = 3;
    i.Kueche = 8000;
    i.ZusatzKosten = 500;
    i.Wohnflaeche = 80;
}

inline CEinkommen income(int jahr, double betrag, int tabelle = 0, int kirche = 0)
{
    CEinkommen e;
    e.Jahr = jahr;
    e.Einkommen = betrag;
    e.SteuerTabelle = tabelle;
    e.Kichensteuersatz = kirche;
    return e;
}

// A buyer with his share, a yearly income from 2000 on (none when 0) and an average tax rate.
inline CErwerber* addBuyer(CImmobilie& i, double anteil, double einkommenProJahr = 0, double progression = 0)
{
    CErwerber* e = i.addErwerber(1);
    e->Anteil = anteil;
    e->Steuerdaten.Steuerprogression = progression;
    if (einkommenProJahr > 0)
        e->Steuerdaten.AddEinkommen(income(2000, einkommenProJahr));
    return e;
}

// The year's income tax on a taxable income, basic table, no church tax.
inline double incomeTax(int jahr, double zvE)
{
    return incometax::yearlyBurden(jahr, std::max(0.0, zvE), 0, 0).value;
}

inline int currentYear()
{
    CDatum heute;
    heute.Today();
    return heute.year;
}
} // namespace proptest
