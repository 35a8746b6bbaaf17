#pragma once
// CFibuView: the start page of bookkeeping. The choice of the current data set and one
// clickable text per tool or bulk operation of the module; commands whose tool is not built
// yet stay greyed out on the form.

#include "controls/KVCtrlActiveText.h"
#include "platform/afx/View.h"
#include "shell/ComboDatenstamm.h"

#include <array>
#include <functional>

class CFibuBankkontoDlg;

class CFibuView : public CFormView
{
    DECLARE_DYNCREATE(CFibuView)

  public:
    CFibuView();
    ~CFibuView() override;

    void OnInitialUpdate() override;

    // Runs the exchange with a second database in a mode (4 export, 5 import of the data set);
    // installed by the application.
    static void SetDatenaustausch(std::function<void(int modus, CWnd* parent)> austausch);

    // The command ids of the form, in the order of the command table.
    static const std::array<UINT, 22> kCommands;

    CComboDatenstamm m_ctrlDatenstamm;
    // The bank panel: made hidden with the view, shown by "Bankkonto".
    CFibuBankkontoDlg* m_pBankkontoDlg = nullptr;
    std::array<CKVCtrlActiveText, 22> m_ctrlCommands;

  protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnAlleKontoauszuege();
    void OnKontenliste();
    void OnKontoauszug();
    void OnAnb();
    void OnPdf();
    void OnFehlerFinden();
    void OnBankkonto();
    // The data-set commands (FibuViewDatenstamm.cpp).
    void OnHinzufuegen();
    void OnDebitorenBuchen();
    void OnDebitorenLoeschen();
    void OnBewirtung();
    void OnExportieren();
    void OnImportieren();
    // The booking tools (FibuViewBuchen.cpp).
    void OnBuchen();
    void OnEbWerte();
    void OnEingabeliste();
    void OnUmbuchen();
    // The reports (FibuViewBerichte.cpp).
    void OnSummenSalden();
    void OnUmsatzsteuer();
    void OnGewinnVerlust();
    void OnZinsberechnung();
    void OnKontenrahmen(); // KontenrahmenOeffnen.cpp

    DECLARE_MESSAGE_MAP()

  private:
    // False, after the closed message, when the current data set is closed.
    static bool datenstammOffen();
};
