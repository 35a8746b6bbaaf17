#pragma once
// CGrundbuchEditDlg: the land-register entry of one unit or of one garage, a modeless pane the
// unit list creates once and shows with Load. Every field is stored when it is left; there is
// no OK or Cancel, "Schließen" only hides the pane.

#include "controls/XButton.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "propadmin/records/Grundbuch.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMGarage.h"
#include "shell/BkDialog.h"

class CIMListDlg;

class CGrundbuchEditDlg : public CBkDialog
{
  public:
    explicit CGrundbuchEditDlg(CWnd* parent);
    ~CGrundbuchEditDlg() override;

    void SetListDlg(CIMListDlg* list) { m_pListDlg = list; }
    // The entry of the unit when idEinheit is not 0, else that of the garage idGarage.
    void Load(int idEinheit, int idGarage);
    void ShowData();
    void Save();

    void OnKillFocusHandler() override;

    CGrundbuch m_Grundbuch;
    CIMEinheit m_Einheit;
    CIMGarage m_Garage;

    CXButton m_Sondernutzungsrecht;
    CXEdit m_Von, m_Blatt, m_Flur, m_Flurstueck, m_Nutzflaeche, m_Miteigentum, m_Text;
    CXLink m_Schliessen;
    CXWnd m_Titel, m_Bezeichnung;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSondernutzungsrecht();
    void OnSchliessen();
    void OnSize(UINT type, int cx, int cy);

    CIMListDlg* m_pListDlg = nullptr;
    CSize m_sizeClient{0, 0};

    DECLARE_MESSAGE_MAP()
};
