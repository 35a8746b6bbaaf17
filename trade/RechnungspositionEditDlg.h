#pragma once
// CRechnungspositionEditDlg: one line of an invoice of the older invoice view: quantity, name,
// text, unit price and revenue account, optionally taken over from an article of the article
// list. The line is written only when button 1 was relabelled "S&peichern" (a typed change,
// a spin step or a take-over); Cancel undoes the line's recorded changes.

#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvhandel/records/RechnungY.h"
#include "family/kvhandel/records/Rechnungsposition.h"

class CRechnungspositionEditDlg : public CDialog
{
  public:
    explicit CRechnungspositionEditDlg(CWnd* parent = nullptr);

    CRechnungY m_Rechnung;
    CRechnungsposition m_Position;

    // Writes the texts into the line and stores it (by ID, or as a new line of the invoice).
    void Save();

    CString m_strBezeichnung, m_strMenge = "1", m_strEinzelpreis, m_strText, m_strErloeskonto;
    CKvButton m_btnArtikelliste;
    CEditAutokorrektur m_ctrlText, m_ctrlBezeichnung;
    CEditMoney m_ctrlEinzelpreis, m_ctrlMenge;
    CSpinButtonCtrl m_ctrlSpin;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnArtikelliste();
    void OnDeltaposSpin(NMHDR* hdr, LRESULT* result);

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

  private:
    void markChanged();
};
