#pragma once
// The autocorrect page of the chart of accounts editor: the current user's codes and the texts
// that replace them. Every change is written at once with an undo record; the sheet's Cancel
// takes them back.

#include "platform/afx/Controls.h"
#include "family/kvdata/records/Autokorrektur.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/Liste.h"
#include "shell/SettingsPage.h"

// A page of the chart of accounts editor changed something: the sheet's OK reads "S&peichern"
// and its Cancel, which takes the change back, is enabled.
void KontenrahmenGeaendert(CPropertyPage& page);

class CPageAutokorrektur : public CSettingsPage
{
  public:
    CPageAutokorrektur();
    ~CPageAutokorrektur() override;

    // Reloads the current user's entries, sorted by code.
    void Refresh();

    CString m_strSortierung = "Code";
    CAutokorrektur m_Autokorrektur;
    CKvButton m_ctrlHinzufuegen;
    CKvButton m_ctrlLoeschen;
    CListe m_Liste;
    CString m_strCode;
    CString m_strText;
    bool m_bNeu = false;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    void OnHinzufuegen();
    void OnLoeschen();
    void OnKillfocusCode();
    void OnKillfocusText();
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  private:
    // Stores the edits into the entry that had the code before the edit; inserts a new one
    // when the new-entry flag is set and insert is allowed.
    void store(bool insertNew);
    void enableEdits(bool enable);
    bool m_bClosing = false;
};
