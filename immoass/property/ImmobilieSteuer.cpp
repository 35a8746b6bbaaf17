// The property's yearly figures as they reach the buyers' taxes: the state
// allowances, the deductible costs and the result from letting, and per buyer
// the income and tax with and without the property, the loss carried into the
// next year and the tax saving.
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

#include <algorithm>

namespace
{
// Asks the tax data for the tax on the buyer's own stored income of the year.
constexpr double kGespeichertesEinkommen = -1.77;

// A Steuerprogression of 0 means the buyer's tax comes from the tax data for his income. With any
// other value, Ersparnis takes that figure as a flat percentage, and the five yearly sums below
// leave the buyer out.
bool tarifErwerber(const CErwerber& e)
{
    return e.Steuerdaten.Steuerprogression.value == 0;
}
} // namespace

// Shared gate of both allowances. It lets through the completion year and the seven after it, so
// completion in 2003 covers 2003 to 2010, and only for a purchase before 2006 with some
// owner-occupied area and at least one eligible buyer.
bool CImmobilie::ZulageAusgeschlossen(int jahr)
{
    const int fy = Fertigstellung.year;
    return Kauf.year >= 2006 || !Eigenheimzulagefaehig() || FlaecheSelbstgenutzt.value == 0 || jahr < fy ||
           jahr > fy + 7;
}

CMoney CImmobilie::Eigenheimzulage(int jahr)
{
    // The member is cleared first so that an excluded year leaves 0 behind and not the amount of
    // an earlier call.
    BetragEigenheimzulage = 0;
    if (ZulageAusgeschlossen(jahr))
        return BetragEigenheimzulage;
    const int py = Kauf.year;
    double betrag;
    // For purchases before 2004 the age of the building picks the rate: bought in 2003, a building
    // of 2001 or later gets 5 percent, an older one 2.5 percent with half the cap. A price of
    // 100000 with a share of 0.5 gives 2500 at the higher rate, just under 2556.
    if (py < 2004 && Baujahr >= py - 2)
        betrag = std::min(Kaufpreis().value * AnteilSelbstgenutzt().value * 5 / 100, 2556.0);
    else if (py < 2004)
        betrag = std::min(Kaufpreis().value * AnteilSelbstgenutzt().value * 2.5 / 100, 1278.0);
    else
        betrag = std::min((KaufpreisObjekt().value + Sanierung.value + KpErhaltungsaufwand.value) *
                              AnteilSelbstgenutzt().value * 1 / 100,
                          1250.0);
    BetragEigenheimzulage = betrag;
    return BetragEigenheimzulage;
}

CMoney CImmobilie::Baukindergeld(int jahr)
{
    BetragBaukindergeld = 0;
    if (ZulageAusgeschlossen(jahr))
        return BetragBaukindergeld;
    BetragBaukindergeld = sumKinder().value * (jahr < 2004 ? 767 : 800);
    return BetragBaukindergeld;
}

int CImmobilie::Eigenheimzulagefaehig() const
{
    for (size_t i = 0; i < ErwerberPool.size(); ++i)
        if (const CErwerber* e = ErwerberPool[i]; e && e->Steuerdaten.Eigenheimzulagefaehig(Kauf.year))
            return 1;
    return 0;
}

// Children count only for a buyer who passes both the check for the purchase year and his own
// EigenheimzulageFaehig flag. Eigenheimzulagefaehig() above asks for the first alone, so the
// allowance can be open while this sum is 0.
CMoney CImmobilie::sumKinder() const
{
    double kinder = 0;
    for (size_t i = 0; i < ErwerberPool.size(); ++i)
        if (const CErwerber* e = ErwerberPool[i];
            e && e->Steuerdaten.Eigenheimzulagefaehig(Kauf.year) && e->Steuerdaten.EigenheimzulageFaehig)
            kinder += e->Steuerdaten.Kinder.value;
    return kinder;
}

CMoney CImmobilie::EHZDarlehenBrutto()
{
    const int fy = Fertigstellung.year;
    return 7 * (Baukindergeld(fy).value + Eigenheimzulage(fy).value);
}

// Matches the upper bound in ZulageAusgeschlossen; the two have to change together.
int CImmobilie::EHZDarlehenLetztesJahr() const
{
    return Fertigstellung.year + 7;
}

CMoney CImmobilie::EHZDarlehenTilgung(int jahr)
{
    const int fy = Fertigstellung.year;
    return std::max(0, jahr - fy) * Eigenheimzulage(fy).value;
}

CMoney CImmobilie::Investitionszulage(int jahr)
{
    BetragInvestitionszulage = 0;
    // Paid once, in the year after completion. The test for a zero area also protects the division
    // by Wohnflaeche further down.
    if (jahr != Fertigstellung.year + 1 || Wohnflaeche.value == 0)
        return BetragInvestitionszulage;
    double grenze, rate;
    // InvZulG3 wins if both switches are set; with neither, the amount stays 0.
    if (InvZulG3)
        grenze = 564, rate = 15;
    else if (InvZulG3a)
        grenze = 1150, rate = 22;
    else
        return BetragInvestitionszulage;
    // Only renovation cost above 50 per square metre counts, and that excess is capped per square
    // metre. With 100 square metres, Sanierung 65000 and InvZulG3, the excess is 60000, or 600 per
    // square metre, cut to 564, which gives 100 * 564 * 15 / 100 = 8460.
    const double ueber = Sanierung.value - 50 * Wohnflaeche.value;
    if (ueber <= 0)
        return BetragInvestitionszulage;
    const double proQm = std::min(ueber / Wohnflaeche.value, grenze);
    BetragInvestitionszulage = Wohnflaeche.value * proQm * rate / 100;
    return BetragInvestitionszulage;
}

CMoney CImmobilie::steuerlicherVerlust(int jahr)
{
    double s = afaNeubau(jahr).value;
    s += afaNeubau7b(jahr).value;
    s += afaNeubauGewerbe(jahr).value;
    s += afaAltbau(jahr).value;
    s += afaAussenanlagen(jahr).value;
    s += afaSani(jahr).value;
    s += afaErhaltungsaufwand(jahr).value;
    s += afaDenkmal(jahr).value;
    s += afaKueche(jahr).value;
    s += afaMoebel(jahr).value;
    s += Verwaltungskosten(jahr).value;
    s += sumZinsen(jahr).value;
    s += ErbpachtZinsen_absetzbar(jahr).value;
    s += BauzeitZinsen(jahr).value;
    s += sumBereitstellungsZinsen(jahr).value;
    s += sumWerbkost(jahr).value;
    s += NKErhaltungsAufwand(jahr).value;
    s += Mietgarantiegebuehr(jahr).value;
    s += Instandhaltungskosten(jahr).value;
    s += sumDisagio(jahr).value;
    // Costs of raising the money and marketing are deducted once, in the purchase year, not spread
    // over the term.
    if (jahr == Kauf.year)
        s += Kapitalbeschaffungskosten().value + sumBearbeitung().value + Marketing.value +
             sumBSVAbschlussgebuehr(jahr).value;
    // The let share is applied to the whole sum at the end, so each term above must go in
    // unscaled.
    BetragSteuerlicherVerlust = s * AnteilVermietet().value;
    return BetragSteuerlicherVerlust;
}

CMoney CImmobilie::VerlustausVuV(int jahr)
{
    // A positive result is a loss, a negative one a profit, and the tax methods below rely on that
    // sign. Deductions of 12000 against rent of 9000 give 3000. The owner-occupier's monument
    // depreciation is added here because the let share must not reduce it.
    BetragVerlustausVuV =
        steuerlicherVerlust(jahr).value + afaDenkmalSelbstnutzer(jahr).value - Mieteinnahmen(jahr).value;
    return BetragVerlustausVuV;
}

CMoney CImmobilie::GewinnVerlust(int jahr)
{
    const int start = startJahrZinsUndTilgung();
    if (jahr < start)
        return 0;
    double g = Objektwert(jahr).value;
    g -= Eigenkapital().value;
    g -= sumRestschuld(jahr).value;
    g -= expenseSince(start, jahr);
    return g;
}

// Within a year run the expense since the start is carried from the year before; a year out
// of order, or a run that has been reset, adds the years up afresh.
double CImmobilie::expenseSince(int start, int jahr)
{
    // Outside a year run the pointer is null and each call adds up all years from the start.
    YearRun* lauf = m_YearRun;
    if (lauf && lauf->m_ExpenseValid && lauf->m_ExpenseFrom == start)
    {
        // Asking for the same year again returns the stored total, so nothing is added twice.
        if (lauf->m_ExpenseTo == jahr)
            return lauf->m_Expense;
        // With a total up to 2020, a call for 2021 adds just that one year. This holds only while
        // the earlier years' expenses stay unchanged; whoever changes them must clear
        // m_ExpenseValid.
        if (lauf->m_ExpenseTo == jahr - 1)
        {
            lauf->m_Expense += yearlyExpense(jahr);
            lauf->m_ExpenseTo = jahr;
            return lauf->m_Expense;
        }
    }
    double s = 0;
    for (int y = start; y <= jahr; ++y)
        s += yearlyExpense(y);
    if (lauf)
    {
        lauf->m_ExpenseValid = true;
        lauf->m_ExpenseFrom = start;
        lauf->m_ExpenseTo = jahr;
        lauf->m_Expense = s;
    }
    return s;
}

// A buyer's new taxable income of the year from his share of the property's
// result (positive = loss) and his carried-forward loss. The loss his income
// does not cover is carried into the next year; a year without one stores 0
// there, so a repeated run never meets an older run's carry-forward.
double CImmobilie::NeuesEinkommen(CErwerber& e, int jahr, double ergebnis, bool vortragen)
{
    // Anteil is a percentage. A loss of 10000 at 50 percent plus 2000 carried forward gives 7000;
    // against an income of 5000 the new income is 0 and 2000 moves into the next year. A profit
    // makes this negative and raises the income instead.
    const double l =
        ergebnis * e.Anteil.value / 100 + (vortragen ? e.Steuerdaten.Verlustvortrag(jahr).value : 0);
    const double einkommen = e.Steuerdaten.GetIncomeOfYear(jahr);
    if (vortragen)
    {
        // The carry is read for this year but written for the next, so years have to be worked out
        // in ascending order for a loss to travel through them.
        CVerlustvortrag vortrag;
        vortrag.Jahr = jahr + 1;
        vortrag.Betrag = std::max(0.0, l - einkommen);
        e.Steuerdaten.SetVerlustvortrag(vortrag);
    }
    return std::max(0.0, einkommen - l);
}

CMoney CImmobilie::sumEinkommen(int jahr) const
{
    double s = 0;
    for (size_t i = 0; i < ErwerberPool.size(); ++i)
        if (const CErwerber* e = ErwerberPool[i]; e && tarifErwerber(*e))
            s += e->Steuerdaten.GetIncomeOfYear(jahr);
    return s;
}

CMoney CImmobilie::sumVerlustvortrag(int jahr) const
{
    double s = 0;
    for (size_t i = 0; i < ErwerberPool.size(); ++i)
        if (const CErwerber* e = ErwerberPool[i]; e && tarifErwerber(*e))
            s += e->Steuerdaten.Verlustvortrag(jahr).value;
    return s;
}

CMoney CImmobilie::sumSteuern(int jahr) const
{
    double s = 0;
    for (size_t i = 0; i < ErwerberPool.size(); ++i)
        if (const CErwerber* e = ErwerberPool[i]; e && tarifErwerber(*e))
            s += e->Steuerdaten.GetEinkommensteuer(jahr, kGespeichertesEinkommen).value;
    return s;
}

// Not a pure query: each call also stores the carry-forward for the following year through
// NeuesEinkommen.
CMoney CImmobilie::sumNeuEinkommen(int jahr)
{
    const double ergebnis = VerlustausVuV(jahr).value;
    double s = 0;
    for (size_t i = 0; i < ErwerberPool.size(); ++i)
        if (CErwerber* e = ErwerberPool[i]; e && tarifErwerber(*e))
            s += NeuesEinkommen(*e, jahr, ergebnis, true);
    return s;
}

CMoney CImmobilie::sumNeuSteuern(int jahr)
{
    // The property's result is the same for all buyers, so it is found once before the loop and
    // split by share inside it.
    const double ergebnis = VerlustausVuV(jahr).value;
    double s = 0;
    for (size_t i = 0; i < ErwerberPool.size(); ++i)
        if (CErwerber* e = ErwerberPool[i]; e && tarifErwerber(*e))
            s += e->Steuerdaten.GetEinkommensteuer(jahr, NeuesEinkommen(*e, jahr, ergebnis, true)).value;
    return s;
}

CMoney CImmobilie::Steuerersparnis(int jahr)
{
    BetragSteuerersparnis = 0;
    return SteuerersparnisAusVuV(jahr, VerlustausVuV(jahr));
}

// For callers that already hold the year's result, which spares working it out again. The
// carry-forward is still read and written.
CMoney CImmobilie::SteuerersparnisAusVuV(int jahr, CMoney verlustausVuV)
{
    BetragSteuerersparnis = 0;
    BetragSteuerersparnis = Ersparnis(jahr, verlustausVuV.value, true);
    return BetragSteuerersparnis;
}

// Tries out a given result without touching the carry-forward: none is read and none is stored, so
// the losses of a running calculation stay as they are.
CMoney CImmobilie::Steuerersparnis(int jahr, CMoney ergebnis)
{
    BetragSteuerersparnis = 0;
    BetragSteuerersparnis = Ersparnis(jahr, ergebnis.value, false);
    return BetragSteuerersparnis;
}

double CImmobilie::Ersparnis(int jahr, double ergebnis, bool vortragen)
{
    double s = 0;
    for (size_t i = 0; i < ErwerberPool.size(); ++i)
    {
        CErwerber* e = ErwerberPool[i];
        if (!e)
            continue;
        if (!tarifErwerber(*e))
        {
            // At a flat rate the whole loss saves tax at once, whatever the income, so nothing is
            // stored for the next year. A loss of 10000 at a 50 percent share and a rate of 42
            // saves 2100.
            const double l = ergebnis * e->Anteil.value / 100 +
                             (vortragen ? e->Steuerdaten.Verlustvortrag(jahr).value : 0);
            s += l * e->Steuerdaten.Steuerprogression.value / 100;
            continue;
        }
        const double ohne = e->Steuerdaten.GetEinkommensteuer(jahr, kGespeichertesEinkommen).value;
        const double neu = NeuesEinkommen(*e, jahr, ergebnis, vortragen);
        // Tax without the property less tax with it; a profit from letting makes the saving
        // negative.
        s += ohne - e->Steuerdaten.GetEinkommensteuer(jahr, neu).value;
    }
    return s;
}

// Two plain integers select this overload, so an amount has to be passed as CMoney to reach the
// one above. The years run upwards because each leaves its carry-forward to the next; a range with
// bis before von gives 0.
CMoney CImmobilie::Steuerersparnis(int von, int bis)
{
    double s = 0;
    for (int jahr = von; jahr <= bis; ++jahr)
        s += Steuerersparnis(jahr).value;
    return s;
}

void CImmobilie::VerlustvortraegeZuruecksetzen()
{
    // The carried totals were worked out on the losses now forgotten.
    if (m_YearRun)
        m_YearRun->m_ExpenseValid = false;
    // Flat-rate buyers are cleared too, since Ersparnis reads their carry-forward as well.
    for (size_t i = 0; i < ErwerberPool.size(); ++i)
        if (CErwerber* e = ErwerberPool[i])
            e->Steuerdaten.ClearVerlustvortraege();
}

std::string CImmobilie::GetFamilienstand(int dekliniert, int grossgeschrieben) const
{
    const CErwerber* e = ErwerberPool[0];
    return e ? e->GetFamilienstand(dekliniert, grossgeschrieben) : "";
}

CDatum CImmobilie::GetErwerberGeburtsdatum() const
{
    const CErwerber* e = ErwerberPool[0];
    return e ? e->Person.Geburtsdatum : CDatum();
}

std::string CImmobilie::GetErwerberAlter() const
{
    const CErwerber* e = ErwerberPool[0];
    if (!e)
        return "";
    CDatum geburt = e->Person.Geburtsdatum;
    // The age is the one at the purchase date, not today's.
    return Format("%d", geburt.GetAlter(Kauf));
}

CMoney CImmobilie::GetEinkommen() const
{
    const CErwerber* e = ErwerberPool[0];
    return e ? CMoney(e->Steuerdaten.GetIncomeOfYear(Kauf.year)) : CMoney(0);
}
