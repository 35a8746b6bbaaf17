#pragma once
// CAktivitaetenAuswertenDlg: the activities counted by title under a date range, a title filter
// and a user; the addresses of the chosen title become the user's selection.

#include "addresses/AktivitaetenAuswertung.h"
#include "controls/XEdit.h"
#include "lists/ListeAdresse.h"
#include "lists/MyList.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/windows/Vorgang.h"
#include "shell/BkDialog.h"

class CAktivitaetenAuswertenDlg : public CBkDialog
{
  public:
    explicit CAktivitaetenAuswertenDlg(CWnd* parent = nullptr);
    ~CAktivitaetenAuswertenDlg() override;

    CMyList m_ListeAktivitaeten;
    CListeAdresse m_ListeErgebnis;
    CXEdit m_ctrlVon;
    CXEdit m_ctrlBis;
    CComboBoxBasis m_ctrlTitel;
    CComboBoxBasis m_ctrlUser;

    BOOL m_bNegativ = FALSE;
    BOOL m_bNeueAuswahl = TRUE;
    BOOL m_bHinzufuegen = FALSE;
    CString m_strTitelFilter;
    std::string m_strTitel; // the title of the chosen row

    // Reads the controls into a filter.
    CAktivitaetenFilter Filter();
    // Unselects the rows and counts again under the current filter.
    void ReloadAktivitaeten();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFilterChanged();
    void OnItemchangedAktivitaeten(NMHDR* hdr, LRESULT* result);
    void OnDblclkErgebnis(NMHDR* hdr, LRESULT* result);
    void OnMonitor();
    void OnPrinter();
    void OnWord();
    void OnZuordnen();
    void OnExcel();
    void OnEmail();
    void OnSchliessen();

    DECLARE_MESSAGE_MAP()

  private:
    void enableButtons(bool enable);
    static long dateOf(CXEdit& edit);

    CAktivitaetenAuswertung m_Auswertung;
    CVorgang m_Vorgang;
    CVorgangStandard m_Standard;
    CUser m_User;
};
