#pragma once
// CFibuEinstellungenDlg: the page "Buchhaltung" of the settings sheet. Ten company-wide values,
// each stored when its field is left; Cancel on the sheet takes them back.

#include "platform/afx/CommonControls.h"
#include "family/kvdata/windows/FieldControls.h"
#include "shell/SettingsPage.h"

#include <array>

class CFibuEinstellungenDlg : public CSettingsPage
{
  public:
    CFibuEinstellungenDlg();

    // One field of the page: its control, its settings key and whether it holds a number.
    struct Feld
    {
        int id;
        const char* key;
        bool zahl;
    };
    static const std::array<Feld, 10> kFelder;

    // The values as loaded and as last read from the fields: numbers as their text.
    std::array<CString, 10> m_Werte;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // One handler per field: the field is left.
    template <size_t feld> void OnKillfocus() { speichere(feld); }

    DECLARE_MESSAGE_MAP()

  public:
    CSpinButtonCtrl m_ctrlPeriodeSpin;

  private:
    void speichere(size_t feld);

    CEditStandard m_ctrlPeriode;
    CEditStandard m_ctrlSteuerschluessel;
    CEditStandard m_ctrlAnlegenZuordnen;
    CEditStandard m_ctrlBewirtung;
};
