#pragma once
// CRechnungEinstellungen: the page "Fakturierung" of the settings sheet. It holds the first
// number of each document kind's range, stored by the sheet's OK, and the switch to the older
// invoice view, written to the profile the moment it is clicked.

#include "platform/afx/Controls.h"
#include "shell/SettingsPage.h"

#include <array>

class CRechnungEinstellungen : public CSettingsPage
{
    DECLARE_DYNCREATE(CRechnungEinstellungen)

  public:
    CRechnungEinstellungen();

    // One number range: its settings key, its edit and spin.
    struct Nummernkreis
    {
        const char* key;
        int edit;
        int spin;
    };
    // Orders, "Auswahl", purchase orders, "Kollektion", delivery notes, invoices, credit notes.
    static const std::array<Nummernkreis, 7> kNummernkreise;

    std::array<CSpinButtonCtrl, 7> m_Spins;
    int m_bAlterDialog = 0;
    int m_bKasse = 0;
    std::array<int, 7> m_Nummern{};

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void SaveOnOK() override;
    void OnAlterDialog();
    void OnKasse();

    DECLARE_MESSAGE_MAP()
};
