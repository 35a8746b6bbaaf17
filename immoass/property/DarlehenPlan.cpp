// CDarlehen: the month-by-month repayment plan and the figures read from it. The rules are
// listed at the top of Darlehen.h.
#include "immoass/property/Darlehen.h"

#include "core/Escape.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// A plan never runs longer than this; a loan not repaid by then counts as not repaid.
const int kMaxMonate = 1200;
// Below half a cent a debt is repaid.
const double kCent = 0.005;

// Counts months from year 0, so dates can be compared and added as integers. March 2024 is 2024 *
// 12 + 2 = 24290; dividing by 12 gives back 2024, and the remainder 2 plus 1 gives month 3.
int monatsIndex(int jahr, int monat)
{
    return jahr * 12 + (monat - 1);
}

void append(std::string& key, const void* p, size_t n)
{
    key.append(static_cast<const char*>(p), n);
}

// Overload resolution picks the keyPart for each column type in Schluessel. For money only the
// number enters the key.
void keyPart(std::string& key, const CMoney& m)
{
    append(key, &m.value, sizeof m.value);
}

void keyPart(std::string& key, const int& i)
{
    append(key, &i, sizeof i);
}

// Texts do not enter the plan.
void keyPart(std::string&, const std::string&) {}
} // namespace

// A year in AbwBeginnJahr takes precedence over the start date. Without either, the current date
// is used; it is written to the local copy, so m_Beginn stays unset.
int CDarlehen::GetStartJahr() const
{
    if (AbwBeginnJahr != 0)
        return AbwBeginnJahr;
    CDatum b = m_Beginn;
    if (b.IsUnset())
        b.Today();
    return monatsIndex(b.year, b.monat()) / 12;
}

int CDarlehen::GetStartMonat() const
{
    // Must choose its source by the same test as GetStartJahr, or year and month would come from
    // different dates. A month outside 1 to 12 counts as January.
    if (AbwBeginnJahr != 0)
        return AbwBeginnMonat >= 1 && AbwBeginnMonat <= 12 ? AbwBeginnMonat : 1;
    CDatum b = m_Beginn;
    if (b.IsUnset())
        b.Today();
    return monatsIndex(b.year, b.monat()) % 12 + 1;
}

// Length of the fixed-rate period in months, with Festschreibung ahead of the sum of the interest
// stages. 0 means that no period is known; Effektivzins and Disagiobetrag then fall back on the
// loan's term.
int CDarlehen::FestMonate() const
{
    if (Festschreibung > 0)
        return Festschreibung * 12;
    int jahre = 0;
    for (const auto& s : m_Zinsstufen)
        jahre += std::max(0, s.Dauer);
    return jahre * 12;
}

int CDarlehen::GetJahrEndeFestschreibung() const
{
    const int start = monatsIndex(GetStartJahr(), GetStartMonat());
    const int fest = FestMonate();
    // Takes the last month inside the period, hence the minus 1: a start in July 2024 with 120
    // months ends in June 2034. The max keeps a loan without a fixed period in its start year.
    return (start + std::max(fest, 1) - 1) / 12;
}

// k counts months from the loan's start, beginning at 0. Stages of 5 years at 3 % and 5 years at 4
// % give 3 for k up to 59 and 4 up to 119. From 120 on ZinsNfProzent applies, or still 4 when that
// is 0. Interest stages take precedence over Festschreibung and the nominal rate.
double CDarlehen::ZinssatzImMonat(int k) const
{
    if (!m_Zinsstufen.empty())
    {
        int ende = 0;
        for (const auto& s : m_Zinsstufen)
        {
            ende += std::max(0, s.Dauer) * 12;
            if (k < ende)
                return s.Prozent;
        }
        return ZinsNfProzent.value != 0 ? ZinsNfProzent.value : m_Zinsstufen.back().Prozent;
    }
    if (Festschreibung > 0 && k >= Festschreibung * 12 && ZinsNfProzent.value != 0)
        return ZinsNfProzent.value;
    return NominalProzent.value;
}

// Every input of the plan, so a cached plan is reused only while nothing changed (the columns
// are public and are also written directly).
void CDarlehen::Schluessel(std::string& key) const
{
    key.clear();
// The column list expands to one keyPart call per column, so a new column enters the key by
// itself. An input kept outside the list must be added by hand below, or a change to it would
// leave an outdated plan in use.
#define KV_DARLEHEN_KEY(typ, name, code, len, dec, k, access) keyPart(key, name);
    KV_DARLEHEN_SPALTEN(KV_DARLEHEN_KEY)
#undef KV_DARLEHEN_KEY
    const long daten[] = {m_Beginn.Long(), long(m_FondsMonat), long(m_FondsJahr)};
    append(key, daten, sizeof daten);
    append(key, &m_FondsBetrag.value, sizeof(double));
    for (const auto* stufen : {&m_Zinsstufen, &m_Tilgungsstufen})
    {
        // The length goes first to keep the two lists apart; without it, a stage moved from one
        // list to the other would give the same bytes.
        const size_t n = stufen->size();
        append(key, &n, sizeof n);
        for (const auto& s : *stufen)
        {
            append(key, &s.Dauer, sizeof s.Dauer);
            append(key, &s.Prozent, sizeof s.Prozent);
        }
    }
}

// The year figures are added month by month in plan order, as a scan of the plan would add them.
const std::vector<CDarlehensMonat>& CDarlehen::GetPlan() const
{
    // Although const, this call may replace the cached plan, so references into an earlier plan
    // must not be kept across a change of input. An empty plan is computed again on each call.
    Schluessel(m_KeyBuffer);
    if (m_KeyBuffer != m_PlanSchluessel || m_Plan.monate.empty())
    {
        m_Plan = Berechne(true);
        // The swap stores the new key and leaves the old string as the buffer for the next call,
        // which clears it first.
        m_PlanSchluessel.swap(m_KeyBuffer);
        const auto& monate = m_Plan.monate;
        m_Plan.erstesJahr = monate.empty() ? 0 : monate.front().Jahr;
        // Plan months follow each other without gaps, so a year's entry is found by its distance
        // from the first year.
        m_Plan.jahre.assign(monate.empty() ? 0 : size_t(monate.back().Jahr - m_Plan.erstesJahr + 1),
                            PlanYear());
        for (const CDarlehensMonat& m : monate)
        {
            PlanYear& j = m_Plan.jahre[size_t(m.Jahr - m_Plan.erstesJahr)];
            j.Zinsen += m.Zinsen;
            j.ZinsMonate += m.Zinsen > 0 ? 1.0 : 0.0;
            j.Tilgung += m.Tilgung;
            j.Beitrag += m.Beitrag;
            j.Sondertilgung += m.Sondertilgung;
            j.Sondertilgung2 += m.Sondertilgung2;
            j.TilgungBSV += m.TilgungBSV;
            j.Zahlungen += m.Zinsen + m.Tilgung + m.Sondertilgung + m.Sondertilgung2;
            // Debt and balance are overwritten rather than added, so the last month of the year
            // remains.
            j.Schuld = m.Schuld;
            j.BSVGuthaben = m.BSVGuthaben;
        }
    }
    return m_Plan.monate;
}

// Calls GetPlan first, so the year figures fit the current inputs. A year outside the plan gives
// null, which the yearly getters turn into 0, or into the final debt in Restschuld.
const CDarlehen::PlanYear* CDarlehen::planYear(int jahr) const
{
    GetPlan();
    const int n = jahr - m_Plan.erstesJahr;
    return n >= 0 && size_t(n) < m_Plan.jahre.size() ? &m_Plan.jahre[size_t(n)] : nullptr;
}

// Computes the plan from the fields without touching the cache, so it can also serve trial
// calculations. Each month takes interest on the opening debt, then the regular repayment, the
// building loan's rate, insurance or savings contract, and special repayments last. This order
// decides the figures: a special repayment lowers interest only from the following month.
CDarlehen::Plan CDarlehen::Berechne(bool mitSondertilgungen) const
{
    Plan plan;
    const int start = monatsIndex(GetStartJahr(), GetStartMonat());
    const int art = Tilgungsart;
    const double brutto = std::max(0.0, Brutto.value);

    double schuld = brutto;  // main loan
    double bauspar = 0;      // building loan after the allotment
    double bausparRate = 0;  // its monthly payment
    double guthaben = 0;     // contract balance
    double guthabenZins = 0; // accrued, not yet credited
    bool zugeteilt = false;
    bool abgelaufen = false;

    // In these month indexes -1 stands for "no such date". A missing month means December for
    // maturity and allotment, but January for the start of a new rate or contribution.
    const int ablauf =
        (art == 1 && AblaufJahr != 0) ? monatsIndex(AblaufJahr, AblaufMonat ? AblaufMonat : 12) : -1;
    const int zuteilung =
        (art == 3 && BSV_Jahr != 0) ? monatsIndex(BSV_Jahr, BSV_Monat ? BSV_Monat : 12) : -1;
    const int rateAb =
        BSV_RateJahr != 0 ? monatsIndex(BSV_RateJahr, BSV_RateMonat ? BSV_RateMonat : 1) : start;
    const int beitragNeuAb =
        BeitragNeuAbJahr != 0 ? monatsIndex(BeitragNeuAbJahr, BeitragNeuAbMonat ? BeitragNeuAbMonat : 1) : -1;
    if (art == 3)
        guthaben = BSV_Startguthaben.value + BSV_Eigenkapital.value;

    // Kind 0: the monthly rate and where repayment stages set a new one.
    double annuitaet = brutto * (ZinssatzImMonat(0) + TilgungProzent.value) / 1200;
    std::vector<std::pair<int, double>> stufenStart;
    {
        int k = 0;
        // Turns durations into starting months: stages of 5 and 10 years start at months 0 and 60.
        // A stage of duration 0 shares its start with the next one, which then prevails because it
        // is applied later.
        for (const auto& s : m_Tilgungsstufen)
        {
            stufenStart.emplace_back(k, s.Prozent);
            k += std::max(0, s.Dauer) * 12;
        }
    }
    static const int intervall[] = {1, 3, 6, 12};
    // The clamp keeps an unexpected column value from reading outside the array.
    const int verrechnung = intervall[std::clamp(Tilgungsverrechnung, 0, 3)];

    auto dated = [](const CMoney& betrag, int monat, int jahr) {
        return (betrag.value > 0 && jahr != 0) ? monatsIndex(jahr, monat ? monat : 12) : -1;
    };
    const int st1 = dated(Sondertilgung, STMonat, STJahr);
    const int st2 = dated(Sondertilgung2, STMonat2, STJahr2);
    const int fonds = dated(m_FondsBetrag, m_FondsMonat, m_FondsJahr);

    // Takes a repayment from the main loan first, then from the building loan.
    auto tilge = [&](double betrag) {
        double aus = std::min(betrag, schuld);
        schuld -= aus;
        double rest = std::min(betrag - aus, bauspar);
        bauspar -= rest;
        return aus + rest;
    };

    for (int k = 0; k < kMaxMonate; ++k)
    {
        const int idx = start + k;
        // The plan can outlast the debt: open insurance contributions or a savings contract before
        // its allotment keep the months running.
        const bool offen = schuld > kCent || bauspar > kCent;
        const bool beitragOffen = art == 1 && ablauf >= idx && (Beitrag.value != 0 || BeitragNeu.value != 0);
        const bool sparOffen = art == 3 && zuteilung >= idx;
        if (!offen && !beitragOffen && !sparOffen)
            break;

        CDarlehensMonat m;
        m.Jahr = idx / 12;
        m.Monat = idx % 12 + 1;
        m.Zinssatz = ZinssatzImMonat(k);

        const double zinsHaupt = schuld * m.Zinssatz / 1200;
        const double zinsBauspar = bauspar * BSV_Nominal.value / 1200;
        m.Zinsen = zinsHaupt + zinsBauspar;

        // Regular repayment of the main loan.
        double tilgung = 0;
        if (art == 0)
        {
            // A new stage sets the rate from the debt left at that point, not from the original
            // loan: 80000 at 4 % and 2 % gives 400. Between stage starts the rate stays fixed,
            // even when the interest changes.
            for (const auto& [ab, prozent] : stufenStart)
                if (ab == k)
                    annuitaet = schuld * (m.Zinssatz + prozent) / 1200;
            // A rate below the month's interest repays nothing; the debt does not grow.
            tilgung = std::max(0.0, annuitaet - zinsHaupt);
        }
        else if (art == 2 && (k + 1) % verrechnung == 0)
            tilgung = Tilgungsbetrag.value;
        tilgung = std::min(std::max(0.0, tilgung), schuld);
        schuld -= tilgung;

        // The building loan's own annuity.
        double tilgungBauspar = 0;
        // The building loan is granted further down in the allotment month, so its first interest
        // and repayment fall in the month after.
        if (bauspar > 0)
        {
            tilgungBauspar =
                bausparRate > 0 ? std::min(std::max(0.0, bausparRate - zinsBauspar), bauspar) : 0;
            bauspar -= tilgungBauspar;
        }
        m.Tilgung = tilgung + tilgungBauspar;

        // Life insurance: contributions and the maturity payment.
        if (art == 1 && (ablauf < 0 || idx <= ablauf) && !abgelaufen)
        {
            if (beitragNeuAb >= 0 && idx >= beitragNeuAb)
                m.Beitrag = BeitragNeu.value / 12 *
                            std::pow(1 + BeitragNeuIndex.value / 100, (idx - beitragNeuAb) / 12);
            else
                m.Beitrag = Beitrag.value / 12 * std::pow(1 + BeitragIndex.value / 100, k / 12);
            if (idx == ablauf)
            {
                // Without a stated benefit the insurance is taken to repay the whole remaining
                // debt; a larger benefit counts only up to the debt.
                const double leistung = Ablaufleistung.value != 0 ? Ablaufleistung.value : schuld;
                m.TilgungLV = std::min(leistung, schuld);
                schuld -= m.TilgungLV;
                abgelaufen = true;
            }
        }

        // Building-society contract: savings until the allotment, then the switch.
        if (art == 3 && !zugeteilt)
        {
            // Interest is worked out before this month's saving is added. It is held apart until
            // December or the allotment, so it earns no interest of its own within the year.
            guthabenZins += guthaben * BSV_Guthabenzins.value / 1200;
            if (idx >= rateAb)
            {
                m.Beitrag = BSV_Rate.value;
                guthaben += BSV_Rate.value;
            }
            if (m.Monat == 12 || idx == zuteilung)
            {
                guthaben += guthabenZins;
                guthabenZins = 0;
            }
            if (idx == zuteilung)
            {
                // With a debt of 100000 and a balance of 40000, the balance repays its part and
                // 60000 is needed. If BSV_Darlehen is 0, the building loan takes all 60000; if it
                // is 50000, 10000 stays on the main loan.
                const double bedarf = std::max(0.0, schuld - guthaben);
                plan.bsvBerechnet = bedarf;
                m.TilgungBSV = std::min(guthaben, schuld);
                schuld -= m.TilgungBSV;
                guthaben = 0; // a balance above the debt is paid out
                const double gewuenscht = BSV_Darlehen.value != 0 ? BSV_Darlehen.value : bedarf;
                const double neu = std::min(std::max(0.0, gewuenscht), schuld);
                schuld -= neu;
                bauspar += neu;
                bausparRate = neu * (BSV_Nominal.value + BSV_Tilgung.value) / 1200;
                zugeteilt = true;
            }
        }
        m.BSVGuthaben = guthaben;

        if (mitSondertilgungen)
        {
            // Falls due at the end of each twelve months of the loan, not in December, and is a
            // percentage of the original amount.
            if (SondertilgPa.value > 0 && (k + 1) % 12 == 0)
                m.Sondertilgung += tilge(brutto * SondertilgPa.value / 100);
            if (idx == st1)
                m.Sondertilgung += tilge(Sondertilgung.value);
            if (idx == fonds)
                m.Sondertilgung += tilge(m_FondsBetrag.value);
            if (idx == st2)
                m.Sondertilgung2 += tilge(Sondertilgung2.value);
        }

        // Setting tiny remainders to exactly 0 lets the comparison with 0 below recognise a repaid
        // loan.
        if (schuld < kCent)
            schuld = 0;
        if (bauspar < kCent)
            bauspar = 0;
        m.Schuld = schuld + bauspar;
        plan.monate.push_back(m);
        // Only a month that began with debt can count as the repaying one, so a plan without any
        // debt keeps 0, as does a loan not repaid within the plan.
        if (m.Schuld == 0 && plan.monateBisGetilgt == 0 && (offen))
            plan.monateBisGetilgt = k + 1;
    }
    return plan;
}

int CDarlehen::GetGesamtMonate() const
{
    GetPlan();
    return m_Plan.monateBisGetilgt;
}

CMoney CDarlehen::GetBSV_DarlehensbetragBerechnet() const
{
    GetPlan();
    return CMoney::RoundCents(m_Plan.bsvBerechnet);
}

CMoney CDarlehen::GetAnnuitaet() const
{
    const auto& plan = GetPlan();
    if (plan.empty())
        return 0;
    return plan.front().Zinsen + plan.front().Tilgung;
}

void CDarlehen::SetKapitaldienst(CMoney v)
{
    if (Brutto.value == 0)
        return;
    // Solves the annuity formula for the repayment rate: 500 a month on 100000 is 6 % a year,
    // which leaves 2 % when the interest is 4 %.
    TilgungProzent = v.value * 1200 / Brutto.value - ZinssatzImMonat(0);
}

// The smallest initial repayment rate that repays the loan within the months: the term falls as
// the rate grows, so the rate is found by bisection on the plan itself (stages included).
void CDarlehen::SetGesamtMonate(int monate)
{
    if (monate <= 0 || Brutto.value == 0)
        return;
    // The search works on a copy, so this loan changes only once a rate is found. It always uses
    // repayment by annuity and leaves special repayments out.
    CDarlehen probe(*this);
    probe.Tilgungsart = 0;
    auto laufzeit = [&](double prozent) {
        probe.TilgungProzent = prozent;
        const int n = probe.Berechne(false).monateBisGetilgt;
        // A loan that is never repaid reports 0 months; it is turned into a term above the limit
        // so that the search sees it as too long.
        return n == 0 ? kMaxMonate + 1 : n;
    };
    // 1200 / monate is the yearly percentage that repays in equal parts, 10 for 120 months; the
    // extra 100 gives room. If even this rate is too slow, for instance because a repayment stage
    // replaces it, the field keeps its value.
    double unten = 0, oben = 1200.0 / monate + 100;
    if (laufzeit(oben) > monate)
        return;
    for (int i = 0; i < 100 && oben - unten > 1e-9; ++i)
    {
        const double mitte = (unten + oben) / 2;
        if (laufzeit(mitte) <= monate)
            oben = mitte;
        else
            unten = mitte;
    }
    // The upper bound is taken because it has been tested to meet the term, which the lower one
    // has not.
    TilgungProzent = oben;
}

CMoney CDarlehen::Zinsen(int jahr) const
{
    const PlanYear* j = planYear(jahr);
    return j ? j->Zinsen : 0.0;
}

int CDarlehen::ZinsMonate(int jahr) const
{
    const PlanYear* j = planYear(jahr);
    return j ? int(j->ZinsMonate) : 0;
}

CMoney CDarlehen::Tilgung(int jahr) const
{
    const PlanYear* j = planYear(jahr);
    return j ? j->Tilgung : 0.0;
}

CMoney CDarlehen::Beitragbetrag(int jahr) const
{
    const PlanYear* j = planYear(jahr);
    return j ? j->Beitrag : 0.0;
}

double CDarlehen::TilgungDurchSondertilgung(int jahr) const
{
    const PlanYear* j = planYear(jahr);
    return j ? j->Sondertilgung : 0.0;
}

double CDarlehen::TilgungDurchSondertilgung2(int jahr) const
{
    const PlanYear* j = planYear(jahr);
    return j ? j->Sondertilgung2 : 0.0;
}

double CDarlehen::TilgungDurchBSV(int jahr) const
{
    const PlanYear* j = planYear(jahr);
    return j ? j->TilgungBSV : 0.0;
}

CMoney CDarlehen::Zahlungen(int jahr) const
{
    const PlanYear* j = planYear(jahr);
    return j ? j->Zahlungen : 0.0;
}

// Debt at the end of the year: 0 before the loan starts, the last month's debt after the plan.
CMoney CDarlehen::Restschuld(int jahr) const
{
    const auto& plan = GetPlan();
    if (plan.empty() || jahr < plan.front().Jahr)
        return 0;
    const PlanYear* j = planYear(jahr);
    return j ? j->Schuld : plan.back().Schuld;
}

// Balance at the end of the year; 0 before the start and after the allotment.
CMoney CDarlehen::GetBSV_Guthaben(int jahr) const
{
    const PlanYear* j = planYear(jahr);
    return j ? j->BSVGuthaben : 0.0;
}

CMoney CDarlehen::Disagiobetrag(int jahr) const
{
    const double gesamt = GetDisagiobetrag().value;
    if (gesamt == 0)
        return 0;
    int ab;
    if (!m_DisagioBeginn.IsUnset())
        ab = monatsIndex(m_DisagioBeginn.year, m_DisagioBeginn.monat());
    else
        ab = monatsIndex(GetStartJahr(), GetStartMonat());
    int monate = FestMonate();
    if (monate == 0)
        monate = GetGesamtMonate();
    // A disagio of up to 5 % falls whole into its first year; a larger one is spread evenly unless
    // m_DisagioNoLimit is set. For example, 6000 over 120 months from July 2024 gives 300 in 2024,
    // 600 in each full year and 300 in 2034.
    if (DisagioProzent.value <= 5 || m_DisagioNoLimit != 0 || monate == 0)
        return (ab / 12 == jahr) ? gesamt : 0;
    // Whole months of the spread period that fall into the year.
    const int von = std::max(ab, jahr * 12);
    const int bis = std::min(ab + monate, (jahr + 1) * 12);
    return bis > von ? gesamt * (bis - von) / monate : 0;
}

// The price-indication rate: the yearly rate r at which the payments, each discounted by
// (1 + r)^(k/12), and the residual debt at the period's end equal the payout. Solved by bisection
// on r, which the payments fall with, to far below 1e-6 %.
CMoney CDarlehen::Effektivzins() const
{
    const double auszahlung = GetNettobetrag().value - Bearbeitungbetrag().value;
    if (auszahlung <= 0 || Brutto.value <= 0)
        return 0;
    const Plan plan = Berechne(false);
    int n = FestMonate();
    // The period is cut to the plan's length, since a loan may be repaid before its fixed rate
    // ends.
    if (n == 0 || n > int(plan.monate.size()))
        n = int(plan.monate.size());
    if (n == 0)
        return 0;
    std::vector<double> zahlung(n + 1, 0.0);
    for (int k = 0; k < n; ++k)
    {
        const auto& m = plan.monate[k];
        // Payments count at the end of their month, so month k goes to slot k + 1 and slot 0 stays
        // unused. Contributions are left out, while what insurance or contract repays is included.
        zahlung[k + 1] = m.Zinsen + m.Tilgung + m.TilgungLV + m.TilgungBSV;
    }
    zahlung[n] += plan.monate[n - 1].Schuld;

    auto barwert = [&](double r) {
        // The factor for one month; multiplying it up in the loop gives each month's discount
        // without a further pow.
        const double v = std::pow(1 + r, -1.0 / 12);
        double f = 1, s = 0;
        for (int k = 1; k <= n; ++k)
        {
            f *= v;
            s += zahlung[k] * f;
        }
        return s - auszahlung;
    };
    // The lower bound keeps 1 + r positive. The upper one doubles until the payments are worth no
    // more than the payout, so that the solution lies between them.
    double unten = -0.99, oben = 1.0;
    while (barwert(oben) > 0 && oben < 1e6)
        oben *= 2;
    for (int i = 0; i < 200 && oben - unten > 1e-12; ++i)
    {
        const double mitte = (unten + oben) / 2;
        // A positive difference means the payments are still worth more than the payout, so the
        // rate must be higher.
        if (barwert(mitte) > 0)
            unten = mitte;
        else
            oben = mitte;
    }
    CMoney r = (unten + oben) / 2 * 100;
    r.decimals = 2;
    return r;
}
