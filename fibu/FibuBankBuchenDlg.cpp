#include "fibu/FibuBankBuchenDlg.h"

#include "core/Escape.h"
#include "core/WriteFailureWatch.h"
#include "fibu/BankRes.h"
#include "fibu/FibuBankkontoDlg.h"
#include "fibu/records/BankBuchen.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Konto.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CFibuBankBuchenDlg, CBkDialog)
ON_BN_CLICKED(IDC_BANKBUCHEN_PLUS, OnPlus)
ON_BN_CLICKED(IDC_BANKBUCHEN_WEITER, OnWeiter)
ON_BN_CLICKED(IDC_BANKBUCHEN_LOESCHEN, OnLoeschen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_BANKBUCHEN_BUCHUNGEN, OnItemchangedBuchungen)
END_MESSAGE_MAP()

namespace
{
const COLORREF kGruen = 0x649B64;
const COLORREF kRot = 0x64649B;

// The label paints its own text; the window keeps it too, so that it can be read back.
void showLabel(CXWnd& label, const char* text)
{
    label.SetWindowText(text);
    label.SetText(text);
}
} // namespace

CFibuBankBuchenDlg::CFibuBankBuchenDlg(CFibuBankkontoDlg* parent)
    : CBkDialog(IDD_FIBU_BANKBUCHEN, parent), m_pBankDlg(parent)
{
    Create(IDD_FIBU_BANKBUCHEN, parent);
}

CFibuBankBuchenDlg::~CFibuBankBuchenDlg() = default;

void CFibuBankBuchenDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BANKBUCHEN_LOESCHEN, m_ctrlLoeschen);
    DDX_Control(dx, IDC_BANKBUCHEN_BUCHUNGEN, m_ListeBuchungen);
    DDX_Control(dx, IDC_BANKBUCHEN_SALDO, m_ctrlSaldo);
    DDX_Control(dx, IDC_BANKBUCHEN_KONTONAME, m_ctrlKontoname);
    DDX_Control(dx, IDC_BANKBUCHEN_KONTEN, m_ListeKonten);
    DDX_Control(dx, IDC_BANKBUCHEN_BELEGNR, m_ctrlBelegnr);
    DDX_Control(dx, IDC_BANKBUCHEN_TEXT, m_ctrlText);
    DDX_Control(dx, IDC_BANKBUCHEN_BETRAG, m_ctrlBetrag);
    DDX_Control(dx, IDC_BANKBUCHEN_KONTO, m_ctrlKonto);
}

BOOL CFibuBankBuchenDlg::OnInitDialog()
{
    SetBackgroundColor(0xD0C9C0);
    m_crText = 0x5A5A5A;
    SetFont("Arial", 10, 400);
    SetEditBordercolor(0x787878);
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();
    for (CXWnd* text : {&m_ctrlSaldo, &m_ctrlKontoname})
    {
        text->SetFont("ArialBold", 18, 700);
        showLabel(*text, " ");
    }
    m_ctrlLoeschen.SetText("Löschen");
    m_ctrlBetrag.SetType(CVal::T_MONEY);
    m_ListeKonten.Init();
    m_ListeKonten.Filter("");
    m_ListeBuchungen.Init();
    m_ListeBuchungen.ListFont.Set("Arial", 8, 400);
    m_ListeBuchungen.LoadData();
    m_ctrlKonto.SetListe(&m_ListeKonten);
    return TRUE;
}

CBankkonto& CFibuBankBuchenDlg::zeile()
{
    return m_pBankDlg->m_Bankkonto;
}

void CFibuBankBuchenDlg::SetKonto(std::string konto)
{
    m_ListeBuchungen.SetKonto(std::move(konto));
    m_ListeBuchungen.LoadData();
}

void CFibuBankBuchenDlg::ShowSaldo()
{
    CBankkonto& z = zeile();
    CKonto konto;
    konto.GetByKonto(CString(z.Fibukonto.c_str()));
    showLabel(m_ctrlKontoname, konto.ID ? konto.Bezeichnung.GetString() : " ");
    // The booked balance of the bank's account up to the line's day, signed as the postings list shows it.
    const double saldo = GebuchterSaldo(z.Fibukonto, z.Datum);
    const std::string text = CMoney(saldo).CentText(true);
    m_ctrlSaldo.SetTextcolor(text == CMoney(z.Saldo.value).CentText(true) ? kGruen : kRot);
    showLabel(m_ctrlSaldo, text.c_str());
}

void CFibuBankBuchenDlg::LoadBankzeile()
{
    CBankkonto& z = zeile();
    const unsigned id = z.ID ? BuchungszeileDerBankzeile(z.ID) : 0;
    m_nIDZeileDerBankzeile = id;
    m_ListeBuchungen.UnselectAll();
    ShowBuchungszeile(id);
    m_ctrlBetrag.SetText(CMoney(z.Betrag.value).CentText(true));
    if (m_ctrlKonto.GetText().IsEmpty() && !z.FibuGegenkonto.empty())
    {
        m_ListeKonten.Filter(z.FibuGegenkonto);
        m_ListeKonten.SelectFirstRow();
    }
    if (!id && z.ID)
    {
        // Without a booking, the postings show where the line's day begins. Selecting the
        // posting only scrolls to it: its booking is another line's and must not be replaced.
        const unsigned naechste = ErsteBuchungAb(m_ListeBuchungen.GetKonto(), z.Datum);
        if (naechste)
        {
            m_ListeBuchungen.SelectRowByID(naechste);
            m_ListeBuchungen.UnselectAll();
        }
        m_nIDBuchungszeile = 0;
    }
}

void CFibuBankBuchenDlg::ShowBuchungszeile(unsigned id)
{
    m_ctrlBetrag.SetText("");
    m_ctrlBelegnr.SetText("");
    m_ctrlText.SetText("");
    m_ctrlKonto.Clear();
    m_nIDBuchungszeile = 0;
    CBuchungszeile z;
    if (id && z.Seek(int(id)))
    {
        m_nIDBuchungszeile = z.ID;
        m_ctrlBetrag.SetText(CMoney(z.GetBetragMitVorzeichen().value).CentText(true));
        const CString konto = z.GetKontoOhneSchluessel();
        m_ctrlKonto.SetWindowText(konto);
        m_ListeKonten.Filter(konto.str());
        m_ListeKonten.SelectFirstRow();
        m_ctrlBelegnr.SetText(z.Belegnr.str());
        m_ctrlText.SetText(z.Text.str());
        if (z.IDBankkonto)
            m_pBankDlg->m_Liste.SelectRowByID(unsigned(z.IDBankkonto));
        m_ListeBuchungen.SelectBuchungszeile(int(z.ID));
    }
    m_ctrlKonto.CaretToEnd();
}

void CFibuBankBuchenDlg::LoadBuchungszeile(unsigned id)
{
    ShowBuchungszeile(id);
}

void CFibuBankBuchenDlg::Buchen()
{
    CBankkonto& z = zeile();
    if (!z.ID)
    {
        AfxMessageBox("Keine Zeile in der Bankkontoauflistung gewählt!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (CMoney(m_ctrlBetrag.GetWindowText()).value == 0)
    {
        AfxMessageBox("Keine Betrag angegeben!", MB_OK | MB_ICONEXCLAMATION);
        m_ctrlBetrag.SetFocus();
        return;
    }
    CKonto konto;
    if (!konto.FindKonto(m_ctrlKonto.GetText()))
    {
        AfxMessageBox("Kann Konto nicht im Kontenrahmen finden!", MB_OK | MB_ICONEXCLAMATION);
        m_ctrlKonto.CaretToEnd();
        return;
    }
    if (konto.IsClosed())
    {
        AfxMessageBox("Dieser Datenstamm ist geschlossen!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The statement line may have gone since it was listed.
    CBankkonto noch;
    if (!noch.Seek(int(z.ID)))
    {
        reloadLists();
        Weiter();
        return;
    }

    CBuchungszeile neu;
    neu.Konto = konto.GetKontoMitSteuerschluessel();
    neu.Gegenkonto = z.Fibukonto.c_str();
    neu.SollHaben = z.Betrag.value < 0 ? 1 : 0;
    neu.Betrag = std::fabs(z.Betrag.value);
    neu.Datum = z.Datum;
    neu.Periode = int(z.Datum.Long() / 100 % 100);
    neu.Belegnr = m_ctrlBelegnr.GetWindowText();
    neu.Text = m_ctrlText.GetWindowText();
    neu.EingabeDatum.Today();
    neu.EingabeZeit.Now();
    neu.IDBankkonto = int(z.ID);

    // The new booking and the removal of the line's earlier one commit together or not at all.
    const CWriteFailureWatch watch(neu.GetDatabase());
    const bool ok = BankzeileBuchen(neu, m_nIDBuchungszeile);
    if (!ok)
    {
        // A refused write or a lost connection has been told already; else the input was at fault.
        if (!watch.Told())
            AfxMessageBox("Konnte die Buchung nicht ausführen!\n\nBitte Überprüfen Sie Ihre Eingabe.",
                          MB_OK | MB_ICONEXCLAMATION);
        m_ctrlKonto.CaretToEnd();
        return;
    }
    m_nIDBuchungszeile = 0;
    // Names a personal account in front of the counterparty and puts the day's postings in
    // statement order. The booking stands either way: a refusal here has been told and leaves
    // only the name or the order as they were, so the lists still show it and move on.
    if (z.LinkBuchungszeile(neu.ID))
        z.RenewBuchungIDs();
    reloadLists();
    Weiter();
}

void CFibuBankBuchenDlg::SetGegenkonto()
{
    CBankkonto& z = zeile();
    if (!z.ID || !m_ListeKonten.GetSafeHwnd() || m_ListeKonten.GetSelectedCount() != 1)
        return;
    const std::string konto = m_ListeKonten.GetKonto();
    z.FibuGegenkonto = konto;
    if (z.Name.empty() || !std::isdigit(static_cast<unsigned char>(z.Name[0])))
        z.Name = Format("%s %s", konto.c_str(), z.Name.c_str());
    // Only the counter account and the name, over what this desk read: another desk's work on
    // the line stays; a line it changed or deleted meanwhile is told and not written.
    if (!z.UpdateChanged())
    {
        if (z.OthersChangedRow())
            reloadLists();
        return;
    }
    reloadLists();
    Weiter();
}

void CFibuBankBuchenDlg::Weiter()
{
    ShowSaldo();
    m_pBankDlg->SelectNextBankzeile();
    LoadBankzeile();
}

void CFibuBankBuchenDlg::reloadLists()
{
    m_pBankDlg->m_Liste.Reload();
    m_ListeBuchungen.LoadData();
}

void CFibuBankBuchenDlg::OnPlus()
{
    Buchen();
}

void CFibuBankBuchenDlg::OnWeiter()
{
    Weiter();
}

void CFibuBankBuchenDlg::OnLoeschen()
{
    m_ListeBuchungen.DeleteSelected();
}

void CFibuBankBuchenDlg::OnItemchangedBuchungen(NMHDR*, LRESULT* result)
{
    const bool markiert = m_ListeBuchungen.GetSafeHwnd() && m_ListeBuchungen.GetSelectedCount() > 0;
    // A chosen posting's booking is the one the next booking replaces; with none chosen it is
    // the current statement line's own booking again, never that of a posting once chosen.
    if (markiert && m_ListeBuchungen.m_Buchung.ID)
        m_nIDBuchungszeile = m_ListeBuchungen.m_Buchung.IDParent;
    else if (!markiert)
        m_nIDBuchungszeile = m_nIDZeileDerBankzeile;
    m_ctrlLoeschen.EnableWindow(markiert);
    *result = 0;
}
