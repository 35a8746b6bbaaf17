#pragma once
// CImmobilienAbEinbaukDlg: the two texts of a property's order confirmation for a fitted
// kitchen. The caller fills both texts and the record pointer and stores the edits' texts on
// IDOK; the dialog writes the property itself only to hand the texts to a selection of
// properties: the texts as shown, over the row as it was when the dialog opened, and the
// selection gets the texts as the row then holds them. A text left empty gets its full default
// back.

#include "controls/XEdit.h"
#include "immoass/property/Immobilie.h"
#include "shell/BkDialog.h"

#include <string>

class CImmobilienAbEinbaukDlg : public CBkDialog
{
  public:
    static constexpr const char* kAuswahlTitel =
        "Folgenden Objekten die Texte zur Auftragsb. Einbauküche zuweisen";

    explicit CImmobilienAbEinbaukDlg(CWnd* parent = nullptr);
    ~CImmobilienAbEinbaukDlg() override;

    std::string m_strText2;
    std::string m_strText1;
    CImmobilie* m_pImmobilie = nullptr;
    CXEdit m_editText1;
    CXEdit m_editText2;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnKillFocusHandler() override;
    void OnChangeHandler() override;
    void OnZuweisen();

    DECLARE_MESSAGE_MAP()

  private:
    // Shows the texts of the row as read, where they differ from the edits.
    void zeigen();

    // The property's row as this dialog read it when it opened, or last wrote or read it.
    CImmobilie m_Zeile;
};
