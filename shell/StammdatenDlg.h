#pragma once
// CStammdatenDlg: the page "Stammdaten" of the settings sheet. The firm's own data waits for
// OK; the switches, the own address and the background picture are written when they change.

#include "family/kvdata/windows/FieldControls.h"
#include "shell/SettingsPage.h"

#include <functional>

class CStammdatenDlg : public CSettingsPage
{
  public:
    CStammdatenDlg();

    // The background default for a screen of that height, as a full path.
    static CString DefaultBackground(int screenHeight);
    // Replaces the main window's background at once; the application installs it.
    static void SetBackgroundLoader(std::function<void(const CString&)> loader);
    // The height of the screen the default background is chosen by; tests set their own.
    static void SetScreenHeightSource(std::function<int()> source);

    CKvButton m_btnNurImmoass;
    CKvButton m_btnSchatten;
    CKvButton m_btnSqlDebug;
    CKvButton m_btnInternerExplorer;
    CKvButton m_btnEigeneAdresse;
    CString m_strAnrede;
    CString m_strName;
    CString m_strOrt;
    CString m_strPlz;
    CString m_strStrasse;
    CString m_strHintergrundbild;
    int m_bInternerExplorer = 0;
    int m_bSqlDebug = 0;
    int m_bSchattenAus = 0;
    CString m_strBriefpapier;
    CString m_strBriefpapier2;
    int m_bNurImmoass = 0;
    CString m_strSepaGlaeubigerID;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void SaveOnOK() override;

    void OnHintergrundbild();
    void OnEigeneAdresse();
    void OnInternerExplorer();
    void OnSqlDebug();
    void OnSchatten();
    void OnBriefpapier();
    void OnBriefpapier2();
    void OnNurImmoass();
    void OnSetfocusBriefpapier();
    void OnSetfocusBriefpapier2();

    DECLARE_MESSAGE_MAP()

  private:
    // The file chooser of the pictures; false when it was cancelled.
    static bool choosePicture(CString& path);
    void chooseLetterPaper(CString& member);
};
