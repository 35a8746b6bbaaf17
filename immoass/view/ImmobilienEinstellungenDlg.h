#pragma once
// CImmobilienEinstellungenDlg: the page "Immobilienassistent" of the settings sheet. Each of its
// settings is written the moment it changes: a box when clicked, a field when left, a combo when
// chosen. Company-wide settings are changed only by a user with the maximum rights; for
// everybody else those controls stay disabled and only the per-user ones work.

#include "family/kvdata/windows/FieldControls.h"
#include "shell/SettingsPage.h"

#include <map>

class CImmobilienEinstellungenDlg : public CSettingsPage
{
  public:
    CImmobilienEinstellungenDlg();

    // The setting behind a control.
    enum class Typ
    {
        Zahl,
        Text,
        Betrag
    };
    struct Eintrag
    {
        int id;
        const char* key;
        bool proBenutzer;
        Typ typ;
        const char* textDefault;
        double zahlDefault;
    };

    CSpinButtonCtrl m_spinTage;
    // The hint on a setting that only feeds a page without template.
    CToolTipCtrl m_KeineVorlage;
    CComboBoxBasis m_comboWertsteigerung;
    CComboBoxBasis m_comboAufwandVK;
    CComboBoxBasis m_comboDezimalstellen;
    std::map<int, CKvButton> m_Boxen;
    std::map<int, CEditStandard> m_Texte;
    std::map<int, CEditMoney> m_Betraege;
    // The bound values: 0/1 of every box, the reservation period; the texts of every edit
    // (amounts as their money text).
    std::map<int, int> m_Zahl;
    std::map<int, CString> m_Text;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnBox(UINT id);
    void OnKillfocusEdit(UINT id);
    void OnWertsteigerung();
    void OnAufwandVK();
    void OnDezimalstellen();
    void OnSpinTage(NMHDR* hdr, LRESULT* result);
    void OnRAP();

    DECLARE_MESSAGE_MAP()

  private:
    void enableControls();
    void storeTage(int tage);
    // Company-wide settings need the maximum rights; per-user ones do not.
    bool darfSchreiben(const Eintrag& e) const;
    CGlobal& store(const Eintrag& e);
    bool m_bMaxRechte = false;
};
