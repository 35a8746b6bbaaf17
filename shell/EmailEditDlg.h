#pragma once
// CEmailEditDlg: composes one e-mail for one or more receivers and sends it as one message per
// receiver, its placeholders filled for each. Every change is in the database at once; "OK"
// keeps it, "Abbrechen" takes it back (the record of mail already sent excepted).

#include "controls/PlatzhalterEdit.h"
#include "lists/ListeEmail.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Email.h"
#include "platform/mail/Mapi.h"

#include <string>

class CEmailEditDlg : public CDialog
{
  public:
    explicit CEmailEditDlg(CWnd* parent = nullptr);
    ~CEmailEditDlg() override;

    // A receiver: the address and its contact person (0: the address itself). The e-mail row
    // is stored first when it has none yet. The lists are not reloaded.
    void SetEmpfaenger(unsigned idPerson, unsigned idAdr);
    // An attached file, its path stored as given.
    void AddAnhang(const std::string& path);

    CMapi m_Mapi;
    CEmail m_Email;
    CEmailVersand m_Versand;
    CEmailAnhang m_Anhang;
    CAdresse m_Adresse;
    CPlatzhalterEdit m_ctrlText;
    CKvButton m_btnFeldEinfuegen;
    CKvButton m_chkFeld;
    CKvButton m_btnHinzufuegen;
    CKvButton m_btnDateiHinzufuegen;
    CKvButton m_btnBearbeiten;
    CKvButton m_btnDateiLoeschen;
    CKvButton m_btnLoeschen;
    CKvButton m_btnNeueAdresse;
    CKvButton m_btnAbschicken;
    CListeEmailAttachments m_ListeAnhaenge;
    CListeEmailReceiver m_ListeEmpfaenger;
    CEditAutokorrektur m_ctrlBetreff;
    CString m_strBetreff;
    int m_bPlatzhalter = 1;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnItemchangedEmpfaenger(NMHDR* hdr, LRESULT* result);
    void OnItemchangedDateien(NMHDR* hdr, LRESULT* result);
    void OnFeld();
    void OnFeldEinfuegen();
    void OnAnsprache();
    void OnBearbeiter();
    void OnVermittler();
    void OnKillfocusText();
    void OnHinzufuegen();
    void OnBearbeiten();
    void OnLoeschen();
    void OnNeueAdresse();
    void OnDateiHinzufuegen();
    void OnDateiLoeschen();
    void OnAbschicken();

    DECLARE_MESSAGE_MAP()

  private:
    void insertEmailOnce();
    void fillPlaceholders();
    void saveSubjectAndBody();
    void insertPlaceholder(const char* placeholder);
    void reloadLists();
    // The attachments' stored paths; false (after its message) when one cannot be read.
    bool readableAttachments(std::vector<std::string>& paths);
    void clearUndo();
    void undoAll();
    bool m_bInitialised = false;
};
