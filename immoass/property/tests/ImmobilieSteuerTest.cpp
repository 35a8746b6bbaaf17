// Allowances, the result from letting and the buyers' tax with and without the
// property, the yearly burden and expense, and the savings account, on records
// without a database.
#include "immoass/finance/Einkommensteuer.h"
#include "immoass/property/Immobilie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// A let flat with no price, no costs and no rents: the tests add what they
// need.
void leer(CImmobilie& i)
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

CEinkommen einkommen(int jahr, double betrag, int tabelle = 0, int kirche = 0)
{
    CEinkommen e;
    e.Jahr = jahr;
    e.Einkommen = betrag;
    e.SteuerTabelle = tabelle;
    e.Kichensteuersatz = kirche;
    return e;
}

CErwerber* erwerber(CImmobilie& i, double anteil, double einkommenProJahr = 0, double progression = 0)
{
    CErwerber* e = i.addErwerber(1);
    e->Anteil = anteil;
    e->Steuerdaten.Steuerprogression = progression;
    if (einkommenProJahr > 0)
        e->Steuerdaten.AddEinkommen(einkommen(2000, einkommenProJahr));
    return e;
}

double steuer(int jahr, double zvE)
{
    return incometax::yearlyBurden(jahr, std::max(0.0, zvE), 0, 0).value;
}
} // namespace

TEST(ImmobilieZulagen, HomeOwnerAndChildAllowance)
{
    struct Case
    {
        const char* kauf;
        const char* fertig;
        int baujahr;
        int jahr;
        double zulage;
        double kindergeld;
    };
    // Fully self-used, 200 000 price, two children, eligible.
    const Case cases[] = {
        {"01.03.2003", "01.06.2003", 2001, 2002, 0, 0},
        {"01.03.2003", "01.06.2003", 2001, 2003, 2556, 1534},
        {"01.03.2003", "01.06.2003", 2001, 2004, 2556, 1600},
        {"01.03.2003", "01.06.2003", 2001, 2010, 2556, 1600},
        {"01.03.2003", "01.06.2003", 2001, 2011, 0, 0},
        {"01.03.2003", "01.06.2003", 2000, 2005, 1278, 1600},
        {"01.03.2005", "01.06.2005", 2005, 2005, 1250, 1600},
        {"01.03.2006", "01.06.2006", 2006, 2006, 0, 0},
    };
    for (const Case& c : cases)
    {
        CImmobilie i;
        leer(i);
        i.KpAltbau = 200000;
        i.FlaecheSelbstgenutzt = 80;
        i.Kauf = CDatum(c.kauf);
        i.Fertigstellung = CDatum(c.fertig);
        i.Baujahr = c.baujahr;
        CErwerber* e = erwerber(i, 100);
        e->Steuerdaten.EigenheimzulageFaehig = 1;
        e->Steuerdaten.Kinder = 2;
        ASSERT_EQ(i.Kaufpreis().value, 200000) << c.kauf;
        EXPECT_DOUBLE_EQ(i.Eigenheimzulage(c.jahr).value, c.zulage) << c.kauf << " " << c.jahr;
        EXPECT_DOUBLE_EQ(i.BetragEigenheimzulage.value, c.zulage);
        EXPECT_DOUBLE_EQ(i.Baukindergeld(c.jahr).value, c.kindergeld) << c.kauf << " " << c.jahr;
        EXPECT_DOUBLE_EQ(i.BetragBaukindergeld.value, c.kindergeld);

        // Nobody eligible: nothing.
        e->Steuerdaten.EigenheimzulageFaehig = 0;
        EXPECT_EQ(i.Eigenheimzulage(c.jahr).value, 0);
        EXPECT_EQ(i.Baukindergeld(c.jahr).value, 0);
    }

    CImmobilie i;
    leer(i);
    i.Wohnflaeche = 80;
    i.Sanierung = 60000;
    i.Fertigstellung = CDatum("01.06.2004");
    i.InvZulG3 = 1;
    EXPECT_DOUBLE_EQ(i.Investitionszulage(2005).value, 6768);
    EXPECT_DOUBLE_EQ(i.BetragInvestitionszulage.value, 6768);
    EXPECT_EQ(i.Investitionszulage(2004).value, 0);
    EXPECT_EQ(i.Investitionszulage(2006).value, 0);
    i.InvZulG3 = 0;
    i.InvZulG3a = 1;
    EXPECT_DOUBLE_EQ(i.Investitionszulage(2005).value, 80 * 700 * 22.0 / 100);
    i.Sanierung = 4000; // at 50 per m2
    EXPECT_EQ(i.Investitionszulage(2005).value, 0);
    i.Wohnflaeche = 0; // no area: no division
    EXPECT_EQ(i.Investitionszulage(2005).value, 0);
}

TEST(ImmobilieSteuer, LossShareCarriesForwardAndRecomputesFresh)
{
    CImmobilie i;
    leer(i);
    i.Kauf = CDatum("01.01.2024");
    i.Fertigstellung = CDatum("01.01.2024");
    i.Bezug = CDatum("01.01.2024");
    CWerbungskosten* kosten = i.addWerbkost(2025, "Gutachten", 100000);
    CErwerber* a = erwerber(i, 50, 40000);
    erwerber(i, 50, 0, 35); // an average-rate buyer

    const double v = i.VerlustausVuV(2025).value;
    ASSERT_GT(v, 99999);
    const double l = v / 2;
    EXPECT_DOUBLE_EQ(i.sumEinkommen(2025).value, 40000);
    EXPECT_DOUBLE_EQ(i.sumSteuern(2025).value, steuer(2025, 40000));
    EXPECT_DOUBLE_EQ(i.sumNeuEinkommen(2025).value, std::max(0.0, 40000 - l));
    EXPECT_DOUBLE_EQ(a->Steuerdaten.Verlustvortrag(2026).value, l - 40000);
    EXPECT_DOUBLE_EQ(i.sumVerlustvortrag(2026).value, l - 40000);
    // Computed again for the same year, the carry-forward is the same, not added
    // twice.
    EXPECT_DOUBLE_EQ(i.Steuerersparnis(2025).value, steuer(2025, 40000) - 0 + l * 35 / 100);
    EXPECT_DOUBLE_EQ(i.BetragSteuerersparnis.value, i.Steuerersparnis(2025).value);
    EXPECT_DOUBLE_EQ(a->Steuerdaten.Verlustvortrag(2026).value, l - 40000);

    // The next year takes the carry-forward into the buyer's loss share.
    const double v2 = i.VerlustausVuV(2026).value;
    const double l2 = v2 / 2 + (l - 40000);
    EXPECT_DOUBLE_EQ(i.sumNeuSteuern(2026).value, steuer(2026, 40000 - l2));
    EXPECT_DOUBLE_EQ(i.sumNeuEinkommen(2026).value, std::max(0.0, 40000 - l2));

    // The expense shrinks and the calculation runs again from 2025: the buyer's
    // income now covers his loss, and 2026 starts without the earlier run's
    // carry-forward.
    kosten->Betrag = 10000;
    const double l3 = i.VerlustausVuV(2025).value / 2;
    ASSERT_LT(l3, 40000);
    i.Steuerersparnis(2025);
    EXPECT_EQ(a->Steuerdaten.Verlustvortrag(2026).value, 0);
    EXPECT_DOUBLE_EQ(i.sumNeuEinkommen(2026).value, 40000 - v2 / 2);

    // The given-result form carries nothing and stores nothing.
    i.VerlustvortraegeZuruecksetzen();
    const double mit = i.Steuerersparnis(2025, CMoney(120000)).value;
    EXPECT_DOUBLE_EQ(mit, steuer(2025, 40000) - steuer(2025, 40000 - 60000) + 60000 * 0.35);
    EXPECT_EQ(a->Steuerdaten.Verlustvortrag(2026).value, 0);
    // A surplus from letting is additional tax.
    EXPECT_DOUBLE_EQ(i.Steuerersparnis(2025, CMoney(-4000)).value,
                     steuer(2025, 40000) - steuer(2025, 42000) - 2000 * 0.35);
    EXPECT_LT(i.BetragSteuerersparnis.value, 0);
}

TEST(ImmobilieSteuer, BuyerSlotsAndLetShare)
{
    CImmobilie i;
    leer(i);
    i.Kauf = CDatum("01.01.2024");
    i.Fertigstellung = CDatum("01.01.2024");
    CErwerber* a = erwerber(i, 50, 30000);
    CErwerber* frei = erwerber(i, 0);
    CErwerber* c = erwerber(i, 50, 50000);
    i.delErwerber(frei);
    ASSERT_EQ(i.GetErwerber(1), nullptr);
    ASSERT_EQ(i.GetErwerber(2), c);
    EXPECT_DOUBLE_EQ(i.sumEinkommen(2025).value, 80000);
    EXPECT_DOUBLE_EQ(i.sumSteuern(2025).value, steuer(2025, 30000) + steuer(2025, 50000));
    EXPECT_DOUBLE_EQ(i.Steuerersparnis(2025, CMoney(20000)).value,
                     steuer(2025, 30000) - steuer(2025, 20000) + steuer(2025, 50000) - steuer(2025, 40000));
    (void)a;

    // Only the let part is deductible; a fully self-used unit deducts nothing.
    i.addWerbkost(2025, "Fahrt", 1000);
    i.FlaecheSelbstgenutzt = 20;
    const double ganz = i.steuerlicherVerlust(2025).value / 0.75;
    EXPECT_NEAR(ganz, 1000, 1e-6);
    i.FlaecheSelbstgenutzt = 80;
    EXPECT_EQ(i.steuerlicherVerlust(2025).value, 0);

    // No buyers: no tax effect and no division.
    CImmobilie ohne;
    leer(ohne);
    EXPECT_EQ(ohne.Steuerersparnis(2025).value, 0);
    EXPECT_EQ(ohne.GetFamilienstand(0, 0), "");
    EXPECT_EQ(ohne.GetErwerberAlter(), "");
    EXPECT_TRUE(ohne.GetErwerberGeburtsdatum().IsUnset());
}

TEST(ImmobilieAufwand, CaptionsMonthsAndSigns)
{
    struct Case
    {
        const char* kauf;
        int jahr;
        int monate;
        const char* text;
    };
    // Administration 1200 a year from the purchase, no rent: an expense.
    const Case cases[] = {
        {"15.03.2024", 2024, 10, "<b>Aufwand 2024 für 10 Monate</b>"},
        {"15.03.2024", 2025, 12, "<b>Aufwand 2025 p.a.</b>"},
        {"20.12.2024", 2024, 1, "<b>Aufwand 2024 für 1 Monat</b>"},
        {"15.03.2024", 2023, 0, "<b>Aufwand 2023 p.a.</b>"},
    };
    for (const Case& c : cases)
    {
        CImmobilie i;
        leer(i);
        i.Kauf = CDatum(c.kauf);
        i.Fertigstellung = i.Kauf;
        i.Bezug = i.Kauf;
        i.NutzenUndLasten = 0;
        i.Verwaltung = 1200;
        i.IndexKosten = 0;
        const double verwaltung = i.Verwaltungskosten(c.jahr).value;
        const double a = i.Aufwand(c.jahr).value;
        EXPECT_NEAR(a, verwaltung, 1e-9) << c.kauf << " " << c.jahr;
        EXPECT_EQ(i.TextAufwand, c.text);
        EXPECT_EQ(i.TextAufwandMonatlich, "<b>Aufwand " + std::to_string(c.jahr) + " pro Monat</b>");
        EXPECT_NEAR(i.BetragAufwandMonatlich.value, c.monate ? a / c.monate : a, 1e-9)
            << c.kauf << " " << c.jahr;
    }

    // A surplus of 1200 in a full year.
    CImmobilie i;
    leer(i);
    i.Kauf = CDatum("01.01.2024");
    i.Fertigstellung = i.Kauf;
    i.Bezug = i.Kauf;
    i.Mieten.AddMietJahr([] {
        CMietJahr m;
        m.Jahr = 2024;
        m.Objekt = 100;
        return m;
    }());
    EXPECT_DOUBLE_EQ(i.Aufwand(2025).value, -1200);
    EXPECT_DOUBLE_EQ(i.BetragAufwand.value, 1200);
    EXPECT_DOUBLE_EQ(i.BetragAufwandMonatlich.value, 100);
    EXPECT_EQ(i.TextAufwand, "<b>Überschuss 2025 p.a.</b>");
    EXPECT_EQ(i.TextAufwandMonatlich, "<b>Überschuss 2025 pro Monat</b>");
    EXPECT_DOUBLE_EQ(i.Aufwand(2024, 2026).value, -3600);
    EXPECT_EQ(i.Aufwand(2025, 2024).value, 0);
    EXPECT_EQ(i.AufwandVorInvestmentfonds(2025, 2024).value, 0);
    EXPECT_DOUBLE_EQ(i.LiquiditaetsbedarfVorSteuernUndTilgung(2024, 2025).value, -2400);
    EXPECT_EQ(i.ZQDGetHoechstenMonatlichenAufwand(2024, 2030).value, 0);
    i.TabellenBis = 2025;
    EXPECT_DOUBLE_EQ(i.ZQDGetDurchschnittlicherMonatlicherAufwand().value, -100);
    i.TabellenBis = 2020; // forecast ends before the purchase
    EXPECT_EQ(i.ZQDGetDurchschnittlicherMonatlicherAufwand().value, 0);
}

TEST(ImmobilieAufwand, LoansInTheBurdenAndTheMonthlyRepayment)
{
    CImmobilie i;
    leer(i);
    i.Kauf = CDatum("01.03.2024");
    i.Fertigstellung = i.Kauf;
    i.Bezug = i.Kauf;
    CDarlehen* d = i.addDarlehen();
    d->SetBrutto(100000);
    d->SetNominalProzent(3);
    d->SetTilgungProzent(2);
    for (int jahr : {2024, 2025})
    {
        const double zinsen = i.sumZinsen(jahr).value;
        const double tilgung = i.sumTilgung(jahr).value;
        EXPECT_NEAR(i.BruttobelastungVorInvestmentfonds(jahr).value, zinsen + tilgung, 1e-9) << jahr;
        EXPECT_NEAR(i.Tilgungsanteil(jahr).value, tilgung / (jahr == 2024 ? 10 : 12), 1e-9) << jahr;
    }
    EXPECT_NEAR(i.Tilgungsanteil(2023).value, i.sumTilgung(2023).value, 1e-9);
}

TEST(ImmobilieSparkonto, DepositsSurplusesAndUse)
{
    // Monthly deposits from the purchase month (20 March counts from April) or a
    // set start.
    {
        CImmobilie i;
        leer(i);
        i.Kauf = CDatum("20.03.2024");
        i.Fertigstellung = i.Kauf;
        i.Bezug = i.Kauf;
        i.TabellenBis = 2030;
        i.IF_Ende = 0;
        i.IF_MonatlicheEinzahlungen = 100;
        i.IF_EinmaligeEinzahlung = 5000;
        i.InvestmentfondsKalkulieren();
        EXPECT_DOUBLE_EQ(i.InvestmentfondsEinzahlung(2024).value, 900);
        EXPECT_DOUBLE_EQ(i.InvestmentfondsEinzahlung(2025).value, 1200);
        EXPECT_GT(i.Investmentfonds.GetStand(2024).value, 5899);

        i.IF_MtlEinzAbJahr = 2025;
        i.IF_MtlEinzAbMonat = 0;
        i.IF_EinmaligeEinzahlung = 0;
        i.InvestmentfondsKalkulieren();
        EXPECT_EQ(i.IF_MtlEinzAbMonat, 1);
        EXPECT_EQ(i.InvestmentfondsEinzahlung(2024).value, 0);
        EXPECT_DOUBLE_EQ(i.InvestmentfondsEinzahlung(2025).value, 1200);
        EXPECT_DOUBLE_EQ(i.InvestmentfondsEinzahlung(2026).value, 1200);
        // No loans: the end balance sets no special repayment anywhere.
        EXPECT_GT(i.InvestmentfondsSondertilgungAmEndeDerLaufzeit().value, 0);
        EXPECT_EQ(i.InvestmentfondsAuszahlungAmEndeDerLaufzeit().value, 0);
    }

    // Surpluses pay back the equity first, then go into the account.
    {
        CImmobilie i;
        leer(i);
        i.Kauf = CDatum("01.01.2024");
        i.Fertigstellung = i.Kauf;
        i.Bezug = i.Kauf;
        i.KpGrund = 10000;
        i.TabellenBis = 2030;
        i.IF_UeberschuesseEinzahlen = 1;
        i.IF_AbzglEigenkapital = 1;
        i.Mieten.AddMietJahr([] {
            CMietJahr m;
            m.Jahr = 2024;
            m.Objekt = 1000.0 / 3;
            return m;
        }());
        const double eigenkapital = i.Eigenkapital().value;
        ASSERT_GT(eigenkapital, 4000);
        i.InvestmentfondsKalkulieren();
        double e = eigenkapital;
        for (int jahr = 2024; jahr <= 2030; ++jahr)
        {
            const double a = -i.AufwandVorInvestmentfonds(jahr).value;
            const double erwartet = std::max(a - e, 0.0);
            e -= std::min(a, e);
            EXPECT_NEAR(i.InvestmentfondsEinzahlung(jahr).value, erwartet, 1e-6) << jahr;
        }
        EXPECT_EQ(i.InvestmentfondsEinzahlung(2024).value, 0);
    }

    // Shortfalls are taken out, limited to the balance; no regular deposit then.
    {
        CImmobilie i;
        leer(i);
        i.Kauf = CDatum("01.01.2024");
        i.Fertigstellung = i.Kauf;
        i.Bezug = i.Kauf;
        i.TabellenBis = 2026;
        i.IF_UnterdeckungAusgleichen = 1;
        i.IF_MonatlicheEinzahlungen = 500;
        i.IF_EinmaligeEinzahlung = 4000;
        i.Verwaltung = 3000;
        i.IndexKosten = 0;
        i.InvestmentfondsKalkulieren();
        // 2024: 4000 in, 3000 out: 1000 deposited. 2025: 3000 wanted from 1000.
        EXPECT_DOUBLE_EQ(i.Investmentfonds.GetJahr(2024)->Einzahlung.value, 1000);
        EXPECT_DOUBLE_EQ(i.InvestmentfondsAuszahlung(2025).value, 1000);
        EXPECT_DOUBLE_EQ(i.Investmentfonds.GetJahr(2025)->Unterdeckung.value, 2000);
    }

    // The end balance repays the first loan in December of the end year, or is
    // paid out.
    {
        CImmobilie i;
        leer(i);
        i.Kauf = CDatum("01.01.2024");
        i.Fertigstellung = i.Kauf;
        i.Bezug = i.Kauf;
        i.TabellenBis = 2030;
        i.IF_MonatlicheEinzahlungen = 100;
        CDarlehen* d = i.addDarlehen();
        d->SetBrutto(100000);
        d->SetNominalProzent(3);
        d->SetTilgungProzent(2);
        const double ohne = d->Restschuld(2030).value;
        i.IF_Verwendung = 0;
        i.InvestmentfondsKalkulieren();
        const double stand = i.Investmentfonds.GetStand(2030).value;
        EXPECT_NEAR(d->Restschuld(2030).value, ohne - stand, 1.0);
        EXPECT_EQ(i.InvestmentfondsAuszahlung(2030).value, 0);
        i.IF_Verwendung = 1;
        i.InvestmentfondsKalkulieren();
        EXPECT_NEAR(d->Restschuld(2030).value, ohne, 1e-6);
        EXPECT_NEAR(i.InvestmentfondsAuszahlung(2030).value, stand, 1e-6);
        EXPECT_NEAR(i.InvestmentfondsAuszahlungAmEndeDerLaufzeit().value, stand, 1e-6);
        i.IF_Verwendung = 2;
        i.InvestmentfondsKalkulieren();
        EXPECT_NEAR(d->Restschuld(2030).value, ohne, 1e-6);
        EXPECT_EQ(i.InvestmentfondsAuszahlungAmEndeDerLaufzeit().value, 0);
        EXPECT_EQ(i.InvestmentfondsSondertilgungAmEndeDerLaufzeit().value, 0);

        // The automatic top-up is found afresh on every call, not added again.
        i.IF_Verwendung = 0;
        i.IF_Automatik = 1;
        i.InvestmentfondsKalkulieren();
        const double einmal = i.IF_MonatlicheEinzahlungen.value;
        EXPECT_GT(einmal, 100);
        i.InvestmentfondsKalkulieren();
        EXPECT_DOUBLE_EQ(i.IF_MonatlicheEinzahlungen.value, einmal);
    }
}
