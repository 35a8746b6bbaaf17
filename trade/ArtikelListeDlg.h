#pragma once
// CArtikelListeDlg: the list of the trade articles. Kind 0 lists articles by reference, creates,
// edits, copies and deletes them, jumps to an article by the beginning of its reference and hands
// one back to the caller ("Übernehmen"). Kinds 1 to 3 are backorder lists (ordered from a
// manufacturer, open order lines of one customer, of all customers for one article); kind 4
// chooses the target article of a conversion. Deletions wait for OK; Cancel brings them back.

#include "controls/KVCtrlActiveText.h"
#include "trade/ListeArtikel.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

#include "trade/DlgItems.h"

#include <string>

class CArtikelListeDlg : public CDialog
{
  public:
    explicit CArtikelListeDlg(CWnd* parent = nullptr);
    ~CArtikelListeDlg() override;

    int Typ = 0;
    bool Uebernehmen = false;
    bool Uebernommen = false;
    int IDBeleg = 0;
    std::string Referenz;
    CMoney Menge;
    CListeArtikel m_Liste;

    BOOL OnInitDialog() override;
    void OnItemchangedListArtikel(NMHDR* hdr, LRESULT* result);
    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnUebernehmen();
    void OnOK() override;
    void OnCancel() override;
    void OnChangeSearchReferenz();
    void OnMonitor();
    void OnDblclkListArtikel(NMHDR* hdr, LRESULT* result);
    void OnKopie();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

  private:
    void enable(int id, bool on) { trade::EnableItem(*this, id, on); }
    void show(int id, bool on) { trade::ShowItem(*this, id, on); }
    void neuLaden(unsigned select);

    CClickField m_btnMonitor;
    CKVCtrlActiveText m_ctrlNeu, m_ctrlBearbeiten, m_ctrlLoeschen, m_ctrlUebernehmen, m_ctrlKopie;
};
