/*
 * Asks for the reasons when a prospect is handed back and stores the result, or edits the three
 * questions when m_bFragenBearbeiten is set. The caller fills m_PK and the flag before the dialog
 * runs, since OnInitDialog already reads both. OnSpeichern checks the input first, then writes the
 * two contacts and finally changes the prospect, and it closes the dialog only after the last step
 * succeeded.
 */
#include "telemarketing/TelfonmarketingPkBack.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "telemarketing/TLAnruf.h"
#include "telemarketing/TLRes.h"
#include "telemarketing/VMTermin.h"

namespace
{
constexpr COLORREF kHintergrund = RGB(192, 201, 208);
constexpr COLORREF kText = RGB(90, 90, 90);
constexpr COLORREF kRot = RGB(255, 0, 0);
constexpr int kFragen[] = {IDC_PB_FRAGE1, IDC_PB_FRAGE2, IDC_PB_FRAGE3};
constexpr int kAntworten[] = {IDC_PB_ANTWORT1, IDC_PB_ANTWORT2, IDC_PB_ANTWORT3};
} // namespace

BEGIN_MESSAGE_MAP(CTelfonmarketingPkBack, CBkDialog)
ON_BN_CLICKED(IDC_PB_SPERREN, OnSperren)
ON_STN_CLICKED(IDC_PB_SPEICHERN, OnSpeichern)
ON_STN_CLICKED(IDCANCEL, OnAbbrechen)
END_MESSAGE_MAP()

CTelfonmarketingPkBack::CTelfonmarketingPkBack(CWnd* parent) : CBkDialog(IDD_PKBACK, parent)
{
    m_bSavePosition = 1;
}

void CTelfonmarketingPkBack::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PB_TITEL, m_editTitel);
    for (int i = 0; i < 3; ++i)
    {
        DDX_Control(dx, kFragen[i], m_editFrage[i]);
        DDX_Control(dx, kAntworten[i], m_editAntwort[i]);
    }
    DDX_Control(dx, IDC_PB_GRUND, m_editGrund);
    DDX_Control(dx, IDC_PB_BIS, m_editBis);
    DDX_Control(dx, IDC_PB_SPERREN, m_btnSperren);
    DDX_Control(dx, IDC_PB_SPEICHERN, m_linkSpeichern);
    DDX_Control(dx, IDCANCEL, m_linkAbbrechen);
}

BOOL CTelfonmarketingPkBack::OnInitDialog()
{
    SetBackgroundColor(kHintergrund);
    SetFont("Arial", 12, 400);
    SetEditFont("Arial", 12, 400);
    m_crText = kText;
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    ShowAsHeading(m_editTitel, "Arial bold", 26, 700, RGB(255, 255, 255));
    // Without a person, or when the person is not found, the record is emptied so that the title
    // does not show a name from an earlier load.
    if (!m_PK.IDPerson || !m_Person.Seek(int(m_PK.IDPerson)))
        m_Person.Blank();
    m_editTitel.SetText(Format("Bitte begründen Sie die Rückgabe von %s", m_Person.GetName(0).c_str()));
    CGlobal global(0);
    for (int i = 0; i < 3; ++i)
    {
        // The questions look like plain text in normal use and stay visible as input fields only
        // while they are being edited.
        if (!m_bFragenBearbeiten)
            ShowAsHeading(m_editFrage[i], "Arial", 12, 400, kText);
        m_editFrage[i].SetText(global.GetText(kFrage[i], "Bitte Frage eintragen"));
    }
    m_editBis.SetType(CVal::T_DATUM);
    return TRUE;
}

// Reason and date exclude each other: a permanent lock needs the reason, a return for a time takes
// the date.
void CTelfonmarketingPkBack::OnSperren()
{
    const bool sperren = m_btnSperren.GetCheck() != 0;
    m_editGrund.EnableWindow(sperren);
    m_editBis.EnableWindow(!sperren);
}

void CTelfonmarketingPkBack::OnSpeichern()
{
    // Editing the questions ends here, so neither contacts nor the prospect are touched in this
    // mode.
    if (m_bFragenBearbeiten)
    {
        CGlobal global(0);
        for (int i = 0; i < 3; ++i)
            global.Set(kFrage[i], m_editFrage[i].GetWindowText().str());
        EndDialog(IDOK);
        return;
    }
    const bool sperren = m_btnSperren.GetCheck() != 0;
    const std::string grund = m_editGrund.GetWindowText().str();
    bool ok = true;
    const bool grundFehlt = sperren && Trim(grund).empty();
    m_btnSperren.SetTextColor(grundFehlt ? kRot : kText);
    if (grundFehlt)
    {
        m_editGrund.SetFocus();
        ok = false;
    }
    std::string antwort[3];
    // Runs backwards because each SetFocus replaces the one before. If answers 1 and 3 are
    // missing, both questions turn red and the cursor ends in answer 1, the topmost gap.
    for (int i = 2; i >= 0; --i)
    {
        antwort[i] = m_editAntwort[i].GetWindowText().str();
        const bool fehlt = Trim(antwort[i]).empty();
        m_editFrage[i].SetTextcolor(fehlt ? kRot : kText);
        if (fehlt)
        {
            m_editAntwort[i].SetFocus();
            ok = false;
        }
    }
    if (!ok)
        return;

    std::string frage[3];
    for (int i = 0; i < 3; ++i)
        frage[i] = m_editFrage[i].GetWindowText().str();
    const std::string kontakt = Format("%s\n%s\n\n%s\n%s\n\n%s\n%s", frage[0].c_str(), antwort[0].c_str(),
                                       frage[1].c_str(), antwort[1].c_str(), frage[2].c_str(), antwort[2].c_str());
    const std::string erledigt = sperren ? Format("Kunde auf erledigt gesetzt\n%s", grund.c_str()) : "";
    CDatum heute;
    heute.Today();
    CZeit jetzt;
    jetzt.Now();

    CVMTermin vm;
    // The agent's contact carries the answers and, when locked, the note with the reason. The
    // setter's contact below gets the note alone when locked and otherwise the answers.
    vm.Bemerkung = kontakt + erledigt;
    vm.Datum = heute;
    vm.Zeit = jetzt;
    vm.IDPerson = m_PK.IDPerson;
    // In the agent's contact the field IDTerminleger holds the ID of the agent, not that of the
    // setter.
    vm.IDTerminleger = m_PK.IDVermittler;
    vm.QuickInsert(false);

    CTLAnruf tl;
    tl.Bemerkung = sperren ? erledigt : kontakt;
    tl.Datum = heute;
    tl.Zeit = jetzt;
    tl.IDPerson = m_PK.IDPerson;
    tl.IDTerminleger = m_PK.IDTerminleger;
    tl.QuickInsert(false);

    // A step whose write failed (told by the database layer) keeps the dialog open.
    if (!m_PK.ReturnFromTerminleger())
        return;
    if (!sperren)
    {
        CDatum bis = CString(m_editBis.GetWindowText());
        // The end date is stored indirectly as a last contact that lies the blocking period before
        // it. With 90 days, the default, 31.03.2025 gives 31.12.2024. An empty date leaves the
        // last contact as it was.
        if (bis.Long() != 0)
            m_PK.SetLastContact(bis - CGlobal(0).GetZahl(kSperrtage, 90));
    }
    else if (!m_PK.SetErledigt(true))
        return;
    if (!m_PK.ReturnFromVermittler(1))
        return;
    EndDialog(IDOK);
}

void CTelfonmarketingPkBack::OnCancel()
{
    EndDialog(IDCANCEL);
}
