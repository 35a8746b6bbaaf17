// What the property costs the buyer each year: the gross burden, the expense
// before and after the savings account with its captions, the monthly repayment
// part, and the sums over years that the proposal pages print.
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

#include <algorithm>

namespace
{
// Plural ending for "Monat" in the captions; 0 takes the plural as well.
const char* mehrzahl(int n)
{
    return n == 1 ? "" : "e";
}
} // namespace

// Months in which the buyer holds the property in a year, by the plain purchase
// month.
int CImmobilie::MonateGehalten(int jahr) const
{
    if (jahr > Kauf.year)
        return 12;
    // The purchase month counts in full: a purchase in October gives 3 months.
    if (jahr == Kauf.year)
        return 13 - Kauf.month;
    return 0;
}

// Adds up the year's outgoings before rent, tax saving and grants, which
// AufwandVorInvestmentfondsMitErsparnis takes off later. The savings fund is left out too;
// Bruttobelastung adds its deposits.
CMoney CImmobilie::BruttobelastungVorInvestmentfonds(int jahr)
{
    double s = sumZinsen(jahr).value;
    s += ErbpachtZinsen(jahr).value;
    s += sumTilgung(jahr).value;
    s += sumBeitrag(jahr).value;
    s += Verwaltungskosten(jahr).value;
    s += Instandhaltungsruecklage(jahr).value;
    s += ZusatzkostenMtlPA(jahr).value;
    s += WdZuschussNeutral(jahr).value;
    // Building-period interest, commitment interest and the rent guarantee fee count here only
    // when they are not financed.
    if (!BauzeitzinsenFinanzieren)
        s += BauzeitZinsen(jahr).value;
    if (!BereitstFinanzieren)
        s += sumBereitstellungsZinsen(jahr).value;
    if (MietgaNichtFinanz)
        s += Mietgarantiegebuehr(jahr).value;
    return s;
}

// Keeps the result in BetragBruttobelastung as well, so that member holds the year asked for last.
CMoney CImmobilie::Bruttobelastung(int jahr)
{
    BetragBruttobelastung =
        BruttobelastungVorInvestmentfonds(jahr).value + InvestmentfondsEinzahlung(jahr).value;
    return BetragBruttobelastung;
}

// Works out the tax saving itself; a caller that already has a figure for it uses
// AufwandVorInvestmentfondsMitErsparnis directly.
CMoney CImmobilie::AufwandVorInvestmentfonds(int jahr)
{
    return AufwandVorInvestmentfondsMitErsparnis(jahr, Steuerersparnis(jahr));
}

// Turns the gross burden into a net one by taking off rent, the given tax saving and the grants. A
// negative result means that the property brings in more than it costs.
CMoney CImmobilie::AufwandVorInvestmentfondsMitErsparnis(int jahr, CMoney steuerersparnis)
{
    double a = BruttobelastungVorInvestmentfonds(jahr).value;
    a -= Mieteinnahmen(jahr).value;
    a -= steuerersparnis.value;
    a -= Investitionszulage(jahr).value;
    a -= Foerdermittelerstattung(jahr).value;
    a -= MwStErstattung(jahr).value;
    a -= WdZuschuss(jahr).value;
    // The two allowances reduce the expense only when EHZDarlehenVorhanden reports 0.
    if (EHZDarlehenVorhanden() == 0)
        a -= Eigenheimzulage(jahr).value + Baukindergeld(jahr).value;
    return a;
}

// Both years are included; a range that ends before it starts gives 0.
CMoney CImmobilie::AufwandVorInvestmentfonds(int von, int bis)
{
    double s = 0;
    for (int jahr = von; jahr <= bis; ++jahr)
        s += AufwandVorInvestmentfonds(jahr).value;
    return s;
}

double CImmobilie::yearlyExpense(int jahr)
{
    return yearlyExpense(jahr, AufwandVorInvestmentfonds(jahr).value);
}

// Deposits into the savings fund raise the expense and payouts lower it. With 5000 before the
// fund, 1200 paid in and 200 paid out, the year costs 6000. This form sets no captions, so the
// sums over years can call it freely.
double CImmobilie::yearlyExpense(int jahr, double vorInvestmentfonds)
{
    return vorInvestmentfonds + InvestmentfondsEinzahlung(jahr).value - InvestmentfondsAuszahlung(jahr).value;
}

// Besides returning the expense this sets the amounts and captions for the year, so read those
// members before asking for another year.
CMoney CImmobilie::Aufwand(int jahr)
{
    return aufwandSetzen(jahr, yearlyExpense(jahr));
}

// Same result members as Aufwand, but with the tax saving handed in instead of worked out here.
CMoney CImmobilie::AufwandMitErsparnis(int jahr, CMoney steuerersparnis)
{
    return aufwandSetzen(
        jahr, yearlyExpense(jahr, AufwandVorInvestmentfondsMitErsparnis(jahr, steuerersparnis).value));
}

// Shared end of both single-year forms. The stored amounts lose their sign and the word in the
// caption carries it, while the return value keeps it: -2400 in a full year stores 2400 and 200 a
// month under "Überschuss" and returns -2400.
CMoney CImmobilie::aufwandSetzen(int jahr, double a)
{
    const int monate = MonateGehalten(jahr);
    BetragAufwand = std::abs(a);
    // Before the purchase year no months are held, so the yearly amount stands undivided instead
    // of being divided by zero.
    BetragAufwandMonatlich = monate == 0 ? BetragAufwand.value : BetragAufwand.value / monate;
    const char* wort = a < 0 ? "Überschuss" : "Aufwand";
    // Only the purchase year can be a part year, so only its caption names the number of months.
    if (jahr == Kauf.year)
        TextAufwand = Format("<b>%s %i für %i Monat%s</b>", wort, jahr, monate, mehrzahl(monate));
    else
        TextAufwand = Format("<b>%s %i p.a.</b>", wort, jahr);
    TextAufwandMonatlich = Format("<b>%s %i pro Monat</b>", wort, jahr);
    return a;
}

// Sums through yearlyExpense and not through Aufwand for one year, which leaves the captions and
// amounts of the last displayed year untouched.
CMoney CImmobilie::Aufwand(int von, int bis)
{
    double s = 0;
    for (int jahr = von; jahr <= bis; ++jahr)
        s += yearlyExpense(jahr);
    return s;
}

// Monthly average of repayment and savings contributions over the months held. A year without such
// months keeps the whole sum.
CMoney CImmobilie::Tilgungsanteil(int jahr)
{
    const double t = sumTilgung(jahr).value + sumBeitrag(jahr).value;
    const int monate = MonateGehalten(jahr);
    BetragTilgungsanteil = monate == 0 ? t : t / monate;
    return BetragTilgungsanteil;
}

CMoney CImmobilie::LiquiditaetsbedarfVorSteuernUndTilgung(int von, int bis)
{
    double s = 0;
    // yearlyExpense has already taken off the tax saving, so adding it again cancels it out.
    for (int jahr = von; jahr <= bis; ++jahr)
        s += yearlyExpense(jahr) + Steuerersparnis(jahr).value - sumBeitrag(jahr).value;
    return s;
}

// The partner variant's yearly expense: interest and running costs less the
// rent, with or without the savings contributions of the loans.
double CImmobilie::ZQDJahresaufwand(int jahr, bool mitBeitrag)
{
    double a = sumZinsen(jahr).value + Verwaltungskosten(jahr).value + Instandhaltungsruecklage(jahr).value;
    if (mitBeitrag)
        a += sumBeitrag(jahr).value;
    return a - Mieteinnahmen(jahr).value;
}

CMoney CImmobilie::ZQDGetDurchschnittlicherMonatlicherAufwand()
{
    const int von = Kauf.year;
    const int bis = ZQDLetztesPrognosejahr();
    // A forecast that ends before the purchase has no year to average.
    if (bis < von)
        return 0;
    double s = 0;
    // Averages over the years without the savings contributions, whereas the highest value below
    // includes them.
    for (int jahr = von; jahr <= bis; ++jahr)
        s += ZQDJahresaufwand(jahr, false);
    // Each year counts as 12 months, the purchase year included: 7200 over 3 years gives 200 a
    // month.
    return s / (bis - von + 1) / 12;
}

CMoney CImmobilie::ZQDGetHoechstenMonatlichenAufwand(int von, int bis)
{
    // Starting at 0 means that a range with nothing but surpluses gives 0, not a negative expense.
    double hoechster = 0;
    for (int jahr = von; jahr <= bis; ++jahr)
        hoechster = std::max(hoechster, ZQDJahresaufwand(jahr, true));
    return hoechster / 12;
}

CMoney CImmobilie::ZQDGetHoechstenMonatlichenAufwandInDenErstenZehnJahren()
{
    return ZQDGetHoechstenMonatlichenAufwand(Kauf.year, Kauf.year + 11);
}

bool CImmobilie::GetUeberschuss()
{
    // Must run before the loop, which reads the fund's deposits and payouts through yearlyExpense.
    InvestmentfondsKalkulieren();
    double aufwand = 0;
    double vorteil = 0;
    for (int jahr = Kauf.year; jahr <= TabellenBis; ++jahr)
    {
        aufwand += yearlyExpense(jahr);
        vorteil += GeldwerterVorteilSelbsnutzer(jahr).value;
    }
    // Weighs what the buyer has at the end, object value and benefit from self-use, against
    // equity, summed expense and remaining debt. Value 300000 and benefit 0 against 50000, 60000
    // and 150000 leaves 40000, a surplus.
    double ergebnis = Objektwert(TabellenBis).value + vorteil;
    ergebnis -= Eigenkapital().value;
    ergebnis -= aufwand;
    ergebnis -= sumRestschuld(TabellenBis).value;
    // Breaking exactly even does not count as a surplus.
    return ergebnis > 0;
}
