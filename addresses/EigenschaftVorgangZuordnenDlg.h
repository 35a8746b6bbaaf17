/*
 * Gathers in one dialog object the records it works on, the controls that show them and plain
 * strings beside those controls. The data members are public, so a caller can reach them around
 * the dialog's run, while the handlers are protected and meant to be entered through the message
 * map.
 */
#pragma once
// CEigenschaftVorgangZuordnenDlg: applies one step to every address of the current user's
// selection: a property attached or removed, an activity inserted or removed, the agent set.

#include "platform/afx/Dialog.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/Vorgang.h"

class CEigenschaftVorgangZuordnenDlg : public CDialog
{
  public:
    explicit CEigenschaftVorgangZuordnenDlg(CWnd* parent = nullptr);
    ~CEigenschaftVorgangZuordnenDlg() override;

    CVermittler m_Vermittler;
    CVorgangStandard m_VorgangStandard;
    CEigenschaft m_Eigenschaft;
    CKvButton m_btnVorgangZuordnen;
    CKvButton m_btnVorgangEntfernen;
    CKvButton m_btnVermittlerZuordnen;
    CKvButton m_btnEigenschaftZuordnen;
    CKvButton m_btnEigenschaftEntfernen;
    CListe m_ListeEigenschaften;
    CComboBoxBasis m_comboVorgang;
    CEditDatum m_editDatum;
    CComboBoxBasis m_comboVermittler;
    CString m_strVermittler;
    CString m_strDatum;
    CString m_strZeit;
    CString m_strVorgang;
    unsigned m_nIDEigenschaftText = 0;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // Handler for a list notification: hdr is the common header of a larger structure, and the
    // answer goes back through result because the method itself returns nothing.
    void OnItemchangedEigenschaften(NMHDR* hdr, LRESULT* result);
    void OnVorgangGeaendert();
    void OnVermittlerGeaendert();
    void OnEigenschaftZuordnen();
    void OnEigenschaftEntfernen();
    void OnVorgangZuordnen();
    void OnVorgangEntfernen();
    void OnVermittlerZuordnen();

    DECLARE_MESSAGE_MAP()
};
