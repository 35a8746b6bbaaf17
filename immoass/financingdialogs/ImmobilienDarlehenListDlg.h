#pragma once
// CImmobilienDarlehenListDlg: the older financing page of a property. It shows the cost
// figures, the equity and the loans, and ties the equity to the first loan by the user's
// switches. Every change is written at once; only "Schließen" with the focus ends it.

#include "controls/XLink.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/lists/ListeDarlehen.h"
#include "immoass/financingdialogs/EditSet.h"
#include "immoass/financingdialogs/FinancingFields.h"
#include "platform/afx/Dialog.h"

class CAdresse;
class CImmobilie;

class CImmobilienDarlehenListDlg : public CDialog
{
  public:
    explicit CImmobilienDarlehenListDlg(CWnd* parent = nullptr);

    void ShowFinanzierung();

    CImmobilie* m_pImmobilie = nullptr;
    CAdresse* m_pErwerber = nullptr;
    CListeDarlehen m_Liste;
    CUserVal m_UserVal;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    void OnKillfocusEK();
    void OnKillfocusMindest();
    void OnRunden();
    void OnEKNebenkosten();
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnLoeschen();
    void OnHinzufuegen();
    void OnBearbeiten();
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    void OnAufteilen();
    void OnEKText();
    void OnFinText();
    void OnZuweisen();

    DECLARE_MESSAGE_MAP()

  private:
    void anpassen(CMoney eigenkapital, int runden, int nebenkosten);
    void mindestSpeichern();
    void bearbeiten(CDarlehen* vorlage);

    financing::EditSet m_Edits;
    CXLink m_linkEKText, m_linkAufteilen, m_linkFinText;
};
