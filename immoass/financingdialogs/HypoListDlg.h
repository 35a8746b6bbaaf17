#pragma once
// CHypoListDlg: the left panel of the financing calculator. It shows how the property's loan
// need arises, lists its loans, adds and deletes loans, and keeps the equity rule the user
// chose (equity as high as the incidental costs, a minimum equity, loans rounded) after every
// loan store of the input form. The equity is not stored: it is what the loans leave over,
// and setting it lets the property adjust its main loan.

#include "controls/XLink.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/financingdialogs/EditSet.h"
#include "immoass/financingdialogs/FinancingFields.h"
#include "immoass/financingdialogs/ListeHypo.h"
#include "lists/MyList.h"
#include "shell/BkDialog.h"

#include <map>

class CAdresse;
class CImmobilie;

class CHypoListDlg : public CBkDialog
{
  public:
    // The equity loops stop after this many passes when the amounts never settle.
    static constexpr int kMaxDurchlaeufe = 100;

    explicit CHypoListDlg(CWnd* parent);
    ~CHypoListDlg() override;

    void SetImmobilie(CImmobilie* immobilie);
    void ShowFinanzierung();
    void SelectDarlehen();
    void RequestStore();
    void ApplyEigenkapital(CMoney ziel);
    void ApplyNebenkostenEigenkapital();
    void ApplyMindesteigenkapital();

    CWnd* m_pInputDlg = nullptr;
    CAdresse* m_pErwerber = nullptr;
    CImmobilie* m_pImmobilie = nullptr;
    CListeHypo m_Liste;
    CUserVal m_UserVal;
    financing::EditSet m_Edits;
    CXLink m_linkHinzu, m_linkLoeschen, m_linkAufteilen, m_linkEKText, m_linkFinText, m_linkZuweisen;
    CXFont m_fontFett;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT OnHypoUpdate(WPARAM, LPARAM);
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnKillfocusEKProzent();
    void OnKillfocusEK();
    void OnKillfocusMindest();
    void OnRunden();
    void OnEKNebenkosten();
    void OnHinzufuegen();
    void OnLoeschen();
    void OnZuweisen();
    void OnAufteilen();
    void OnEKText();
    void OnFinText();

    DECLARE_MESSAGE_MAP()

  private:
    void enable();
    // Selects the row without the store and show of a user's selection.
    void selectQuietly(unsigned id);
    // After an equity change: the figures and the loan shown again.
    void eigenkapitalGesetzt();

    // While set, selection changes come from this panel itself.
    bool m_bStill = false;
};
