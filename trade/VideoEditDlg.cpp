/*
 * Edits one film through text and number members that OnInitDialog fills from Video and Save
 * writes back. Leaving the cassette or series field looks the entry up in the catalogue and fills
 * dependent fields. For a film on a new cassette, AufNeueKassette is called before the dialog
 * runs, and Save later decides whether that proposal still stands.
 */
#include "trade/VideoEditDlg.h"

#include "platform/afxbase/MessageBox.h"
#include "trade/VideoRes.h"
#include "trade/records/VideoKatalog.h"

BEGIN_MESSAGE_MAP(CVideoEditDlg, CDialog)
ON_EN_KILLFOCUS(IDC_VE_KASSETTE, OnKillfocusKassette)
ON_CBN_KILLFOCUS(IDC_VE_SERIE, OnKillfocusSerie)
END_MESSAGE_MAP()

CVideoEditDlg::CVideoEditDlg(CWnd* parent) : CDialog(IDD_VIDEOEDIT, parent) {}

void CVideoEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_VE_GENRE, m_ctrlGenre);
    DDX_Control(dx, IDC_VE_SERIE, m_ctrlSerie);
    DDX_Control(dx, IDC_VE_LAND, m_ctrlLand);
    DDX_Control(dx, IDC_VE_REGIE, m_ctrlRegie);
    DDX_Text(dx, IDC_VE_KASSETTE, m_nKassette);
    DDX_Text(dx, IDC_VE_GENRE, m_strGenre);
    DDX_Text(dx, IDC_VE_SERIE, m_strSerie);
    DDX_Text(dx, IDC_VE_TITEL, m_strTitel);
    DDX_Text(dx, IDC_VE_TITEL_ORIGINAL, m_strTitelOriginal);
    DDX_Text(dx, IDC_VE_LAND, m_strLand);
    DDX_Text(dx, IDC_VE_JAHR, m_nJahr);
    DDX_Text(dx, IDC_VE_BRUTTO, m_nBrutto);
    DDX_Text(dx, IDC_VE_NETTO, m_nNetto);
    DDX_Text(dx, IDC_VE_GESAMT, m_nGesamt);
    DDX_Text(dx, IDC_VE_REGIE, m_strRegie);
}

BOOL CVideoEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The combo boxes are attached by the base call above and get their entries before UpdateData
    // sets their texts.
    FillCombos();
    m_nKassette = Video.IDKassette;
    m_strGenre = Video.Genre.c_str();
    m_strSerie = Video.Serie.c_str();
    m_strTitel = Video.Titel.c_str();
    m_strTitelOriginal = Video.TitelOriginal.c_str();
    m_strLand = Video.Land.c_str();
    m_nJahr = Video.Jahr;
    m_nBrutto = Video.MinutenBrutto;
    m_nNetto = Video.MinutenNetto;
    m_nGesamt = Video.MinutenGesamt;
    m_strRegie = Video.Regie.c_str();
    UpdateData(FALSE);
    return TRUE;
}

void CVideoEditDlg::FillCombos()
{
    const std::pair<CComboBox*, const char*> combos[] = {
        {&m_ctrlGenre, "Genre"}, {&m_ctrlSerie, "Serie"}, {&m_ctrlRegie, "Regie"}};
    // These three offer the values found in the catalogue column of that name; the countries below
    // are a fixed list.
    for (auto [combo, spalte] : combos)
        for (const std::string& wert : VideoKatalog::Werte(spalte))
            combo->AddString(wert.c_str());
    for (const char* text : {"USA", "Deutschland", "Frankreich", "Groß Britannien", "UDSSR", "Norwegen",
                             "Östereich", "Spanien", ""})
        m_ctrlLand.AddString(text);
}

void CVideoEditDlg::OnKillfocusKassette()
{
    // Reads every field first, because the UpdateData(FALSE) below rewrites the whole form and
    // would lose other typed entries. It fails on a number field without a valid number, and then
    // nothing is looked up.
    if (!UpdateData(TRUE))
        return;
    // Without a result the total stays as typed; with one, the cassette's total replaces it.
    if (const std::optional<int> minuten = VideoKatalog::KassettenMinuten(m_nKassette))
    {
        m_nGesamt = *minuten;
        UpdateData(FALSE);
    }
}

void CVideoEditDlg::OnKillfocusSerie()
{
    if (!UpdateData(TRUE))
        return;
    // A known series overwrites country and director, even if they were already typed in.
    if (const auto angaben = VideoKatalog::Serie(m_strSerie.str()))
    {
        m_strLand = angaben->Land.c_str();
        m_strRegie = angaben->Regie.c_str();
        UpdateData(FALSE);
    }
}

void CVideoEditDlg::OnOK()
{
    CWnd* focus = GetFocus();
    // Enter calls OnOK from any field, so unless the focus is on the OK button it only moves on.
    if (!focus || focus->GetDlgCtrlID() != IDOK)
    {
        NextDlgCtrl();
        return;
    }
    Save();
    Video.ClearUndoList();
    EndDialog(IDOK);
}

void CVideoEditDlg::AufNeueKassette()
{
    // Remembers the proposal so that Save can tell whether the user kept it.
    m_nNeueKassette = Video.NewKassette();
}

// Stores in one of three ways: a film with an ID is updated, a new film on a chosen cassette is
// inserted, and one on the proposed cassette gets its number while being inserted. With 57
// proposed, leaving 57 takes the third way and typing 12 the second.
void CVideoEditDlg::Save()
{
    if (!UpdateData(TRUE))
        return;
    // The proposed number kept as shown: the cassette's number is taken when the film is stored.
    const bool neueKassette = !Video.ID && m_nNeueKassette && m_nKassette == m_nNeueKassette;
    // A new cassette holds no film yet whose total could be taken over.
    if (m_nGesamt == 0 && !neueKassette)
        m_nGesamt = Video.GetMinutenGesamt();
    Video.IDKassette = m_nKassette;
    Video.Genre = m_strGenre.str();
    Video.Serie = m_strSerie.str();
    Video.Titel = m_strTitel.str();
    Video.TitelOriginal = m_strTitelOriginal.str();
    Video.Land = m_strLand.str();
    Video.Jahr = m_nJahr;
    Video.MinutenBrutto = m_nBrutto;
    Video.MinutenNetto = m_nNetto;
    Video.MinutenGesamt = m_nGesamt;
    Video.Regie = m_strRegie.str();
    // Shows a total that was filled in above.
    UpdateData(FALSE);
    if (Video.ID)
        Video.UpdateChanged();
    else if (!neueKassette)
        Video.Insert();
    else if (Video.InsertAufNeueKassette() && Video.IDKassette != m_nKassette)
    {
        CString text;
        text.Format("Die Kassette %d wurde inzwischen an einem anderen Arbeitsplatz vergeben.\n\nDer Film steht "
                    "auf der neuen Kassette %d.",
                    m_nKassette, Video.IDKassette);
        // Follows the message text, which needs both numbers. If 57 was proposed and the film
        // landed on 58, the text names 57 and 58, and then the field changes to 58.
        m_nKassette = Video.IDKassette;
        UpdateData(FALSE);
        AfxMessageBox(text, MB_ICONINFORMATION);
    }
    // Comes after the film is stored, on each of the three ways, so that it works with the film's
    // final cassette number.
    Video.SetMinutenGesamt();
}

void CVideoEditDlg::OnCancel()
{
    Video.UndoChanges(false);
    EndDialog(IDCANCEL);
}
