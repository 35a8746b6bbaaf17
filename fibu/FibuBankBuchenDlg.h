#pragma once
// CFibuBankBuchenDlg: the panel beside the bank panel in which the statement lines are booked
// one after the other: amount, counter account, document number and text of the current
// line's booking, the bank account's postings with their running balance, and the booked
// balance of the line's day against the bank's. "+" books the line and goes on to the next.

#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "fibu/Bankkonto.h"
#include "fibu/EditKontoSuche.h"
#include "fibu/ListeBankBuchungen.h"
#include "shell/BkDialog.h"

#include <string>

class CFibuBankkontoDlg;

class CFibuBankBuchenDlg : public CBkDialog
{
  public:
    // Creates the window at once, hidden, owned by the bank panel.
    explicit CFibuBankBuchenDlg(CFibuBankkontoDlg* parent);
    ~CFibuBankBuchenDlg() override;

    void SetKonto(std::string konto);
    // The account's name and the booked balance of the current line's day, green when it
    // agrees with the bank's balance, else red.
    void ShowSaldo();
    // Takes the current statement line into the form.
    void LoadBankzeile();
    void ShowBuchungszeile(unsigned id);
    // A posting's booking line, from a double click in the postings.
    void LoadBuchungszeile(unsigned id);
    // Books the current statement line as entered; the booking replaces the line's earlier one.
    void Buchen();
    // F8: the chosen account becomes the line's counter account.
    void SetGegenkonto();
    // On to the next line whose amount is not zero.
    void Weiter();

    unsigned GetBuchungszeile() const { return m_nIDBuchungszeile; }
    COLORREF GetSaldoColor() const { return m_ctrlSaldo.GetTextcolor(); }

    CXLink m_ctrlLoeschen;
    CListeBankBuchungen m_ListeBuchungen;
    CXWnd m_ctrlSaldo;
    CXWnd m_ctrlKontoname;
    CListeKontenSuche m_ListeKonten;
    CEditBankBuchen m_ctrlBelegnr;
    CEditBankBuchen m_ctrlText;
    CEditBankBuchen m_ctrlBetrag;
    CEditKontoSuche m_ctrlKonto;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPlus();
    void OnWeiter();
    void OnLoeschen();
    void OnItemchangedBuchungen(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  private:
    // The parent's statement list read again (the current line stays) and the postings.
    void reloadLists();
    CBankkonto& zeile();

    CFibuBankkontoDlg* m_pBankDlg;
    unsigned m_nIDBuchungszeile = 0;
    // The booking line booked from the current statement line; 0 for none.
    unsigned m_nIDZeileDerBankzeile = 0;
};
