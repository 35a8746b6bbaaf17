/*
 * Collects the similar addresses found by FindDuplicates into one text and shows it, or returns -1
 * without opening the dialog. Check can be called repeatedly on the same object while an address
 * is being entered. The tick for no further warnings is kept in m_bNichtMehrAnzeigen and ends each
 * later call at once.
 */
#include "addresses/AdresseBereitsVorhandenDlg.h"

#include "addresses/AddressEntryRules.h"
#include "addresses/resource.h"
#include "core/Escape.h"
#include "platform/afx/WaitCursor.h"

BEGIN_MESSAGE_MAP(CAdresseBereitsVorhandenDlg, CDialog)
ON_BN_CLICKED(IDC_NICHT_MEHR_ANZEIGEN, OnNichtMehrAnzeigen)
END_MESSAGE_MAP()

CAdresseBereitsVorhandenDlg::CAdresseBereitsVorhandenDlg(CWnd* parent)
    : CDialog(IDD_ADRESSEBEREITSVORHANDEN, parent)
{
}

void CAdresseBereitsVorhandenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_VORHANDEN_TEXT, m_strText);
    DDX_Check(dx, IDC_NICHT_MEHR_ANZEIGEN, m_bNichtMehrAnzeigen);
}

std::string CAdresseBereitsVorhandenDlg::GetWhereString(CAdresse& adresse, CPerson& person)
{
    return addressentry::DuplicateCondition(adresse, person);
}

int CAdresseBereitsVorhandenDlg::Check(CAdresse& adresse, CPerson& person)
{
    if (m_bNichtMehrAnzeigen)
        return -1;
    CWaitCursor wait;
    if (adresse.GetName().empty() && adresse.TelefonVorwahl.empty() && adresse.Telefon.empty())
        return -1;
    std::string text;
    for (unsigned id : addressentry::FindDuplicates(adresse, person))
    {
        // An address that cannot be read any more, for instance because it was deleted since the
        // query, is left out.
        if (!m_Adressen.Seek(int(id)))
            continue;
        // The letter head separates its lines with "\v". One more is added so that the telephone
        // number starts a new line, and all of them become "\r\n" for the text field. Each entry
        // ends with a dashed line.
        std::string entry = Format("%s%s\r\n%s\r\n", (m_Adressen.Briefkopf() + "\v").c_str(), m_Adressen.GetTelefon().c_str(),
                                   "-------------------------------------");
        Replace(entry, "\v", "\r\n");
        text += entry;
    }
    // Also reached when matches were found but none could be read.
    if (text.empty())
        return -1;
    m_strText = text.c_str();
    return int(DoModal());
}

void CAdresseBereitsVorhandenDlg::OnNichtMehrAnzeigen()
{
    // The tick is fetched at the click, so it holds even if the dialog is then closed by Cancel,
    // which transfers no data.
    UpdateData(TRUE);
}
