#pragma once
// CImmobilienKaufvertragsdatenDlg: the land-register and notary data of one property that the
// purchase-contract and brokerage pages print, and the company's agent for the brokerage order.
// The dialog edits the caller's record directly and writes it only when it saves (OK, or before
// handing the data to a selection of other properties): only the fields this desk changed, over
// the values it showed.

#include "controls/XEdit.h"
#include "immoass/property/Immobilie.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CImmobilienKaufvertragsdatenDlg : public CDialog
{
  public:
    explicit CImmobilienKaufvertragsdatenDlg(CWnd* parent = nullptr);

    CImmobilie* m_pImmobilie = nullptr;

    // False when nothing was written (the user has been told): a write failed, another desk
    // changed a field this desk changed too (the dialog then shows the property as it is now),
    // or it deleted the property.
    bool Speichern();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnZuweisen();

    DECLARE_MESSAGE_MAP()

  private:
    // The fields from the caller's record.
    void zeigen();

    // The property as the dialog showed it or last wrote it.
    CImmobilie m_Gelesen;
    bool m_bGeloescht = false;
    CEditMoney m_editNutzflaeche;
    CEditStandard m_editGrundbuch, m_editFlur, m_editMiteigentum, m_editBlatt, m_editFlurstueck;
    CXEdit m_editNotariat, m_editNotar, m_editDatum, m_editFinanzierungszusage, m_editBeauftragter;
    CString m_strNutzflaeche, m_strGrundbuch, m_strFlur, m_strMiteigentum, m_strBlatt, m_strFlurstueck;
};
