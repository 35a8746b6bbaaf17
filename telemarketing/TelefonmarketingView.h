#pragma once
// CTelefonmarketingView: the form of the telemarketing module. It hosts the work list with the
// customer card, the administration and the prospect editor as modeless children, chooses at start from the
// user's roles (administrator, agent, appointment setter) which of them is shown, and switches
// between them on the messages the children post.

#include "controls/XFormView.h"
#include "controls/XWnd.h"

class CPkEditDlg;
class CTLEditDlg;
class CTLWorkDlg;
class CTelefonmarketingAdmin;

class CTelefonmarketingView : public CXFormView
{
    DECLARE_DYNCREATE(CTelefonmarketingView)

  public:
    CTelefonmarketingView();
    ~CTelefonmarketingView() override;

    void OnInitialUpdate() override;

    CTLEditDlg* GetEditDlg() const { return m_pEditDlg; }
    CTLWorkDlg* GetWorkDlg() const { return m_pWorkDlg; }
    CPkEditDlg* GetPkEditDlg() const { return m_pPkEditDlg; }
    CTelefonmarketingAdmin* GetAdmin() const { return m_pAdmin; }

    CXWnd m_ctrlLogo;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT OnAdministration(WPARAM, LPARAM);
    LRESULT OnArbeitsliste(WPARAM mode, LPARAM id);
    LRESULT OnPkOeffnen(WPARAM mode, LPARAM idPerson);
    void OnWindowPosChanged(void* pos);
    void OnNichtAusgegebene() { adminBefehl(30084); }
    void OnAlle() { adminBefehl(30064); }
    void OnKeine() { adminBefehl(30065); }
    void OnDrucken() { adminBefehl(57607); }

    DECLARE_MESSAGE_MAP()

  private:
    void makePartners();
    void showPair();
    void adminBefehl(UINT id);

    CTLEditDlg* m_pEditDlg = nullptr;
    CTLWorkDlg* m_pWorkDlg = nullptr;
    CPkEditDlg* m_pPkEditDlg = nullptr;
    CTelefonmarketingAdmin* m_pAdmin = nullptr;
};
