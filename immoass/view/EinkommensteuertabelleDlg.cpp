/*
 * Asks for the income range, step and year of an income-tax table and turns them into a PDF. The
 * constructor loads the user's last range and step into text members, which the data exchange
 * carries to the edits; the year list is filled once its control exists. OnOK goes the other way:
 * the texts are fetched, converted to money, stored for the user and handed to the table object
 * before it writes the file.
 */
#include "immoass/view/EinkommensteuertabelleDlg.h"

#include "immoass/property/EinkommensteuertabellePDF.h"
#include "immoass/view/SteuertabelleRes.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"

#include <cstdio>

namespace
{
const char* const kUnteres = "IMMOASS Einkommensteuertabelle Unteres Einkommen";
const char* const kOberes = "IMMOASS Einkommensteuertabelle Oberes Einkommen";
const char* const kSchritt = "IMMOASS Einkommensteuertabelle Schrittweite";
const char* const kJahr = "IMMOASS Einkommensteuertabelle Jahr";

// The position in this list is what gets stored for the user, so an entry added anywhere but at
// the end shifts remembered choices.
const struct
{
    const char* text;
    int jahr;
} kJahre[] = {{"2002 - 2003", 2003}, {"2004", 2004}, {"2005 - 2006", 2005},
              {"2007 - 2008", 2007}, {"2009", 2009}, {"2010", 2010}};
} // namespace

CEinkommensteuertabelleDlg::CEinkommensteuertabelleDlg(CWnd* parent)
    : CDialog(IDD_EINKOMMENSTEUERTABELLE, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
    m_strUnteres = CString(m_UserVal.GetBetrag(kUnteres, 7664).Text());
    m_strOberes = CString(m_UserVal.GetBetrag(kOberes, 102848).Text());
    m_strSchritt = CString(m_UserVal.GetBetrag(kSchritt, 72).Text());
}

int CEinkommensteuertabelleDlg::JahrDerAuswahl(int position)
{
    // No selection gives -1 and lands here, as does 6 or more. Entry 0 yields 2003, entry 3 yields
    // 2007.
    if (position < 0 || position >= int(std::size(kJahre)))
        return CEinkommensteuertabellePDF().Jahr;
    return kJahre[position].jahr;
}

void CEinkommensteuertabelleDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EST_UNTERES, m_editUnteres);
    DDX_Control(dx, IDC_EST_SCHRITT, m_editSchritt);
    DDX_Control(dx, IDC_EST_JAHR, m_comboJahr);
    DDX_Control(dx, IDC_EST_OBERES, m_editOberes);
    DDX_Text(dx, IDC_EST_OBERES, m_strOberes);
    DDX_Text(dx, IDC_EST_SCHRITT, m_strSchritt);
    DDX_Text(dx, IDC_EST_UNTERES, m_strUnteres);
}

BOOL CEinkommensteuertabelleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const auto& j : kJahre)
        m_comboJahr.AddString(j.text);
    // Without a stored position, 1 selects "2004".
    m_comboJahr.SetCurSel(m_UserVal.GetZahl(kJahr, 1));
    m_editUnteres.SetFocus();
    // FALSE keeps the focus that was just set by hand.
    return FALSE;
}

void CEinkommensteuertabelleDlg::OnOK()
{
    CWaitCursor warten;
    CEinkommensteuertabellePDF tabelle;
    // A failed exchange leaves the dialog open with nothing stored.
    if (!UpdateData(TRUE))
        return;
    tabelle.UnteresEinkommen = CMoney(m_strUnteres);
    m_UserVal.Set(kUnteres, tabelle.UnteresEinkommen);
    tabelle.OberesEinkommen = CMoney(m_strOberes);
    m_UserVal.Set(kOberes, tabelle.OberesEinkommen);
    tabelle.Schrittweite = CMoney(m_strSchritt);
    m_UserVal.Set(kSchritt, tabelle.Schrittweite);
    const int position = m_comboJahr.GetCurSel();
    tabelle.Jahr = JahrDerAuswahl(position);
    m_UserVal.Set(kJahr, position);
    char name[64];
    std::snprintf(name, sizeof name, "Einkommensteuertabelle_%d", tabelle.Jahr);
    tabelle.MakePdfFile(name, true);
    EndDialog(IDOK);
}
