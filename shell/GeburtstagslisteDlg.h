#pragma once
// CGeburtstagslisteDlg: the persons whose birthday lies in a window of days round a
// reference date, optionally only the important ones not yet congratulated this year and
// only those of one agent's addresses. Browsing makes each row's person its address's
// contact for the panels; closing takes that back.

#include "controls/XEdit.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "lists/ListeGeburtstage.h"
#include "platform/afx/Controls.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "shell/BkDialog.h"

#include <functional>

class CMenu;

class CGeburtstagslisteDlg : public CBkDialog
{
  public:
    explicit CGeburtstagslisteDlg(CWnd* parent = nullptr);
    ~CGeburtstagslisteDlg() override;

    // Runs the dialog when the user's settings ask for it at program start.
    void OpenAtStartup();
    // Whether an important birthday not yet done this year lies in the window round today.
    bool HasImportantBirthdays();
    // The menu of a right click on the list, checked for the loaded person.
    void BuildContextMenu(CMenu& menu);

    // The day that counts as today; null is the real one. Read at construction.
    static void SetToday(std::function<CDatum()> today);

    CKvButton m_btnNurWichtigeStart;
    CXEdit m_editDatum;
    CShowTelefonblock m_ctrlTelefonblock;
    CShowAdresse m_ctrlAdresse;
    CEditStandard m_editRueckschau;
    CEditStandard m_editVorschau;
    CListeGeburtstage m_Liste;
    CSpinButtonCtrl m_spinRueckschau;
    CSpinButtonCtrl m_spinVorschau;
    CComboBoxBasis m_comboVermittler;
    CAdresse m_Adresse;
    CPerson m_Person;
    CUserVal m_UserVal;
    CVermittler m_Vermittler;
    int m_nVorschau = 0;
    int m_nRueckschau = 0;
    BOOL m_bBeimStart = TRUE;
    BOOL m_bNurWichtige = FALSE;
    BOOL m_bNurWichtigeStart = FALSE;
    int m_nVermittler = -1;
    int m_nTagDesJahres = 1;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnReload();
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    void OnRclickListe(NMHDR* hdr, LRESULT* result);
    void OnDeltaposVorschau(NMHDR* hdr, LRESULT* result);
    void OnDeltaposRueckschau(NMHDR* hdr, LRESULT* result);
    void OnNurWichtige();
    void OnBeimStart();
    void OnNurWichtigeStart();
    void OnSchliessen();
    void OnWichtig();
    void OnErledigt();

    DECLARE_MESSAGE_MAP()

  private:
    void readControls();
    void showMembers();
    void reload();
    // The list's WHERE clause; empty when the reference date cannot be read.
    std::string condition();
    // The first day of the window of the last condition().
    CDatum m_FensterBeginn;
    int jahr() const { return int(m_Heute.Long() / 10000); }

    CDatum m_Heute;
    bool m_bGeladen = false;
};
