#pragma once
// CWaageDlg ("Waage"): the shop till. Everything is typed into one input field: digits make
// the quantity (grams for articles sold by the kilogram), letters look an article up by name,
// the arrow keys walk the article list, Enter books onto the current receipt, F5 opens a
// receipt and F8 prints it. Receipts and lines are written at once.

#include "controls/KVCtrlActiveText.h"
#include "lists/MyList.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "trade/records/Kassenartikel.h"
#include "trade/records/Kassenbeleg.h"
#include "trade/records/Kassenposition.h"

#include <string>

class CWaageDlg;

class CWaageEdit : public CEdit
{
  public:
    CMyList* m_pArtikel = nullptr;
    CWaageDlg* m_pDlg = nullptr;
    // The letters typed for the article look-up.
    std::string m_strSuche;

    // A character: digits and Backspace go in (and end the look-up); anything else is dropped.
    // Returns whether the character goes into the field.
    bool OnChar(UINT ch);
    // A key with its virtual-key code; false when the field's own handling takes it.
    bool OnKeyDown(UINT key);

  protected:
    void BindControlEvents() override;
};

class CWaageDlg : public CDialog
{
  public:
    explicit CWaageDlg(CWnd* parent = nullptr);
    ~CWaageDlg() override;

    CKVCtrlActiveText m_ctrlReparieren, m_ctrlStatistik, m_ctrlLoeschen, m_ctrlBearbeiten, m_ctrlHinzufuegen,
        m_ctrlTextDrucken, m_ctrlDrucken, m_ctrlSchliessen;
    CMyList m_Belege;
    CWaageEdit m_Eingabe;
    CMyList m_Positionen;
    CMyList m_ArtikelListe;
    CKassenbeleg m_Beleg;
    CKassenartikel m_Artikel;
    CKassenposition m_Position;
    CMyFont m_EingabeFont;
    CMyFont m_AnzeigeFont;

    // The PDF written last (price tags or receipt), for whoever wants to read it back.
    std::string m_strLetzteDatei;

    void Buchen();
    void NeuerBeleg();
    void UpdateList_Belege();
    void UpdateList_Positionen();
    void UpdateList_Artikel();
    void UpdateSumme();
    void DruckeBeleg();

    void OnOK() override;
    void OnCancel() override;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnReparieren();
    void OnStatistik();
    void OnLoeschen();
    void OnBearbeiten();
    void OnHinzufuegen();
    void OnTextDrucken();
    void OnDrucken();
    void OnSchliessen();
    void OnRdblclkPositionen(NMHDR* hdr, LRESULT* result);
    void OnRdblclkBelege(NMHDR* hdr, LRESULT* result);
    void OnItemchangedBelege(NMHDR* hdr, LRESULT* result);
    void OnItemchangedArtikel(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  private:
    // Reloads the receipts and keeps the current receipt selected.
    void belegeNeuLaden();
    void artikelAuswahlNachDialog(unsigned id);
};
