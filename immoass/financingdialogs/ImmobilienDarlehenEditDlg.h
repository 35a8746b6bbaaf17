#pragma once
// CImmobilienDarlehenEditDlg: one loan of a property with the property's figures around it.
// The loan is written while the dialog is open (leaving certain fields, choosing a kind or an
// interval, before a sub-dialog); OK keeps every write, Abbrechen takes them all back.

#include "controls/XLink.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/financingdialogs/EditSet.h"
#include "immoass/financingdialogs/FinancingFields.h"
#include "immoass/financingdialogs/GridZinssatz.h"
#include "platform/afx/Dialog.h"

#include <cstdint>
#include <map>
#include <vector>

class CImmobilie;

class CImmobilienDarlehenEditDlg : public CDialog
{
  public:
    explicit CImmobilienDarlehenEditDlg(CWnd* parent = nullptr);

    void ShowDarlehen();
    void StoreDarlehen();

    CImmobilie* m_pImmobilie = nullptr;
    CDarlehen m_Darlehen;
    CZinssatz m_Zinssatz;
    CTilgungssatz m_Tilgungssatz;
    CGridZinssatz m_Grid;
    CUserVal m_UserVal;
    CGlobal m_Global{0};

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    void OnKillfocusSpeichernZeigen();
    void OnKillfocusKreditinstitut();
    void OnKillfocusNominal();
    void OnKillfocusTilgung();
    void OnKillfocusFestschreibung();
    void OnKillfocusZinsNf();
    void OnKillfocusEK();
    void OnKillfocusGebuehr();
    void OnSetfocusNurAnzeige();
    void OnTilgungsart(UINT id);
    void OnIntervall(UINT id);
    void OnSpinFestschreibung(NMHDR* hdr, LRESULT* result);
    void OnChange(UINT id);
    void OnKondition();
    void OnBSVTilgung();
    void OnZinsStaffeln();
    void OnTilgStaffeln();
    void staffeln(int mode);
    void OnGridHinzufuegen();
    void OnGridLoeschen();
    void OnTilgungsplan();

    DECLARE_MESSAGE_MAP()

  private:
    void speichernAbbrechen();
    // A company default is written only by a user with the maximum rights.
    void setDefault(const char* key, const CMoney& betrag);
    // The action of leaving the field, also run when Return leaves it.
    bool verlassen(int id);

    financing::EditSet m_Edits;
    CToolTipCtrl m_ToolTip;
    std::map<int, CSpinButtonCtrl> m_Spins;
    CXLink m_linkKondition, m_linkZins, m_linkTilg, m_linkBSV, m_linkGridHinzu, m_linkGridLoeschen;
    // The tables this dialog writes through; OK keeps and Abbrechen undoes their changes made
    // since the dialog was created, never older ones.
    std::vector<CTabelle*> eigeneTabellen();
    uint64_t m_nUndoMark = CTabelle::UndoMark();
    // The property writes its first loan's new amount through this object on an equity
    // adjustment, so that the loan's columns are in this dialog's undo list.
    CDarlehen m_ErstesDarlehen;
    // The chosen repayment kind and interval, 0 to 3 in the order of their buttons.
    int m_nTilgungsart = 0;
    int m_nIntervall = 0;
};
