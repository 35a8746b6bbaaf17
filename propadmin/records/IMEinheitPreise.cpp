/*
 * Keeps a unit's sale price split into shares, and derives garage totals, discount and purchase
 * costs. Only the percentages of the shares are stored; their amounts and prices per area are
 * computed from VkObjekt and Wohnflaeche. The public share methods pass a fixed index to the
 * private helpers, where setting an amount ends in SetVkObjekt, which fits all percentages to the
 * new price. Discount and purchase costs work on totals that include the garages, which are summed
 * in the database on each call.
 */
#include "propadmin/records/IMEinheit.h"

#include "core/Escape.h"
#include "propadmin/records/IMGarage.h"

// The index order is shared with the getters and setters below, so both must change together. The
// reference lets the setters write the percentage in place; an index outside 0 to 5 reaches
// VkDenkmalPrz.
CMoney& CIMEinheit::anteilPrz(int anteil)
{
    switch (anteil)
    {
    case 0:
        return VkGrundPrz;
    case 1:
        return VkAltbauPrz;
    case 2:
        return VkNeubauPrz;
    case 3:
        return VkNeubauGewerbePrz;
    case 4:
        return VkAussenanlagenPrz;
    case 5:
        return VkSanierungPrz;
    default:
        return VkDenkmalPrz;
    }
}

CMoney CIMEinheit::anteil(int anteil)
{
    const CMoney& prozent = anteilPrz(anteil);
    if (prozent == 0)
        return CMoney(0.0);
    return CMoney(VkObjekt / 100 * prozent);
}

// A share of 25 % at 200000 is 50000; at a new price of 250000 it becomes 20 %. A new price of 0
// leaves the percentages alone, as there is nothing to divide by. Coming from a price of 0 all
// amounts are 0, and so are the percentages afterwards.
CMoney CIMEinheit::SetVkObjekt(CMoney preis)
{
    if (preis != 0)
    {
        // Every share keeps its amount: the amounts at the old price, then the new price.
        double betraege[kAnteile];
        for (int i = 0; i < kAnteile; ++i)
            betraege[i] = anteil(i).value;
        for (int i = 0; i < kAnteile; ++i)
            anteilPrz(i) = 100 * betraege[i] / preis;
    }
    // Set last, because anteil() above still needs the old price.
    VkObjekt = preis.value;
    return VkObjekt;
}

// The price becomes the sum of the shares. With 50000 and 150000 at 200000, setting the first to
// 100000 makes it 50 % of the old price for the moment; SetVkObjekt(250000) then turns the shares
// into 40 % and 60 %.
void CIMEinheit::setAnteil(int nr, CMoney betrag)
{
    double summe = betrag.value;
    for (int i = 0; i < kAnteile; ++i)
        if (i != nr)
            summe += anteil(i).value;
    // Without a price the amount serves as one, so the share starts at 100 %; only an amount of 0
    // leaves the price at 0 for the next test.
    if (VkObjekt == 0)
        VkObjekt = betrag.value;
    if (VkObjekt == 0)
        anteilPrz(nr) = 0;
    else
        anteilPrz(nr) = 100 * betrag / VkObjekt;
    SetVkObjekt(CMoney(summe));
}

// Above 100 % the percentage entered does not stand: at 200000 split 50/50, setting one share to
// 150 gives 300000 + 100000, a price of 400000 and shares of 75 and 25. With no price the amount
// is 0, and the share falls back to 0 %.
void CIMEinheit::setAnteilPrz(int nr, CMoney prozent)
{
    anteilPrz(nr) = prozent.value;
    // Exactly 100 % keeps the price; only more than 100 % rebuilds it from the amounts.
    if (GetSummePrz() > 100)
        setAnteil(nr, anteil(nr));
}

CMoney CIMEinheit::anteilQm(int nr)
{
    if (Wohnflaeche == 0)
        return CMoney(0.0);
    return CMoney(anteil(nr) / Wohnflaeche);
}

// Goes through the amount, so the price moves as in setAnteil. Without a Wohnflaeche the input is
// ignored.
void CIMEinheit::setAnteilQm(int nr, CMoney proQm)
{
    if (Wohnflaeche == 0)
        return;
    setAnteil(nr, CMoney(proQm * Wohnflaeche));
}

CMoney CIMEinheit::GetSummePrz()
{
    double summe = 0;
    for (int i = 0; i < kAnteile; ++i)
        summe += anteilPrz(i).value;
    return CMoney(summe);
}

CMoney CIMEinheit::GetVkObjektQm()
{
    if (Wohnflaeche == 0)
        return CMoney(0.0);
    return CMoney(VkObjekt / Wohnflaeche);
}

CMoney CIMEinheit::GetGrund()
{
    return anteil(0);
}
CMoney CIMEinheit::GetAltbau()
{
    return anteil(1);
}
CMoney CIMEinheit::GetNeubau()
{
    return anteil(2);
}
CMoney CIMEinheit::GetNeubauGewerbe()
{
    return anteil(3);
}
CMoney CIMEinheit::GetAussenanlagen()
{
    return anteil(4);
}
CMoney CIMEinheit::GetSanierung()
{
    return anteil(5);
}
CMoney CIMEinheit::GetDenkmal()
{
    return anteil(6);
}
void CIMEinheit::SetGrund(CMoney betrag)
{
    setAnteil(0, betrag);
}
void CIMEinheit::SetAltbau(CMoney betrag)
{
    setAnteil(1, betrag);
}
void CIMEinheit::SetNeubau(CMoney betrag)
{
    setAnteil(2, betrag);
}
void CIMEinheit::SetNeubauGewerbe(CMoney betrag)
{
    setAnteil(3, betrag);
}
void CIMEinheit::SetAussenanlagen(CMoney betrag)
{
    setAnteil(4, betrag);
}
void CIMEinheit::SetSanierung(CMoney betrag)
{
    setAnteil(5, betrag);
}
void CIMEinheit::SetDenkmal(CMoney betrag)
{
    setAnteil(6, betrag);
}
void CIMEinheit::SetGrundPrz(CMoney prozent)
{
    setAnteilPrz(0, prozent);
}
void CIMEinheit::SetAltbauPrz(CMoney prozent)
{
    setAnteilPrz(1, prozent);
}
void CIMEinheit::SetNeubauPrz(CMoney prozent)
{
    setAnteilPrz(2, prozent);
}
void CIMEinheit::SetNeubauGewerbePrz(CMoney prozent)
{
    setAnteilPrz(3, prozent);
}
void CIMEinheit::SetAussenanlagenPrz(CMoney prozent)
{
    setAnteilPrz(4, prozent);
}
void CIMEinheit::SetSanierungPrz(CMoney prozent)
{
    setAnteilPrz(5, prozent);
}
void CIMEinheit::SetDenkmalPrz(CMoney prozent)
{
    setAnteilPrz(6, prozent);
}
CMoney CIMEinheit::GetGrundQm()
{
    return anteilQm(0);
}
CMoney CIMEinheit::GetAltbauQm()
{
    return anteilQm(1);
}
CMoney CIMEinheit::GetNeubauQm()
{
    return anteilQm(2);
}
CMoney CIMEinheit::GetNeubauGewerbeQm()
{
    return anteilQm(3);
}
CMoney CIMEinheit::GetAussenanlagenQm()
{
    return anteilQm(4);
}
CMoney CIMEinheit::GetSanierungQm()
{
    return anteilQm(5);
}
CMoney CIMEinheit::GetDenkmalQm()
{
    return anteilQm(6);
}
void CIMEinheit::SetGrundQm(CMoney proQm)
{
    setAnteilQm(0, proQm);
}
void CIMEinheit::SetAltbauQm(CMoney proQm)
{
    setAnteilQm(1, proQm);
}
void CIMEinheit::SetNeubauQm(CMoney proQm)
{
    setAnteilQm(2, proQm);
}
void CIMEinheit::SetNeubauGewerbeQm(CMoney proQm)
{
    setAnteilQm(3, proQm);
}
void CIMEinheit::SetAussenanlagenQm(CMoney proQm)
{
    setAnteilQm(4, proQm);
}
void CIMEinheit::SetSanierungQm(CMoney proQm)
{
    setAnteilQm(5, proQm);
}
void CIMEinheit::SetDenkmalQm(CMoney proQm)
{
    setAnteilQm(6, proQm);
}

// spalte goes into the statement as it is, so pass only fixed column names of the garage table.
CMoney CIMEinheit::garagenSumme(const char* spalte)
{
    CIMGarage garage;
    garage.SetDatabase(GetDatabase());
    MYSQL_RES* res = garage.NewQuery("SELECT SUM(%s) AS Summe FROM %s WHERE IDIMEinheit=%d", spalte,
                                     garage.GetFullTableName(), int(ID));
    MYSQL_ROW row = garage.FetchRow(res);
    CMoney summe = row ? garage.GetMoneyField(row, "Summe") : CMoney(0.0);
    garage.FreeResult(res);
    return CMoney(summe.value);
}

CMoney CIMEinheit::GetVkGaragen()
{
    return garagenSumme("VkGarage");
}

CMoney CIMEinheit::GetGesamtpreis()
{
    return CMoney(VkObjekt + GetVkGaragen());
}

// Only VkNotariell is stored, so the discount shifts whenever the unit's or a garage's price
// changes.
CMoney CIMEinheit::GetRabatt()
{
    return CMoney(GetGesamtpreis() - VkNotariell);
}

CMoney CIMEinheit::GetRabattPrz()
{
    const CMoney gesamt = GetGesamtpreis();
    if (gesamt == 0)
        return CMoney(0.0);
    return CMoney(100 * GetRabatt() / gesamt);
}

void CIMEinheit::SetRabatt(CMoney rabatt)
{
    VkNotariell = GetGesamtpreis() - rabatt;
}

// 5 % on a total of 200000 stores 190000, which GetRabatt reads back as 10000.
void CIMEinheit::SetRabattPrz(CMoney prozent)
{
    VkNotariell = GetGesamtpreis() * (100 - prozent) / 100;
}

CMoney CIMEinheit::GetEkGaragen()
{
    return garagenSumme("EkGarage");
}

CMoney CIMEinheit::GetEkSumme()
{
    return CMoney(EkObjekt + GetEkGaragen());
}

CMoney CIMEinheit::GetEkNebenkosten()
{
    return CMoney(EkNebenkostenPrz * GetEkSumme() / 100);
}

// Stores the amount as a percentage of the purchase sum with garages: 3000 on 100000 becomes 3.
// With a sum of 0 the percentage also stays as it was.
void CIMEinheit::setEkPrz(CMoney& prozent, CMoney betrag)
{
    // An amount of 0 keeps the percentage, so a new unit keeps its preset.
    const CMoney summe = GetEkSumme();
    if (summe == 0 || betrag == 0)
        return;
    prozent = 100 * betrag / summe;
}

void CIMEinheit::SetEkNebenkosten(CMoney betrag)
{
    setEkPrz(EkNebenkostenPrz, betrag);
}

CMoney CIMEinheit::GetEkProvision()
{
    return CMoney(EkProvisionPrz * GetEkSumme() / 100);
}

void CIMEinheit::SetEkProvision(CMoney betrag)
{
    setEkPrz(EkProvisionPrz, betrag);
}

// Both percentages apply to the bare sum, not to each other: 100000 with 5 % and 3 % gives 108000.
CMoney CIMEinheit::GetEkGesamt()
{
    return CMoney(GetEkSumme() + GetEkNebenkosten() + GetEkProvision());
}
