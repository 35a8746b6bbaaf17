#pragma once
// CVerwanteBuchungenDlg: the postings whose IDs lie around one posting, so that the whole
// booking line with its tax postings shows and single postings can be deleted. Deletions are
// written at once; OK keeps them, "Abbrechen" brings them back.

#include "fibu/ListeFibu.h"
#include "shell/BkDialog.h"

class CVerwanteBuchungenDlg : public CBkDialog
{
  public:
    explicit CVerwanteBuchungenDlg(CWnd* parent = nullptr);
    ~CVerwanteBuchungenDlg() override;

    // The posting the list is loaded around; set before DoModal.
    int m_nIDBuchung = 0;
    CListeVerwanteBuchungen m_Liste;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnLoeschen();

    DECLARE_MESSAGE_MAP()
};
