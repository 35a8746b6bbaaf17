#pragma once
// CWareUmbauDlg: the conversion of a stock item into another article. Automaticstart lets the
// user pick the target article, then opens the dialog, which books the conversion at once: the
// item goes in, a new item of the target comes out. Further items are taken from stock into the
// conversion or come out of it; OK keeps everything, Cancel takes back what went through the
// dialog's own records, the conversion's booking included.

#include "controls/KVCtrlActiveText.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"
#include "trade/ListeHandel.h"

#include <string>

class CWareUmbauDlg : public CDialog
{
  public:
    explicit CWareUmbauDlg(CWnd* parent = nullptr);
    ~CWareUmbauDlg() override;

    // The whole conversion: 1 when it was kept, 2 when it was abandoned at any step.
    int Automaticstart();

    unsigned IDWare = 0;
    unsigned IDUmbau = 0;
    unsigned IDKreditor = 0;
    CWare m_Ware;
    CKreditor m_Kreditor;
    std::string ZielReferenz;
    CListeUmbauPos m_ListeOutput;
    CListeUmbauPos m_ListeInput;
    int m_bBriefpapier = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnItemchangedListUmbauInput(NMHDR* hdr, LRESULT* result);
    void OnItemchangedListUmbauOutput(NMHDR* hdr, LRESULT* result);
    void OnNewInput();
    void OnEditInput();
    void OnDeleteInput();
    void OnNewOutput();
    void OnEditOutput();
    void OnDeleteOutput();
    void OnMonitor();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

  private:
    void neuLaden();
    void auswahlGeaendert(CListeUmbauPos& liste, NMHDR* hdr, int bearbeiten, int loeschen);
    // Edits the selected item of the list in the article dialog.
    void bearbeiten(CListeUmbauPos& liste);

    CClickField m_btnMonitor;
    CKVCtrlActiveText m_ctrlInputNeu, m_ctrlInputBearbeiten, m_ctrlInputLoeschen;
    CKVCtrlActiveText m_ctrlOutputNeu, m_ctrlOutputBearbeiten, m_ctrlOutputLoeschen;
};
