// The pools of buyers, expenses and year-table columns, the loan list, and the sums over them.
#include "core/Escape.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Immobilie.h"

#include <functional>

// Returns null when the pool is full, so the result must be checked before use.
CErwerber* CImmobilie::addErwerber(unsigned int idOwner)
{
    if (ErwerberPool.full())
        return nullptr;
    return ErwerberPool.add(new CErwerber(idOwner));
}

// Null means "remove all". Passing on a null result from addErwerber would therefore empty the
// pool.
void CImmobilie::delErwerber(CErwerber* erwerber)
{
    if (erwerber)
        ErwerberPool.remove(erwerber);
    else
        ErwerberPool.clear();
}

CErwerber* CImmobilie::GetErwerber(int n) const
{
    // An index out of range gives null instead of reading past the slots.
    if (n < 0 || n >= kPoolGroesse)
        return nullptr;
    return ErwerberPool[size_t(n)];
}

// The entry gets no ID here; SetWerbungskosten fills it in for rows that come from the database.
CWerbungskosten* CImmobilie::addWerbkost(int jahr, const char* bezeichnung, CMoney betrag)
{
    if (WerbkostPool.full())
        return nullptr;
    auto* eintrag = new CWerbungskosten();
    eintrag->Jahr = jahr;
    eintrag->Bezeichnung = bezeichnung ? bezeichnung : "";
    eintrag->Betrag = betrag;
    return WerbkostPool.add(eintrag);
}

void CImmobilie::delWerbkost(CWerbungskosten* eintrag)
{
    if (eintrag)
        WerbkostPool.remove(eintrag);
    else
        WerbkostPool.clear();
}

CSpalte* CImmobilie::addCSpalte(const char* titel)
{
    if (SpaltenPool.full())
        return nullptr;
    return SpaltenPool.add(new CSpalte(titel));
}

void CImmobilie::delCSpalte()
{
    SpaltenPool.clear();
}

CDarlehen* CImmobilie::addDarlehen()
{
    // A loan runs until fifty years after the occupancy; 29 February falls back to the 28th
    // in a year that has none, so the end is always a real date.
    CDatum ende = Bezug;
    // An occupancy on 29 February 2024 would end on 29 February 2074, which does not exist, so the
    // end becomes 28 February 2074.
    ende.year += 50;
    if (ende.IsValid() == false && ende.month == 2 && ende.day == 29)
        ende.day = 28;
    auto* darlehen = new CDarlehen();
    darlehen->SetDatabase(GetDatabase());
    // Counted before the loan joins the list, so the first loan gets number 1.
    darlehen->Nummer = countDarlehen() + 1;
    darlehen->IDImmobilie = int(ID);
    darlehen->SetEnde(ende);
    darlehen->SetDisagioBeginn(Kauf);
    darlehen->SetDisagioNoLimit(DisagioUeber5SofortAbschreibbar);
    darlehen->SetBeginn(GetDarlehensbeginn());
    return Darlehensliste.push_back(darlehen);
}

void CImmobilie::delDarlehen(CDarlehen* darlehen)
{
    if (darlehen)
        Darlehensliste.remove(darlehen);
    else
        Darlehensliste.clear();
}

namespace
{
// The loans' values added in list order, rounded to cents when asked.
double summe(const CObjektListe<CDarlehen>& liste, const std::function<double(const CDarlehen&)>& wert,
             const std::function<bool(const CDarlehen&)>& filter = nullptr)
{
    // An empty filter accepts every loan, and an empty list gives 0.
    double s = 0;
    for (const CDarlehen* d : liste)
        if (!filter || filter(*d))
            s += wert(*d);
    return s;
}

// Picks the loans with repayment type 3 for the sums on BSV below.
bool istBSV(const CDarlehen& d)
{
    return d.GetTilgungsart() == 3;
}
} // namespace

CMoney CImmobilie::sumDisagio()
{
    SummeDisagio = summe(Darlehensliste, [](const CDarlehen& d) { return d.GetDisagiobetrag().value; });
    return SummeDisagio;
}

// Writes the same field as the sum without a year, so SummeDisagio holds the result of whichever
// ran last.
CMoney CImmobilie::sumDisagio(int jahr)
{
    SummeDisagio = summe(Darlehensliste, [jahr](const CDarlehen& d) { return d.Disagiobetrag(jahr).value; });
    return SummeDisagio;
}

CMoney CImmobilie::sumBearbeitung()
{
    SummeBearbeitung = CMoney::RoundCents(
        summe(Darlehensliste, [](const CDarlehen& d) { return d.Bearbeitungbetrag().value; }));
    return SummeBearbeitung;
}

CMoney CImmobilie::sumBrutto()
{
    SummeBrutto =
        CMoney::RoundCents(summe(Darlehensliste, [](const CDarlehen& d) { return d.GetBrutto().value; }));
    return SummeBrutto;
}

CMoney CImmobilie::sumNettodarlehen()
{
    return CMoney::RoundCents(
        summe(Darlehensliste, [](const CDarlehen& d) { return d.GetNettobetrag().value; }));
}

CMoney CImmobilie::sumBSVEigenkapital()
{
    return CMoney::RoundCents(summe(
        Darlehensliste, [](const CDarlehen& d) { return d.GetBSV_Eigenkapital().value; }, istBSV));
}

CMoney CImmobilie::sumWerbkost(int jahr)
{
    double s = 0;
    // Year 0 adds up all years, as Nebenkosten needs it. Empty slots are skipped.
    for (size_t i = 0; i < WerbkostPool.size(); ++i)
        if (const CWerbungskosten* w = WerbkostPool[i]; w && (jahr == 0 || w->Jahr == jahr))
            s += w->Betrag.value;
    SummeWerbkost = CMoney::RoundCents(s);
    return SummeWerbkost;
}

CMoney CImmobilie::sumBSVAbschlussgebuehr(int jahr)
{
    // The fee falls wholly into the purchase year; any other year gives 0, and so does year 0.
    if (jahr != Kauf.year)
        return 0;
    return CMoney::RoundCents(
        summe(Darlehensliste, [](const CDarlehen& d) { return d.GetBSV_Abschlussgebuehr().value; }));
}

CMoney CImmobilie::sumZinsen(int jahr)
{
    // Also records the highest number of interest months among the loans in this year. Without the
    // reset, the figure of an earlier year could remain.
    MaxZinsMonate = 0;
    for (const CDarlehen* d : Darlehensliste)
        MaxZinsMonate = std::max(MaxZinsMonate, d->ZinsMonate(jahr));
    SummeZinsen = CMoney::RoundCents(
        summe(Darlehensliste, [jahr](const CDarlehen& d) { return d.Zinsen(jahr).value; }));
    return SummeZinsen;
}

CMoney CImmobilie::sumAblaufleistung(int jahr)
{
    SummeAblaufleistung = CMoney::RoundCents(summe(
        Darlehensliste, [](const CDarlehen& d) { return d.GetAblaufleistungBetrag().value; },
        [jahr](const CDarlehen& d) { return d.GetAblaufJahr() == jahr; }));
    return SummeAblaufleistung;
}

CMoney CImmobilie::sumBSVTilgung(int jahr)
{
    return CMoney::RoundCents(summe(
        Darlehensliste, [jahr](const CDarlehen& d) { return d.TilgungDurchBSV(jahr); }, istBSV));
}

CMoney CImmobilie::sumBSVGuthaben(int jahr)
{
    // Year 0 stands for the earliest GetBSV_Jahr() among the type 3 loans. The large starting
    // value gives way to the first such loan: with 2031 and 2035 all balances are read for 2031.
    // Without such a loan the filter leaves nothing to add and the result is 0.
    if (jahr == 0)
    {
        jahr = 10000;
        for (const CDarlehen* d : Darlehensliste)
            if (istBSV(*d))
                jahr = std::min(jahr, d->GetBSV_Jahr());
    }
    return CMoney::RoundCents(summe(
        Darlehensliste, [jahr](const CDarlehen& d) { return d.GetBSV_Guthaben(jahr).value; }, istBSV));
}

CMoney CImmobilie::sumTilgung(int jahr)
{
    SummeTilgung = CMoney::RoundCents(
        summe(Darlehensliste, [jahr](const CDarlehen& d) { return d.Tilgung(jahr).value; }));
    return SummeTilgung;
}

CMoney CImmobilie::sumSondertilgungen(int jahr)
{
    return CMoney::RoundCents(summe(Darlehensliste, [jahr](const CDarlehen& d) {
        // Both kinds of special repayment are added for each loan before the total is rounded
        // once.
        return d.TilgungDurchSondertilgung(jahr) + d.TilgungDurchSondertilgung2(jahr);
    }));
}

CMoney CImmobilie::sumLvBeitrag(int jahr)
{
    return CMoney::RoundCents(
        summe(Darlehensliste, [jahr](const CDarlehen& d) { return d.Beitragbetrag(jahr).value; }));
}

CMoney CImmobilie::sumBeitrag(int jahr)
{
    // Same figure as sumLvBeitrag, but also kept in SummeBeitrag.
    SummeBeitrag = sumLvBeitrag(jahr);
    return SummeBeitrag;
}

CMoney CImmobilie::sumRestschuld(int jahr)
{
    SummeRestschuld = CMoney::RoundCents(
        summe(Darlehensliste, [jahr](const CDarlehen& d) { return d.Restschuld(jahr).value; }));
    return SummeRestschuld;
}

std::string CImmobilie::ListSondertilgungen() const
{
    std::string text;
    for (const CDarlehen* d : Darlehensliste)
        text += d->GetSondertilgungsText() + d->GetSondertilgungsText2();
    return text;
}

// The recurring user-defined costs

void CImmobilie::ladeVertrauteKosten()
{
    // The rows are cached together with the ID they belong to. Both marks are set before the
    // query, so a failed one counts as loaded without costs and is not repeated on every call.
    m_VKosten.clear();
    m_VKostenFuerID = ID;
    m_VKostenGeladen = true;
    // A record with ID 0 has no rows to look for.
    if (ID == 0)
        return;
    CVKosten vkosten;
    vkosten.SetDatabase(GetDatabase());
    MYSQL_RES* res =
        vkosten.NewQuery("SELECT * FROM %s WHERE IDParent=%u ORDER BY Jahr", vkosten.GetFullTableName(), ID);
    if (!res)
        return;
    // The rows arrive sorted by year, which sumVertrauteKostenN depends on.
    while (MYSQL_ROW row = vkosten.FetchRow(res))
        m_VKosten.emplace_back(vkosten.GetIntField(row, "Jahr"), vkosten.GetDoubleField(row, "Betrag"));
    vkosten.FreeResult(res);
}

// Reloads even if the cache fits the ID. Needed after the rows of the same property have changed,
// which the check in the two methods below cannot notice.
void CImmobilie::SetVertrauteKosten()
{
    ladeVertrauteKosten();
}

CMoney CImmobilie::sumVertrauteKostenN(int jahr)
{
    // The record can move on to another property, so the cache is tested against the current ID as
    // well.
    if (!m_VKostenGeladen || m_VKostenFuerID != ID)
        ladeVertrauteKosten();
    // The amount of the last row not after the year; the purchase year counts from the
    // purchase month on, a purchase after the 15th from the month after.
    double betrag = 0;
    // Later rows overwrite earlier ones, so the order by year matters. With 100 from 2020 and 150
    // from 2023, the year 2019 gives 0, 2022 gives 100 and 2024 gives 150.
    for (const auto& [j, b] : m_VKosten)
        if (j <= jahr)
            betrag = b;
    if (jahr == Kauf.year)
        betrag = betrag / 12 * (13 - Kauf.monat());
    return betrag;
}

bool CImmobilie::HasVKosten()
{
    if (!m_VKostenGeladen || m_VKostenFuerID != ID)
        ladeVertrauteKosten();
    // Decided by the total over all rows, so rows that hold nothing but zero amounts count as no
    // costs.
    double s = 0;
    for (const auto& zeile : m_VKosten)
        s += zeile.second;
    return s != 0;
}
