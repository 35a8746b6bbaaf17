#pragma once
// CHypoInputDlg: the right panel of the financing calculator, the input form of the loan
// selected in the loan list. Every field is written to the loan row when it is left after a
// change (the kill-focus hook); the list is told after each store, so its figures and the
// equity rule follow at once. Under the row of repayment kinds sits the panel of the loan's
// kind.

#include "controls/XLink.h"
#include "controls/XListBox.h"
#include "core/Global.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/financingdialogs/EditSet.h"
#include "immoass/financingdialogs/FinancingFields.h"
#include "immoass/financingdialogs/GridZinssatz.h"
#include "immoass/financingdialogs/HypoTilgDlg.h"
#include "shell/BkDialog.h"

#include <memory>

class CImmobilie;

enum : UINT
{
    WM_HYPO_UPDATE = WM_USER + 1006, // list to form: show loan (number, ID); form to list: stored
    WM_HYPO_STORE = WM_USER + 1007   // list to form: store the shown loan
};

class CHypoInputDlg : public CBkDialog
{
  public:
    explicit CHypoInputDlg(CWnd* parent);
    ~CHypoInputDlg() override;

    void ShowDarlehen();
    void StoreDarlehen();
    void CreateTilgDlg();
    void OnKillFocusHandler() override;
    bool Geladen() const { return m_Darlehen.ID != 0; }
    // While the form stores its fields and the panel's together, the panel writes nothing itself.
    bool SpeichertAlles() const { return m_bAllesSpeichern; }

    CImmobilie* m_pImmobilie = nullptr;
    CWnd* m_pListDlg = nullptr;
    CDarlehen m_Darlehen;
    CZinssatz m_Zinssatz;
    CGlobal m_Global{0};
    CGridZinssatz m_Grid;
    CXRadio m_Tilgungsart;
    std::unique_ptr<CHypoTilgDlg> m_pTilgDlg;
    int m_nNummer = 0;
    CXFont m_fontFett;
    financing::EditSet m_Edits;
    CXLink m_linkStaffeln, m_linkGridHinzu, m_linkGridLoeschen, m_linkKondition, m_linkTilgungsplan,
        m_linkSchliessen;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT OnHypoUpdate(WPARAM nummer, LPARAM id);
    LRESULT OnHypoStore(WPARAM, LPARAM);
    void OnKillfocusAuszahlung();
    void OnKillfocusNetto();
    void OnKillfocusBearbeitung();
    void OnKillfocusDisagio();
    void OnKillfocusZinsNf();
    void OnKillfocusNominal();
    void OnKillfocusFestschreibung();
    void OnAbweichend();
    void OnTilgungsart(UINT id);
    void OnGridHinzufuegen();
    void OnGridLoeschen();
    void OnTilgungsplan();
    void OnKondition();
    void OnStaffeln();
    void OnSchliessen();

    DECLARE_MESSAGE_MAP()

  private:
    // Converts a derived field back into the loan, then shows and stores.
    void derived();
    void storeAll();
    // A company default is written only by a user with the maximum rights.
    void setDefault(const char* key, const CMoney& betrag);

    bool m_bAllesSpeichern = false;
};
