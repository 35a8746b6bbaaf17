/*
 * Builds a property sheet from pages it knows only by their base class: a module installs a
 * factory for its slot, and the constructor runs the installed ones and adds what they return. A
 * factory must be in place before the sheet is constructed, as a later one does not reach it.
 */
#include "shell/EinstellungenDlg.h"

#include <array>

namespace
{
std::array<CEinstellungenDlg::PageFactory, CEinstellungenDlg::kModulePageCount>& factories()
{
    static std::array<CEinstellungenDlg::PageFactory, CEinstellungenDlg::kModulePageCount> installed;
    return installed;
}

std::unique_ptr<CPropertyPage> makePage(CEinstellungenDlg::ModulePage slot)
{
    const auto& factory = factories()[slot];
    return factory ? factory() : nullptr;
}
} // namespace

void CEinstellungenDlg::SetPageFactory(ModulePage slot, PageFactory factory)
{
    factories()[slot] = std::move(factory);
}

CEinstellungenDlg::CEinstellungenDlg(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage),
      m_pAdresseEinstellungen(makePage(kAdressePage)),
      m_pImmobilienEinstellungen(makePage(kImmobilienPage)),
      m_pFibuEinstellungen(makePage(kFibuPage)),
      m_pRechnungEinstellungen(makePage(kRechnungPage))
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // A slot without a page leaves no gap: with only kFibuPage filled, that page gets index 0 and
    // m_Stammdaten index 1.
    for (CPropertyPage* page : {m_pAdresseEinstellungen.get(), m_pImmobilienEinstellungen.get(),
                                m_pFibuEinstellungen.get(), m_pRechnungEinstellungen.get()})
        if (page)
            AddPage(page);
    AddPage(&m_Stammdaten);
}

// The pages go in reverse member order, as members do.
CEinstellungenDlg::~CEinstellungenDlg() = default;
