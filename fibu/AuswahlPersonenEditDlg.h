#pragma once
// CAuswahlPersonenEditDlg keeps the selection of persons the entertainment receipts are given
// from; its changes are taken back by "Abbrechen".

#include "family/kvdata/records/AuswahlPersonen.h"
#include "fibu/ListePersonenAuswahl.h"
#include "shell/BkDialog.h"

class CAuswahlPersonenEditDlg : public CBkDialog
{
  public:
    explicit CAuswahlPersonenEditDlg(CWnd* parent = nullptr);
    ~CAuswahlPersonenEditDlg() override;

    CAuswahlPersonen m_Auswahl;
    CListePersonenAuswahl m_ListeDrin;
    CListePersonenAuswahl m_ListeDraussen;

    // The person of that row of either list joins or leaves the selection.
    void Hinzufuegen(int row);
    void Entfernen(int row);

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDblclkDrin(NMHDR* hdr, LRESULT* result);
    void OnDblclkDraussen(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  private:
    void laden();
};
