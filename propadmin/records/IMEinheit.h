#pragma once
// A unit of a building (table imeinheiten): its columns and searches (IMEinheit.cpp), its
// price split, purchase side and rent figures (IMEinheitPreise.cpp), its rents at a date
// (IMEinheitMieten.cpp) and its texts and numbers (IMEinheitTexte.cpp). Nothing here rounds;
// amounts keep every digit until they become text. No setter writes to the database.

#include "core/Tabelle.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/records/IMSpalten.h"
#include "propadmin/records/IMTabellen.h"

#include <string>
#include <vector>

class CIMEinheit : public CTabelle
{
  public:
    CIMEinheit();

    // Inserts count copies of the saved row numbered first, first + 1, ...; nothing when this
    // unit's row cannot be loaded.
    void Kopieren(unsigned anzahl, int ersteNummer);
    // Unit searches into IMPreselect. Only the columns the unit list searches are taken; any
    // other name finds nothing.
    void PreselectText(const std::string& spalte, const std::string& wert);
    void PreselectZahl(const std::string& spalte, int wert);

    // The unit editor's store and lookups (IMEinheitEditor.cpp).
    // 1 when this unit's row exists, 0 when it is gone, -1 when that could not be read.
    int Vorhanden();
    // Inserts or updates the row; a new unit found under its number and building after an
    // uncertain insert is updated instead of written twice.
    bool Speichern(propadmin::NeuerSatz& neu);
    // The texts used so far in a column the panes offer in a combo box (Gebauede, Stockwerk,
    // Balkon, Zimmer, Energieausweis, KautionArt, PVFinanzierung), sorted; any other column
    // gives none.
    std::vector<std::string> Auswahl(const std::string& spalte);

    // The selling price and its seven shares.
    CMoney SetVkObjekt(CMoney preis);
    CMoney GetSummePrz();
    CMoney GetVkObjektQm();

    CMoney GetGrund();
    CMoney GetAltbau();
    CMoney GetNeubau();
    CMoney GetNeubauGewerbe();
    CMoney GetAussenanlagen();
    CMoney GetSanierung();
    CMoney GetDenkmal();
    void SetGrund(CMoney betrag);
    void SetAltbau(CMoney betrag);
    void SetNeubau(CMoney betrag);
    void SetNeubauGewerbe(CMoney betrag);
    void SetAussenanlagen(CMoney betrag);
    void SetSanierung(CMoney betrag);
    void SetDenkmal(CMoney betrag);
    void SetGrundPrz(CMoney prozent);
    void SetAltbauPrz(CMoney prozent);
    void SetNeubauPrz(CMoney prozent);
    void SetNeubauGewerbePrz(CMoney prozent);
    void SetAussenanlagenPrz(CMoney prozent);
    void SetSanierungPrz(CMoney prozent);
    void SetDenkmalPrz(CMoney prozent);
    CMoney GetGrundQm();
    CMoney GetAltbauQm();
    CMoney GetNeubauQm();
    CMoney GetNeubauGewerbeQm();
    CMoney GetAussenanlagenQm();
    CMoney GetSanierungQm();
    CMoney GetDenkmalQm();
    void SetGrundQm(CMoney proQm);
    void SetAltbauQm(CMoney proQm);
    void SetNeubauQm(CMoney proQm);
    void SetNeubauGewerbeQm(CMoney proQm);
    void SetAussenanlagenQm(CMoney proQm);
    void SetSanierungQm(CMoney proQm);
    void SetDenkmalQm(CMoney proQm);

    // Total price with garages and the discount down to the notarised price.
    CMoney GetVkGaragen();
    CMoney GetGesamtpreis();
    CMoney GetRabatt();
    CMoney GetRabattPrz();
    void SetRabatt(CMoney rabatt);
    void SetRabattPrz(CMoney prozent);

    // Purchase side.
    CMoney GetEkGaragen();
    CMoney GetEkSumme();
    CMoney GetEkNebenkosten();
    void SetEkNebenkosten(CMoney betrag);
    CMoney GetEkProvision();
    void SetEkProvision(CMoney betrag);
    CMoney GetEkGesamt();

    // Rents of the garages at a date (unset: today).
    CMoney GetGaragenMiete(int status, CDatum datum);
    CMoney GetGaragenMieteAm(CDatum datum);
    CMoney GetGaragenMieteStichtag(CDatum datum);
    CMoney GetGaragenIstMiete(CDatum datum);
    CMoney GetGaragenSollMiete(CDatum datum);
    CMoney GetJahresmiete();
    CMoney GetRendite();
    CMoney GetIstMieteQm(bool flaecheMV, CDatum datum);
    CMoney GetMieteQm(bool flaecheMV, CDatum datum);

    // Rents of the unit at a date (unset: today).
    CIMMiete GetMieteStatusStichtag(int status, CDatum datum);
    CIMMiete GetMieteStichtag(CDatum datum);
    CMoney GetSollMiete(CDatum datum);
    CMoney GetIstMiete(CDatum datum);
    CMoney GetGesamtmiete(int status, CDatum datum);
    CMoney GetGesamtIstMiete(CDatum datum);
    CMoney GetGesamtSollMiete(CDatum datum);
    // The area for rent figures (contract area first) and the one beside sale prices.
    CMoney GetWohnflaeche();
    CMoney GetWohnflaecheOderMV();
    CMoney GetIstMieteQmStichtag(CDatum datum);
    CMoney GetSollMieteQm(CDatum datum);
    CMoney GetUStStichtag(CDatum datum);
    CMoney GetBruttomieteStichtag(CDatum datum);
    CMoney GetUSt(CDatum datum);
    CMoney GetBruttomiete(CDatum datum);

    // State, numbers and names.
    std::string GetStatus();
    std::string GetPAJahr();
    std::string GetPVJahr();
    std::string GetInitialien();
    std::string GetENummer();
    std::string GetVNummer();
    std::string GetBezeichnung();
    std::string GetProjektObjekt();
    std::string GetGaragenText();
    std::string GetGaragenEinheiten();
    std::string GetErwerber1Name();
    std::string GetErwerber2Name();
    std::string GetAnteilText(int erwerber);

    // Sentences of the sale documents.
    std::string GetPVTermin();
    std::string GetFaelligkeitText();
    std::string GetBesichtigungText();
    std::string GetMietpoolText();
    std::string GetMietText();

    KV_IMEINHEIT_SPALTEN(KV_PROPADMIN_MEMBER)

  private:
    // The shares in the order land, old building, new building, commercial new building,
    // outdoor facilities, refurbishment, listed building.
    static constexpr int kAnteile = 7;
    CMoney& anteilPrz(int anteil);
    CMoney anteil(int anteil);
    void setAnteil(int anteil, CMoney betrag);
    void setAnteilPrz(int anteil, CMoney prozent);
    CMoney anteilQm(int anteil);
    void setAnteilQm(int anteil, CMoney proQm);

    // A purchase percentage from an amount of the purchase sum.
    void setEkPrz(CMoney& prozent, CMoney betrag);
    // SUM of a garage column over the unit's garages; 0 when the sum cannot be read.
    CMoney garagenSumme(const char* spalte);
    // The sum over the unit's garages of a figure of each garage.
    template <typename F> CMoney ueberGaragen(F figur);
    std::string jahr(CDatum datum);
    std::string nummer(const char* art, int n1, int n2, const std::string& jahr);
};
