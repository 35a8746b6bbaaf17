#pragma once
// The connection dialog of a database server: server, port or socket, user, password,
// database and the TLS certificate authority. It tries the connection before it closes, so
// only settings that work are saved.

#include "core/Verbindung.h"
#include "family/kvdata/windows/KvAppServer.h"
#include "shell/BkDialog.h"

#include <utility>

class CConnectDlg : public CBkDialog
{
  public:
    // error: why the saved settings failed, shown above the fields (empty: nothing failed).
    CConnectDlg(const KvServerProfile& profile, const CString& error, CWnd* parent);
    ~CConnectDlg() override;

    // The open connection after IDOK; the caller takes it over.
    CVerbindung TakeConnection() { return std::move(m_Verbindung); }
    const KvServerProfile& GetProfile() const { return m_Profile; }

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // Escape gives up like "Abbrechen": nothing here is stored before the OK button runs.
    void OnCancel() override { CDialog::OnCancel(); }

  private:
    KvServerProfile m_Profile;
    CString m_strError;
    CString m_strPort;
    CVerbindung m_Verbindung;
};
