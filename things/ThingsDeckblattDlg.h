/*
 * Declares a dialog that keeps the selection record m_Sel beside its edit fields and overrides the
 * lost-focus hook, the point at which typed text can be taken over.
 */
#pragma once
// A catalogue's cover-page data, each field written when it is left.

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "things/ThingsDialog.h"
#include "things/catalogue/ThingSel.h"

class CThingsDeckblattDlg : public CThingsDialog
{
  public:
    explicit CThingsDeckblattDlg(CWnd* parent);
    ~CThingsDeckblattDlg() override;

    void ShowCatalogue(unsigned id);
    void LoadControls();

    CXEdit m_Titel, m_Projekt, m_Kunde, m_Status, m_Text;
    CXWnd m_lProjekt, m_lKunde, m_lStatus;
    CXLink m_linkSchliessen;
    CThingSel m_Sel;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnKillFocusHandler() override;
    void OnSchliessen();
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

  private:
    // Kept between size messages, so a resize can be taken as a difference.
    CSize m_sizeLast;
};
