#pragma once
// CImmobilienNebenkostenDlg: what a buyer pays on top of the purchase price of one property
// (transfer tax, notary, broker, bank fees, subsidy, building-period and commitment interest,
// rent guarantee, maintenance, income-related costs, kitchen and furniture, tax-neutral costs).
// Every change is written at once and the derived amounts are shown again; the main loan
// follows so that the buyer's equity stays what it was at the opening. OK keeps the writes,
// Cancel takes back those of the property row and of the main loan together.

#include "controls/XLink.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/property/Darlehen.h"
#include "immoass/lists/ListeWerbungskosten.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/Werbungskosten.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

#include <map>
#include <memory>

class CImmobilienNebenkostenDlg : public CDialog
{
  public:
    explicit CImmobilienNebenkostenDlg(CWnd* parent = nullptr);
    ~CImmobilienNebenkostenDlg() override;

    CImmobilie m_Immobilie;
    CWerbungskosten m_Werbungskosten;
    CListeWerbungskosten m_ListeWerbungskosten;
    CUserVal m_UserVal;
    CGlobal m_Global;
    CMoney m_Eigenkapital;
    // The main loan's rows are written through this object while the dialog runs, so Cancel
    // can take them back together with the property row.
    CDarlehen m_DarlehenSchreiber;
    // What the building-period dialog's OK kept: it stands on its own, the form's Abbrechen
    // leaves it.
    std::unique_ptr<CImmobilie> m_pBauzeitzinsen;

    void Anzeigen();
    void Speichern();
    void MietgarantieTexteLaden();
    // The text of a field as last exchanged with its control.
    CString& Feld(int id) { return m_Felder[id]; }

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnSpeichern();
    void OnSpeichernMarkieren();
    void OnKillfocusGrestPrz();
    void OnMarkieren();
    void OnSpin(NMHDR* hdr, LRESULT* result);
    void OnSpinOhneSpeichern(NMHDR* hdr, LRESULT* result);
    void OnAnzeigeFokus();
    void OnKillfocusMakler();
    void OnKillfocusNotar();
    void OnKillfocusMietgarantie();
    void OnKillfocusZuschuss();
    void OnKillfocusBankgebBez();
    void OnMietgarantieTippen();
    void OnItemchangedWerbungskosten(NMHDR* hdr, LRESULT* result);
    void OnWkHinzufuegen();
    void OnWkBearbeiten();
    void OnWkLoeschen();
    void OnWkZuordnen();
    void OnZuweisen();
    void OnBauzeitzinsen();

    DECLARE_MESSAGE_MAP()

  private:
    void markieren();
    void werbungskostenDlg(bool neu);
    // The spin's position written into its field, then saved.
    void spinSchritt(NMHDR* hdr, bool speichern);
    void moebelFreigeben();
    void betragFeldVerlassen(int id);

    std::map<int, CString> m_Felder;
    std::map<int, std::unique_ptr<CEditStandard>> m_Edits;
    std::map<int, int> m_Checks;
    std::map<int, CSpinButtonCtrl> m_Spins;
    CComboBox m_comboGrEStAuf;
    CComboBox m_comboMietgarantie;
    CXLink m_linkZuordnen;
    CString m_strMaklerBezeichnung;
    int m_nGrEStAuf = -1;
    // Set while the dialog fills its own controls, whose change notices are then not the user's.
    bool m_bZeigt = false;
    bool m_bEnde = false;
};
