#pragma once
// CBewirtungsbelegeDlg: the entertainment receipts of the current data set with their persons.
// Every change is written at once and stays; "Drucken" writes the chosen receipts two side by
// side as an HTML page.

#include "fibu/ListePersonenAuswahl.h"
#include "fibu/ListeFibu.h"
#include "family/kvdata/windows/FieldControls.h"
#include "shell/BkDialog.h"

#include <string>
#include <vector>

// The next day after the latest receipt, the day before the earliest; today without receipts.
CDatum BewirtungNaechsterTag(CBewirtungsbeleg& beleg);
CDatum BewirtungVorigerTag(CBewirtungsbeleg& beleg);

// The HTML page of receipts, two per row of an outer table: the forms in the order given, an
// odd last one beside an empty form. Values are escaped.
std::string BewirtungsbelegeHtml(const std::vector<unsigned>& ids);

class CBewirtungsbelegeDlg : public CBkDialog
{
  public:
    explicit CBewirtungsbelegeDlg(CWnd* parent = nullptr);
    ~CBewirtungsbelegeDlg() override;

    void Show(bool select);
    void Save();
    void FillAnlass();
    // The person of that row of the selection list joins the receipt; of the receipt's own
    // list leaves it.
    void PersonHinzufuegen(int row);
    void PersonEntfernen(int row);
    // The page of the chosen receipts, shown by the main window; its file name.
    CString Drucken();

    CBewirtungsbeleg m_Beleg;
    CBewirtungsbelegPeronenliste m_Personen;
    CString m_strTag;
    CString m_strAnlass;
    CString m_strBetrag;
    BOOL m_bAbsteigend = FALSE;

    CListeBewirtungsbelege m_Liste;
    CListePersonenBewirtungsbeleg m_ListePersonen;
    CListePersonenAuswahl m_ListeAuswahl;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnHinzufuegen();
    void OnLoeschen();
    void OnPersonenWaehlen();
    void OnDrucken();
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkAuswahl(NMHDR* hdr, LRESULT* result);
    void OnDblclkPersonen(NMHDR* hdr, LRESULT* result);
    void OnKillfocusAnlass();
    void OnSelchangeAnlass();
    void OnKillfocusTag();
    void OnKillfocusBetrag();
    void OnDeltaposTag(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  public:
    CSpinButtonCtrl m_ctrlTagSpin;
    CComboBox m_ctrlAnlass;

  private:
    void felderFreigeben(bool an);

    CEditDatum m_ctrlTag;
    CEditMoney m_ctrlBetrag;
    bool m_bFuellt = false;
};
