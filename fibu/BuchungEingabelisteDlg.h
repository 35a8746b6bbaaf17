#pragma once
// CBuchungEingabelisteDlg: the entered booking lines of the current data set. Lines deleted
// here go with their postings at once, yet stay revocable until the dialog ends: OK keeps the
// deletions, "Abbrechen" brings lines and postings back.

#include "fibu/ListeFibu.h"
#include "shell/BkDialog.h"

class CBuchungEingabelisteDlg : public CBkDialog
{
  public:
    explicit CBuchungEingabelisteDlg(CWnd* parent = nullptr);
    ~CBuchungEingabelisteDlg() override;

    // Deletes the lines with their postings, undo-recorded, all or none; false when refused.
    bool LoescheZeilen(const std::vector<unsigned>& ids);

    CListeBuchungEingaben m_Liste;
    CBuchungszeile m_Buchungszeile;
    CBuchung m_Buchung;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    void OnLoeschen();
    void OnSortieren();

    DECLARE_MESSAGE_MAP()

  private:
    void bearbeitet();
};
