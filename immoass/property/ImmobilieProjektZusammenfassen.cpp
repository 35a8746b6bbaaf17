// Several units of a project merged into one new record that stands for all of them: amounts
// added up, rents summed by year, fees turned back into rates. Units that disagree in what
// cannot be added up are not merged; the caller gets the list of differences instead.
#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/Transaktion.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/RowQueries.h"

#include <array>
#include <string>

namespace
{
// Number of years the rents are summed for; index k stands for the current year plus k, both when
// reading the units and when writing the new rows.
constexpr int kJahre = 9;

// The depreciation rate of an old building by its year of construction; 0 without one.
double afaSatz(CImmobilie& einheit)
{
    // The depreciation fills in a missing period of its own; the unit's row must not change.
    const int jahre = einheit.AfAAltbauJahre;
    // The period is put back below because the first unit's record becomes the merged record and
    // is saved with whatever it holds.
    const bool hat = einheit.afaAltbau(einheit.Bezug.year).value != 0;
    einheit.AfAAltbauJahre = jahre;
    if (!hat)
        return 0;
    // The limit is exclusive: 1924 gives 2.5, 1925 gives 2.0.
    return einheit.Baujahr < 1925 ? 2.5 : 2.0;
}

// Compares exactly, without a tolerance, so even a tiny rounding remainder counts as a difference.
bool gleich(const CMoney& a, const CMoney& b)
{
    return a.value == b.value;
}

// Kitchen or furniture: their terms count only when both have one.
struct Ausstattung
{
    CMoney wert;
    int abJahr, abMonat, jahre;
    CMoney mietzuschlag;
    // Used only to word the message; two units with different names here are not reported as
    // differing.
    std::string bezeichnung;
};

// Appends to the text and leaves it alone when the terms agree. A value of 0 on either side skips
// the comparison, so a unit without a kitchen can join one that has one.
void ausstattung(std::string& text, const char* was, const Ausstattung& m, const Ausstattung& e)
{
    if (m.wert.value == 0 || e.wert.value == 0)
        return;
    if (m.abJahr != e.abJahr || m.abMonat != e.abMonat)
        text += std::string("Der Beginn der AfA für ") + was + " weicht ab.<br>";
    if (m.jahre != e.jahre)
        text += std::string("Die Abschreibungszeit der ") + was + " weicht ab.<br>";
    if (!gleich(m.mietzuschlag, e.mietzuschlag))
        text += "Der Mietzuschlag für " + m.bezeichnung + " weicht ab.<br>";
}

// The lines of what the unit does not share with the merged record, in the order of the check.
std::string unterschiede(CImmobilie& m, CImmobilie& e, double referenz, double satz)
{
    // An empty result means the unit may be merged. A rate of 0 means no such depreciation and
    // agrees with any other: with the rates 0, 2.5 and 2.0 only the third unit is reported,
    // because 2.5 has become the reference.
    std::string text;
    if (referenz != 0 && satz != 0 && referenz != satz)
        text += "Der AfA-Satz für lineare Abschreibung weicht ab (Baujahr).<br>";
    if (m.Fertigstellung.Long() != e.Fertigstellung.Long())
        text += "Das Fertigstellungsdatum weicht ab.<br>";
    if (m.Bezug.Long() != e.Bezug.Long())
        text += "Das Bezugsfähigkeitsdatum weicht ab.<br>";
    if (m.NutzenUndLasten != e.NutzenUndLasten)
        text += "Der Übergang von Nutzen und Lasten weicht ab.<br>";
    if (m.ZinsUndTilgung != e.ZinsUndTilgung)
        text += "Der Beginn von Zins und Tilgung weicht ab.<br>";
    if (m.AfAGarageStellplatz != e.AfAGarageStellplatz)
        text += "Die Abschreibung von Garagen und Stellplätzen weicht ab.<br>";
    if (m.MwStOption != e.MwStOption)
        text += "Die MwSt-Option weicht ab.<br>";
    if (!gleich(m.GrunderwerbsteuerProzent(), e.GrunderwerbsteuerProzent()))
        text += "Der Grunderwerbsteuersatz weicht ab.<br>";
    if (!gleich(m.Mietgarantiegebuehr(0), e.Mietgarantiegebuehr(0)) && m.MietgarantieJahr != e.MietgarantieJahr)
        text += "Die Fälligkeit der Mietgarantiegebühr weicht ab.<br>";
    ausstattung(text, "Küche", {m.GetKueche(), m.KuecheAfAabJahr, m.KuecheAfAabMonat, m.KuecheAfAJahre,
                                 m.KuecheMietzuschlag, m.KuecheBezeichnung},
                {e.GetKueche(), e.KuecheAfAabJahr, e.KuecheAfAabMonat, e.KuecheAfAJahre, e.KuecheMietzuschlag,
                 e.KuecheBezeichnung});
    ausstattung(text, "Möbel", {m.GetMoebel(), m.MoebelAfAabJahr, m.MoebelAfAabMonat, m.MoebelAfAJahre,
                                 m.MoebelMietzuschlag, m.MoebelBezeichnung},
                {e.GetMoebel(), e.MoebelAfAabJahr, e.MoebelAfAabMonat, e.MoebelAfAJahre, e.MoebelMietzuschlag,
                 e.MoebelBezeichnung});
    if (!gleich(m.BauzeitzinsenProzent, e.BauzeitzinsenProzent))
        text += "Der Zinssatz der Bauzeitzinsen weicht ab.<br>";
    if (m.BauzeitzinsenArt != e.BauzeitzinsenArt)
        text += "Die Art der Bauzeitzinsen weicht ab.<br>";
    else if (m.BauzeitzinsenArt == 4)
    {
        // The seven due dates and shares are compared position by position, so the same
        // instalments in another order count as different.
        const CDatum* mf[] = {&m.BzFaelligkeit1, &m.BzFaelligkeit2, &m.BzFaelligkeit3, &m.BzFaelligkeit4,
                              &m.BzFaelligkeit5, &m.BzFaelligkeit6, &m.BzFaelligkeit7};
        const CDatum* ef[] = {&e.BzFaelligkeit1, &e.BzFaelligkeit2, &e.BzFaelligkeit3, &e.BzFaelligkeit4,
                              &e.BzFaelligkeit5, &e.BzFaelligkeit6, &e.BzFaelligkeit7};
        const CMoney* ma[] = {&m.BzAnteil1, &m.BzAnteil2, &m.BzAnteil3, &m.BzAnteil4,
                              &m.BzAnteil5, &m.BzAnteil6, &m.BzAnteil7};
        const CMoney* ea[] = {&e.BzAnteil1, &e.BzAnteil2, &e.BzAnteil3, &e.BzAnteil4,
                              &e.BzAnteil5, &e.BzAnteil6, &e.BzAnteil7};
        // The flags collect over the seven positions, so each message appears at most once per
        // unit.
        bool faelligkeit = false, anteil = false;
        for (int i = 0; i < 7; ++i)
        {
            faelligkeit = faelligkeit || mf[i]->Long() != ef[i]->Long();
            anteil = anteil || !gleich(*ma[i], *ea[i]);
        }
        if (faelligkeit)
            text += "Die Fälligkeiten der Bauzeitzinsen weicht ab.<br>";
        if (anteil)
            text += "Der Anteil der fälligen Bauzeitzinsen weicht ab.<br>";
    }
    return text;
}

// Adds the unit to the running total in m, in memory only. It may be called only for a unit
// without differences, since columns not touched here keep the value m already has.
void hinzufuegen(CImmobilie& m, CImmobilie& e)
{
    m.KpAltbau += e.KpAltbau;
    m.KpAussenanlagen += e.KpAussenanlagen;
    m.KpGrund += e.KpGrund;
    m.KpNeubau += e.KpNeubau;
    m.KpNeubauGewerbe += e.KpNeubauGewerbe;
    m.Kueche += e.Kueche;
    m.Moebel += e.Moebel;
    m.Denkmal += e.Denkmal;
    m.Sanierung += e.Sanierung;
    m.KpErhaltungsaufwand += e.KpErhaltungsaufwand;
    m.Marketing += e.Marketing;

    // The total price is taken from both records before the count grows, then set for the combined
    // count: one garage for 10000 and two for 24000 become three for 34000. The parking spaces
    // follow the same order.
    const CMoney garagen = e.KaufpreisGarage().value + m.KaufpreisGarage().value;
    m.AnzahlGarage += e.AnzahlGarage;
    m.SetKaufpreisGarageGesamt(garagen);
    const CMoney stellplaetze = e.KaufpreisStellplatz().value + m.KaufpreisStellplatz().value;
    m.AnzahlStellplatz += e.AnzahlStellplatz;
    m.SetKaufpreisStellplatzGesamt(stellplaetze);

    m.Zimmer += e.Zimmer;
    m.Grundflaeche += e.Grundflaeche;
    m.Verwaltung += e.Verwaltung;
    m.VerwaltungSE = e.GetVerwaltungSE().value + m.GetVerwaltungSE().value;
    m.VerwaltungSO += e.VerwaltungSO;
    // This fee and the next are not added up: the first unit with a value other than 0 decides.
    if (m.VerwaltungGA.value == 0)
        m.VerwaltungGA = e.VerwaltungGA;
    if (m.VerwaltungST.value == 0)
        m.VerwaltungST = e.VerwaltungST;
    m.Erbpachtzinsen += e.Erbpachtzinsen;
    m.Erhaltungsaufwand += e.Erhaltungsaufwand;
    m.Wohnflaeche += e.Wohnflaeche;
}
} // namespace

// Hands over the selected units in the order of their IDs. The false means that the new record
// gets 0 as its IDOriginal.
std::string CImmobilie::ZusammenfassenAnAuswahl()
{
    for (unsigned id : AusgewaehlteIDs())
        ZusammenfassenAdd(id);
    return Zusammenfassen(false);
}

// Returns an empty string on success, otherwise the message for the user. Reading and comparing
// come first and write nothing; the new record and its rows are then stored in one transaction.
// The merged units themselves stay stored as they are.
std::string CImmobilie::Zusammenfassen(bool eigeneOriginalID)
{
    // Its result tells the user when the units could not be saved.
    CInsertFailureToldByCaller toldHere;
    if (m_ZusammenfassenListe.empty())
        return "Es wurde keine Einheit ausgewählt.<br>";

    // The date is taken once, so the years summed and the years written are the same even if the
    // year changes during the call.
    CDatum heute;
    heute.Today();
    std::array<double, kJahre> objekt{}, garage{}, stellplatz{};
    double notar = 0, kapital = 0, instandhaltung = 0, makler = 0, mietgarantie = 0;
    double referenz = 0;
    std::string text;
    // After the loop this holds the last unit's row for the last year. It serves as the template
    // for the new rent rows, which take from it the fields not set there.
    CMietJahr letzteZeile;

    CImmobilie m;
    m.SetDatabase(GetDatabase());
    for (size_t i = 0; i < m_ZusammenfassenListe.size(); ++i)
    {
        CImmobilie e;
        e.SetDatabase(GetDatabase());
        // One missing unit ends the whole merge, before anything is written; differences found so
        // far are returned too.
        if (!e.Seek(int(m_ZusammenfassenListe[i])))
            return text + "Eine der Einheiten wurde nicht gefunden!<br>";
        e.SetMieteinnahmen();
        for (int k = 0; k < kJahre; ++k)
        {
            letzteZeile = e.GetMietJahr(heute.year + k);
            objekt[size_t(k)] += letzteZeile.Objekt.value;
            // Rents per garage cannot be added directly, so they become totals here and are
            // divided by the combined count later: one at 50 and two at 80 make 210, which is 70
            // for each of three.
            garage[size_t(k)] += letzteZeile.ProGarage.value * e.AnzahlGarage;
            stellplatz[size_t(k)] += letzteZeile.ProStellplatz.value * e.AnzahlStellplatz;
        }
        notar += e.Notargebuehr().value;
        kapital += e.Kapitalbeschaffungskosten().value;
        // Weighs the rate by area: 10 for an area of 50 and 16 for an area of 100 make 2100, which
        // over the total of 150 gives 14.
        instandhaltung += e.Instandhaltung.value * e.Wohnflaeche.value;
        makler += e.Maklergebuehr().value;
        mietgarantie += e.Mietgarantiegebuehr(0).value;
        const double satz = afaSatz(e);
        // The first rate other than 0 becomes the reference, which need not come from the first
        // unit.
        if (referenz == 0)
            referenz = satz;
        // The first unit is the base of the merged record and supplies the columns that are
        // neither added up nor set later.
        if (i == 0)
        {
            m = e;
            continue;
        }
        // Comparison goes on after a difference, so the user sees the complete list; adding stops,
        // because m will not be saved any more.
        text += unterschiede(m, e, referenz, satz);
        if (text.empty())
            hinzufuegen(m, e);
    }
    if (!text.empty())
        return "Die Einheiten konnten nicht zusammengefasst werden<br><br>" + text;

    // The notary total must be set first, as the fee read back from it is the base of the next
    // percentage: 1500 on a fee of 3000 gives 50. With a fee of 0 the percentage stays that of the
    // first unit.
    m.SetNotarKosten(CMoney(notar).Text());
    const double notargebuehr = m.Notargebuehr().value;
    if (notargebuehr != 0)
        m.KapitalbeschaffungProzent = 100 * kapital / notargebuehr;
    // Without an area there is nothing to weigh the maintenance by.
    m.Instandhaltung = m.Wohnflaeche.value != 0 ? instandhaltung / m.Wohnflaeche.value : 0;
    m.SetMaklerKosten(CMoney(makler).Text());

    const std::string fehler = "Die Einheiten konnten nicht gespeichert werden; es wurde nichts geändert.<br>";
    unsigned neu = 0;
    {
        // The early returns inside this block leave the transaction without a commit, which is
        // what makes the message's promise of no change true.
        CTransaktion t(GetDatabase());
        // Drops the first unit's ID, which m still carries from the copy. The insert has to come
        // before the rents and expenses, since their rows need the new ID.
        m.ID = 0;
        neu = m.QuickInsert(false);
        if (!neu)
            return fehler;
        double vorher = 0;
        for (int k = 0; k < kJahre; ++k)
        {
            // A row is written only where the summed rent changes from the last one written: 800,
            // 800, 850 gives rows for the first and third year. Starting from 0, leading years
            // without rent get none.
            if (objekt[size_t(k)] == vorher)
                continue;
            CMietJahr zeile = letzteZeile;
            zeile.SetDatabase(GetDatabase());
            zeile.IDImmobilie = neu;
            zeile.Jahr = heute.year + k;
            zeile.Objekt = objekt[size_t(k)];
            // Turns the total back into a rent per garage; without garages the total is stored
            // undivided, which avoids a division by zero.
            zeile.ProGarage = m.AnzahlGarage ? garage[size_t(k)] / m.AnzahlGarage : garage[size_t(k)];
            zeile.ProStellplatz =
                m.AnzahlStellplatz ? stellplatz[size_t(k)] / m.AnzahlStellplatz : stellplatz[size_t(k)];
            zeile.ID = 0;
            if (!zeile.QuickInsert(false))
                return fehler;
            vorher = objekt[size_t(k)];
        }
        // Runs only after the rent rows of the new record are stored, and before the summed
        // guarantee fee is set.
        m.SetMieteinnahmen();
        m.SetMietgarantiegebuehr(CMoney(mietgarantie).Text().c_str());
        m.Einheit = Format("%lu Einheiten", static_cast<unsigned long>(m_ZusammenfassenListe.size()));
        // These columns refer to the record's own ID, known only since the insert, so a second
        // write of the same record is needed.
        m.IDOriginal = eigeneOriginalID ? int(neu) : 0;
        m.IDOrigOrig = int(neu);
        if (!m.QuickUpdate())
            return fehler;
        CWerbungskosten w;
        w.SetDatabase(GetDatabase());
        // Expense rows are copied one by one, not summed: an expense entered in two units appears
        // twice in the merged record.
        for (unsigned id : m_ZusammenfassenListe)
            for (unsigned zeileID : rowquery::keys(w, Format("SELECT ID FROM %s WHERE IDImmobilie=%u ORDER BY ID",
                                                             w.GetFullTableName(), id)))
            {
                if (!w.Seek(int(zeileID)))
                    continue;
                w.IDImmobilie = neu;
                if (!w.QuickInsert(false))
                    return fehler;
            }
        if (!t.Commit())
            return fehler;
    }
    // This object turns into the merged record only after the commit; on a failure it keeps its
    // own values.
    Seek(int(neu));
    return std::string();
}
