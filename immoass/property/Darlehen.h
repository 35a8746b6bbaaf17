#pragma once
// CDarlehen: one loan of a property, a row of table "darlehen" that works out its own
// repayment plan month by month, and one page of the financing proposal (its repayment plan).
//
// How the plan is computed (the rules a reader of the yearly figures needs):
// - The plan starts with the first interest month: the month of the deviating start
//   (AbwBeginnMonat/AbwBeginnJahr) when its year is set, else the month of the start date given
//   with SetBeginn, a start after the 15th counting as the next month. Interest of a month is
//   paid at its end on the debt at its start: debt x rate / 100 / 12 (nominal rate per month).
// - Interest rate of a month: the interest stages in order, each for its years, then the rate
//   after the fixed period (ZinsNfProzent; when 0 the last rate goes on). Without stages the
//   nominal rate for Festschreibung years (0 = the whole term), then ZinsNfProzent.
// - Kind 0 (annuity): the monthly rate is gross x (first rate + initial repayment rate) / 1200
//   and stays the same for the whole term, also when the interest changes. Each repayment stage
//   sets a new rate at its start: residual debt x (rate of that month + stage %) / 1200; after the
//   last stage that rate goes on. A month whose interest exceeds the rate pays the interest
//   only; the debt never grows.
// - Kind 1 (life insurance): interest only. In the expiry month (AblaufMonat, 0 = December, of
//   AblaufJahr) the maturity payment repays the loan: an amount above the debt is paid out to
//   the borrower, a lower one leaves the rest as debt that keeps bearing interest; a maturity
//   payment of 0 is taken as the debt. The contribution (Beitrag a year, paid in twelfths) grows
//   by BeitragIndex % at every loan anniversary; from BeitragNeuAbMonat/-Jahr on BeitragNeu
//   replaces it and grows by BeitragNeuIndex % a year from its own start. Contributions end
//   with the expiry month.
// - Kind 2 (fixed repayment): Tilgungsbetrag is repaid at the end of every interval of
//   Tilgungsverrechnung (0 monthly, 1 quarterly, 2 half-yearly, 3 yearly, counted from the
//   first interest month); interest is paid monthly on the debt not yet reduced.
// - Kind 3 (building society): interest only until the allotment month (BSV_Monat, 0 =
//   December, of BSV_Jahr). The savings balance starts with BSV_Startguthaben plus
//   BSV_Eigenkapital, takes BSV_Rate every month from BSV_RateMonat/-Jahr (or from the start)
//   until the allotment, and earns BSV_Guthabenzins, accrued monthly and credited each December
//   and at the allotment. At the end of the allotment month the balance repays the debt and the
//   building loan (BSV_Darlehen, or when 0 the debt the balance leaves) takes over the rest; a
//   balance above the debt is paid out, a building loan too small leaves the rest on the loan.
//   The building loan then runs with interest BSV_Nominal and the monthly rate
//   drawn amount x (BSV_Nominal + BSV_Tilgung) / 1200. The closing fee is BSV_AbschlussgebPrz
//   of the gross amount, paid by the buyer at the purchase, not from the balance.
// - Special repayments at the end of their month after the regular repayment, each capped at
//   the debt (the main loan first, then the building loan): the first and second dated ones
//   (month 0 = December), the yearly one (SondertilgPa % of the gross amount at every loan
//   anniversary) and the one from the investment fund.
// - Disagio: deductible at once in the year of the disagio start (SetDisagioBeginn, else the
//   loan start) when it is at most 5 % or SetDisagioNoLimit is on; otherwise spread evenly by
//   month over the fixed-rate period (the whole term when none is fixed) from that month on.
// - Effective rate: the price-indication rule; the payout is the net amount less the
//   processing fee; payments are interest and regular repayments (the maturity payment and the
//   contract balance where they fall in the period) at k/12 years, over the fixed-rate period
//   (the stages' years, else the whole term when none is fixed) with the residual debt as the
//   last payment; special repayments and savings contributions are not loan payments.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Tabelle.h"
#include "immoass/property/ImmoassPDF.h"

#include <string>
#include <vector>

// One stage of an interest or repayment rate: its years and its rate in percent.
struct CDarlehensStufe
{
    int Dauer = 0;
    double Prozent = 0;
};

// One month of the repayment plan. Amounts in euros; payments are what the borrower pays.
struct CDarlehensMonat
{
    int Jahr = 0;
    int Monat = 0;
    double Zinssatz = 0;       // rate of the main loan this month
    double Schuld = 0;         // debt at the month's end, building loan included
    double Zinsen = 0;         // interest of the main loan and the building loan
    double Tilgung = 0;        // regular repayment of both
    double Sondertilgung = 0;  // first dated, yearly and fund special repayment
    double Sondertilgung2 = 0; // second dated special repayment
    double TilgungLV = 0;      // repaid by the life insurance
    double TilgungBSV = 0;     // repaid by the contract's balance
    double Beitrag = 0;        // insurance or savings contribution
    double BSVGuthaben = 0;    // contract balance at the month's end
};

// The columns of "darlehen" after ID, in their registered order: type, name, code, length,
// decimals, key flag, accessors (GetSet: a plain Get<name>/Set<name> pair, none: no accessor or
// one written by hand). One list gives the members, the registration, the copy and the plain
// accessors.
#define KV_DARLEHEN_SPALTEN(X)                                                                               \
    X(int, IDImmobilie, 'i', 10, 0, 1, none)                                                                 \
    X(int, Festschreibung, 'i', 2, 0, 0, GetSet)                                                             \
    X(int, Tilgungsart, 'i', 1, 0, 0, GetSet)                                                                \
    X(int, BeitragNeuAbMonat, 'i', 2, 0, 0, none)                                                            \
    X(int, BeitragNeuAbJahr, 'i', 4, 0, 0, none)                                                             \
    X(int, AblaufMonat, 'i', 2, 0, 0, GetSet)                                                                \
    X(int, AblaufJahr, 'i', 4, 0, 0, GetSet)                                                                 \
    X(CMoney, NominalProzent, 'm', 6, 2, 0, GetSet)                                                          \
    X(CMoney, ZinsNfProzent, 'm', 6, 2, 0, GetSet)                                                           \
    X(CMoney, BearbeitungProzent, 'm', 6, 2, 0, GetSet)                                                      \
    X(CMoney, DisagioProzent, 'm', 6, 2, 0, GetSet)                                                          \
    X(CMoney, TilgungProzent, 'm', 6, 2, 0, GetSet)                                                          \
    X(CMoney, EffektivProzent, 'm', 6, 2, 0, GetSet)                                                         \
    X(CMoney, BeitragIndex, 'm', 6, 2, 0, none)                                                              \
    X(CMoney, BeitragNeuIndex, 'm', 6, 2, 0, none)                                                           \
    X(CMoney, Brutto, 'm', 14, 2, 0, GetSet)                                                                 \
    X(CMoney, Beitrag, 'm', 14, 2, 0, none)                                                                  \
    X(CMoney, BeitragNeu, 'm', 14, 2, 0, none)                                                               \
    X(CMoney, Ablaufleistung, 'm', 14, 2, 0, GetSet)                                                         \
    X(std::string, LVText, 'S', 50, 0, 0, none)                                                              \
    X(std::string, Kreditinstitut, 'S', 100, 0, 0, none)                                                     \
    X(std::string, STText, 'S', 150, 0, 0, none)                                                             \
    X(int, STMonat, 'i', 2, 0, 0, GetSet)                                                                    \
    X(int, STJahr, 'i', 4, 0, 0, GetSet)                                                                     \
    X(CMoney, Sondertilgung, 'm', 14, 2, 0, GetSet)                                                          \
    X(std::string, STText2, 'S', 150, 0, 0, none)                                                            \
    X(int, STMonat2, 'i', 2, 0, 0, GetSet)                                                                   \
    X(int, STJahr2, 'i', 4, 0, 0, GetSet)                                                                    \
    X(CMoney, Sondertilgung2, 'm', 14, 2, 0, GetSet)                                                         \
    X(CMoney, Tilgungsbetrag, 'm', 14, 2, 0, GetSet)                                                         \
    X(int, Tilgungsverrechnung, 'i', 1, 0, 0, GetSet)                                                        \
    X(int, BSV_Jahr, 'i', 4, 0, 0, GetSet)                                                                   \
    X(int, BSV_Monat, 'i', 2, 0, 0, GetSet)                                                                  \
    X(CMoney, BSV_Nominal, 'm', 6, 2, 0, GetSet)                                                             \
    X(CMoney, BSV_Tilgung, 'm', 12, 8, 0, GetSet)                                                            \
    X(CMoney, BSV_Guthabenzins, 'm', 6, 2, 0, GetSet)                                                        \
    X(CMoney, BSV_Eigenkapital, 'm', 14, 2, 0, GetSet)                                                       \
    X(CMoney, BSV_Startguthaben, 'm', 14, 2, 0, GetSet)                                                      \
    X(CMoney, BSV_Rate, 'm', 14, 2, 0, GetSet)                                                               \
    X(CMoney, BSV_Darlehen, 'm', 14, 2, 0, GetSet)                                                           \
    X(CMoney, BSV_AbschlussgebPrz, 'm', 6, 2, 0, none)                                                       \
    X(int, BSV_RateJahr, 'i', 4, 0, 0, GetSet)                                                               \
    X(int, BSV_RateMonat, 'i', 2, 0, 0, GetSet)                                                              \
    X(int, AbwBeginnMonat, 'i', 2, 0, 0, none)                                                               \
    X(int, AbwBeginnJahr, 'i', 4, 0, 0, GetSet)                                                              \
    X(CMoney, SondertilgPa, 'm', 6, 2, 0, GetSet)                                                            \
    X(int, BereitstAbMonat, 'i', 2, 0, 0, none)                                                              \
    X(int, BereitstAbJahr, 'i', 4, 0, 0, none)                                                               \
    X(CMoney, BereitstProzent, 'm', 6, 2, 0, GetSet)

class CDarlehen : public CTabelle, public CImmoassPDF
{
  public:
    CDarlehen();
    CDarlehen(const CDarlehen& other);
    // Copies every column, the key included, and the loan's working state (number, dates,
    // stages); the table binding and the page state stay.
    CDarlehen& operator=(const CDarlehen& other);
    CDarlehen& operator=(const CDarlehen* other);
    ~CDarlehen() override;

    // The statements of the loan lists of a property, read through this table, by key.
    // The loans numbered "1)", "2)" ... (Nr) with net amount, term and repayment wording; the
    // numbering counts in a session variable, so the rows come whole from one statement.
    MYSQL_RES* NummerierteListeAbfrage(int idImmobilie);
    // The loans with their net amount (Netto).
    MYSQL_RES* NettoListeAbfrage(int idImmobilie);
    // The keys of the property's loans in order.
    std::vector<unsigned> IDsDerImmobilie(int idImmobilie);

#define KV_DARLEHEN_MEMBER(typ, name, code, len, dec, key, access) typ name{};
    KV_DARLEHEN_SPALTEN(KV_DARLEHEN_MEMBER)
#undef KV_DARLEHEN_MEMBER

    // The plain accessors of the columns marked GetSet: Get<name>() and Set<name>(value).
#define KV_DARLEHEN_ACCESS_none(typ, name)
#define KV_DARLEHEN_ACCESS_GetSet(typ, name)                                                                 \
    typ Get##name() const                                                                                    \
    {                                                                                                        \
        return name;                                                                                         \
    }                                                                                                        \
    void Set##name(typ v)                                                                                    \
    {                                                                                                        \
        name = v;                                                                                            \
    }
#define KV_DARLEHEN_ACCESSORS(typ, name, code, len, dec, key, access) KV_DARLEHEN_ACCESS_##access(typ, name)
    KV_DARLEHEN_SPALTEN(KV_DARLEHEN_ACCESSORS)
#undef KV_DARLEHEN_ACCESSORS
#undef KV_DARLEHEN_ACCESS_GetSet
#undef KV_DARLEHEN_ACCESS_none

    int Nummer = 0; // the loan's position in the property's list, from 1

    // Amounts and rates (percent)
    CMoney GetNettobetrag() const;
    void SetNettobetrag(CMoney v);
    CMoney Auszahlung() const;
    CMoney GetAuszahlungProzent() const
    {
        return Auszahlung();
    }
    void SetAuszahlungProzent(CMoney v);
    CMoney GetDisagiobetrag() const;
    void SetDisagiobetrag(CMoney v);
    CMoney Bearbeitungbetrag() const;
    void SetBearbeitungbetrag(CMoney v);
    // The effective yearly rate by the price-indication rule, in percent (not rounded).
    CMoney Effektivzins() const;
    // The first repayment stage's rate when there are stages, else TilgungProzent.
    CMoney GetAnfaenglichenTilgungssatz() const;
    // Monthly payment of the first plan month (interest and regular repayment).
    CMoney GetAnnuitaet() const;
    CMoney GetKapitaldienst() const
    {
        return GetAnnuitaet();
    }
    // Kind 0: sets the initial repayment rate that gives this monthly payment.
    void SetKapitaldienst(CMoney v);
    // Months from the first interest month until the debt is repaid; 0 when not within 100 years.
    int GetGesamtMonate() const;
    // Kind 0: sets the initial repayment rate that repays the loan within these months.
    void SetGesamtMonate(int monate);

    // Interest and repayment stages
    int GetAnzahlZinssaetze() const
    {
        return int(m_Zinsstufen.size());
    }
    // Rate of stage i (from 0); 0 outside.
    CMoney GetZinssatz(int stufe) const;
    int GetAnzahlTilgungssaetze() const
    {
        return int(m_Tilgungsstufen.size());
    }
    // Loads the loan's stages from "zinssatz" and "tilgungssatz" (none without an ID).
    void SetZinssaetze();
    void SetZinsstufen(std::vector<CDarlehensStufe> stufen)
    {
        m_Zinsstufen = std::move(stufen);
    }
    void SetTilgungsstufen(std::vector<CDarlehensStufe> stufen)
    {
        m_Tilgungsstufen = std::move(stufen);
    }

    // Dates and periods
    CDatum GetBeginn() const
    {
        return m_Beginn;
    }
    void SetBeginn(CDatum d)
    {
        m_Beginn = d;
    }
    CDatum GetEnde() const
    {
        return m_Ende;
    }
    void SetEnde(CDatum d)
    {
        m_Ende = d;
    }
    void SetDisagioBeginn(CDatum d)
    {
        m_DisagioBeginn = d;
    }
    CDatum GetDisagioBeginn() const
    {
        return m_DisagioBeginn;
    }
    CDatum GetAbwBeginn() const;
    void SetAbwBeginn(CDatum d);
    // First of the month of the commitment start; an unset date (0) when no year is set.
    CDatum GetBereitstBeginn() const;
    void SetBereitstBeginn(CDatum d);
    // Calendar year of the last month of the fixed-rate period.
    int GetJahrEndeFestschreibung() const;
    // Year and month of the first interest month.
    int GetStartJahr() const;
    int GetStartMonat() const;

    // Life insurance: the maturity payment for kind 1 (0 for other kinds).
    CMoney GetAblaufleistungBetrag() const;

    // Special repayments: one from the investment fund; (0, 0, 0) removes it. Not stored.
    void SetInvestmentfondsSondertilgung(CMoney betrag, int monat, int jahr);
    // One line per dated special repayment for the proposal, empty when there is none.
    std::string GetSondertilgungsText() const;
    std::string GetSondertilgungsText2() const;

    // Building society: BSV_Darlehen when not 0, else the computed amount.
    CMoney GetBSV_Darlehensbetrag() const;
    // The debt that the balance leaves at the allotment (0 when there is none).
    CMoney GetBSV_DarlehensbetragBerechnet() const;
    // Named apart from its column, so written out.
    CMoney GetBSV_AbschlussgebuehrProzent() const
    {
        return BSV_AbschlussgebPrz;
    }
    void SetBSV_AbschlussgebuehrProzent(CMoney v)
    {
        BSV_AbschlussgebPrz = v;
    }
    CMoney GetBSV_Abschlussgebuehr() const;
    void SetBSV_Abschlussgebuehr(CMoney v);
    CMoney GetBSV_Annuitaet() const;
    void SetBSV_Annuitaet(CMoney v);
    CMoney GetBSV_Guthaben(int jahr) const;
    double TilgungDurchBSV(int jahr) const;

    // Values of a calendar year
    CMoney Zinsen(int jahr) const;
    int ZinsMonate(int jahr) const;
    CMoney Tilgung(int jahr) const;
    CMoney Restschuld(int jahr) const;
    CMoney Disagiobetrag(int jahr) const;
    CMoney Beitragbetrag(int jahr) const;
    double TilgungDurchSondertilgung(int jahr) const;
    double TilgungDurchSondertilgung2(int jahr) const;
    // What the borrower pays on the loan in the year (interest, repayments, special repayments).
    CMoney Zahlungen(int jahr) const;

    void SetDisagioNoLimit(int v)
    {
        m_DisagioNoLimit = v;
    }
    int GetDisagioNoLimit() const
    {
        return m_DisagioNoLimit;
    }

    // Takes the stored bank condition with the lowest effective rate.
    void SetBestKondition();
    // Deletes the loan's stages; with `mitDarlehen` the row too.
    void DeleteComplete(bool mitDarlehen);

    // The month-by-month plan (recomputed when an input changed).
    const std::vector<CDarlehensMonat>& GetPlan() const;

    // The repayment plan as proposal pages after Assign(document): long plans go on over
    // further pages, each of which raises the proposal's page counter.
    void Pdf() override;
    // The pages Pdf() prints with this first line, bottom margin and line height.
    int PdfSeitenanzahl(float ersteZeile, float untererRand, float zeilenhoehe) const;
    // Where a plan page begins under a proposal heading that ends at kopfEnde.
    static float PdfKopfEnde(float ersteZeile, float kopfEnde, float zeilenhoehe);
    // The repayment plan as a document of its own, opened for the user.
    bool Tilgungsplan(const char* name);

  private:
    // The months of one calendar year added up in plan order, and the state at its last month.
    struct PlanYear
    {
        double Zinsen = 0;
        double ZinsMonate = 0;
        double Tilgung = 0;
        double Beitrag = 0;
        double Sondertilgung = 0;
        double Sondertilgung2 = 0;
        double TilgungBSV = 0;
        double Zahlungen = 0;
        double Schuld = 0;
        double BSVGuthaben = 0;
    };
    struct Plan
    {
        std::vector<CDarlehensMonat> monate;
        double bsvBerechnet = 0; // debt the balance leaves at the allotment
        int monateBisGetilgt = 0;
        int erstesJahr = 0;
        std::vector<PlanYear> jahre; // from erstesJahr on, one per year of the plan
    };
    Plan Berechne(bool mitSondertilgungen) const;
    // The plan's year, null outside the plan.
    const PlanYear* planYear(int jahr) const;
    void Schluessel(std::string& key) const;
    double ZinssatzImMonat(int k) const;
    int FestMonate() const;
    void RegisterColumns();
    void CopyLoan(const CDarlehen& other);
    void PdfKopf();
    // The years the plan prints, first and last.
    std::pair<int, int> PdfJahre() const;
    // Where the first row of a plan page stands, as PdfKopf leaves it.
    float PdfErsteZeile(float ersteZeile, float zeilenhoehe) const;
    // Whether a row at y no longer fits above the footer.
    static bool PdfSeiteVoll(float y, float untererRand, float zeilenhoehe);

    CDatum m_Beginn;
    CDatum m_Ende;
    CDatum m_DisagioBeginn;
    int m_DisagioNoLimit = 0;
    std::vector<CDarlehensStufe> m_Zinsstufen;
    std::vector<CDarlehensStufe> m_Tilgungsstufen;
    CMoney m_FondsBetrag;
    int m_FondsMonat = 0;
    int m_FondsJahr = 0;

    mutable std::string m_PlanSchluessel;
    // Where the key of the next read is built: it keeps its capacity, so a read allocates nothing.
    mutable std::string m_KeyBuffer;
    mutable Plan m_Plan;
};
