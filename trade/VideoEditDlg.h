#pragma once
// CVideoEditDlg ("Videodaten bearbeiten"): one film of the video catalogue. Proposes the genres,
// series and directors in use, takes country and director from a film of the chosen series and
// keeps the cassette's total minutes equal on all its films. Enter walks through the fields.

#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/records/Video.h"

class CVideoEditDlg : public CDialog
{
  public:
    explicit CVideoEditDlg(CWnd* parent = nullptr);

    CVideo Video;

    // A film on a new cassette: the next free number is proposed; the number is taken when the
    // film is stored, and the user is told when another desk took the proposed one meanwhile.
    void AufNeueKassette();
    void Save();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnKillfocusKassette();
    void OnKillfocusSerie();

    DECLARE_MESSAGE_MAP()

  private:
    void FillCombos();

    CComboBox m_ctrlGenre, m_ctrlSerie, m_ctrlLand, m_ctrlRegie;

    int m_nNeueKassette = 0;
    int m_nKassette = 0, m_nJahr = 0, m_nBrutto = 0, m_nNetto = 0, m_nGesamt = 0;
    CString m_strGenre, m_strSerie, m_strTitel, m_strTitelOriginal, m_strLand, m_strRegie;
};
