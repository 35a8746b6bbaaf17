/*
 * Shows the statistics of the appointment setters for a period and exports them as CSV. The dialog
 * starts with the user's stored dates or a default period, and both date fields feed the query
 * through von() and bis(). Leaving a date field stores its text and reloads the list. The export
 * takes the query the list last ran, so date changes have to pass through Requery first.
 */
#include "telemarketing/TelefonmarketingStatistikDlg.h"

#include "core/Escape.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"
#include "telemarketing/AdminToolsRes.h"
#include "telemarketing/TerminlegerStatistik.h"

#include <filesystem>
#include <system_error>

namespace
{
constexpr COLORREF kGrau = RGB(120, 120, 120);
constexpr COLORREF kGold = RGB(232, 201, 142);
} // namespace

BEGIN_MESSAGE_MAP(CTelefonmarketingStatistikDlg, CBkDialog)
ON_EN_KILLFOCUS(IDC_ST_VON, OnKillfocusVon)
ON_EN_KILLFOCUS(IDC_ST_BIS, OnKillfocusBis)
ON_STN_CLICKED(IDC_ST_EXPORT, OnExport)
ON_STN_CLICKED(IDC_ST_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

CTelefonmarketingStatistikDlg::CTelefonmarketingStatistikDlg(CWnd* parent)
    : CBkDialog(IDD_TMSTATISTIK, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
    m_bSavePosition = 1;
}

void CTelefonmarketingStatistikDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ST_LISTE, m_List);
    DDX_Control(dx, IDC_ST_TITEL, m_ctrlTitel);
    DDX_Control(dx, IDC_ST_ZEITRAUM, m_ctrlZeitraum);
    DDX_Control(dx, IDC_ST_BIS_TEXT, m_ctrlBisText);
    DDX_Control(dx, IDC_ST_VON, m_editVon);
    DDX_Control(dx, IDC_ST_BIS, m_editBis);
    DDX_Control(dx, IDC_ST_EXPORT, m_linkExport);
    DDX_Control(dx, IDC_ST_SCHLIESSEN, m_linkSchliessen);
}

BOOL CTelefonmarketingStatistikDlg::OnInitDialog()
{
    m_crText = kGrau;
    EnableEasyMove(1);
    SetBackgroundColor(RGB(254, 252, 240));
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    SetEditBordercolor(kGold);
    // The base class attaches the controls through DoDataExchange, so settings for single controls
    // can only follow this call.
    CBkDialog::OnInitDialog();
    m_ctrlTitel.SetFont("Arial", 20, 700);
    m_ctrlTitel.SetTextcolor(kGold);
    for (CXLink* l : {&m_linkExport, &m_linkSchliessen})
        l->SetFont("Arial", 14, 400);

    // The fields become date fields before they receive their texts.
    m_editVon.SetType(CVal::T_DATUM);
    m_editBis.SetType(CVal::T_DATUM);
    CDatum heute;
    heute.Today();
    // These two local names hide the methods von() and bis() for the rest of the function; the
    // methods read the fields, which are still empty here.
    const auto [von, bis] = defaultStatisticsPeriod(heute);
    // The stored text wins; the computed default is used only when the user has none.
    m_editBis.SetText(m_UserVal.GetText(kBis, bis.StandardText()));
    m_editVon.SetText(m_UserVal.GetText(kVon, von.StandardText()));

    m_List.SetShadowSize(7, true);
    m_List.SetBordercolor(kGrau);
    m_List.HeaderBackColor = kGold;
    m_List.ItemBackColor = kGold;
    m_List.SetTabelle(m_Terminleger);
    m_List.AddColumn("Terminleger", 100, "Terminleger", 0, 0, -1);
    m_List.AddColumn("Platz", 80, "Platz", 2, 6, -1);
    m_List.AddColumn("Gesamt", 80, "Gesamt", 2, 6, -1);
    m_List.AddColumn("Innenstorno", 80, "Innenstorno", 2, 6, -1);
    m_List.AddColumn("Storno", 80, "Storno", 2, 6, -1);
    m_List.AddColumn("Offen", 80, "Offen", 2, 6, -1);
    m_List.AddColumn("Ok Termin", 80, "OkTermin", 2, 6, -1);
    // Comes last, because it needs both dates, the table and the columns.
    Requery();
    return TRUE;
}

CDatum CTelefonmarketingStatistikDlg::von()
{
    return CDatum(CString(m_editVon.Str()));
}

CDatum CTelefonmarketingStatistikDlg::bis()
{
    return CDatum(CString(m_editBis.Str()));
}

// Builds the query anew from the present field contents, so nothing about the period is cached.
void CTelefonmarketingStatistikDlg::Requery()
{
    m_List.SetQuery(statisticsQuery(m_Terminleger, von(), bis()));
    m_List.LoadData();
}

void CTelefonmarketingStatistikDlg::OnKillfocusVon()
{
    // Stored before the reload, so the period is there again the next time the dialog opens.
    m_UserVal.Set(kVon, m_editVon.Str());
    Requery();
}

void CTelefonmarketingStatistikDlg::OnKillfocusBis()
{
    m_UserVal.Set(kBis, m_editBis.Str());
    Requery();
}

void CTelefonmarketingStatistikDlg::OnExport()
{
    CWaitCursor warten;
    std::error_code fehler;
    const std::filesystem::path ordner = std::filesystem::current_path(fehler);
    // Without a known working directory it could not be restored after the file dialog, so the
    // export does not start.
    if (fehler)
        return;
    CFileDialog dlg(FALSE, "csv", "*.csv", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                    "CSV Dateien (*.csv)|*.csv||", this);
    dlg.m_strTitle = "Statistik in csv-Datei exportieren";
    if (dlg.DoModal() == IDOK)
    {
        // A separate record runs the query again, which leaves the one bound to the visible list
        // alone.
        CTerminleger frisch;
        fillStatisticsTable(m_Table, frisch, m_List.GetQuerystring(), von(), bis());
        const std::string pfad = dlg.GetPathName().str();
        // The user learns when the file was not written instead of finding an old one later.
        if (!m_Table.WriteCsvFile(pfad.c_str(), ";", "\r\n"))
            AfxMessageBox(Format("Die Datei %s konnte nicht geschrieben werden.", pfad.c_str()).c_str());
    }
    // Also reached after a cancel, since browsing alone may have changed the directory.
    std::filesystem::current_path(ordner, fehler);
}
