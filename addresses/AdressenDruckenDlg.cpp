/*
 * Lets the user choose the contents of an address list and starts it. The constructor loads the
 * stored options, DoDataExchange moves them to the controls and back, and OnPrinter stores them
 * and writes the list.
 */
#include "addresses/AdressenDruckenDlg.h"

#include "addresses/SelektionRes.h"
#include "family/kvdata/windows/KvApp.h"
#include "shell/ReturnKey.h"

BEGIN_MESSAGE_MAP(CAdressenDruckenDlg, CBkDialog)
ON_BN_CLICKED(IDC_DRU_PRINTER, OnPrinter)
ON_BN_CLICKED(IDC_DRU_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

namespace
{
struct Kasten
{
    int id;
    bool CAdressenListeOptionen::*option;
};
// An option added here is exchanged by the loop in DoDataExchange, but it also needs its line in
// Lesen and Speichern.
const Kasten kKaesten[] = {
    {IDC_DRU_EIGENSCHAFTEN, &CAdressenListeOptionen::eigenschaften},
    {IDC_DRU_KUNDENNUMMER, &CAdressenListeOptionen::kundennummer},
    {IDC_DRU_PERSONEN, &CAdressenListeOptionen::personen},
    {IDC_DRU_SUCHBEGRIFF, &CAdressenListeOptionen::suchbegriff},
    {IDC_DRU_VERMITTLER, &CAdressenListeOptionen::vermittler},
    {IDC_DRU_VORGAENGE, &CAdressenListeOptionen::vorgaenge},
    {IDC_DRU_WIEDERVORLAGEN, &CAdressenListeOptionen::wiedervorlagen},
    {IDC_DRU_ZUSATZINFORMATIONEN, &CAdressenListeOptionen::zusatzinformationen},
};
} // namespace

CAdressenDruckenDlg::CAdressenDruckenDlg(CWnd* parent)
    : CBkDialog(IDD_ADRESSEN_DRUCKEN, parent), m_idUser(CKvApp::GetCurrentUserID())
{
    m_Optionen.Lesen(m_idUser);
}

CAdressenDruckenDlg::~CAdressenDruckenDlg() = default;

void CAdressenDruckenDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DRU_TITEL, m_ctrlTitel);
    for (const Kasten& k : kKaesten)
    {
        // DDX_Check works on an int, so each bool passes through wert, in both directions.
        int wert = m_Optionen.*k.option ? 1 : 0;
        DDX_Check(dx, k.id, wert);
        m_Optionen.*k.option = wert != 0;
    }
    // The zero-based position in the radio group is the stored value, so the buttons must keep the
    // order of the Art enum.
    DDX_Radio(dx, IDC_DRU_BRIEFKOPF, m_Optionen.art);
}

BOOL CAdressenDruckenDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_ctrlTitel.Init(&m_VorgangStandard, "Titel", nullptr, "", "");
    m_ctrlTitel.LoadData();
    return TRUE;
}

void CAdressenDruckenDlg::OnPrinter()
{
    if (!UpdateData(TRUE))
        return;
    m_Optionen.Speichern(m_idUser);
    // EndDialog only marks the dialog as finished; DoModal returns after this handler, so
    // m_strDatei is set before the caller reads it.
    EndDialog(IDOK);
    m_strDatei = AdressenListeSchreiben(m_Optionen, int(m_idUser));
}

void CAdressenDruckenDlg::OnOK()
{
    if (ReturnClosesAt(*this, IDC_DRU_SCHLIESSEN))
        OnSchliessen();
}

void CAdressenDruckenDlg::OnSchliessen()
{
    EndDialog(IDCANCEL);
}
