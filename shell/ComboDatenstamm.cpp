/*
 * Connects the list of data sets with the profile and the opener that the application installs.
 * The profile entry carries the choice: Fill selects from it, and OnSelchange writes it before
 * calling the opener, which takes no argument and finds the name there.
 */
#include "shell/ComboDatenstamm.h"

#include "core/Datenstamm.h"
#include "family/kvdata/records/Spaltenwerte.h"
#include "platform/afx/View.h"
#include "platform/win/WinApp.h"

namespace
{
std::function<void()>& opener()
{
    // Empty until SetDatenstammOpener runs; callers test it first, because calling an empty
    // std::function throws.
    static std::function<void()> f;
    return f;
}

CString lastDatenstamm()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString("Aktienverwaltung", "letzter Datenstamm", "Unbenannt")
               : CString("Unbenannt");
}
} // namespace

BEGIN_MESSAGE_MAP(CComboDatenstamm, CRightsComboBox)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelchange)
END_MESSAGE_MAP()

void CComboDatenstamm::SetDatenstammOpener(std::function<void()> f)
{
    opener() = std::move(f);
}

void CComboDatenstamm::OpenDatenstamm()
{
    if (opener())
        opener()();
}

void CComboDatenstamm::Fill()
{
    ResetContent();
    for (const CString& name : DatenstammNamen())
        AddString(name);
    // A last data set that is no longer listed leaves nothing selected, and the title then ends
    // after its prefix.
    if (SelectString(-1, lastDatenstamm()) == CB_ERR)
        SetCurSel(-1);
    setViewTitle(GetWindowText());
}

BOOL CComboDatenstamm::OnSelchange()
{
    int index = GetCurSel();
    CString name;
    if (index >= 0)
        GetLBText(index, name);
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString("Aktienverwaltung", "letzter Datenstamm", name);
    if (opener())
        opener()();
    setViewTitle(name);
    return FALSE;
}

void CComboDatenstamm::setViewTitle(const CString& name)
{
    if (m_pView && m_pView->GetDocument())
        m_pView->GetDocument()->SetTitle(CString("Buchhaltung - ") + name);
}
