#pragma once
// CSQLCommand: the administrator's SQL console. A typed statement is tidied, run on the main
// connection and its rows shown; every statement run is kept in the history, except one that
// carries a password. Without the maximum rights the console only shows (read-only).

#include "core/SQLStatement.h"
#include "core/Tabelle.h"
#include "platform/afx/Controls.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/records/SqlKonsole.h"
#include "family/kvdata/windows/Liste.h"

#include <memory>

class CSQLCommand : public CDialog
{
  public:
    explicit CSQLCommand(CWnd* parent = nullptr);
    ~CSQLCommand() override;

    CString m_strStatement;
    CString m_strMeldung;
    CString m_strZeilen;
    CString m_strBetroffen;

    // The log line of the last run (the statement left out when it carries a password).
    const CString& GetLastLogLine() const { return m_strLastLog; }

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnAusfuehren();
    void OnSelchangeDatenbanken();
    void OnZurueck();
    void OnNaechster();
    void OnLetzter();
    void OnLoeschen();

    DECLARE_MESSAGE_MAP()

  private:
    void showStatement(const std::string& statement);
    // The console only shows: the statement cannot be typed, run or deleted.
    void nurLesen();
    // Whether the user still has the maximum rights; when not, the console turns read-only
    // and the user is told.
    bool darfNoch();

    // Declared before the list: the list frees its rows through it.
    CTabelle m_Tabelle;
    CListe m_Liste;
    CComboBox m_Datenbanken;
    CComboBox m_Tabellen;
    CEdit m_Statement;
    CKvButton m_Ausfuehren;
    CSqlKonsole m_Konsole;
    CSQLStatement m_History;
    CString m_strLastLog;
    bool m_bMaxRights = false;
};
