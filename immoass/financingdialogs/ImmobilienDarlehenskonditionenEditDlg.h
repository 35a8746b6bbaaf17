#pragma once
// CImmobilienDarlehenskonditionenEditDlg: keeps the stored bank conditions, cheapest first,
// and lets the user take one over for a loan. Every change of a condition is written when its
// field is left; Cancel takes back the conditions added or changed here.

#include "immoass/property/Darlehen.h"
#include "immoass/calc/Darlehenskondition.h"
#include "immoass/lists/ListeDarlehenskonditionen.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CImmobilienDarlehenskonditionenEditDlg : public CDialog
{
  public:
    explicit CImmobilienDarlehenskonditionenEditDlg(CWnd* parent = nullptr);

    // Set by "Übernehmen" and a double click; the caller reads it and the current condition.
    int m_bUebernommen = 0;
    CDarlehenskondition m_Kondition;
    CListeDarlehenskonditionen m_Liste;
    CEditAutokorrektur m_editKreditinstitut;
    CEditMoney m_editAuszahlung, m_editNominal, m_editEffektiv;
    CEditStandard m_editLaufzeit;
    CSpinButtonCtrl m_spinLaufzeit;

    // Writes the taken-over condition into the loan: disagio from the payout, rates, fixed
    // term, and the bank's name unless the condition has none and the loan has one.
    void UebernehmenIn(CDarlehen& darlehen) const;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnKillfocusFeld();
    void OnDeltaposLaufzeit(NMHDR* hdr, LRESULT* result);
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    void OnHinzufuegen();
    void OnLoeschen();
    void OnUebernehmen();

    DECLARE_MESSAGE_MAP()

  private:
    void show();
    void save();
    void enableFelder(bool on);
    bool m_bLaden = false;
    // While save() reloads the list under the user's field.
    bool m_bSpeichern = false;
    // Set once Abbrechen has undone the changes: the field losing the focus as the dialog
    // closes must not store again.
    bool m_bVerworfen = false;
};
