/*
 * Manages a customer's link to a delivery address and its no-VAT flag, with Kunde.ID as the key to
 * both. refresh reads the link and the category again and sets the controls from them. Editing,
 * adding and choosing an address all end in verbinden, which stores, links and refreshes.
 * Meanwhile the records gather undo lists, which OnOK discards and OnCancel plays back.
 */
#include "trade/KundenEigenschaftenDlg.h"

#include "addresses/AdresseEditDlg.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/MessageBox.h"
#include "shell/AdresseSuchen.h"
#include "trade/DlgItems.h"
#include "trade/KundenEigenschaftenRes.h"

BEGIN_MESSAGE_MAP(CKundenEigenschaftenDlg, CDialog)
ON_STN_CLICKED(IDC_KE_BEARBEITEN, OnBearbeiten)
ON_STN_CLICKED(IDC_KE_LOESCHEN, OnLoeschen)
ON_STN_CLICKED(IDC_KE_SUCHEN, OnSuchen)
ON_BN_CLICKED(IDC_KE_KEINE_MWST, OnKeineMwSt)
END_MESSAGE_MAP()

namespace
{
const char kZusatz[] = " Lieferadresse";
}

CKundenEigenschaftenDlg::CKundenEigenschaftenDlg(unsigned idAdr) : CDialog(IDD_KUNDENEIGENSCHAFTEN, nullptr)
{
    Kunde.Seek(int(idAdr));
}

CKundenEigenschaftenDlg::~CKundenEigenschaftenDlg() = default;

void CKundenEigenschaftenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_KE_RECHNUNGSANSCHRIFT, m_ctrlKunde);
    DDX_Control(dx, IDC_KE_LIEFERADRESSE, m_ctrlLieferadresse);
    DDX_Control(dx, IDC_KE_SUCHEN, m_ctrlSuchen);
    DDX_Control(dx, IDC_KE_BEARBEITEN, m_ctrlBearbeiten);
    DDX_Control(dx, IDC_KE_LOESCHEN, m_ctrlLoeschen);
    DDX_Check(dx, IDC_KE_KEINE_MWST, KeineMwSt);
}

BOOL CKundenEigenschaftenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ctrlKunde.Show(int(Kunde.ID));
    refresh();
    return TRUE;
}

void CKundenEigenschaftenDlg::refresh()
{
    Kategorie.GetKategorie(Kunde.ID);
    KeineMwSt = Kategorie.KeineMwSt ? 1 : 0;
    const unsigned idLiefer = Lieferadresse.GetIDLieferAdr(Kunde.ID);
    m_ctrlLieferadresse.Show(int(idLiefer));
    // The ID of the link record, not the returned address ID, decides the buttons: unlinking needs
    // a link, and searching is offered only without one.
    const bool verbunden = Lieferadresse.ID != 0;
    trade::EnableItem(*this, IDC_KE_LOESCHEN, verbunden);
    trade::EnableItem(*this, IDC_KE_SUCHEN, !verbunden);
    SetDlgItemText(IDC_KE_BEARBEITEN, verbunden ? "Bearbeiten..." : "Hinzufügen...");
    UpdateData(FALSE);
}

// The caller must have put the address into Lieferadresse.Adresse already, because that record is
// the one written; idLieferAdr is the ID of the same address.
void CKundenEigenschaftenDlg::verbinden(unsigned idLieferAdr)
{
    Lieferadresse.Adresse.Kundennummer = Kunde.Kundennummer;
    Lieferadresse.Adresse.UpdateChanged();
    Lieferadresse.Add(Kunde.ID, idLieferAdr);
    refresh();
}

void CKundenEigenschaftenDlg::OnBearbeiten()
{
    if (!Kunde.ID)
        return;
    CAdresseEditDlg dlg(nullptr);
    if (Lieferadresse.IDLieferAdr && Lieferadresse.Adresse.ID)
        dlg.m_Adresse = Lieferadresse.Adresse;
    else
    {
        dlg.m_Adresse = Kunde;
        // With ID 0 the copy counts as a new address; with the customer's ID kept, saving it would
        // hit the customer's own record.
        dlg.m_Adresse.ID = 0;
        dlg.m_Adresse.SelectPerson(0);
        // The suffix is kept whole: a search term too long for its column is cut before it.
        const CFeld* spalte = dlg.m_Adresse.GetFeld("Suchbegriff");
        // The suffix has 14 characters, and sizeof counts its terminator too, giving 15. A column
        // of size 50 leaves 50 - 14 = 36 for the term; one of 15 or less leaves 0, so the suffix
        // stands alone. An unknown column or size 0 skips the cut.
        const size_t platz =
            spalte && spalte->size > sizeof(kZusatz) ? spalte->size - (sizeof(kZusatz) - 1) : 0;
        std::string begriff = dlg.m_Adresse.Suchbegriff;
        if (spalte && spalte->size)
            begriff = Utf8Left(begriff, platz);
        dlg.m_Adresse.Suchbegriff = begriff + kZusatz;
    }
    if (dlg.DoModal() != IDOK)
        return;
    Lieferadresse.Adresse = dlg.m_Adresse;
    verbinden(dlg.m_Adresse.ID);
}

void CKundenEigenschaftenDlg::OnSuchen()
{
    CAdresseSuchen suchen(nullptr);
    if (Lieferadresse.ID)
        suchen.m_Adresse.Seek(int(Lieferadresse.IDLieferAdr));
    if (suchen.DoModal() != IDOK || !suchen.m_Adresse.ID)
        return;
    // Choosing the address that is already linked changes nothing, so the link is not removed and
    // made anew.
    if (suchen.m_Adresse.ID == Lieferadresse.IDLieferAdr)
        return;
    // The old link goes before the new one is added, so the customer does not keep both.
    if (Lieferadresse.ID)
        Lieferadresse.Delete("");
    Lieferadresse.Adresse = suchen.m_Adresse;
    verbinden(suchen.m_Adresse.ID);
}

void CKundenEigenschaftenDlg::OnLoeschen()
{
    if (!Lieferadresse.ID)
        return;
    if (AfxMessageBox("Soll die Verbindung dieser beiden Adressen aufgehoben werden?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // This second answer concerns the address record alone; the link is removed either way.
    if (AfxMessageBox("Solle diese (Liefer)adresse zusätzlich auch gelöscht werden?",
                      MB_YESNO | MB_ICONQUESTION) == IDYES &&
        Lieferadresse.Adresse.ID)
        Lieferadresse.Adresse.Delete("");
    Lieferadresse.Delete("");
    refresh();
}

void CKundenEigenschaftenDlg::OnKeineMwSt()
{
    UpdateData(TRUE);
    // The flag lives in the category record, so it is written only when one is loaded.
    if (!Kategorie.ID)
        return;
    Kategorie.KeineMwSt = KeineMwSt ? 1 : 0;
    Kategorie.SaveChanged();
}

void CKundenEigenschaftenDlg::OnOK()
{
    for (CTabelle* t : {static_cast<CTabelle*>(&Lieferadresse.Adresse),
                        static_cast<CTabelle*>(&Lieferadresse), static_cast<CTabelle*>(&Kategorie)})
        t->ClearUndoList();
    CDialog::OnOK();
}

void CKundenEigenschaftenDlg::OnCancel()
{
    // The changes are in the tables already, so closing alone would not take them back.
    CTabelle::UndoChanges({&Lieferadresse.Adresse, &Lieferadresse, &Kategorie});
    CDialog::OnCancel();
}
