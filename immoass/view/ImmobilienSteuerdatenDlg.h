#pragma once
// CImmobilienSteuerdatenDlg: the tax data of one buyer (marital status, property regime,
// children, allowances, an assumed progression), his person's birth date and his taxable
// income per year. Income rows are written as they are edited, the tax data at OK; Cancel
// takes back every row this dialog wrote, the birth date included.

#include "immoass/lists/ListeEinkommen.h"
#include "immoass/property/Steuerdaten.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/windows/ShowAdresse.h"

class CImmobilienSteuerdatenDlg : public CDialog
{
  public:
    explicit CImmobilienSteuerdatenDlg(CWnd* parent = nullptr);

    // The buyer's address, set by the caller.
    CAdresse m_Adresse;
    CPerson m_Person;
    CSteuerdaten m_Steuerdaten;
    CEinkommen m_Einkommen;
    CListeEinkommen m_ListeEinkommen;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnEinkommenGeaendert();
    void OnSetfocusJahr();
    void OnHinzufuegen();
    void OnLoeschen();
    void OnKillfocusProgression();
    void OnKillfocusGeburtsdatum();
    void OnSpinEinkommen(NMHDR* hdr, LRESULT* result);
    void OnSpinKinder(NMHDR* hdr, LRESULT* result);

  private:
    void zeigeEinkommen();
    void speichereEinkommen();
    bool speichereSteuerdaten();
    void freigeben();
    int naechstesJahr();
    unsigned idAdr() const { return m_Adresse.ID; }

    CShowAdresse m_ctrlAdresse;
    CEditDatum m_editGeburtsdatum;
    CComboBox m_comboFamilienstand;
    CComboBox m_comboGueterstand;
    CComboBox m_comboSteuertabelle;
    CComboBox m_comboKirchensteuer;
    CEditMoney m_editKinder;
    CEditMoney m_editProgression;
    CEditStandard m_editJahr;
    CEditMoney m_editEinkommen;
    CEditMoney m_editIndex;
    CSpinButtonCtrl m_spinKinder;
    CSpinButtonCtrl m_spinJahr;
    CSpinButtonCtrl m_spinEinkommen;
    bool m_bBereit = false;

    DECLARE_MESSAGE_MAP()
};
