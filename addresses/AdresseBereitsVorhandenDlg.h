#pragma once
// The warning about similar addresses that already exist: it lists their letter heads and
// telephone numbers while an address is being entered, and only informs. A tick in "nicht mehr
// anzeigen" silences it for the life of the object (the edit dialog that owns it).

#include "platform/afx/Dialog.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

class CAdresseBereitsVorhandenDlg : public CDialog
{
  public:
    explicit CAdresseBereitsVorhandenDlg(CWnd* parent = nullptr);

    // Shows the dialog when other addresses match; -1 when nothing was shown, else the
    // dialog's result.
    int Check(CAdresse& adresse, CPerson& person);
    static std::string GetWhereString(CAdresse& adresse, CPerson& person);

    CString m_strText;
    int m_bNichtMehrAnzeigen = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnNichtMehrAnzeigen();

    CAdresse m_Adressen;

    DECLARE_MESSAGE_MAP()
};
