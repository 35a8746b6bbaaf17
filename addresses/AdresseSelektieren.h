#pragma once
// CAdresseSelektieren: the user's stored address selection, built from property criteria, a
// post-code range and an agent, inspected and thinned out by hand.

#include "addresses/AdresseSelektion.h"
#include "lists/ListeAdresse.h"
#include "addresses/ListeEigenschaften.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/records/Vermittler.h"
#include "shell/BkDialog.h"

// The e-mail editor, run with each address of the owner's selection once as a receiver.
void EmailAnAuswahl(CWnd* parent, unsigned owner);

class CAdresseSelektieren : public CBkDialog
{
  public:
    explicit CAdresseSelektieren(CWnd* parent = nullptr);
    ~CAdresseSelektieren() override;

    CListeEigenschaften m_ListeEigenschaften;
    CListeEigenschaften m_ListeKriterien;
    CListeAdresse m_ListeErgebnis;
    CComboBoxBasis m_ctrlVermittler;

    BOOL m_bBisherige = FALSE;
    BOOL m_bNeueAuswahl = TRUE;
    BOOL m_bNegativ = FALSE;
    CString m_strPlzVon;
    CString m_strPlzBis;
    CString m_strVermittler;

    CAdresseSelektion& GetSelektion() { return m_Selektion; }
    // Reads the controls and computes, unless the previous selection is to be used as it stands.
    bool Compute();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Return closes only at the closing button; elsewhere it moves on.
    void OnOK() override;
    void OnSchliessen();
    void OnDblclkEigenschaften(NMHDR* hdr, LRESULT* result);
    void OnDblclkKriterien(NMHDR* hdr, LRESULT* result);
    void OnDblclkErgebnis(NMHDR* hdr, LRESULT* result);
    void OnMonitor();
    void OnPrinter();
    void OnKorvane();
    void OnWord();
    void OnZuordnen();
    void OnExcel();
    void OnEmail();
    void OnLoeschen();
    void OnBisherige();

    DECLARE_MESSAGE_MAP()

  private:
    void enableZuordnen();
    void loadLists();
    void show();
    // True, after telling the user, when the selection holds no address to work on.
    bool auswahlLeer();
    void refreshBisherige();
    unsigned textID(CListeEigenschaften& liste, int item);

    CAdresseSelektion m_Selektion;
    CVermittler m_Vermittler;
};
