/*
 * Shows the letters of one address in a list and opens the letter dialog to add or edit one.
 * SetAdresse has to run before DoModal, because OnInitDialog fills the address panels and the list
 * query from the ID of m_Adresse. After a change the handlers call loadListe again, so the rows
 * come from the database and are not patched in place. enableLinks ties the edit and delete links
 * to the number of selected rows.
 */
#include "addresses/BriefListDlg.h"

#include "addresses/BriefEditDlg.h"
#include "addresses/BriefRes.h"
#include "addresses/records/AdressListen.h"
#include "platform/afxbase/Resource.h"

BEGIN_MESSAGE_MAP(CBriefListDlg, CBkDialog)
ON_BN_CLICKED(IDC_BL_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_BL_BEARBEITEN, OnBearbeiten)
ON_BN_CLICKED(IDC_BL_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_BL_SCHLIESSEN, OnSchliessen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_BL_LISTE, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_BL_LISTE, OnDblclkListe)
END_MESSAGE_MAP()

CBriefListDlg::CBriefListDlg(CWnd* parent) : CBkDialog(IDD_BRIEFLIST, parent) {}

CBriefListDlg::~CBriefListDlg() = default;

void CBriefListDlg::SetAdresse(CAdresse* adresse)
{
    // A null pointer leaves the address set before. Otherwise the record is copied, and the dialog
    // works on its own copy.
    if (adresse)
        m_Adresse = *adresse;
}

void CBriefListDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BL_HINZUFUEGEN, m_linkHinzufuegen);
    DDX_Control(dx, IDC_BL_BEARBEITEN, m_linkBearbeiten);
    DDX_Control(dx, IDC_BL_LOESCHEN, m_linkLoeschen);
    DDX_Control(dx, IDC_BL_SCHLIESSEN, m_linkSchliessen);
    DDX_Control(dx, IDC_BL_LISTE, m_Liste);
    DDX_Control(dx, IDC_BL_ADRESSE, m_ctrlAdresse);
    DDX_Control(dx, IDC_BL_TELEFONBLOCK, m_ctrlTelefonblock);
    DDX_Control(dx, IDC_BL_BEMERKUNG, m_ctrlBemerkung);
}

BOOL CBriefListDlg::OnInitDialog()
{
    SetFont("Arial", 14, 400);
    SetEditFont("Arial", 14, 400);
    SetEditBordercolor(0x787878);
    EnableEasyMove(1);
    SetBackgroundColor(0xD3F2FB);
    if (auto picture = kvafx::FindResourceFile("pictures/BriefListDlg.jpg"))
        SetBackgroundPicture(picture->c_str(), false);
    // The base call runs DoDataExchange, which attaches the controls. The list can get its columns
    // and rows only after that.
    CBkDialog::OnInitDialog();

    m_Liste.SetShadowSize(8, true);
    m_Liste.SetBordercolor(0x787878);
    m_Liste.SetTabelle(m_Serienbrief);
    m_Liste.AddColumn("Dokument", 180, "Titel");
    m_Liste.AddColumn("Betreff", 180, "Betreff");
    m_Liste.AddColumn("Ausgabe", 112, "Ausgabe");
    m_Liste.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    showAnzeigen();
    loadListe();
    enableLinks();
    return TRUE;
}

void CBriefListDlg::showAnzeigen()
{
    const int id = int(m_Adresse.ID);
    m_ctrlAdresse.Show(id);
    m_ctrlTelefonblock.Show(id);
    m_ctrlBemerkung.Show(id);
}

void CBriefListDlg::loadListe()
{
    CBrief brief;
    m_Liste.SetQuery(BriefListeNachAdresse(m_Serienbrief, brief, int(m_Adresse.ID)));
    m_Liste.LoadData();
}

void CBriefListDlg::enableLinks()
{
    // With no row selected both links are off, with one both are on, with three only deleting is.
    // A list that has no window yet counts as no selection.
    const UINT selected = m_Liste.GetSafeHwnd() ? m_Liste.GetSelectedCount() : 0;
    m_linkLoeschen.EnableWindow(selected >= 1);
    m_linkBearbeiten.EnableWindow(selected == 1);
}

void CBriefListDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    enableLinks();
}

void CBriefListDlg::OnHinzufuegen()
{
    CBriefEditDlg dlg(nullptr);
    // The letter and its recipient row are added before the dialog opens, and the dialog takes
    // them back on Cancel. So a cancelled entry needs no reload here.
    const unsigned id = dlg.m_Serienbrief.Add(m_Adresse, dlg.m_Brief);
    if (!id)
        return;
    if (dlg.DoModal() != IDOK)
        return;
    loadListe();
    // Reloading builds the rows anew; the new letter is found by its ID, not by its position.
    m_Liste.SelectRowByID(id);
}

void CBriefListDlg::OnBearbeiten()
{
    // A double click gets here without passing the edit link, so the selection is checked again.
    if (m_Liste.GetSelectedCount() != 1)
        return;
    const unsigned id = m_Liste.GetRowID(m_Liste.GetFirstSelectedItem());
    CBriefEditDlg dlg(nullptr);
    if (!id || !dlg.m_Serienbrief.Seek(int(id)))
        return;
    if (dlg.DoModal() == IDOK)
        loadListe();
    enableLinks();
}

void CBriefListDlg::OnDblclkListe(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    OnBearbeiten();
}

void CBriefListDlg::OnLoeschen()
{
    if (m_Liste.DeleteSelected(true) <= 0)
        return;
    showAnzeigen();
    loadListe();
    enableLinks();
}

void CBriefListDlg::OnSchliessen()
{
    EndDialog(IDCANCEL);
}
