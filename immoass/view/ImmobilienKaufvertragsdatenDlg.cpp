#include "immoass/view/ImmobilienKaufvertragsdatenDlg.h"

#include "core/Global.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/view/NebenkostenRes.h"
#include "immoass/financingdialogs/NextField.h"
#include "family/kvdata/windows/KvApp.h"

BEGIN_MESSAGE_MAP(CImmobilienKaufvertragsdatenDlg, CDialog)
ON_BN_CLICKED(IDC_KV_ZUWEISEN, OnZuweisen)
END_MESSAGE_MAP()

namespace
{
const char* const kBeauftragter = "IMMOASS Vermittlungsauftrag Vermittleranschrift";
} // namespace

CImmobilienKaufvertragsdatenDlg::CImmobilienKaufvertragsdatenDlg(CWnd* parent)
    : CDialog(IDD_KAUFVERTRAGSDATEN, parent)
{
}

void CImmobilienKaufvertragsdatenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_KV_NUTZFLAECHE, m_editNutzflaeche);
    DDX_Control(dx, IDC_KV_GRUNDBUCH, m_editGrundbuch);
    DDX_Control(dx, IDC_KV_FLUR, m_editFlur);
    DDX_Control(dx, IDC_KV_MITEIGENTUM, m_editMiteigentum);
    DDX_Control(dx, IDC_KV_BLATT, m_editBlatt);
    DDX_Control(dx, IDC_KV_FLURSTUECK, m_editFlurstueck);
    DDX_Control(dx, IDC_KV_NOTARIAT, m_editNotariat);
    DDX_Control(dx, IDC_KV_NOTAR, m_editNotar);
    DDX_Control(dx, IDC_KV_DATUM, m_editDatum);
    DDX_Control(dx, IDC_KV_FINANZIERUNGSZUSAGE, m_editFinanzierungszusage);
    DDX_Control(dx, IDC_KV_BEAUFTRAGTER, m_editBeauftragter);
    struct Feld
    {
        CEditStandard& edit;
        CString& text;
    };
    for (Feld f : {Feld{m_editNutzflaeche, m_strNutzflaeche}, Feld{m_editGrundbuch, m_strGrundbuch},
                   Feld{m_editFlur, m_strFlur}, Feld{m_editMiteigentum, m_strMiteigentum},
                   Feld{m_editBlatt, m_strBlatt}, Feld{m_editFlurstueck, m_strFlurstueck}})
    {
        if (dx->m_bSaveAndValidate)
            f.text = f.edit.GetWindowText();
        else
            f.edit.SetText(f.text);
    }
}

BOOL CImmobilienKaufvertragsdatenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The company's agent is written only by a user with maximum rights; the others see it.
    m_editBeauftragter.EnableWindow(CKvApp::CurrentUserHasMaxRights());
    m_editDatum.SetType(CVal::T_DATUM);
    CGlobal global(0);
    m_editBeauftragter.SetText(global.GetText(kBeauftragter, ""));
    if (!m_pImmobilie)
        return TRUE;
    m_Gelesen = m_pImmobilie;
    zeigen();
    return TRUE;
}

void CImmobilienKaufvertragsdatenDlg::zeigen()
{
    const CImmobilie& r = *m_pImmobilie;
    m_strNutzflaeche = CMoney(r.Nutzflaeche).Str();
    m_strGrundbuch = r.Grundbuch.c_str();
    m_strFlur = r.Flur.c_str();
    m_strMiteigentum = r.Miteigentumsanteil.c_str();
    m_strBlatt = r.Blatt.c_str();
    m_strFlurstueck = r.Flurstueck.c_str();
    m_editNotariat.SetText(r.Notariat);
    m_editNotar.SetText(r.NotarPerson);
    m_editDatum.SetText(r.Notar.StandardText());
    m_editFinanzierungszusage.SetText(r.Finanzierungszusage);
    UpdateData(FALSE);
}

bool CImmobilienKaufvertragsdatenDlg::Speichern()
{
    if (!m_pImmobilie)
        return true;
    UpdateData(TRUE);
    CImmobilie& r = *m_pImmobilie;
    r.Miteigentumsanteil = m_strMiteigentum.str();
    r.Grundbuch = m_strGrundbuch.str();
    r.Blatt = m_strBlatt.str();
    r.Flur = m_strFlur.str();
    r.Flurstueck = m_strFlurstueck.str();
    r.Nutzflaeche = CMoney::Parse(m_strNutzflaeche.GetString());
    r.Finanzierungszusage = m_editFinanzierungszusage.GetWindowText().str();
    r.Notariat = m_editNotariat.GetWindowText().str();
    r.NotarPerson = m_editNotar.GetWindowText().str();
    CDatum datum;
    datum = m_editDatum.GetWindowText();
    r.Notar = datum;
    if (CKvApp::CurrentUserHasMaxRights())
    {
        CGlobal global(0);
        global.Set(kBeauftragter, m_editBeauftragter.GetWindowText());
    }
    if (!r.ID)
        return r.Insert() != 0;
    // Only the fields this desk changed, over what it showed: another desk's work on the
    // property stays. The caller's undo list keeps nothing of it, as it was saved here.
    const size_t undo = r.GetUndoCount();
    const bool gespeichert = r.UpdateChanged(m_Gelesen) != 0;
    r.DropUndoAfter(undo);
    if (r.OthersChangedRow())
        zeigen();
    m_bGeloescht = !gespeichert && !r.OthersChangedRow() && r.RowExists() == 0;
    return gespeichert;
}

void CImmobilienKaufvertragsdatenDlg::OnOK()
{
    if (!EnterOnOkButton(*this))
        return;
    // A write that failed was told; the entries stay on screen for another try. A property
    // deleted meanwhile was told and gets nothing: the dialog closes.
    if (!Speichern() && !m_bGeloescht)
        return;
    EndDialog(IDOK);
}

void CImmobilienKaufvertragsdatenDlg::OnZuweisen()
{
    // The selection copies from the record, which holds the row as stored and read back.
    if (!Speichern() || !m_pImmobilie)
        return;
    CImmobilienSelectDlg dlg(nullptr);
    dlg.m_strTitel = "Folgenden Objekten die vorgegebenen Kaufvertragsdaten zuweisen";
    if (dlg.DoModal() == IDOK)
        m_pImmobilie->KaufvertragsdatenAnAuswahl();
}
