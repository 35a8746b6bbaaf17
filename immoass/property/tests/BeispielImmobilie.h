#pragma once
// The sample property of the year tests and the proposal pages: an old building of 200 000 on
// land of 50 000, let for 800 a month rising 2 % a year, two loans, and two buyers who own 60 %
// and 40 % with incomes of 60 000 (no church tax) and 45 000 (church tax 9 %).
#include "PropertyFixture.h"

namespace proptest
{
inline void beispielImmobilie(CImmobilie& i)
{
    setDates(i, "01.04.2025");
    i.NutzenUndLasten = 0;
    i.ZinsUndTilgung = 0;
    i.Plz = "";
    i.NotarProzent = 0;
    i.MaklerProzent = 0;
    i.KapitalbeschaffungProzent = 0;
    i.KpGrund = 50000;
    i.KpAltbau = 200000;
    i.Baujahr = 1970;
    i.Wohnflaeche = 70;
    i.FlaecheSelbstgenutzt = 0;
    i.Verwaltung = 360;
    i.Instandhaltung = 1;
    i.IndexKosten = 2;
    i.IndexObjektwert = 1.5;
    i.TabellenVon = 2025;
    i.TabellenBis = 2044;
    CMietJahr miete;
    miete.Jahr = 2025;
    miete.Objekt = 800;
    miete.IndexProzent = 2;
    i.Mieten.AddMietJahr(miete);
    CDarlehen* a = i.addDarlehen();
    a->SetBrutto(150000);
    a->SetNominalProzent(3.5);
    a->SetTilgungProzent(2);
    CDarlehen* b = i.addDarlehen();
    b->SetBrutto(60000);
    b->SetNominalProzent(4);
    b->SetTilgungProzent(1);
    const double anteile[] = {60, 40};
    const double einkommen[] = {60000, 45000};
    const int kirche[] = {0, 9};
    for (int n = 0; n < 2; ++n)
    {
        CErwerber* e = i.addErwerber(1);
        e->Anteil = anteile[n];
        CEinkommen jahr;
        jahr.Jahr = 2025;
        jahr.Einkommen = einkommen[n];
        jahr.Kichensteuersatz = kirche[n];
        e->Steuerdaten.AddEinkommen(jahr);
    }
}

// Names and addresses for the sample's two buyers: Anton and Berta Müller, Am Markt 1, Köln.
inline void erwerberBenennen(CImmobilie& i)
{
    const char* namen[][3] = {{"Herr", "Anton", "Müller"}, {"Frau", "Berta", "Müller"}};
    for (int n = 0; n < 2; ++n)
    {
        CErwerber* e = i.GetErwerber(n);
        e->Person.Anrede = namen[n][0];
        e->Person.Vorname = namen[n][1];
        e->Person.Name = namen[n][2];
        e->Adresse.Strasse = "Am Markt 1";
        e->Adresse.Plz = "50667";
        e->Adresse.Ort = "Köln";
    }
}
} // namespace proptest
