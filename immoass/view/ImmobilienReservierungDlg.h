#pragma once
// CImmobilienReservierungDlg: reserves the current property for the user's buyers through an
// agent for the configured number of days, and cancels reservations. Every button writes at
// once; OK and Cancel only close. A property holds at most two running reservations, shown
// side by side, the one with the smaller number on the left.

#include "core/Datum.h"
#include "immoass/lists/ListeReservierung.h"
#include "immoass/property/Erwerber.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/Reservierung.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/records/Vermittler.h"

class CImmobilienReservierungDlg : public CDialog
{
  public:
    explicit CImmobilienReservierungDlg(CWnd* parent = nullptr);

    CImmobilie m_Immobilie;
    // The end date of a reservation made now.
    CDatum m_DatumBis;

    CListeReservierung m_Liste1;
    CListeReservierung m_Liste2;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnReservieren();
    void OnAufheben1();
    void OnAufheben2();
    void aktualisieren();
    void setzen(UINT id, const std::string& text, bool reservieren, bool aufheben, UINT idReservieren,
                UINT idAufheben);

    CReservierung m_Reservierung;
    CErwerber m_Erwerber;
    CVermittler m_Vermittler;
    CComboBoxBasis m_comboVermittler;

    DECLARE_MESSAGE_MAP()
};
