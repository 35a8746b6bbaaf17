#pragma once
// The two equity dialogs of a property offer. CImmobilienEigenkapitalAufteilenDlg splits the
// equity into the liquid part and two named parts (columns of the property), writing each
// change at once; CImmobilienEigenkapitalTextDlg edits the free equity text of one buyer of
// the property, a row that opening makes and Cancel takes back.

#include "core/Global.h"
#include "immoass/property/ImmoErwerberText.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CAdresse;
class CImmobilie;

class CImmobilienEigenkapitalAufteilenDlg : public CDialog
{
  public:
    explicit CImmobilienEigenkapitalAufteilenDlg(CWnd* parent = nullptr);

    CImmobilie* m_pImmobilie = nullptr;
    CGlobal m_Global{0};
    CEditStandard m_editText2, m_editText3;
    CEditMoney m_editBetrag2, m_editBetrag3;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnKillfocusBetrag();
    void OnKillfocusText2();
    void OnKillfocusText3();

    DECLARE_MESSAGE_MAP()

  private:
    void show();
    void store();
    // A part's name becomes the company's default for empty names; only for a user with the
    // maximum rights.
    void setDefault(const char* key, const CEditStandard& edit);
};

class CImmobilienEigenkapitalTextDlg : public CDialog
{
  public:
    explicit CImmobilienEigenkapitalTextDlg(CWnd* parent = nullptr);

    CAdresse* m_pErwerber = nullptr;
    CImmobilie* m_pImmobilie = nullptr;
    CImmoErwerberText m_Text;
    CEditStandard m_editText;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
};
