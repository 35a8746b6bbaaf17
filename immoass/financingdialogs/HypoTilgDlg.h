#pragma once
// The repayment panels of the financing calculator's input form: one per repayment kind of
// a loan (annuity, bullet repayment through a contract, fixed repayment amount, building
// society). Each shows the fields of its kind and writes the loan row itself whenever a
// changed field lost the focus; the input form calls the same two operations before it
// stores, prints or closes.

#include "controls/XLink.h"
#include "controls/XListBox.h"
#include "core/Global.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/financingdialogs/EditSet.h"
#include "immoass/financingdialogs/FinancingFields.h"
#include "family/kvdata/windows/Liste.h"
#include "shell/BkDialog.h"

class CImmobilie;

class CHypoTilgDlg : public CBkDialog
{
  public:
    CHypoTilgDlg(UINT templateId, CWnd* parent);
    ~CHypoTilgDlg() override;

    void OnKillFocusHandler() override { StoreDarlehen(); }
    virtual void ShowDarlehen() {}
    virtual void StoreDarlehen() {}

    CDarlehen* m_pDarlehen = nullptr;
    CImmobilie* m_pImmobilie = nullptr;
    financing::EditSet m_Edits;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    bool geladen() const { return m_pDarlehen && m_pDarlehen->ID != 0; }
    // Writes what this desk changed on the loan and shows it again after another desk's change.
    void speichern();

    CGlobal m_Global{0};
};

// Kind 0: initial repayment rate, term, monthly payment, yearly special repayment and the
// repayment stages.
class CHypoTilgAnDlg : public CHypoTilgDlg
{
  public:
    explicit CHypoTilgAnDlg(CWnd* parent);
    ~CHypoTilgAnDlg() override;
    void ShowDarlehen() override;
    void StoreDarlehen() override;

    CZinssatz m_Zinssatz;
    CTilgungssatz m_Tilgungssatz;
    CTilgungssatz m_TilgungssatzListe;
    CListe m_Liste;
    CXLink m_linkStaffeln;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnKillfocusTilgung();
    void OnKillfocusLaufzeit();
    void OnKillfocusKapitaldienst();
    void OnStaffeln();

    DECLARE_MESSAGE_MAP()
};

// Kind 1: the contract that repays the loan at its expiry.
class CHypoTilgEndDlg : public CHypoTilgDlg
{
  public:
    explicit CHypoTilgEndDlg(CWnd* parent);
    ~CHypoTilgEndDlg() override;
    void ShowDarlehen() override;
    void StoreDarlehen() override;
};

// Kind 2: a fixed repayment amount and its interval.
class CHypoTilgTiDlg : public CHypoTilgDlg
{
  public:
    explicit CHypoTilgTiDlg(CWnd* parent);
    ~CHypoTilgTiDlg() override;
    void ShowDarlehen() override;
    void StoreDarlehen() override;

    CXRadio m_Intervall;

  protected:
    BOOL OnInitDialog() override;
};

// Kind 3: the building-society contract and its loan.
class CHypoTilgBSVDlg : public CHypoTilgDlg
{
  public:
    explicit CHypoTilgBSVDlg(CWnd* parent);
    ~CHypoTilgBSVDlg() override;
    void ShowDarlehen() override;
    void StoreDarlehen() override;

    CXLink m_linkTilgung;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnKillfocusGebuehr();
    void OnTilgungLink();

    DECLARE_MESSAGE_MAP()
};
