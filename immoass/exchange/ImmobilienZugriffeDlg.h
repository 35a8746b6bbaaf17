#pragma once
// CImmobilienZugriffeDlg: the recorded online accesses of sales agents to properties within a
// period, for billing them; the caption gives their number.

#include "core/Datum.h"
#include "immoass/exchange/ListeZugriffe.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CImmobilienZugriffeDlg : public CDialog
{
  public:
    explicit CImmobilienZugriffeDlg(CWnd* parent = nullptr);
    ~CImmobilienZugriffeDlg() override;

    // Reloads the list and sets the caption.
    void Aktualisieren();

    CEditDatum m_editVon;
    CEditDatum m_editBis;
    CString m_strVon;
    CString m_strBis;
    CListeZugriffe m_Liste;
    int m_bZusammenfassen = 0;
    CDatum m_datVon;
    CDatum m_datBis;
    CDatum m_datHeute;
    CString m_strCaption;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter closes only from the close button; elsewhere it moves on to the next field.
    void OnOK() override;
    void OnKillfocusVon();
    void OnKillfocusBis();
    void OnZusammenfassen();

    DECLARE_MESSAGE_MAP()
};
