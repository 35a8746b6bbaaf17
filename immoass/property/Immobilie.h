#pragma once
// CImmobilie: one property offer of the real-estate assistant, a row of table "immobilien"
// together with what a calculation of it needs: its buyers, loans, income-related expenses,
// rents, year-table columns, the settings a calculation reads, the working values of the
// calculation and the report state.
//
// The record owns the objects of its pools and loan list; a pointer handed out by an add
// operation is valid until its del operation or the record's destruction. Copying a record
// (copy constructor or operator= by reference) clones those objects, so every object is
// deleted exactly once. The row copy (operator= with a pointer) takes over the stored row and
// a few settings and leaves the target's pools and working values alone.
//
// The page counters of the proposal that the PDF pages call Seite, Seitenanzahl and
// SeitenzahlenDrucken are AktuelleSeite, AnzahlSeiten and SeitenzahlDrucken here: the HTML and
// PDF pages count one proposal.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Tabelle.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/DepotEinzahlung.h"
#include "immoass/property/Erwerber.h"
#include "immoass/property/ITabellenSpalte.h"
#include "immoass/property/ImmoGrafik.h"
#include "immoass/property/ImmobilieSpalten.h"
#include "immoass/property/Investmentfonds.h"
#include "immoass/property/Miete.h"
#include "immoass/property/ObjektPool.h"
#include "immoass/property/SetValue.h"
#include "immoass/property/Spalte.h"
#include "immoass/property/Texte.h"
#include "immoass/property/Werbungskosten.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

class CImmobilie : public CTabelle
{
  public:
    static constexpr int kPoolGroesse = 100;

    // One run over the years of a calculation, for as long as this object lives: the running
    // totals that a year's figure needs of the years before it (GewinnVerlust's expenses so far)
    // are carried from one year to the next instead of being added up again. Nothing of it
    // outlives the run, so an edit made after it is always seen; the record is not edited
    // during a run. A new savings-account calculation or forgotten carry-forwards start the
    // totals again.
    class YearRun
    {
      public:
        explicit YearRun(CImmobilie& immobilie) : m_Immobilie(immobilie), m_Outer(immobilie.m_YearRun)
        {
            immobilie.m_YearRun = this;
        }
        ~YearRun() { m_Immobilie.m_YearRun = m_Outer; }
        YearRun(const YearRun&) = delete;
        YearRun& operator=(const YearRun&) = delete;

      private:
        friend class CImmobilie;
        CImmobilie& m_Immobilie;
        YearRun* m_Outer;
        bool m_ExpenseValid = false;
        int m_ExpenseFrom = 0;
        int m_ExpenseTo = 0;
        double m_Expense = 0;
    };

    CImmobilie();
    // The property id and those from idFrom to idTo with their purchase total (KpSumme), by
    // name and unit, for the copy list.
    std::string KopierenListeSql(int id, int idFrom, int idTo);
    // Deletes the rows that belong to the property (texts, costs, rents, deposits, loans with
    // their stages, reservations), each with undo records; the property's own row stays.
    static void AbhaengigeLoeschen(unsigned idImmobilie);
    CImmobilie(const CImmobilie& other);
    // Assigns every member, the table base first; the pools are cloned.
    CImmobilie& operator=(const CImmobilie& other);
    // The row copy: every column but Finanzierung, and ten values loaded from the settings;
    // the row as the source read it goes with them, for a later UpdateChanged.
    void operator=(const CImmobilie* other);
    // Not virtual: the record is never deleted through a base pointer of its own kind.
    ~CImmobilie();

    // Merge-variable names of the buyers: taken and not kept.
    void AddVariablenname(std::string name);

    // Report columns and settable fields.
    CITabellenSpalte* GetITabellenSpalte(const char* titel);
    void ClearITabellenSpalten();
    CSetValue GetSetValueByFieldName(std::string feldname) const;
    // Sorts the settable values by GetName, byte by byte.
    void SortSetValuesByName();
    // The order of that sort: a's name before b's.
    bool operator()(CSetValue a, CSetValue b) const;
    // Chart pages of the proposal: two printed charts to a page.
    int GrafikPageCount() const;
    // The anchors the HTML pages of the proposal have written so far.
    std::vector<std::string>* NavigationList() { return &Navigationsanker; }

    // ---- HTML pages of the proposal: each writes one page into the open report file ----
    // The document head and the start of a page; print makes the page print itself on load,
    // head adds the heading block.
    void HTMLKopf(int print, int head);
    void Berechnungsnummer();
    void DeckblattDrucken(int print);
    void KostenDarlehensbedarfDrucken(int print);
    void HinweiseDrucken(int print);
    void BemessungsgrundlagenDrucken(int print);
    // One amount row per income-related expense of the year (0: all); the number written.
    int listWerbkost(int jahr);
    void listDarlehen();
    // The buyers as listErwerber gives them, every data piece escaped for HTML.
    std::string listErwerberHtml(int mode) const;
    // The additional note and the linked hint texts: raw for the PDF pages, escaped for HTML.
    std::string Zusatzhinweise() const;
    std::string ZusatzhinweiseHtml() const;
    std::string KaufvertragsdatenText();
    static std::string KaufvertragsdatenDefaultText();
    // The partner variant's explanations below its cost table.
    void ZQDErlaeuterungenKostenDarlehensbedarf();
    // The year table of the current column list (alone, without page frame, when ohneRahmen
    // is set) and the overall table.
    void TabellenDrucken(int print, int ohneRahmen);
    void GesamtTabelleDrucken(int print);
    // The tax statement of one year and its buyers' income rows.
    void SteuerlicheBetrachtungDrucken(int print, int jahr);
    void listEinkommen(int jahr);
    void listNeuEinkommen(int jahr);
    // The buyers' income rows of the calculation bases table.
    void BerechnungsgrundlageTabelleEinkommen();

    // The calculation bases, the wealth growth, the short view, the savings account and the
    // forecast tables (one page per ten years; MakeTabelle writes one page of a block).
    void BerechnungsgrundlagenDrucken(int print);
    void VermoegenszuwachsbetrachtungDrucken(int print);
    void KurzbetrachtungDrucken(int print);
    void InvestmentfondsverlaufDrucken(int print);
    void PrognoseberechnungDrucken(int print);
    void PrognoseberechnungMakeTabelle(int print, int von, int bis);
    // The partner variant: its whole proposal (the flag ZQD() is 1 only while it runs), its
    // forecast tables, the explanations of the forecast, the risk notes and the pension offer.
    void ZQDDrucken(int print, int prognose);
    void ZQDTabelleDrucken(int print);
    void ZQDMakeTabelle(int print, int von, int bis);
    void ZQDErlaeuterungenPrognose();
    void ZQDRisikohinweise();
    void ZQDRentenangebot(int print);
    // The pension offer's parameters, taken from the pension settings of the company when the
    // record is prepared; the last forecast year is ZQDLetztesPrognosejahr().
    struct ZQDRentenParameter
    {
        int Jahre = 0;
        double Zinssatz = 0;
        double Ausgabeaufschlag = 0;
        CMoney Wachstum;
    };
    ZQDRentenParameter ZQDRente;
    void ZQDRenteEinstellen(unsigned int idGlobalOwner);
    // The property's value in the last forecast year cut to whole thousands, and the monthly
    // pension it buys (0 without pension years).
    CMoney ZQDObjektEndwert();
    CMoney ZQDMonatlicheRente();

    // The pension-building programme: its summary and table pages, the liquidity fund run over
    // the years, and the amounts and sentences of the pages. RAPFonds is the liquidity fund,
    // RAPVersicherung the insurance product's name, RAPMonatsbeitrag its monthly contribution.
    void RAPDrucken(int print);
    void RAPTabelle(int print);
    void RAPKalkulieren();
    std::string RAPText1();
    std::string RAPText2();
    CMoney RAPLvBeitrag(int jahr);
    CMoney RAPSummeLvBeitraege();
    CMoney RAPObjektEndwert();
    // The programme's inputs set by key ("RAPLvBeitragMtl", "RAPLiqName", ...); false for an
    // unknown key. Inputs that no key set come from the programme's settings when it runs.
    bool SetRAPWert(const std::string& schluessel, double wert);
    bool SetRAPText(const std::string& schluessel, const std::string& text);
    struct RAPEingaben
    {
        std::string Hinweise;
        std::optional<double> RenteZinssatz, RenteAusgabeaufschlag, LiqZinssatz, LiqAusgabeaufschlag;
        std::optional<std::string> LiqName;
        std::optional<int> RenteJahre, Endjahr, LvMonate;
    };
    RAPEingaben RAP;
    // What the last RAPKalkulieren settled: the pension's years and rate, the last year of the
    // build-up phase and the contribution months.
    int RAPRenteJahre = 0;
    int RAPEndjahr = 0;
    int RAPLvMonate = 0;
    CMoney RAPRenteZinssatz;
    CMoney RAPRenteAusgabeaufschlag;
    // The pictures of the pages, in the program's picture folder.
    static constexpr const char* kHintergrundBild = "background.png";
    static constexpr const char* kDeckblattBild = "proposal-cover.jpg";

  private:
    // Writes the page's anchor and notes it in the navigation list.
    void Seitenanker(const char* name);
    std::string zusatzhinweise(bool html) const;
    // The value of a year-table column title for a year; false for an unknown title.
    bool tabellenWert(const std::string& titel, int jahr, CMoney& wert);
    // The monthly expense with the sign of the year's expense, and without the trusted costs.
    CMoney aufwandMonatlich(int jahr);
    CMoney aufwandMonatlichOhneVK(int jahr);
    // The repayment of a year, the savings account's final balance included where it repays.
    CMoney tilgungMitDepot(int jahr);
    CMoney zinsenMitBauzeit(int jahr);
    // The monthly pension the programme's end capital buys.
    CMoney rapRente();
    // The forecast's loan interest of a year (with ground-lease interest in the plain one) and
    // the year table of one block.
    CMoney prognoseZinsen(int jahr, bool mitErbpacht);
    std::string prognoseGemeinsam(int von, int bis, bool partner);

  public:
    // ---- end of the HTML pages ----

    // Labels and paragraphs that fall back to fixed wording: an empty column is filled in
    // memory (a following save stores it) and returned.
    std::string BankGebBez();
    std::string MietGarantieText();
    std::string AB_EinbaukuecheText1();
    std::string AB_EinbaukuecheText2();
    void SetMietpool(int wert) { Mietpoolhinweis = wert; }
    // Empty when the rent pool notice is set, else the rent-guarantee label.
    std::string MietpoolText();

    // Pools of buyers, expenses and year-table columns; the loan list.
    CErwerber* addErwerber(unsigned int idOwner);
    void delErwerber(CErwerber* erwerber);
    CErwerber* GetErwerber(int n) const;
    CWerbungskosten* addWerbkost(int jahr, const char* bezeichnung, CMoney betrag);
    void delWerbkost(CWerbungskosten* eintrag);
    CSpalte* addCSpalte(const char* titel);
    void delCSpalte();
    CSpalte* GetCSpalte(int n) const { return SpaltenPool[size_t(n)]; }
    CDarlehen* addDarlehen();
    void delDarlehen(CDarlehen* darlehen);
    int countDarlehen() const { return int(Darlehensliste.size()); }
    int EHZDarlehenVorhanden() const { return 0; }

    // The buyers of every occupied slot one after another: mode 0 salutation, name and a
    // share other than 100 %, mode 1 the address blocks.
    std::string listErwerber(int mode) const;

    // Sums over the loans (and the expense pool).
    CMoney sumDisagio();
    CMoney sumDisagio(int jahr);
    CMoney sumBearbeitung();
    CMoney sumBrutto();
    CMoney sumNettodarlehen();
    CMoney sumBSVEigenkapital();
    CMoney sumWerbkost(int jahr);
    CMoney sumBSVAbschlussgebuehr(int jahr);
    CMoney sumZinsen(int jahr);
    CMoney sumAblaufleistung(int jahr);
    CMoney sumBSVTilgung(int jahr);
    CMoney sumBSVGuthaben(int jahr);
    CMoney sumTilgung(int jahr);
    CMoney sumSondertilgungen(int jahr);
    CMoney sumLvBeitrag(int jahr);
    CMoney sumBeitrag(int jahr);
    CMoney sumRestschuld(int jahr);
    CMoney sumVertrauteKostenN(int jahr);
    std::string ListSondertilgungen() const;
    bool HasVKosten();
    // Reads the recurring user-defined costs of the property again (they are read once and
    // then kept, since the year loops ask for them many times).
    void SetVertrauteKosten();

    // Prepares the record (this one when record is null) for a calculation and its pages: dates
    // and table years normalised against today, its rows loaded, the main loan fitted to the
    // equity, and the assistant's settings of the user and the company-wide owner taken over.
    void SetImmobilienDaten(unsigned int idUser, CImmobilie* record, unsigned int idGlobalOwner);
    void SetImmobilienDaten(unsigned int idUser, CImmobilie* record, unsigned int idGlobalOwner,
                            const CDatum& heute);

    // Loading the rows of the property.
    void SetImmoHinweisTexte();
    void SetMieteinnahmen();
    // The year proposed for a new rent row of this property (CMietJahr::GetNextNewJahr).
    int GetNextNewMietJahr();
    void SetWerbungskosten();
    void SetDarlehen();
    void SetErwerber(unsigned int idOwner);
    // Lookups by origin: each loads the found row into the members and gives its ID, 0 when
    // none is found.
    unsigned int GetOriginal(unsigned int id);
    unsigned int GetByIDKVCAngebot(unsigned int id);
    unsigned int GetByIDOriginal(unsigned int id);
    unsigned int GetIDHauptdarlehen();
    CDatum GetDarlehensbeginn();
    CDatum GetLetzteMaBVFaelligkeit();

    // Shares of the living area, garages and parking spaces, the construction schedule.
    CMoney AnteilSelbstgenutzt() const;
    CMoney AnteilVermietet() const;
    int Selbstnutzer() const;
    int GetAnzahlGarageSelbstgenutzt() const;
    int GetAnzahlGarageVermietet() const;
    int GetAnzahlStellplatzSelbstgenutzt() const;
    int GetAnzahlStellplatzVermietet() const;
    CMoney GetSummeBzAnteile() const;

    // Kitchen and furniture: price and depreciation years, rate and months.
    CMoney GetKueche() const;
    CMoney GetMoebel() const;
    CMoney KuecheAfAProzent();
    CMoney MoebelAfAProzent();
    int KuecheAfAMonate(int jahr);
    int MoebelAfAMonate(int jahr);

    // Labels and wording.
    const char* WohnflaecheTxt() const;
    const char* WohnImmobilieTxt() const;
    const char* WohnungTxt() const;
    std::string BezeichnungEinheit(const std::string& suffix) const;
    std::string BezGarageS() const;
    std::string BezGarageP() const;
    std::string BezStellplatzS() const;
    std::string BezStellplatzP() const;
    std::string TextGaragen() const;
    std::string TextStellplaetze() const;
    std::string TextGaragenStellplaetze() const;
    std::string TextGaragenStellplaetzeVermietet() const;
    std::string TextGaragenStellplaetzeSelbstgenutzt() const;
    std::string TextSpalteVerwaltung() const;
    std::string AfAKuecheText(int jahr);
    std::string AfAMoebelText(int jahr);

    // The yearly calculation: running costs, value and rents, depreciation, allowances and
    // taxes, the burden and expense, and the savings account. Each year operation leaves its
    // amount (and wording) in the working value of its kind.
    CMoney GetVerwaltung() const;
    CMoney GetVerwaltungSE() const;
    CMoney GetVerwaltungGA() const;
    CMoney GetVerwaltungST() const;
    CMoney Verwaltungskosten(int jahr);
    CMoney Instandhaltungsruecklage(int jahr);
    CMoney Instandhaltungskosten(int jahr);
    CMoney ZusatzkostenMtlPA(int jahr);
    CMoney GetMoebelZumObjektwert() const;
    CMoney Objektwert(int jahr);
    CMietJahr GetMietJahr(int jahr) const;
    CMoney Mieteinnahmen(int jahr);
    CMoney MieteinnahmenWohnung(int jahr);
    CMoney MieteinnahmenGarageStellplatz(int jahr);
    CMoney GeldwerterVorteilSelbsnutzer(int jahr);
    std::string InstandhaltungsText() const;
    std::string VerwaltungTextAufgeteilt() const;
    // The proposal's texts about the rents of the record's rent years and the self-use value.
    std::string MietenListe();
    std::string GeldwerterVorteilListe();
    CDatum GetBeginnKaufpreisratenzahlung() const;
    CDatum GetNutzenLastenDatum() const;

    CMoney afaAltbau(int jahr);
    CMoney afaKueche(int jahr);
    CMoney afaMoebel(int jahr);
    CMoney afaNeubau(int jahr);
    CMoney afaNeubauAb2006(int jahr);
    CMoney afaNeubauAb2006_mit_7b(int jahr);
    CMoney afaNeubauAb2023(int jahr);
    CMoney afaNeubauAb2023_mit_7b(int jahr);
    CMoney afaNeubau6x6(int jahr);
    CMoney afaNeubau7b(int jahr);
    CMoney afaNeubauGewerbe(int jahr);
    CMoney afaAussenanlagen(int jahr);
    CMoney afaDenkmal(int jahr);
    CMoney afaDenkmalSelbstnutzer(int jahr);
    CMoney AfASatzErhaltungsaufwand(int jahr) const;
    CMoney afaErhaltungsaufwand(int jahr);
    // Makes EHAPrz1..5 add up to 100 and saves the record; true when they already did.
    bool CheckAfASatzErhaltungsaufwand();
    CMoney afaSani(int jahr);
    CMoney sumAfA(int jahr);

    CMoney Eigenheimzulage(int jahr);
    CMoney Baukindergeld(int jahr);
    CMoney sumKinder() const;
    int Eigenheimzulagefaehig() const;
    CMoney Investitionszulage(int jahr);
    CMoney EHZDarlehenTilgung(int jahr);
    CMoney EHZDarlehenBrutto();
    int EHZDarlehenLetztesJahr() const;
    CMoney steuerlicherVerlust(int jahr);
    CMoney VerlustausVuV(int jahr);
    CMoney GewinnVerlust(int jahr);
    CMoney sumEinkommen(int jahr) const;
    CMoney sumVerlustvortrag(int jahr) const;
    CMoney sumSteuern(int jahr) const;
    // The two below and Steuerersparnis(jahr) store each buyer's uncovered loss for jahr + 1.
    CMoney sumNeuEinkommen(int jahr);
    CMoney sumNeuSteuern(int jahr);
    CMoney Steuerersparnis(int jahr);
    // For a given result from letting (positive = loss; pass a CMoney, two ints are a range),
    // without carry-forwards.
    CMoney Steuerersparnis(int jahr, CMoney ergebnis);
    CMoney Steuerersparnis(int von, int bis);
    // Steuerersparnis(jahr) from the year's VerlustausVuV(jahr) the caller already has: a page
    // that shows both works the letting result out once.
    CMoney SteuerersparnisAusVuV(int jahr, CMoney verlustausVuV);
    // Forgets the buyers' carried-forward losses, for a calculation from its first year again.
    void VerlustvortraegeZuruecksetzen();
    std::string GetFamilienstand(int dekliniert, int grossgeschrieben) const;
    CDatum GetErwerberGeburtsdatum() const;
    std::string GetErwerberAlter() const;

    CMoney BruttobelastungVorInvestmentfonds(int jahr);
    CMoney Bruttobelastung(int jahr);
    CMoney AufwandVorInvestmentfonds(int jahr);
    CMoney AufwandVorInvestmentfonds(int von, int bis);
    CMoney Aufwand(int jahr);
    CMoney Aufwand(int von, int bis);
    // AufwandVorInvestmentfonds(jahr) and Aufwand(jahr) with the year's Steuerersparnis(jahr)
    // the caller already has.
    CMoney AufwandVorInvestmentfondsMitErsparnis(int jahr, CMoney steuerersparnis);
    CMoney AufwandMitErsparnis(int jahr, CMoney steuerersparnis);
    CMoney NKErhaltungsAufwand(int jahr) const;
    CMoney Tilgungsanteil(int jahr);
    CMoney LiquiditaetsbedarfVorSteuernUndTilgung(int von, int bis);
    CMoney ZQDGetDurchschnittlicherMonatlicherAufwand();
    CMoney ZQDGetHoechstenMonatlichenAufwand(int von, int bis);
    CMoney ZQDGetHoechstenMonatlichenAufwandInDenErstenZehnJahren();
    // Whether value and imputed rents exceed equity, expenses and residual debt at the end of
    // the report tables (runs the savings account first).
    bool GetUeberschuss();
    int ZQD() const { return ZQDVariante; }
    // The partner variant's forecast ends with the plain forecast's last year.
    int ZQDLetztesPrognosejahr() const { return TabellenBis; }

    void InvestmentfondsKalkulieren();
    CMoney InvestmentfondsEinzahlung(int jahr);
    CMoney InvestmentfondsAuszahlung(int jahr);
    CMoney InvestmentfondsAuszahlungAmEndeDerLaufzeit();
    CMoney InvestmentfondsSondertilgungAmEndeDerLaufzeit();

  protected:
    CMoney GetEinkommen() const;
    void InvestmentfondsKalkulierenIntern(const CDepotEinzahlung::YearlyDeposits& gesondert);
    CMoney InvestmentfondsMonatlicheEinzahlungenPa(int jahr);

  private:
    class Mietobjekt;
    CDatum KostenStart();
    int KostenIndexJahre(const CDatum& start, int jahr) const;
    int NeubauMonate2006(int jahr) const;
    int NeubauMonate2023(int jahr) const;
    CMoney afaNeubauMit7b(int jahr, double p, int gesamtMonate, int monate);
    bool ZulageAusgeschlossen(int jahr);
    double NeuesEinkommen(CErwerber& e, int jahr, double ergebnis, bool vortragen);
    double Ersparnis(int jahr, double ergebnis, bool vortragen);
    int MonateGehalten(int jahr) const;
    double ZQDJahresaufwand(int jahr, bool mitBeitrag);
    int InvestmentfondsEndjahr() const;
    // The year's expense as Aufwand(jahr) gives it, for the loops over years: it leaves the
    // four Aufwand members alone.
    double yearlyExpense(int jahr);
    // The same from the year's expense before the savings account.
    double yearlyExpense(int jahr, double vorInvestmentfonds);
    // Sets the four Aufwand members from the year's expense.
    CMoney aufwandSetzen(int jahr, double a);
    // The expenses of the years from start to jahr.
    double expenseSince(int start, int jahr);
    YearRun* m_YearRun = nullptr;
    // The part of IF_MonatlicheEinzahlungen that the automatic mode added last.
    double m_IFAutomatikAnteil = 0;

  public:
    // The columns of "immobilien" after ID.
#define KV_IMMOBILIE_MEMBER(typ, name, code, len, dec, key) typ name{};
    KV_IMMOBILIE_SPALTEN(KV_IMMOBILIE_MEMBER)
#undef KV_IMMOBILIE_MEMBER

    // Int settings of the report, loaded before a calculation.
    int MonatlicheWerteAbJahrNachFertigstellung = 0;
    int VerwaltungWEGundSEAusschreiben = 0;
    int SpaltentitelDepotBeschriften = 0;
    int InvestitionstextOhneVertrauteKosten = 0;
    int AngebotMietschutzpolicePartnerbuero = 0;
    int NurBarwertanalyseDrucken = 0;
    int DezimalstellenPDF = 0; // 2 or 0
    int BeratungsprotokollFolgeberatungen = 0;
    int DenkmalschutztabelleOhneErtragsbetrachtung = 0;
    int DenkmalschutztabelleRenditebetrachtung = 0;
    int AlteKaufvertragsdatenVerwenden = 0;

    std::vector<CITabellenSpalte> ITabellenSpalten;
    std::vector<CSetValue> SetValueListe;

    CMiete Mieten;

    CObjektPool<CErwerber, kPoolGroesse> ErwerberPool;

    // Report wording loaded from the settings.
    std::string Wertsteigerungsbezeichnung;
    std::string AufwandMitOhneVK;
    std::string BerechnungsNummer;
    std::string VermittlerAnschrift;
    std::string Maklergebuehrbezeichnung;
    std::string ZuschussBezeichnung;
    std::string SanierungsbezeichnungText;
    std::string FertigstellungsbezeichnungText;
    std::string BezugsbezeichnungText;

    // The savings account of the IF_ columns and the pension-building programme's.
    CInvestmentfonds Investmentfonds;
    CInvestmentfonds RAPFonds;
    std::string RAPVersicherung;
    CMoney RAPMonatsbeitrag;

    // Report state.
    int AnzahlSeiten = 0;
    int SeitenzahlDrucken = 1;
    int AktuelleSeite = 0;
    unsigned char ErsteSeite = 1;
    int ZQDVariante = 0;
    unsigned char ZQDInvestmentfondsModell = 0;
    int noLine = 1;
    CMoney TilgungIn12JahrenZinssatz;

    // Working values of the calculation, each overwritten by its operation.
    CMoney BetragZusatzkostenMtlPA;
    CMoney BetragKaufpreis;
    CMoney BetragKaufpreisObjekt;
    CMoney BetragKaufpreisNurObjekt;
    CMoney BetragSanierungskosten;
    CMoney BetragGrunderwerbsteuer;
    CMoney BetragNotargebuehr;
    CMoney BetragMaklergebuehr;
    CMoney BetragGesamtaufwand;
    CMoney BauzeitzinsenBerechnet;
    CMoney BetragFinanzierungsbedarf;
    CMoney BetragDarlehensbedarf;
    CMoney BetragMiete;
    std::string TextMieteinnahmen;
    CMoney BetragObjektwert;
    CMoney BetragSteuerlicherVerlust;
    CMoney BetragVerlustausVuV;
    CMoney BetragSteuerersparnis;
    CMoney BetragBruttobelastung;
    CMoney BetragInvestitionszulage;
    CMoney BetragAfaAltbau;
    std::string TextAfaAltbau;
    CMoney BetragAfaNeubau;
    std::string TextAfaNeubau;
    CMoney BetragAfaNeubau7b;
    std::string TextAfaNeubau7b;
    CMoney BetragAfaNeubauGewerbe;
    std::string TextAfaNeubauGewerbe;
    CMoney BetragAfaErhaltungsaufwand;
    std::string TextAfaErhaltungsaufwand;
    CMoney BetragAfaSani;
    std::string TextAfaSani;
    CMoney BetragAfaDenkmal;
    std::string TextAfaDenkmal;
    CMoney BetragAfaDenkmalSelbstnutzer;
    std::string TextAfaDenkmalSelbstnutzer;
    CMoney BetragEigenheimzulage;
    CMoney BetragBaukindergeld;
    CMoney SummeAfA;
    CMoney BetragVerwaltungskosten;
    std::string TextVerwaltungskosten;
    CMoney BetragInstandhaltungsruecklage;
    std::string TextInstandhaltungsruecklage;
    CMoney BetragAufwand;
    std::string TextAufwand;
    CMoney BetragAufwandMonatlich;
    std::string TextAufwandMonatlich;
    CMoney BetragTilgungsanteil;
    CMoney SummeWerbkost;
    CMoney SummeZinsen;
    CMoney SummeRestschuld;
    CMoney SummeTilgung;
    CMoney SummeAblaufleistung;
    CMoney SummeBeitrag;
    CMoney SummeDisagio;
    CMoney SummeBearbeitung;
    CMoney SummeBrutto;

    // Calculation settings loaded before a calculation.
    int DisagioUeber5SofortAbschreibbar = 0;
    int ZusaetzlichDMAngabe = 0;
    int KurzbetrachtungAufwandNachTilgung = 0;
    int SteuerlicheBetrachtungTilgungsanteil = 1;
    int TextInflationsbedingt = 0;
    CMoney FoerdermittelerstattungProQm;
    CMoney BarwertDruckenAb;
    int InstandhaltungskostenSteuerlichAbsetzen = 0;

    CObjektPool<CWerbungskosten, kPoolGroesse> WerbkostPool;

    int MaxZinsMonate = 0;
    CObjektListe<CDarlehen> Darlehensliste;
    // When set, the main loan's fitting writes its rows through this object, whose undo list the
    // caller keeps to take them back; not copied with the record.
    CDarlehen* m_pDarlehenSchreiber = nullptr;

    CObjektPool<CSpalte, kPoolGroesse> SpaltenPool;

    // Gewinnentwicklung, Zinsen Tilgung, Steuerlicher Vergleich, Miet- Kostenentwicklung,
    // Gesamtaufwand Objektwert, Restschuld Objektwert.
    CImmoGrafik Grafiken[6];

    std::vector<CTexte> Hinweistexte;
    std::vector<std::string> Navigationsanker;

    // The first buyer's equity text of this property.
    std::string EkZusatztext;
    // File of the cover picture; filled by the cover page when it needs one.
    std::string DeckblattBild;

    // ---- Purchase side: transfer tax, price, costs, grants, depreciation bases ----

    // Transfer tax: the record's rate (follows the postcode's state at the purchase date) and
    // the tax on the base chosen by GrunderwerbsteuerAuf.
    CMoney GrunderwerbsteuerProzent();
    CMoney Grunderwerbsteuer();

    // Price parts; the Betrag... members keep the last result.
    CMoney KaufpreisGarage() const;
    CMoney KaufpreisStellplatz() const;
    void SetKaufpreisGarageGesamt(CMoney gesamt);
    void SetKaufpreisStellplatzGesamt(CMoney gesamt);
    CMoney KaufpreisObjekt();
    CMoney KaufpreisNurObjekt();
    CMoney Sanierungskosten();
    CMoney Kaufpreis();
    CMoney KaufpreisNurObjektohneKueche();
    CMoney KaufpreisMitKueche();
    std::string Sanierungsbezeichnung() const;
    CMoney GetKuecheMietzuschlagProQm() const;
    CMoney GetMoebelMietzuschlagProQm() const;
    CMoney GetKuecheMietzuschlag() const;
    CMoney GetMoebelMietzuschlag() const;

    // Fees: typed amounts become rates of the fee base.
    void SetNotarKosten(std::string betrag);
    void SetMaklerKosten(std::string betrag);
    CMoney Notargebuehr();
    CMoney Maklergebuehr();

    // Incidental costs, total, equity and need; the Betrag... members keep the last result.
    CMoney Nebenkosten();
    CMoney NebenkostenOhneKueche();
    CMoney Gesamtaufwand();
    CMoney Eigenkapital();
    // "%.0f &#x25;" of the equity's share of the total; 0 without a total.
    std::string EigenkapitalInProzent();
    // The parts of the equity named when more than the buyer's own money makes it up; empty
    // when only that does.
    std::string ZusatztextEigenkapital();
    CMoney Finanzierungsbedarf();
    CMoney Darlehensbedarf();
    // Fits the first loan so that the equity reaches the target, writing its row in every pass;
    // the loan's new gross amount, 0 without loans.
    CMoney SetEigenkapital(CMoney eigenkapital, int runden, int eigenkapitalNebenkosten);
    CMoney GetMieteProQm() const;
    // Passes of the equity fit at most: with rounding to thousands the equity can alternate.
    static constexpr int kMaxEigenkapitalDurchlaeufe = 100;

    // Grants of the developer, of the housing programme and of the KfW.
    CMoney BautraegerZuschuss();
    CMoney DenkmalZuschuss();
    CMoney NeubauZuschuss();
    CMoney AltbauZuschuss();
    CMoney DenkmalFGMZuschuss() const;
    CMoney NeubauFGMZuschuss() const;
    CMoney AltbauFGMZuschuss() const;
    CMoney WdZuschuss(int jahr) const;
    CMoney WdZuschussNeutral(int jahr) const;
    void ClearDateFields();
    // The subsidy refund, once in the occupancy year; year 0 gives it whatever its year.
    CMoney Foerdermittelerstattung(int jahr) const;

    // Depreciation bases of the building parts (unrounded).
    CMoney Kapitalbeschaffungskosten();
    CMoney BemessungsgrundlageAussenanlagen();
    CMoney BemessungsgrundlageAltbau();
    CMoney BemessungsgrundlageNeubau();
    CMoney BemessungsgrundlageNeubauGewerbe();
    CMoney BemessungsgrundlageSanierung();
    CMoney BemessungsgrundlageDenkmal();
    CMoney BemessungsgrundlageErhaltungsaufwand();
    CMoney BemessungsgrundlageNeubau7b();
    bool Neubau_7b_faehig();
    bool GaragenNach7H() const;
    CMoney ErbpachtZinsen(int jahr) const;
    CMoney ErbpachtZinsen_absetzbar(int jahr) const;

    // Building-period interest of a year (0: of the whole period), also left in
    // BauzeitzinsenBerechnet; the due dates of the construction schedule.
    CMoney BauzeitZinsen(int jahr);
    CDatum GetBzFaelligkeit(int n);
    std::string CheckBzFaelligkeitAbKauf();
    // Commitment interest of one loan and of all loans in a year (0: all years).
    CMoney BereitstellungsZinsen(int jahr, CDarlehen* darlehen);
    CMoney sumBereitstellungsZinsen(int jahr);

    // Rent guarantee and the year of the letting-income page.
    CMoney Mietgarantiegebuehr(int jahr);
    CMoney SetMietgarantiegebuehr(const char* text);
    int GetAnlageVJahr() const;

    // Equity, subsidies and tax helpers.
    CMoney MwStErstattung(int jahr);
    int GetErwerberAnzahl() const;
    const char* GetVKTextN() const;
    int GetDenkmalschutzJahre() const;
    CDatum GetSSPMonatlichBeginn() const;
    CMoney GetSSPEinmalig() const;
    CMoney GetSSPMonatlich() const;
    void ZQDSetInvestmentfondsModell(int schalter);
    void AnlageVDrucken() {}
    CMoney EkBetrag1();
    CMoney ObjektwertMinusRestschuld(int jahr);

    // Loans by their number: the position among the property's stored loans in ID order, from
    // 1. A number without a loan reads as 0 and writes nothing.
    unsigned GetIDDarlehenByNummer(int n);
    int GetDarlehensnummer(unsigned idDarlehen);
    CMoney GetDarlehensBrutto(int n);
    CMoney GetDarlehensNominal(int n);
    CMoney GetDarlehensZinsNF(int n);
    // k = 1 the first special repayment, any other k the second.
    CMoney GetDarlehensSondertilgung(int n, int k);
    int GetDarlehensSondertilgungMonat(int n, int k);
    int GetDarlehensSondertilgungJahr(int n, int k);
    void SetNominalzinsByNummer(int n, CMoney prozent);
    void SetZinsNFByNummer(int n, CMoney prozent);
    void SetSondertilgungByNummer(int n, int k, CMoney betrag);
    void SetSondertilgungMonatByNummer(int n, int k, std::string monat);
    void SetSondertilgungJahrByNummer(int n, int k, std::string jahr);
    // A new gross amount for loan n; the main loan then absorbs the change at the same equity.
    void SetBruttodarlehenByNummer(int n, CMoney betrag);
    // The last expiry year of the life-insurance loans in use, 0 without one.
    int GetMaxJahrLvTilgung();
    // Creates the main loan when there is none and fits it to the equity (or to the incidental
    // costs), writing its row.
    void SetHauptdarlehen(CMoney eigenkapital, int runden, int eigenkapitalNebenkosten);
    // This property takes over the loans with their stages, the recurring costs and the financing
    // text of property idQuelle, at that property's equity.
    void CopyLoans(unsigned idQuelle);
    // The target's loans become copies of this property's, fitted to the equity.
    void FinanzierungKopieren(CImmobilie& ziel, CMoney eigenkapital);
    // The target's loan number `nummer` becomes a copy of this property's loan idDarlehen.
    void DarlehenZuordnen(CImmobilie& ziel, CMoney eigenkapital, int nummer, unsigned idDarlehen);
    void DeleteAllLoans();
    void DeleteAllWerbungskosten();
    void DeleteAllMieten();

    // ---- Building projects: one group of this property's values handed to other units ----
    // The "...AnAuswahl" members write the group into every selected property of this one's
    // company except this one; the "...Kopieren" members into the property idZiel (nothing for
    // this property itself or one that is gone; false for one of another company). All writes
    // of one call commit together: false, and nothing changed, when one of them failed.
    bool FinanzierungAnAuswahl();
    bool BauzeitzinsenAnAuswahl();
    bool BauzeitzinsenKopieren(unsigned idZiel);
    // Writes this record's building-period values into its stored row, the rest of the row as
    // it stands.
    bool BauzeitzinsenSpeichern();
    bool NebenkostenAnAuswahl();
    bool GaragenmietenAnAuswahl();
    bool KaufvertragsdatenAnAuswahl();
    bool KaufvertragsdatenKopieren(unsigned idZiel);
    bool KaufvertragsdatentextAnAuswahl();
    bool KaufvertragsdatentextKopieren(unsigned idZiel);
    bool MiettextAnAuswahl();
    bool GaragenbezeichnungAnAuswahl();
    bool GaragenbezeichnungKopieren(unsigned idZiel);
    bool GaragenpreiseKopieren(unsigned idZiel);
    bool WerbungskostenAnAuswahl();
    bool HinweiseAnAuswahl();
    bool HinweiseKopieren(unsigned idZiel);
    bool AB_EinbaukTexteAnAuswahl();
    bool KFWSachverstaendigerAnAuswahl();
    bool BildAnAuswahl(unsigned art);
    bool ObjektdatenDatumAnAuswahl();
    bool ObjektdatenKopieren(unsigned idZiel);
    bool Objektdaten2Kopieren(unsigned idZiel);
    // The keys of the selected properties of this one's company, in key order.
    std::vector<unsigned> AusgewaehlteIDs();
    // Inserts count copies of this record as the units first .. first + count - 1: the number
    // in Einheit counted on (zero-filled to the width of the name before), price parts, living
    // area and building-period interest cleared. quick false records undo entries. firstID and
    // lastID receive the first and last new key. The record keeps its own values. All rows or
    // none: false, with nothing created and both keys untouched, when an insert failed.
    bool EinheitenAnlegen(unsigned count, int first, unsigned& firstID, unsigned& lastID, bool quick);

    // Values of a unit from a model unit of the same company (another company's model: nothing
    // happens, false). GetFirstEinheit loads the first unit of the object (empty: this one's
    // Bezeichnung) by unit name and gives its key, 0 without one.
    unsigned GetFirstEinheit(const std::string& objekt);
    // The price parts of the model scaled to the price (0: the model's price per m² on this
    // unit's area), saved, and the model's expense rows taken over.
    bool SetKaufpreis(unsigned idMuster, CMoney preis);
    bool CopyWerbungskosten(unsigned idMuster);
    // This unit's area saved and its rent rows replaced by the model's, scaled by the area.
    bool SetMietenByWohnflaeche(unsigned idMuster, CMoney wohnflaeche);

    // Merging units into one new record: the keys to merge in their order (the first is the
    // base unit); Zusammenfassen gives "" and loads the new row, or the German text of what
    // stands in the way ("<br>" between lines) with nothing written.
    void ZusammenfassenAdd(unsigned id) { m_ZusammenfassenListe.push_back(id); }
    std::string ZusammenfassenAnAuswahl();
    std::string Zusammenfassen(bool eigeneOriginalID);
    std::vector<unsigned> m_ZusammenfassenListe;
    // ---- end of the building projects ----

  protected:
    CMoney GrunderwerbsteuerBasis();
    CMoney AufwandOhneVK(int jahr);
    int BauzeitzinsenZinstage(CDatum von, CDatum bis);
    int BauzeitzinsenZinstageGesamt(CDatum von, CDatum bis);
    CMoney Mindesteigenkapital();
    // Price parts for the proposal pages: gross, net, VAT, transfer-tax, notary and broker
    // share of each building part.
    double Grundstuecksfaktor();
    CMoney AussenanlagenKaufpreisNetto();
    CMoney AussenanlagenMwSt();
    CMoney AussenanlagenGrunderwerbsteuer();
    CMoney AussenanlagenNotargebuehr();
    CMoney AussenanlagenMaklergebuehr();
    CMoney AltbauKaufpreis();
    CMoney AltbauKaufpreisNetto();
    CMoney AltbauMwSt();
    CMoney AltbauGrunderwerbsteuer();
    CMoney AltbauNotargebuehr();
    CMoney AltbauMaklergebuehr();
    CMoney NeubauKaufpreis();
    CMoney NeubauKaufpreisNetto();
    CMoney NeubauMwSt();
    CMoney NeubauGrunderwerbsteuer();
    CMoney NeubauNotargebuehr();
    CMoney NeubauMaklergebuehr();
    CMoney NeubauKaufpreisNettoGewerbe();
    CMoney NeubauMwStGewerbe();
    CMoney NeubauGrunderwerbsteuerGewerbe();
    CMoney NeubauNotargebuehrGewerbe();
    CMoney NeubauMaklergebuehrGewerbe();
    CMoney SanierungKaufpreis();
    CMoney SanierungKaufpreisNetto();
    CMoney SanierungMwSt();
    CMoney SanierungGrunderwerbsteuer();
    CMoney SanierungNotargebuehr();
    CMoney SanierungMaklergebuehr();
    CMoney DenkmalKaufpreis();
    CMoney DenkmalKaufpreisNetto();
    CMoney DenkmalMwSt();
    CMoney DenkmalGrunderwerbsteuer();
    CMoney DenkmalNotargebuehr();
    CMoney DenkmalMaklergebuehr();
    CMoney ErhaltungsaufwandKaufpreis();
    CMoney ErhaltungsaufwandGrunderwerbsteuer();
    CMoney ErhaltungsaufwandNotargebuehr();
    CMoney ErhaltungsaufwandMaklergebuehr();

  private:
    // Loads loan n of the property from the database; false without one.
    bool DarlehenNummer(int n, CDarlehen& darlehen);
    // Loads the first row of a query on "immobilien" into the members; its ID, 0 without one.
    unsigned int ErsteZeileLaden(const std::string& sql);
    // The loop of SetEigenkapital and SetHauptdarlehen on loan l towards the equity target.
    CMoney HauptdarlehenAnpassen(CDarlehen& l, double ziel, int runden);
    // The first year that counts for the buyer's balance: purchase, completion or moving in,
    // by when interest and repayment start.
    int startJahrZinsUndTilgung() const;
    // The shared rule of the building parts: net price of a gross price, and the shares of
    // transfer tax (when the tax reaches the part), notary and broker on a net price.
    double teilNetto(double brutto) const;
    double teilGrunderwerbsteuer(double netto, bool belastet);
    double teilNotar(double netto) const;
    double teilMakler(double netto) const;
    double teilBasis(double netto, bool belastet);
    // ---- end of the purchase side ----

  protected:
    void AddTabellenSpalte(const char* titel, bool summieren);
    void AddSetValue(std::string feldname, std::string bezeichnung, int flag);

  private:
    void RegisterColumns();
    void SetDefaults();
    void SetGrafiken();
    void copyValues(const CImmobilie& other);
    // Kitchen and furniture depreciation share one rule on their own columns.
    int AfAMonate(int& abMonat, int& abJahr, int& jahre, const CMoney& prozent, int jahr);
    CDatum AfAStart() const;

    // The recurring user-defined costs: rows of (year, amount) in year order, read once.
    std::vector<std::pair<int, double>> m_VKosten;
    unsigned m_VKostenFuerID = 0;
    bool m_VKostenGeladen = false;
    void ladeVertrauteKosten();
};
