#pragma once
// A saved property followed through every yearly value, as a proposal asks for them: two
// buyers with their tax data, an annuity loan with stages, disagio and special repayments, a
// life-insurance loan and a building-society loan, rents, recurring costs, income-related
// expenses and a savings account with separate deposits. The year-table test and the year
// benchmark both run it, so what is timed is what is checked.
#include "core/Tabelle.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/DepotEinzahlung.h"
#include "immoass/property/ImmoErwerberText.h"
#include "immoass/property/Immobilie.h"

#include <initializer_list>
#include <string>

namespace jahrebeispiel
{
// Creates every table the property's rows live in; false when one could not be created.
inline bool tabellenAnlegen()
{
    CImmobilie immobilie;
    CDarlehen darlehen;
    CZinssatz zins;
    CTilgungssatz tilgung;
    CVKosten kosten;
    CWerbungskosten werbungskosten;
    CMietJahr miete;
    CErwerber erwerber;
    CSteuerdaten steuerdaten;
    CEinkommen einkommen;
    CImmoErwerberText ekText;
    CDepotEinzahlung depot;
    CTexte texte;
    CAdresse adresse;
    for (CTabelle* t : std::initializer_list<CTabelle*>{&immobilie, &darlehen, &zins, &tilgung, &kosten,
                                                        &werbungskosten, &miete, &erwerber, &steuerdaten,
                                                        &einkommen, &ekText, &depot, &texte, &adresse})
        if (t->Exists(1) != 1)
            return false;
    return true;
}

// Saves the property with its rows for `jahre` table years from 2025; its ID.
inline unsigned speichern(int jahre)
{
    CImmobilie i;
    i.Bezeichnung = "Lindenhof";
    i.Kauf = CDatum("15.03.2025");
    i.Fertigstellung = CDatum("01.06.2025");
    i.Bezug = CDatum("01.07.2025");
    i.TabellenVon = 2025;
    i.TabellenBis = 2025 + jahre - 1;
    i.Wohnflaeche = 75;
    i.KpGrund = 60000;
    i.KpNeubau = 240000;
    i.Kueche = 8000;
    i.KuecheProzent = 10;
    i.Verwaltung = 420;
    i.Instandhaltung = 0.8;
    i.IndexKosten = 2;
    i.IndexObjektwert = 1.5;
    i.ZusatzKostenMtl = 25;
    i.IF_MonatlicheEinzahlungen = 50;
    i.IF_EinmaligeEinzahlung = 2000;
    i.IF_Zinssatz = 4;
    i.IF_UeberschuesseEinzahlen = 1;
    i.IF_GesonderteEinzahlungen = 1;
    i.IF_Verwendung = 0;
    const unsigned id = i.QuickInsert(false);
    if (id == 0)
        return 0;

    CMietJahr miete;
    miete.IDImmobilie = id;
    miete.Jahr = 2025;
    miete.Objekt = 900;
    miete.IndexProzent = 2;
    miete.QuickInsert(false);
    miete.Jahr = 2035;
    miete.Objekt = 1150;
    miete.IndexProzent = 1.5;
    miete.QuickInsert(false);

    for (int jahr = 2025; jahr <= 2030; ++jahr)
    {
        CWerbungskosten w;
        w.IDImmobilie = id;
        w.Jahr = jahr;
        w.Bezeichnung = "Fahrten";
        w.Betrag = 300 + jahr % 7;
        w.QuickInsert(false);
    }
    for (const auto& [jahr, betrag] : {std::pair{2025, 600.0}, std::pair{2032, 780.0}})
    {
        CVKosten v;
        v.IDParent = id;
        v.Jahr = jahr;
        v.Betrag = betrag;
        v.QuickInsert(false);
    }
    // Separate deposits: monthly from 2026, raised in 2031, and two one-off ones.
    const struct
    {
        int art, jahr;
        double betrag;
    } depots[] = {{CDepotEinzahlung::kMonatlich, 2026, 75},
                  {CDepotEinzahlung::kMonatlich, 2031, 120.5},
                  {CDepotEinzahlung::kEinmalig, 2027, 5000},
                  {CDepotEinzahlung::kEinmalig, 2040, 2500.1}};
    for (const auto& d : depots)
    {
        CDepotEinzahlung e;
        e.IDImmobilie = id;
        e.MonatlichEinmalig = d.art;
        e.Jahr = d.jahr;
        e.Betrag = d.betrag;
        e.QuickInsert(false);
    }

    // Two buyers, 60 % and 40 %, on incomes that grow; the second pays church tax.
    const struct
    {
        unsigned adr;
        double anteil, einkommen, index;
        int kirche, tabelle;
    } buyers[] = {{id * 10 + 1, 60, 58000, 2, 0, 1}, {id * 10 + 2, 40, 41000, 1.5, 9, 0}};
    for (const auto& b : buyers)
    {
        CErwerber e(id);
        e.IDAdr = b.adr;
        e.Anteil = b.anteil;
        e.QuickInsert(false);
        CSteuerdaten s;
        s.IDAdr = b.adr;
        s.Familienstand = b.tabelle == 1 ? 0 : 1;
        s.QuickInsert(false);
        CEinkommen k;
        k.IDAdr = b.adr;
        k.Jahr = 2025;
        k.Einkommen = b.einkommen;
        k.IndexProzent = b.index;
        k.Kichensteuersatz = b.kirche;
        k.SteuerTabelle = b.tabelle;
        k.QuickInsert(false);
        k.Jahr = 2033;
        k.Einkommen = b.einkommen * 1.3;
        k.QuickInsert(false);
    }

    // An annuity loan with interest stages, disagio above 5 % and special repayments.
    CDarlehen a;
    a.IDImmobilie = int(id);
    a.Brutto = 200000;
    a.NominalProzent = 3.5;
    a.TilgungProzent = 2;
    a.ZinsNfProzent = 5.25;
    a.DisagioProzent = 6;
    a.BearbeitungProzent = 0.5;
    a.Sondertilgung = 10000;
    a.STMonat = 6;
    a.STJahr = 2030;
    a.SondertilgPa = 1;
    const unsigned idA = a.QuickInsert(false);
    for (const auto& [dauer, satz] : {std::pair{5, 3.2}, std::pair{7, 4.1}})
    {
        CZinssatz z;
        z.IDDarlehen = int(idA);
        z.Dauer = dauer;
        z.Zinssatz = satz;
        z.QuickInsert(false);
    }
    CTilgungssatz t;
    t.IDDarlehen = int(idA);
    t.Dauer = 12;
    t.Prozent = 2.5;
    t.QuickInsert(false);

    // A life-insurance loan with growing contributions.
    CDarlehen l;
    l.IDImmobilie = int(id);
    l.Tilgungsart = 1;
    l.Brutto = 80000;
    l.NominalProzent = 4;
    l.Festschreibung = 15;
    l.ZinsNfProzent = 5;
    l.Beitrag = 2400;
    l.BeitragIndex = 3;
    l.AblaufJahr = 2050;
    l.AblaufMonat = 9;
    l.Ablaufleistung = 85000;
    l.QuickInsert(false);

    // A building-society loan allotted after eight years.
    CDarlehen b;
    b.IDImmobilie = int(id);
    b.Tilgungsart = 3;
    b.Brutto = 40000;
    b.NominalProzent = 2.5;
    b.BSV_Jahr = 2033;
    b.BSV_Monat = 4;
    b.BSV_Rate = 180;
    b.BSV_Startguthaben = 1000;
    b.BSV_Guthabenzins = 0.5;
    b.BSV_Nominal = 2.75;
    b.BSV_Tilgung = 6;
    b.BSV_AbschlussgebPrz = 1.6;
    b.QuickInsert(false);
    return id;
}

// The preparation a proposal runs: the property's row and every row of its own.
inline void laden(CImmobilie& i, unsigned id)
{
    i.Seek(int(id));
    i.SetErwerber(id);
    i.SetDarlehen();
    i.SetMieteinnahmen();
    i.SetWerbungskosten();
    i.SetVertrauteKosten();
    i.SetImmoHinweisTexte();
}

// Adds every figure up, so nothing of the calculation can be left out.
struct Pruefsumme
{
    double summe = 0;
    void operator()(int, const std::string&, double wert) { summe += wert; }
    void operator()(int, const std::string&, const std::string& text) { summe += double(text.size()); }
};

// The savings account, worked out once before the years are asked for.
inline void fonds(CImmobilie& i)
{
    i.VerlustvortraegeZuruecksetzen();
    i.InvestmentfondsKalkulieren();
}

// Every yearly value, each handed to the sink with its year and name, in the order a
// proposal's tables ask for them (the carried-forward losses make the order matter), without
// a year run: each year's figures are worked out on their own.
template <class Sink> void jahreEinzeln(CImmobilie& i, Sink&& sink)
{
    for (int jahr = i.TabellenVon; jahr <= i.TabellenBis; ++jahr)
    {
        sink(jahr, "Mieteinnahmen", i.Mieteinnahmen(jahr).value);
        sink(jahr, "TextMieteinnahmen", i.TextMieteinnahmen);
        sink(jahr, "MieteinnahmenWohnung", i.MieteinnahmenWohnung(jahr).value);
        sink(jahr, "MieteinnahmenGarageStellplatz", i.MieteinnahmenGarageStellplatz(jahr).value);
        sink(jahr, "Verwaltungskosten", i.Verwaltungskosten(jahr).value);
        sink(jahr, "TextVerwaltungskosten", i.TextVerwaltungskosten);
        sink(jahr, "Instandhaltungsruecklage", i.Instandhaltungsruecklage(jahr).value);
        sink(jahr, "ZusatzkostenMtlPA", i.ZusatzkostenMtlPA(jahr).value);
        sink(jahr, "Objektwert", i.Objektwert(jahr).value);
        sink(jahr, "sumZinsen", i.sumZinsen(jahr).value);
        sink(jahr, "MaxZinsMonate", double(i.MaxZinsMonate));
        sink(jahr, "sumTilgung", i.sumTilgung(jahr).value);
        sink(jahr, "sumSondertilgungen", i.sumSondertilgungen(jahr).value);
        sink(jahr, "sumBeitrag", i.sumBeitrag(jahr).value);
        sink(jahr, "sumBSVTilgung", i.sumBSVTilgung(jahr).value);
        sink(jahr, "sumBSVGuthaben", i.sumBSVGuthaben(jahr).value);
        sink(jahr, "sumAblaufleistung", i.sumAblaufleistung(jahr).value);
        sink(jahr, "sumRestschuld", i.sumRestschuld(jahr).value);
        sink(jahr, "sumDisagio", i.sumDisagio(jahr).value);
        sink(jahr, "sumWerbkost", i.sumWerbkost(jahr).value);
        sink(jahr, "sumVertrauteKostenN", i.sumVertrauteKostenN(jahr).value);
        for (const CDarlehen* d : i.Darlehensliste)
        {
            const std::string n = "Darlehen" + std::to_string(d->Nummer);
            sink(jahr, n + ".Zinsen", d->Zinsen(jahr).value);
            sink(jahr, n + ".ZinsMonate", double(d->ZinsMonate(jahr)));
            sink(jahr, n + ".Tilgung", d->Tilgung(jahr).value);
            sink(jahr, n + ".Restschuld", d->Restschuld(jahr).value);
            sink(jahr, n + ".Beitragbetrag", d->Beitragbetrag(jahr).value);
            sink(jahr, n + ".Zahlungen", d->Zahlungen(jahr).value);
            sink(jahr, n + ".BSV_Guthaben", d->GetBSV_Guthaben(jahr).value);
            sink(jahr, n + ".Disagiobetrag", d->Disagiobetrag(jahr).value);
        }
        sink(jahr, "sumAfA", i.sumAfA(jahr).value);
        sink(jahr, "steuerlicherVerlust", i.steuerlicherVerlust(jahr).value);
        sink(jahr, "VerlustausVuV", i.VerlustausVuV(jahr).value);
        sink(jahr, "sumEinkommen", i.sumEinkommen(jahr).value);
        sink(jahr, "sumVerlustvortrag", i.sumVerlustvortrag(jahr).value);
        sink(jahr, "sumSteuern", i.sumSteuern(jahr).value);
        sink(jahr, "sumNeuEinkommen", i.sumNeuEinkommen(jahr).value);
        sink(jahr, "sumNeuSteuern", i.sumNeuSteuern(jahr).value);
        sink(jahr, "Steuerersparnis", i.Steuerersparnis(jahr).value);
        sink(jahr, "Eigenheimzulage", i.Eigenheimzulage(jahr).value);
        sink(jahr, "Investitionszulage", i.Investitionszulage(jahr).value);
        sink(jahr, "BruttobelastungVorInvestmentfonds", i.BruttobelastungVorInvestmentfonds(jahr).value);
        sink(jahr, "Bruttobelastung", i.Bruttobelastung(jahr).value);
        sink(jahr, "AufwandVorInvestmentfonds", i.AufwandVorInvestmentfonds(jahr).value);
        sink(jahr, "InvestmentfondsEinzahlung", i.InvestmentfondsEinzahlung(jahr).value);
        sink(jahr, "InvestmentfondsAuszahlung", i.InvestmentfondsAuszahlung(jahr).value);
        sink(jahr, "Investmentfonds.Stand", i.Investmentfonds.GetStand(jahr).value);
        sink(jahr, "Aufwand", i.Aufwand(jahr).value);
        sink(jahr, "BetragAufwand", i.BetragAufwand.value);
        sink(jahr, "BetragAufwandMonatlich", i.BetragAufwandMonatlich.value);
        sink(jahr, "TextAufwand", i.TextAufwand);
        sink(jahr, "TextAufwandMonatlich", i.TextAufwandMonatlich);
        sink(jahr, "GewinnVerlust", i.GewinnVerlust(jahr).value);
        sink(jahr, "Tilgungsanteil", i.Tilgungsanteil(jahr).value);
        sink(jahr, "ObjektwertMinusRestschuld", i.ObjektwertMinusRestschuld(jahr).value);
    }
}

// The same in one year run, as a proposal asks for them.
template <class Sink> void jahre(CImmobilie& i, Sink&& sink)
{
    CImmobilie::YearRun lauf(i);
    jahreEinzeln(i, sink);
}

// The sums over the table years that the closing pages print; year 0 in the sink.
template <class Sink> void summen(CImmobilie& i, Sink&& sink)
{
    const int von = i.TabellenVon, bis = i.TabellenBis;
    sink(0, "Aufwand(von,bis)", i.Aufwand(von, bis).value);
    sink(0, "AufwandVorInvestmentfonds(von,bis)", i.AufwandVorInvestmentfonds(von, bis).value);
    sink(0, "Steuerersparnis(von,bis)", i.Steuerersparnis(von, bis).value);
    sink(0, "LiquiditaetsbedarfVorSteuernUndTilgung",
         i.LiquiditaetsbedarfVorSteuernUndTilgung(von, bis).value);
    sink(0, "ZQDGetDurchschnittlicherMonatlicherAufwand",
         i.ZQDGetDurchschnittlicherMonatlicherAufwand().value);
    sink(0, "ZQDGetHoechstenMonatlichenAufwandInDenErstenZehnJahren",
         i.ZQDGetHoechstenMonatlichenAufwandInDenErstenZehnJahren().value);
    sink(0, "InvestmentfondsSondertilgungAmEndeDerLaufzeit",
         i.InvestmentfondsSondertilgungAmEndeDerLaufzeit().value);
    sink(0, "GetUeberschuss", i.GetUeberschuss() ? 1.0 : 0.0);
}
} // namespace jahrebeispiel
