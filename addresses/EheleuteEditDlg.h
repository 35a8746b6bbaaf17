#pragma once
// "Personen einer Lebensgemeinschaft erfassen": the two persons of a couple or family entered
// side by side. It works on the caller's records, so every write falls under the caller's undo
// lists; from the two persons it builds the address's family name and salutation lines.

#include "controls/XComboBox.h"
#include "controls/XEdit.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "shell/BkDialog.h"

class CEheleuteEditDlg : public CBkDialog
{
  public:
    explicit CEheleuteEditDlg(CWnd* parent = nullptr);

    CAdresse* m_pAdresse = nullptr;
    CPerson* m_pPerson1 = nullptr;
    CPerson* m_pPerson2 = nullptr;
    CPAZ* m_pPAZ = nullptr;

    void ShowPersonen();
    void SavePersonen();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnKillFocusHandler() override;
    void OnKillfocusName1();
    void OnKillfocusName2();
    void OnSetfocusFirmenname();

    // The controls of one person column.
    struct PersonFields
    {
        CXComboBox anrede, titel;
        CXEdit vorname, name, geburtsdatum, ansprache, anspracheprivat, email;
    };
    void showPerson(PersonFields& fields, CPerson& person);
    void savePerson(PersonFields& fields, CPerson& person);
    void copyName(PersonFields& from, PersonFields& to);

    CXComboBox m_FirmenAnrede;
    CXEdit m_FirmenName;
    PersonFields m_Fields[2];

    DECLARE_MESSAGE_MAP()
};
