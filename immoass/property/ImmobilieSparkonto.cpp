// The savings account beside the loans: monthly and one-off deposits, the
// property's surpluses paid in and its shortfalls taken out, year by year into
// the record's fund, and its use at the end of the term as payout or as special
// repayment of the main loan.
#include "immoass/property/DepotEinzahlung.h"
#include "immoass/property/Immobilie.h"

#include <algorithm>

CMoney CImmobilie::InvestmentfondsMonatlicheEinzahlungenPa(int jahr)
{
    if (IF_UnterdeckungAusgleichen)
        return 0;
    const double p = IF_MonatlicheEinzahlungen.value;
    if (IF_MtlEinzAbJahr != 0)
    {
        if (IF_MtlEinzAbMonat < 1)
            IF_MtlEinzAbMonat = 1;
        if (jahr == IF_MtlEinzAbJahr)
            return p * (13 - IF_MtlEinzAbMonat);
        return jahr > IF_MtlEinzAbJahr ? p * 12 : 0;
    }
    if (jahr == Kauf.year)
        return p * (13 - Kauf.monat());
    return jahr > Kauf.year ? p * 12 : 0;
}

int CImmobilie::InvestmentfondsEndjahr() const
{
    const int ende = IF_Ende == 1 ? IF_Endjahr : TabellenBis;
    // The fund holds at most so many years; a farther end is cut to its last
    // year.
    return std::min(ende, Kauf.year + CInvestmentfonds::kMaxJahre - 1);
}

void CImmobilie::InvestmentfondsKalkulierenIntern(const CDepotEinzahlung::YearlyDeposits& gesondert)
{
    // Every run starts from an empty fund, so no year keeps a value of an earlier
    // run.
    Investmentfonds = CInvestmentfonds();
    Investmentfonds.Ausgabeaufschlag = IF_Augabeaufschlag;
    Investmentfonds.Beginn = Kauf;
    Investmentfonds.Ende = CDatum();
    Investmentfonds.Ende.year = InvestmentfondsEndjahr();
    Investmentfonds.Ende.month = 12;
    Investmentfonds.Ende.day = 31;
    Investmentfonds.Name = IF_Bezeichnung;
    Investmentfonds.SummeEinzahlungen = 0;
    Investmentfonds.SummeAuszahlungen = 0;
    Investmentfonds.Zinssatz = IF_Zinssatz;

    double eigenkapital = std::max(0.0, Eigenkapital().value);
    const int ende = Investmentfonds.Ende.year;
    for (int jahr = Kauf.year; jahr <= ende; ++jahr)
    {
        double ergebnis = -AufwandVorInvestmentfonds(jahr).value;
        if (ZQD())
            ergebnis += sumBeitrag(jahr).value;
        double direkt = 0;
        if (IF_UeberschuesseEinzahlen && (jahr == Kauf.year || jahr == Kauf.year + 1))
            direkt = Steuerersparnis(jahr).value;
        double einzahlung = InvestmentfondsMonatlicheEinzahlungenPa(jahr).value;
        if (IF_GesonderteEinzahlungen)
            einzahlung +=
                gesondert.MonatlicheEinzahlungPa(jahr).value + gesondert.EinmaligeEinzahlung(jahr).value;
        if (jahr == Kauf.year)
            einzahlung += IF_EinmaligeEinzahlung.value;
        if (IF_UeberschuesseEinzahlen && ergebnis > 0)
        {
            if (IF_AbzglEigenkapital)
            {
                einzahlung += std::max(ergebnis - eigenkapital, 0.0);
                eigenkapital -= std::min(ergebnis, eigenkapital);
            }
            else
                einzahlung += ergebnis;
        }
        if (IF_UnterdeckungAusgleichen && ergebnis < 0)
            einzahlung += ergebnis;
        if (einzahlung < 0)
            Investmentfonds.Auszahlung(jahr, -einzahlung);
        else
            Investmentfonds.Einzahlung(jahr, einzahlung, direkt);
    }

    if (CDarlehen* erstes = Darlehensliste.empty() ? nullptr : Darlehensliste[0])
    {
        if (IF_Verwendung == 0)
            erstes->SetInvestmentfondsSondertilgung(Investmentfonds.GetStand(ende), 12, ende);
        else
            erstes->SetInvestmentfondsSondertilgung(0, 0, 0);
    }
}

void CImmobilie::InvestmentfondsKalkulieren()
{
    // The automatic part of the monthly deposit is found afresh on every call:
    // the entered deposit is what remains once the previous automatic part is
    // taken off again.
    IF_MonatlicheEinzahlungen = IF_MonatlicheEinzahlungen.value - m_IFAutomatikAnteil;
    m_IFAutomatikAnteil = 0;
    // The expenses of the years change with the account, so totals carried so far are void.
    if (m_YearRun)
        m_YearRun->m_ExpenseValid = false;
    // The separate deposits are read once for both runs below, never per year.
    CDepotEinzahlung::YearlyDeposits gesondert;
    if (IF_GesonderteEinzahlungen)
    {
        CDepotEinzahlung depot;
        depot.SetDatabase(GetDatabase());
        gesondert = depot.LoadYearlyDeposits(ID);
    }
    InvestmentfondsKalkulierenIntern(gesondert);
    if (!IF_Automatik)
        return;
    CInvestmentfonds fonds;
    fonds.Ausgabeaufschlag = Investmentfonds.Ausgabeaufschlag;
    fonds.Ende = Investmentfonds.Ende;
    fonds.Zinssatz = Investmentfonds.Zinssatz;
    if (IF_MtlEinzAbMonat != 0 && IF_MtlEinzAbJahr != 0)
    {
        fonds.Beginn = CDatum();
        fonds.Beginn.day = 1;
        fonds.Beginn.month = IF_MtlEinzAbMonat;
        fonds.Beginn.year = IF_MtlEinzAbJahr;
    }
    else
        fonds.Beginn = Investmentfonds.Beginn;
    const double m = fonds.GetMtlEinzahlungByKe(sumRestschuld(TabellenBis)).value;
    IF_MonatlicheEinzahlungen = IF_MonatlicheEinzahlungen.value + m;
    m_IFAutomatikAnteil = m;
    if (m > 1.0)
        InvestmentfondsKalkulierenIntern(gesondert);
}

CMoney CImmobilie::InvestmentfondsEinzahlung(int jahr)
{
    double e = Investmentfonds.GetJahr(jahr)->Einzahlung.value;
    if (jahr == Kauf.year)
        e -= IF_EinmaligeEinzahlung.value;
    return e;
}

CMoney CImmobilie::InvestmentfondsAuszahlung(int jahr)
{
    double a = Investmentfonds.GetJahr(jahr)->Auszahlung.value;
    if (jahr == Investmentfonds.Ende.year && IF_Verwendung == 1)
        a += Investmentfonds.GetStand(jahr).value;
    return a;
}

CMoney CImmobilie::InvestmentfondsAuszahlungAmEndeDerLaufzeit()
{
    return IF_Verwendung == 1 ? Investmentfonds.GetStand(Investmentfonds.Ende.year) : CMoney(0);
}

CMoney CImmobilie::InvestmentfondsSondertilgungAmEndeDerLaufzeit()
{
    return IF_Verwendung == 0 ? Investmentfonds.GetStand(Investmentfonds.Ende.year) : CMoney(0);
}
