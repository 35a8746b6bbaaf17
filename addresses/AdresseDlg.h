#pragma once
// CAdresseDlg: the address card as a free-standing, modeless window for modules that show the
// parties of their records without leaving their own window. The caller keeps the object, shows
// it for each record with a caption and a role, and is told whenever the user puts another
// address into that role from the card.

#include "addresses/AdresseKarte.h"
#include "controls/XEdit.h"
#include "shell/BkDialog.h"

// The caller's side of the card: told the address now shown, its contact person and the role
// the caller passed; (0, 0, role) once the shown address was deleted.
class CAdresseDlgListener
{
  public:
    virtual ~CAdresseDlgListener() = default;
    virtual void OnAdresseChanged(int idAdr, int idPerson, const CString& rolle) = 0;
};

class CAdresseDlg : public CBkDialog, public CAdresseKarte
{
  public:
    // Made at once, hidden, beside the parent.
    explicit CAdresseDlg(CWnd* parent);
    ~CAdresseDlg() override;

    // Shows the address; a non-empty caption becomes the header, a non-zero person the address's
    // contact. The role and the listener (may be null) stay until the next call.
    void ShowAdresse(int idAdr, int idPerson, const CString& caption, const CString& rolle,
                     CAdresseDlgListener* listener);
    void DisplayAdresse(int idAdr) override;

    const CString& GetRolle() const { return m_strRolle; }

    CXEdit m_ctrlHeader;

    void OnTimer(UINT_PTR id);
    void OnBild();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    CWnd* KartenFenster() override { return this; }
    void NachSuchen() override;
    void NachBearbeiten() override;
    void NachPersonenwahl() override;
    void NachLoeschen(int idAdr) override;
    LRESULT OnDisplayAdresseMessage(WPARAM, LPARAM idAdr);
    // A right click in the relations list stays in the list.
    void OnRclickNichts(NMHDR*, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  private:
    void melden(int idAdr, int idPerson);
    void schliessen();

    CAdresseDlgListener* m_pListener = nullptr;
    CString m_strRolle;
};
