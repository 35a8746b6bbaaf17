#pragma once
// CEinstellungenDlg: the one settings window. It only gathers the pages: the address page,
// the pages of the real-estate assistant, the bookkeeping and the invoicing, and the firm's
// master data last. Pages of modules come from the factories the application installs;
// a module without one has no page.

#include "platform/afx/PropertySheet.h"
#include "shell/StammdatenDlg.h"

#include <functional>
#include <memory>

class CEinstellungenDlg : public CPropertySheet
{
  public:
    enum ModulePage
    {
        kAdressePage,
        kImmobilienPage,
        kFibuPage,
        kRechnungPage,
        kModulePageCount
    };
    using PageFactory = std::function<std::unique_ptr<CPropertyPage>()>;
    // Installs the factory of a module's page; an empty one removes it.
    static void SetPageFactory(ModulePage slot, PageFactory factory);

    CEinstellungenDlg(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CEinstellungenDlg() override;

    std::unique_ptr<CPropertyPage> m_pAdresseEinstellungen;
    std::unique_ptr<CPropertyPage> m_pImmobilienEinstellungen;
    std::unique_ptr<CPropertyPage> m_pFibuEinstellungen;
    std::unique_ptr<CPropertyPage> m_pRechnungEinstellungen;
    CStammdatenDlg m_Stammdaten;
};
