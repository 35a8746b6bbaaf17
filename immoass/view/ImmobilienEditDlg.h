#pragma once
// CImmobilienEditDlg: the master data of one property (address, areas, administration costs,
// the purchase price in eight parts, garages, dates and rents). It writes while the user works:
// leaving a field that feeds a derived value saves the fields changed and shows the record again,
// so the shares and prices per m² come from stored data. OK confirms the writes and lets the main
// loan follow the new price; Cancel takes back the dialog's own writes and the rents it rescaled
// with the living area. A new property gets its row at the first save.

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/lists/ListeMieten.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/MietJahr.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

#include <map>
#include <memory>

class CImmobilienEditDlg : public CDialog
{
  public:
    explicit CImmobilienEditDlg(CWnd* parent = nullptr);
    ~CImmobilienEditDlg() override;

    CImmobilie m_Immobilie;
    CMietJahr m_MietJahr;
    CListeMieten m_ListeMieten;
    CUserVal m_UserVal;
    CMoney m_Eigenkapital;

    // The text of a field as last exchanged with its control.
    CString& Feld(int id) { return m_Felder[id]; }
    int m_nAfAGarageStellplatz = 0;
    int m_nZinsUndTilgung = 1;
    int m_nNutzenUndLasten = 0;

    // The eight parts of the purchase price, in the order of the form.
    struct Preisteil
    {
        int betrag, anteil, proQm, label;
        CMoney CImmobilie::*spalte;
    };
    static const Preisteil kPreisteile[8];

    // Save and display, the steps every writing handler uses. Speichern is false when another
    // desk changed a field meanwhile: nothing was written and the form shows the row as it is.
    bool Speichern();
    void Anzeigen();
    void PreiseProQmAnzeigen();
    void FelderFreigeben();
    void RestAnteilZuweisen(UINT labelId);

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnSpeichernAnzeigen();
    void OnGeaendert();
    void OnInvZulG3();
    void OnInvZulG3a();
    void OnKillfocusTextVerwaltungSO();
    void OnKillfocusBezug();
    void OnKillfocusStrasseOrt();
    void OnKillfocusPlz();
    void OnKillfocusAnteil(UINT id);
    void OnKillfocusProQm(UINT id);
    void OnKillfocusSumme();
    void OnSetfocusAnteilGrund();
    void OnKillfocusGesamtpreisGarage();
    void OnKillfocusGesamtpreisStellplatz();
    void OnKillfocusWohnflaeche();
    void OnLabelClicked(UINT id);
    void OnItemchangedMieten(NMHDR* hdr, LRESULT* result);
    void OnDblclkMieten(NMHDR* hdr, LRESULT* result);
    void OnMieteHinzu();
    void OnMieteBearbeiten();
    void OnMieteLoeschen();
    void OnTermineZuweisen();
    void OnAfAVerteilung();
    void OnGaragenBezeichnung();

    DECLARE_MESSAGE_MAP()

  private:
    void markChanged();
    bool focusOn(int id) const;
    // Opens the rent dialog on a new row or on the current one; reloads the list on OK.
    void mieteBearbeiten(bool neu);
    // The share step of one price part with the given total; saves.
    void anteilZuweisen(const Preisteil& teil, CMoney summe, CMoney anteil);
    const Preisteil* teilMit(int id, int Preisteil::*welches) const;

    std::map<int, CString> m_Felder;
    std::map<int, std::unique_ptr<CEditStandard>> m_Edits;
    std::map<int, CXEdit> m_Datumsfelder;
    CXLink m_linkAfA;
    CXLink m_linkGaragen;
    CXLink m_linkStellplaetze;
    CSpinButtonCtrl m_spinKfWJahr;
    std::map<int, int> m_Checks;
    // Holds the undo record of the rents rescaled with the living area, which Cancel takes back.
    CMietJahr m_MietenUmgerechnet;
    // Set once a save found the row gone (deleted by another session): nothing more is written.
    bool m_bZeileFehlt = false;
};
