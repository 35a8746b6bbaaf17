#pragma once
// CDatenstammAnlegenDlg: creates a bookkeeping data set (its registry row and its database),
// or edits the registry row of the data set whose name is typed. It can copy another data
// set's chart of accounts into the named one and carry another data set's balances forward
// as opening postings.

#include "core/Datenstamm.h"
#include "core/Global.h"
#include "fibu/EditKonto.h"
#include "fibu/ListeFibu.h"
#include "family/kvdata/windows/FieldControls.h"
#include "shell/BkDialog.h"

class CDatenstammAnlegenDlg : public CBkDialog
{
  public:
    explicit CDatenstammAnlegenDlg(CWnd* parent = nullptr);
    ~CDatenstammAnlegenDlg() override;

    // Settings keys of the three carry-forward accounts.
    static const char* const kVortragSachkonten;
    static const char* const kVortragDebitoren;
    static const char* const kVortragKreditoren;

    CString m_strName;
    // Whether blanks of the typed name were replaced, to be told when the data set is made.
    bool m_bBlanksErsetzt = false;
    CString m_strFirma;
    CString m_strOrt;
    CString m_strForderungen = "1400";
    CString m_strVerbindlichkeiten = "1600";
    CString m_strBeginn;
    CString m_strEnde;
    BOOL m_bKontenrahmen = FALSE;
    BOOL m_bEBWerte = FALSE;
    CString m_strVortragSachkonten;
    CString m_strVortragDebitoren;
    CString m_strVortragKreditoren;
    CString m_strEBDatum;
    CString m_strEBText = "Eröffnungsbilanzwert";

    CDatenstamm m_Datenstamm;
    CGlobal m_Global;
    CListeDatenstamm m_Liste;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnKillfocusName();
    void OnKillfocusBeginn();
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnJetztUebernehmen();

    // The named data set's chart from the chosen one; nothing when the chart holds accounts.
    // False when the copy failed (the user has been told).
    bool KontenrahmenKopieren(const CString& database);
    // A new data set whose chart is still empty is offered the chart that ships with the program.
    void StandardKontenrahmenAnbieten(const CString& database);
    // The chosen data set's balances as opening postings of the named data set, all or none.
    // False when they failed (a refused or lost write has been told).
    bool EBWerteBuchen(const CString& database);

    DECLARE_MESSAGE_MAP()

  private:
    // The database of the data set chosen in the list for a ticked step; empty when the step
    // is not ticked, not exactly one row is chosen, or (after telling so) the name may not
    // reach SQL.
    CString quelleDatabase(BOOL angehakt);
    bool genauEinerGewaehlt();
    // Fills the form from the data set's row as read.
    void zeigen();

    CEditStandard m_ctrlName;
    CEditKonto m_ctrlForderungen;
    CEditKonto m_ctrlVerbindlichkeiten;
    CEditDatum m_ctrlBeginn;
    CEditDatum m_ctrlEnde;
    CEditKonto m_ctrlVortragSachkonten;
    CEditKonto m_ctrlVortragDebitoren;
    CEditKonto m_ctrlVortragKreditoren;
    CEditDatum m_ctrlEBDatum;
    CEditAutokorrektur m_ctrlEBText;
};

// A data set's date field: exactly ten characters make a date, anything else an empty one.
CDatum DatenstammDatum(const CString& text);
