#pragma once
// CKVKalender: the data library's calendar. It shows a date and a time; OK (1) keeps them,
// "Entfernen" ends with 3 (the caller removes the date), Cancel with 2.

#include "core/Datum.h"
#include "core/Zeit.h"
#include "platform/afx/CommonControls.h"
#include "platform/afx/Controls.h"

class CKVKalender : public CDialog
{
  public:
    enum
    {
        RESULT_ENTFERNEN = 3
    };

    explicit CKVKalender(CWnd* parent = nullptr);

    // Preset before DoModal (an unset date shows today); the choice afterwards.
    CDatum m_Datum;
    CZeit m_Zeit;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnEntfernen();

    CDateTimeCtrl m_ctlDatum;
    CEdit m_editZeit;

    DECLARE_MESSAGE_MAP()
};
