#pragma once
// The person editor ("Personendaten bearbeiten"): every field is written as soon as it is left;
// the list holds the addresses of the person with their kinds. "Abbrechen" takes back the
// person's own changes; what happened to assignments and addresses stays.

#include "controls/KVCtrlActiveText.h"
#include "lists/MyComboBox.h"
#include "lists/MyList.h"
#include "platform/afx/Dialog.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/windows/ShowAdresse.h"

class CPersonEditDlg : public CDialog
{
  public:
    explicit CPersonEditDlg(CWnd* parent = nullptr);
    ~CPersonEditDlg() override;

    // Loaded by the caller before the modal run.
    CPerson m_Person;
    CPAZ m_PAZ;
    CAdresse m_Adresse;

    CMyComboBox m_ctrlTitel;
    CMyComboBox m_ctrlMobilVorwahl;
    CMyComboBox m_ctrlAnrede;
    CMyList m_ctrlListe;
    CShowAdresse m_ctrlAdresse;
    CKVCtrlActiveText m_ctrlZuordnen;
    CKVCtrlActiveText m_ctrlHinzufuegen;
    CKVCtrlActiveText m_ctrlBearbeiten;
    CKVCtrlActiveText m_ctrlLoeschen;

    CString m_strAnsprache;
    CString m_strAnsprachePrivat;
    CString m_strEmail;
    int m_bWichtig = 0;
    CString m_strGeburtsdatum;
    CString m_strMobiltelefon;
    CString m_strName;
    CString m_strVorname;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    void OnKillfocusAnrede();
    void OnKillfocusBriefanrede();
    void OnKillfocusSpeichern();
    void OnWichtig();
    void OnKillfocusName();
    void OnKillfocusTitel();
    void OnKillfocusMobilVorwahl();
    void OnItemchangedAdressen(NMHDR* hdr, LRESULT* result);
    void OnZuordnen();
    void OnHinzufuegen();
    void OnBearbeiten();
    void OnLoeschen();
    // Reloads the address list with the assignment of that ID selected.
    void SelectAssignment(unsigned id);

    DECLARE_MESSAGE_MAP()

  private:
    void ShowPerson();
    void SavePerson();
    void LoadAdressen();
    void FillTitel();
    void FillMobilVorwahl();
    void readControls() { UpdateData(TRUE); }
    void showTitle();

    CString m_strCaption;
};
