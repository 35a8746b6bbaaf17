/*
 * Turns the rent years into yearly amounts and into the German sentences of a proposal. Each
 * amount finds the row for its year through zeile, multiplies the monthly sums by 12 and has
 * indexiert raise them by the years since that row began. The two text methods describe the
 * occupancy year first and then each later row, using the same amount methods. Everything depends
 * on m_Jahre being in ascending year, and the property passed in supplies areas, counts and
 * surcharges.
 */
#include "immoass/property/Miete.h"

#include "core/Escape.h"
#include "immoass/calc/Finanzmathematik.h"

#include <algorithm>

namespace
{
// Money texts of the rent sentences: an amount with its decimals, or whole; 0 prints empty.
std::string mitDezimalen(double betrag)
{
    return CMoney(betrag).Str(-1);
}

std::string ganz(double betrag)
{
    return CMoney(betrag).Str(-2);
}

std::string prozent(const CMoney& satz)
{
    return CMoney(satz).Str(2);
}
} // namespace

// With rows for 2020, 2023 and 2026, the year 2024 gets the 2023 row and 2019 falls back to the
// 2020 row. The search stops at the first later row, so unsorted rows would give wrong results.
// The reference points into m_Jahre and must not outlive a change to it.
const CMietJahr& CMiete::zeile(int jahr) const
{
    // Static, so that the returned reference stays valid when there are no rows.
    static const CMietJahr leer;
    const CMietJahr* r = m_Jahre.empty() ? &leer : &m_Jahre.front();
    for (const CMietJahr& z : m_Jahre)
    {
        if (z.Jahr == jahr)
            return z;
        if (z.Jahr > jahr)
            break;
        r = &z;
    }
    return *r;
}

CMietJahr CMiete::GetMietJahr(int jahr) const
{
    return zeile(jahr);
}

namespace
{
double indexiert(double basis, const CMoney& prozent, int jahr, const CMietJahr& r)
{
    // Counting starts at the row's own year, so a new row restarts the indexation: a 2023 row is
    // raised for 2 years in 2025 and for none in 2023. Years before the row, reached by the
    // fallback to the first row, count as 0 and not as a negative term.
    return ZinsesZins(basis, prozent.value, std::max(0, jahr - r.Jahr));
}
} // namespace

double CMiete::GetJahresMiete(int jahr, RentedProperty* p) const
{
    if (!p)
        return 0;
    const CMietJahr& r = zeile(jahr);
    // The kitchen and furniture surcharges are indexed along with the rent. Rent 700, kitchen 50,
    // one garage at 40 and two spaces at 20 make 830 a month, a basis of 9960.
    const double basis =
        12 * (r.Objekt.value + p->GetKuecheMietzuschlag().value + p->GetMoebelMietzuschlag().value +
              r.ProGarage.value * p->GetAnzahlGarageVermietet() +
              r.ProStellplatz.value * p->GetAnzahlStellplatzVermietet());
    return indexiert(basis, r.IndexProzent, jahr, r);
}

double CMiete::GetJahresMieteWohnung(int jahr, RentedProperty* p) const
{
    // With no let share the flat earns nothing, whatever rent or surcharges are stored.
    if (!p || p->AnteilVermietet() == 0)
        return 0;
    const CMietJahr& r = zeile(jahr);
    const double basis =
        12 * (r.Objekt.value + p->GetKuecheMietzuschlag().value + p->GetMoebelMietzuschlag().value);
    return indexiert(basis, r.IndexProzent, jahr, r);
}

double CMiete::GetJahresMieteGarageStellplatz(int jahr, RentedProperty* p) const
{
    if (!p)
        return 0;
    const CMietJahr& r = zeile(jahr);
    // Together with the basis of GetJahresMieteWohnung this makes up the basis of GetJahresMiete.
    const double basis = 12 * (r.ProGarage.value * p->GetAnzahlGarageVermietet() +
                               r.ProStellplatz.value * p->GetAnzahlStellplatzVermietet());
    return indexiert(basis, r.IndexProzent, jahr, r);
}

double CMiete::GetJahresGeldwerterVorteil(int jahr, RentedProperty* p) const
{
    if (!p || p->AnteilSelbstgenutzt() == 0)
        return 0;
    const CMietJahr& r = zeile(jahr);
    // The self-used part has its own amounts, counts and rate, and takes no kitchen or furniture
    // surcharge.
    const double basis = 12 * (r.Objekt_Selbstgenutzt.value +
                               r.ProGarage_Selbstgenutzt.value * p->GetAnzahlGarageSelbstgenutzt() +
                               r.ProStellplatz_Selbstgenutzt.value * p->GetAnzahlStellplatzSelbstgenutzt());
    return indexiert(basis, r.IndexProzent_Selbstgenutzt, jahr, r);
}

double CMiete::GetJahresGeldwerterVorteilWohnung(int jahr, RentedProperty* p) const
{
    if (!p)
        return 0;
    const CMietJahr& r = zeile(jahr);
    // Does not look at the self-used share; GetGeldwerterVorteilListe checks that before it calls.
    return indexiert(12 * r.Objekt_Selbstgenutzt.value, r.IndexProzent_Selbstgenutzt, jahr, r);
}

std::string CMiete::GetMietenListe(RentedProperty* p) const
{
    if (!p || p->Selbstnutzer())
        return {};
    const CDatum bezug = p->GetBezug();
    const int y = bezug.year;
    const CMietJahr& r = zeile(y);
    // Already indexed when the applying row began before the occupancy year.
    const double monatlich = GetJahresMiete(y, p) / 12;

    const int garagen = p->GetAnzahlGarageVermietet();
    const int stellplaetze = p->GetAnzahlStellplatzVermietet();
    std::string zusatz;
    // The addition stands inside the brackets after the price per m², and is left out when garages
    // and spaces bring in nothing.
    if (r.ProGarage.value * garagen + r.ProStellplatz.value * stellplaetze != 0)
    {
        if (garagen > 0)
        {
            // The amount is for all garages together: two at 50 print as 100, with the plural
            // name.
            zusatz += Format(" zzgl. EUR %s für %d %s", mitDezimalen(r.ProGarage.value * garagen).c_str(),
                             garagen, (garagen == 1 ? p->BezGarageS() : p->BezGarageP()).c_str());
            if (stellplaetze > 0)
                zusatz += ", ";
        }
        if (stellplaetze > 0)
            zusatz +=
                Format(" zzgl. EUR %s für %d %s", mitDezimalen(r.ProStellplatz.value * stellplaetze).c_str(),
                       stellplaetze, (stellplaetze == 1 ? p->BezStellplatzS() : p->BezStellplatzP()).c_str());
    }

    // Of 80 m² with 20 self-used, 60 are let, so a yearly 7200 gives 10 per m². Without a let area
    // the price is 0, which avoids the division.
    const double vermietet = p->GetWohnflaeche().value - p->GetFlaecheSelbstgenutzt().value;
    const double proQm = vermietet > 0 ? GetJahresMieteWohnung(y, p) / 12 / vermietet : 0;

    std::string text;
    if (r.MietgarantieJahre == 0)
        text = Format("Die monatlichen Mieteinnahmen (%s EUR/m&sup2;%s) sind ab %s mit EUR %s kalkuliert.",
                      mitDezimalen(proQm).c_str(), zusatz.c_str(), bezug.StandardText().c_str(),
                      ganz(monatlich).c_str());
    else
        text = Format(
            "Die monatlichen Mieteinnahmen (%s EUR/m&sup2;%s) sind ab %s mit EUR %s für %d Jahre garantiert.",
            mitDezimalen(proQm).c_str(), zusatz.c_str(), bezug.StandardText().c_str(),
            ganz(monatlich).c_str(), r.MietgarantieJahre);
    // The first increase falls in the year after the row begins, as in indexiert: a 2024 row
    // announces 2025.
    if (r.IndexProzent != 0)
        text += Format("\n<br>\nEs wird eine jährliche Steigerung der Mieteinnahmen in Höhe von %s &#x25; ab "
                       "%d angenommen.",
                       prozent(r.IndexProzent).c_str(), r.Jahr + 1);

    // The first row is left out even if it starts after the occupancy year, because zeile then
    // fell back to it and the opening sentence has used it. With rows for 2024, 2027 and 2030 and
    // occupancy in 2025, paragraphs follow for 2027 and 2030.
    for (size_t i = 1; i < m_Jahre.size(); ++i)
    {
        const CMietJahr& e = m_Jahre[i];
        if (e.Jahr <= y)
            continue;
        const std::string m = ganz(GetJahresMiete(e.Jahr, p) / 12);
        if (e.MietgarantieJahre == 0)
            text += Format("\n<br>\nAb %d werden monatliche Mieteinnahmen in Höhe von EUR %s angenommen",
                           e.Jahr, m.c_str());
        else
            text += Format(
                "\n<br>\nAb %d werden monatliche Mieteinnahmen in Höhe von EUR %s für %d Jahre garantiert",
                e.Jahr, m.c_str(), e.MietgarantieJahre);
        // The sentence above is still open; this ends it with the rate in brackets or a plain full
        // stop.
        text += e.IndexProzent != 0 ? Format(" (Mietindexierung %s &#x25;).", prozent(e.IndexProzent).c_str())
                                    : ".";
    }
    return text;
}

std::string CMiete::GetGeldwerterVorteilListe(RentedProperty* p) const
{
    if (!p || p->AnteilSelbstgenutzt() == 0)
        return {};
    const CDatum bezug = p->GetBezug();
    const int y = bezug.year;
    const CMietJahr& r = zeile(y);
    const double monatlich = GetJahresGeldwerterVorteil(y, p) / 12;
    // A self-used part without any value gets no text at all.
    if (monatlich == 0)
        return {};

    // Garages and spaces are summed into one amount here, and the property words them in one
    // phrase.
    const double x = r.ProGarage_Selbstgenutzt.value * p->GetAnzahlGarageSelbstgenutzt() +
                     r.ProStellplatz_Selbstgenutzt.value * p->GetAnzahlStellplatzSelbstgenutzt();
    const std::string zusatz = x != 0 ? Format(" zzgl. EUR %s für %s", mitDezimalen(x).c_str(),
                                               p->TextGaragenStellplaetzeSelbstgenutzt().c_str())
                                      : std::string();
    // The self-used share is not 0 here, so neither is the self-used area.
    const double proQm = GetJahresGeldwerterVorteilWohnung(y, p) / 12 / p->GetFlaecheSelbstgenutzt().value;

    std::string text = Format(
        "Der monatliche Geldwerte Vorteil durch eigene Nutzung der Immobilie (%s EUR/m&sup2;%s) "
        "ist ab %s mit EUR %s kalkuliert.",
        mitDezimalen(proQm).c_str(), zusatz.c_str(), bezug.StandardText().c_str(), ganz(monatlich).c_str());
    if (r.IndexProzent_Selbstgenutzt != 0)
        text += Format("\n<br>\nEs wird eine jährliche Steigerung in Höhe von %s &#x25; ab %d angenommen.",
                       prozent(r.IndexProzent_Selbstgenutzt).c_str(), r.Jahr + 1);

    // Starts at the second row for the same reason as in GetMietenListe.
    for (size_t i = 1; i < m_Jahre.size(); ++i)
    {
        const CMietJahr& e = m_Jahre[i];
        if (e.Jahr <= y)
            continue;
        text += Format("\n<br>\nAb %d wird ein monatlicher Geldwerter Vorteil in Höhe von EUR %s angenommen",
                       e.Jahr, ganz(GetJahresGeldwerterVorteil(e.Jahr, p) / 12).c_str());
        text += e.IndexProzent_Selbstgenutzt != 0 ? Format(" (angenommene jährliche Steigerung %s &#x25;).",
                                                           prozent(e.IndexProzent_Selbstgenutzt).c_str())
                                                  : ".";
    }
    return text;
}
