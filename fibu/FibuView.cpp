/*
 * Connects the clickable texts of the form to their handlers and owns the bank panel. The data
 * exchange binds each text control to the command id at the same index of kCommands;
 * OnInitialUpdate then sets fonts, fills the data set choice and creates the panel. Most handlers
 * here open a dialog or start bulk work and report its outcome. Work that rewrites postings is
 * preceded by datenstammOffen, which refuses a closed data set.
 */
#include "fibu/FibuView.h"

#include "core/Escape.h"
#include "core/WriteFailureWatch.h"
#include "fibu/FibuBankkontoDlg.h"
#include "fibu/FibuBestand.h"
#include "fibu/FibuKtoListDlg.h"
#include "fibu/Kontoauszug.h"
#include "fibu/resource.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvimmoass/records/Konto.h"
#include "shell/MainFrame.h"

IMPLEMENT_DYNCREATE(CFibuView, CFormView)

const std::array<UINT, 22> CFibuView::kCommands = {
    IDC_FIBU_HINZUFUEGEN,        IDC_FIBU_ALLE_KONTOAUSZUEGE, IDC_FIBU_SUMMEN_SALDEN,     IDC_FIBU_GEWINN_VERLUST,
    IDC_FIBU_UMSATZSTEUER,       IDC_FIBU_ZINSBERECHNUNG,     IDC_FIBU_EB_WERTE,          IDC_FIBU_KONTENLISTE,
    IDC_FIBU_EINGABELISTE,       IDC_FIBU_KONTOAUSZUG,        IDC_FIBU_KONTENRAHMEN,      IDC_FIBU_BUCHEN,
    IDC_FIBU_BEWIRTUNG,          IDC_FIBU_EXPORTIEREN,        IDC_FIBU_IMPORTIEREN,       IDC_FIBU_DEBITOREN_BUCHEN,
    IDC_FIBU_DEBITOREN_LOESCHEN, IDC_FIBU_ANB,                IDC_FIBU_UMBUCHEN,          IDC_FIBU_BANKKONTO,
    IDC_FIBU_PDF,                IDC_FIBU_FEHLER_FINDEN,
};

// The texts are static controls, so a click arrives as STN_CLICKED. An id needs an entry here as
// well as in kCommands: the array binds the control, this map gives it its action.
BEGIN_MESSAGE_MAP(CFibuView, CFormView)
ON_STN_CLICKED(IDC_FIBU_ALLE_KONTOAUSZUEGE, OnAlleKontoauszuege)
ON_STN_CLICKED(IDC_FIBU_KONTENLISTE, OnKontenliste)
ON_STN_CLICKED(IDC_FIBU_KONTOAUSZUG, OnKontoauszug)
ON_STN_CLICKED(IDC_FIBU_ANB, OnAnb)
ON_STN_CLICKED(IDC_FIBU_PDF, OnPdf)
ON_STN_CLICKED(IDC_FIBU_FEHLER_FINDEN, OnFehlerFinden)
ON_STN_CLICKED(IDC_FIBU_BANKKONTO, OnBankkonto)
ON_STN_CLICKED(IDC_FIBU_HINZUFUEGEN, OnHinzufuegen)
ON_STN_CLICKED(IDC_FIBU_DEBITOREN_BUCHEN, OnDebitorenBuchen)
ON_STN_CLICKED(IDC_FIBU_DEBITOREN_LOESCHEN, OnDebitorenLoeschen)
ON_STN_CLICKED(IDC_FIBU_BEWIRTUNG, OnBewirtung)
ON_STN_CLICKED(IDC_FIBU_EXPORTIEREN, OnExportieren)
ON_STN_CLICKED(IDC_FIBU_IMPORTIEREN, OnImportieren)
ON_STN_CLICKED(IDC_FIBU_BUCHEN, OnBuchen)
ON_STN_CLICKED(IDC_FIBU_EB_WERTE, OnEbWerte)
ON_STN_CLICKED(IDC_FIBU_EINGABELISTE, OnEingabeliste)
ON_STN_CLICKED(IDC_FIBU_UMBUCHEN, OnUmbuchen)
ON_STN_CLICKED(IDC_FIBU_SUMMEN_SALDEN, OnSummenSalden)
ON_STN_CLICKED(IDC_FIBU_UMSATZSTEUER, OnUmsatzsteuer)
ON_STN_CLICKED(IDC_FIBU_GEWINN_VERLUST, OnGewinnVerlust)
ON_STN_CLICKED(IDC_FIBU_ZINSBERECHNUNG, OnZinsberechnung)
ON_STN_CLICKED(IDC_FIBU_KONTENRAHMEN, OnKontenrahmen)
END_MESSAGE_MAP()

CFibuView::CFibuView() : CFormView(IDD_FIBU_VIEW) {}

CFibuView::~CFibuView()
{
    // The window has to be destroyed while the dialog object still exists in full. The handle is
    // tested because the window may already be gone by then.
    if (m_pBankkontoDlg && m_pBankkontoDlg->GetSafeHwnd())
        m_pBankkontoDlg->DestroyWindow();
    delete m_pBankkontoDlg;
}

void CFibuView::DoDataExchange(CDataExchange* dx)
{
    CFormView::DoDataExchange(dx);
    DDX_Control(dx, IDC_FIBU_DATENSTAMM, m_ctrlDatenstamm);
    for (size_t i = 0; i < kCommands.size(); ++i)
        DDX_Control(dx, int(kCommands[i]), m_ctrlCommands[i]);
}

void CFibuView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    for (size_t i = 0; i < kCommands.size(); ++i)
    {
        UINT id = kCommands[i];
        // These three commands stand out in a heavier font, weight 600 where 400 is normal.
        if (id == IDC_FIBU_BUCHEN || id == IDC_FIBU_KONTOAUSZUG || id == IDC_FIBU_KONTENRAHMEN)
            m_ctrlCommands[i].SetFont("Arial", 10, 600);
    }
    // The box gets its view before it is filled, so that the pointer is already set while Fill
    // runs.
    m_ctrlDatenstamm.m_pView = this;
    m_ctrlDatenstamm.Fill();
    // OnInitialUpdate can run more than once for a view; the test keeps the first panel instead of
    // leaking it.
    if (!m_pBankkontoDlg)
        m_pBankkontoDlg = new CFibuBankkontoDlg(this);
}

bool CFibuView::datenstammOffen()
{
    if (!CKonto().IsClosed())
        return true;
    AfxMessageBox("Dieser Datenstamm ist geschlossen!", MB_OK);
    return false;
}

void CFibuView::OnAlleKontoauszuege()
{
    CKonto konto;
    CString file = konto.WriteHtmlHeader();
    // Without a file name there is no page to append to, so nothing is written or shown.
    if (file.IsEmpty())
        return;
    {
        // The inner block ends the wait cursor before the page is opened.
        CWaitCursor wait;
        WriteAlleKontoblaetter(konto);
    }
    // If the main window is of another type, the cast gives null and the finished file is just not
    // displayed.
    if (auto* frame = dynamic_cast<CMainFrame*>(kvafx::MainFrame()))
        frame->Navigate(file);
}

void CFibuView::OnKontenliste()
{
    CFibuKtoListDlg dlg;
    dlg.DoModal();
}

void CFibuView::OnKontoauszug()
{
    CKontoauszug dlg;
    dlg.DoModal();
}

void CFibuView::OnAnb()
{
    if (AfxMessageBox("Sollen alle Buchungen wirklich neu vorgenommen werden?", MB_YESNO) != IDYES)
        return;
    if (!datenstammOffen())
        return;
    bool ok;
    // Created before the rebuild so that it covers the writes made there. Told() then says whether
    // the user has already heard of a failure, and the general message below appears only if not,
    // which avoids two messages for one failure.
    const CWriteFailureWatch watch(GetFibuDatabase());
    {
        CWaitCursor wait;
        ok = AlleBuchungenNeuVornehmen();
    }
    if (!ok && !watch.Told())
        AfxMessageBox("Die Buchungen wurden nicht neu vorgenommen; es ist alles wie zuvor.",
                      MB_OK | MB_ICONERROR);
}

void CFibuView::OnPdf()
{
    CKonto konto;
    konto.NewMakePdfFile("Kontoauszug", true);
}

void CFibuView::OnBankkonto()
{
    // The panel exists only from OnInitialUpdate on. Show brings up that same object each time, so
    // it is neither created nor deleted here.
    if (m_pBankkontoDlg)
        m_pBankkontoDlg->Show();
}

void CFibuView::OnFehlerFinden()
{
    AfxMessageBox("Achtung, muss erst im Code OnCheck() aktiviert werden!!");
}
