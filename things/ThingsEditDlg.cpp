/*
 * Edits one catalogue entry with its deal data, categories, related entries, documents and
 * pictures. LoadThing reads the entry and fills fields and lists; a field that loses the focus
 * calls WriteThing, which stores the entry first and its deal record after it. The list handlers
 * work on the record bound to their list and then refill that list. Changes reach the database at
 * once, so OnSpeichern and OnCancel differ in what they do with the undo lists of undoTables.
 * m_bSuppressWrites blocks WriteThing while the window ends, until LoadThing lifts it.
 */
#include "things/ThingsEditDlg.h"

#include "controls/XPicture.h"
#include "things/pictureedit/XPictureEditDlg.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "platform/image/Image.h"
#include "family/kvdata/windows/KvApp.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/TempDir.h"
#include "platform/win/WinApp.h"
#include "things/EditRes.h"
#include "things/ThingValuesDlg.h"
#include "things/catalogue/ThingEditor.h"
#include "things/catalogue/ThingsKatalogPDF.h"
#include "things/ThingsListDlg.h"
#include "things/ThingsParentListDlg.h"
#include "things/resource.h"

#include <algorithm>
#include <unistd.h>

namespace
{
const char* const kNotOpened = "Diese Datei kann aus Sicherheitsgründen nicht geöffnet werden. Bitte speichern "
                               "Sie sie und prüfen Sie sie vorher.";

// Files the desktop would run rather than show: programs, scripts and launchers.
bool IsExecutableFile(const CBlob& data, const std::string& name)
{
    // The content is tested before the name, and either is enough: a program may carry a picture's
    // extension, and a launcher is plain text that only its name gives away.
    const char* bytes = data.Buffer();
    const unsigned size = data.Size();
    // The size tests come first so that an empty or very short file is not read past its end.
    if (size >= 4 && bytes[0] == 0x7f && bytes[1] == 'E' && bytes[2] == 'L' && bytes[3] == 'F')
        return true;
    if (size >= 2 && bytes[0] == '#' && bytes[1] == '!')
        return true;
    std::string lower = name;
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // the bytes of an umlaut can be in a plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(tolower(c)); });
    for (const char* ext : {".desktop", ".sh", ".exe", ".bat", ".cmd", ".com"})
    {
        const std::string e = ext;
        // "Setup.EXE" becomes "setup.exe", 9 characters, and its last 4 are compared with ".exe".
        // The length test keeps the subtraction from wrapping for names shorter than the
        // extension.
        if (lower.size() >= e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0)
            return true;
    }
    return false;
}

void CannotWrite(const char* path)
{
    AfxMessageBox(Format("Die Datei \"%s\" kann nicht geschrieben werden.", path).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// The base name of a stored path, read with either separator.
std::string BaseName(const std::string& path)
{
    // "C:\docs\plan.pdf" gives "plan.pdf", and a name without separator comes back whole. A path
    // that ends in a separator gives an empty name, which OpenDocument turns away.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

// CListeThingPic

// CThingsEditDlg

BEGIN_MESSAGE_MAP(CThingsEditDlg, CBkDialog)
ON_STN_CLICKED(IDC_TE_SPEICHERN, OnSpeichern)
ON_STN_CLICKED(IDC_TE_ABBRECHEN, OnCancel)
ON_STN_CLICKED(IDC_TE_KAT_HINZU, OnKatHinzu)
ON_STN_CLICKED(IDC_TE_KAT_ENTF, OnKatEntf)
ON_STN_CLICKED(IDC_TE_REL_HINZU, OnRelHinzu)
ON_STN_CLICKED(IDC_TE_REL_ENTF, OnRelEntf)
ON_STN_CLICKED(IDC_TE_VALUES, OnValues)
ON_STN_CLICKED(IDC_TE_COPY, OnCopy)
ON_STN_CLICKED(IDC_TE_PDF, OnPdf)
ON_STN_CLICKED(IDC_TE_HTML, OnHtml)
ON_STN_CLICKED(IDC_TE_DOK_HINZU, OnDokHinzu)
ON_STN_CLICKED(IDC_TE_DOK_LOESCHEN, OnDokLoeschen)
ON_STN_CLICKED(IDC_TE_DOK_SPEICHERN, OnDokSpeichern)
ON_STN_CLICKED(IDC_TE_DOK_ERSETZEN, OnDokErsetzen)
ON_STN_CLICKED(IDC_TE_BILD_HINZU, OnBildHinzu)
ON_STN_CLICKED(IDC_TE_BILD_ENTF, OnBildEntf)
ON_STN_CLICKED(IDC_TE_BILD_SPEICHERN, OnBildSpeichern)
ON_STN_CLICKED(IDC_TE_BILD_BEARBEITEN, OpenPictureEditor)
ON_STN_CLICKED(IDC_TE_BILD_UP, OnBildUp)
ON_STN_CLICKED(IDC_TE_BILD_DOWN, OnBildDown)
ON_STN_CLICKED(IDC_TE_BILD_MOVE, OnBildMove)
ON_STN_CLICKED(IDC_TE_BILD_EXPORT, OnBildExport)
ON_STN_CLICKED(IDC_TE_BILD_RELOAD, OnBildReload)
ON_BN_CLICKED(IDC_TE_KATEGORIE, OnKategorieClicked)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TE_KATEGORIEN, OnKategorienChanged)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TE_RELATED, OnRelatedChanged)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TE_DOKUMENTE, OnDokumenteChanged)
ON_NOTIFY(NM_DBLCLK, IDC_TE_DOKUMENTE, OnDokumenteDblclk)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TE_BILDER, OnBilderChanged)
ON_NOTIFY(NM_DBLCLK, IDC_TE_BILDER, OnBilderDblclk)
ON_MESSAGE(WM_XPICTURE_CLICKED, OnPictureClicked)
ON_MESSAGE(WM_THING_CHANGED, OnPictureEntryChanged)
END_MESSAGE_MAP()

CThingsEditDlg::CThingsEditDlg(CWnd* parent)
    : CThingsDialog(IDD_THINGS_EDIT, parent), m_Settings(CKvApp::GetCurrentUserID()), m_pParent(parent)
{
    // The window is made here and reused for one entry after another. The unit can only be preset
    // afterwards, when its control exists.
    Create(IDD_THINGS_EDIT, parent);
    m_ME.SetText("ST");
}

CThingsEditDlg::~CThingsEditDlg()
{
    // The picture editor was created with this dialog as its parent, so it goes before the window
    // does. It is null if it was never opened, which delete accepts.
    delete m_pPictureEditor;
    m_Popup.DestroyWindow();
    DestroyWindow();
}

void CThingsEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TE_TYPE, m_Type);
    DDX_Control(dx, IDC_TE_KATEGORIE, m_Kategorie);
    DDX_Control(dx, IDC_TE_DATUM, m_Datum);
    DDX_Control(dx, IDC_TE_SAP, m_SAP);
    DDX_Control(dx, IDC_TE_NAME, m_Name);
    DDX_Control(dx, IDC_TE_TEXT, m_Text);
    DDX_Control(dx, IDC_TE_ID, m_ID);
    DDX_Control(dx, IDC_TE_MENGE, m_Menge);
    DDX_Control(dx, IDC_TE_ME, m_ME);
    DDX_Control(dx, IDC_TE_LAGER, m_Lager);
    DDX_Control(dx, IDC_TE_REGAL, m_Regal);
    DDX_Control(dx, IDC_TE_FACH, m_Fach);
    DDX_Control(dx, IDC_TE_VK, m_VK);
    DDX_Control(dx, IDC_TE_EK, m_EK);
    DDX_Control(dx, IDC_TE_GEWICHT, m_Gewicht);
    DDX_Control(dx, IDC_TE_CODE1, m_Code1);
    DDX_Control(dx, IDC_TE_CODE2, m_Code2);
    DDX_Control(dx, IDC_TE_SHOPFORMAT, m_Shopformat);
    DDX_Control(dx, IDC_TE_L_GEWICHT, m_lGewicht);
    DDX_Control(dx, IDC_TE_L_EK, m_lEK);
    DDX_Control(dx, IDC_TE_L_VK, m_lVK);
    DDX_Control(dx, IDC_TE_L_CODE1, m_lCode1);
    DDX_Control(dx, IDC_TE_L_CODE2, m_lCode2);
    DDX_Control(dx, IDC_TE_L_DATUM, m_lDatum);
    DDX_Control(dx, IDC_TE_L_SAP, m_lSAP);
    DDX_Control(dx, IDC_TE_L_ID, m_lID);
    DDX_Control(dx, IDC_TE_L_MENGE, m_lMenge);
    DDX_Control(dx, IDC_TE_L_ME, m_lME);
    DDX_Control(dx, IDC_TE_L_LAGER, m_lLager);
    DDX_Control(dx, IDC_TE_L_REGAL, m_lRegal);
    DDX_Control(dx, IDC_TE_L_FACH, m_lFach);
    DDX_Control(dx, IDC_TE_KATEGORIEN, m_Kategorien);
    DDX_Control(dx, IDC_TE_RELATED, m_Related);
    DDX_Control(dx, IDC_TE_DOKUMENTE, m_Dokumente);
    DDX_Control(dx, IDC_TE_BILDER, m_Bilder);
    DDX_Control(dx, IDC_TE_PICTURE, m_Picture);
    DDX_Control(dx, IDC_TE_KAT_HINZU, m_linkKatHinzu);
    DDX_Control(dx, IDC_TE_KAT_ENTF, m_linkKatEntf);
    DDX_Control(dx, IDC_TE_REL_HINZU, m_linkRelHinzu);
    DDX_Control(dx, IDC_TE_REL_ENTF, m_linkRelEntf);
    DDX_Control(dx, IDC_TE_DOK_HINZU, m_linkDokHinzu);
    DDX_Control(dx, IDC_TE_DOK_LOESCHEN, m_linkDokLoeschen);
    DDX_Control(dx, IDC_TE_DOK_SPEICHERN, m_linkDokSpeichern);
    DDX_Control(dx, IDC_TE_DOK_ERSETZEN, m_linkDokErsetzen);
    DDX_Control(dx, IDC_TE_BILD_HINZU, m_linkBildHinzu);
    DDX_Control(dx, IDC_TE_BILD_ENTF, m_linkBildEntf);
    DDX_Control(dx, IDC_TE_BILD_SPEICHERN, m_linkBildSpeichern);
    DDX_Control(dx, IDC_TE_BILD_BEARBEITEN, m_linkBildBearbeiten);
    DDX_Control(dx, IDC_TE_BILD_UP, m_linkBildUp);
    DDX_Control(dx, IDC_TE_BILD_DOWN, m_linkBildDown);
    DDX_Control(dx, IDC_TE_BILD_MOVE, m_linkBildMove);
    DDX_Control(dx, IDC_TE_BILD_EXPORT, m_linkBildExport);
    DDX_Control(dx, IDC_TE_BILD_RELOAD, m_linkBildReload);
    DDX_Control(dx, IDC_TE_PDF, m_linkPdf);
    DDX_Control(dx, IDC_TE_HTML, m_linkHtml);
    DDX_Control(dx, IDC_TE_VALUES, m_linkValues);
    DDX_Control(dx, IDC_TE_COPY, m_linkCopy);
    DDX_Control(dx, IDC_TE_SPEICHERN, m_linkSpeichern);
    DDX_Control(dx, IDC_TE_ABBRECHEN, m_linkAbbrechen);
}

BOOL CThingsEditDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(222, 231, 238));
    m_crText = RGB(90, 90, 90);
    m_nFontSize = 10;
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    // The base call binds the controls to their members, so whatever touches a control has to come
    // after it.
    CBkDialog::OnInitDialog();

    m_linkSpeichern.SetFont("Arial", 12, 400);
    m_linkAbbrechen.SetFont("Arial", 12, 400);
    m_Datum.SetType(CVal::T_DATUM);
    m_EK.SetType(CVal::T_MONEY);
    m_VK.SetType(CVal::T_MONEY);
    for (CXComboBox* combo : {&m_Type, &m_ME, &m_Lager})
    {
        combo->SetButtonBitmap(157);
        combo->SetFont("Arial", 10, 400);
    }
    m_Kategorie.SetFont("Arial", 10, 400);
    // The position in this list is the value stored in Type: 0, 1 or 2. WriteThing takes it from
    // GetCurSel and showThingFields selects by it, so another order would change the meaning of
    // stored entries.
    for (const char* type : {"Standard", "Product", "Part"})
        m_Type.AddString(type);
    m_ID.SetReadOnly(TRUE);
    m_ID.SetTransparent(true);
    m_ID.SetBackgroundcolor(GetBackgroundColor());
    m_ID.SetBordercolor(GetBackgroundColor());

    fillStockCombo();
    fillUnitCombo();
    m_Deal.LoadByParent(m_Thing.ID);

    // The cast gives the braces one common pointer type, since the picture list is of a class of
    // its own.
    for (CMyList* list : {&m_Dokumente, &m_Kategorien, &m_Related, static_cast<CMyList*>(&m_Bilder)})
        list->SetShadowSize(7, true);
    // Each list is bound to a record of its own. The handlers read the selected row from that
    // record, for example m_AttSelected.IDAtt, without asking the list for it.
    m_Dokumente.SetTabelle(m_AttSelected);
    m_Dokumente.AddColumn("Dokumente", 200, "Name", 0, 0, -1);
    m_Dokumente.SetStrechColNo(0);
    m_Kategorien.SetTabelle(m_PCList);
    m_Kategorien.AddColumn("Kategorien", 140, "Name", 0, 0, -1);
    m_Kategorien.SetStrechColNo(0);
    m_Related.SetTabelle(m_Rel);
    m_Related.AddColumn("Verwandte Einträge", 140, "Name", 0, 0, -1);
    m_Related.SetStrechColNo(0);
    m_Bilder.SetTabelle(m_PicSelected);
    // PictureColumnClicked switches over these column numbers, 0 for the name up to 3 for "C", so
    // a column added or moved here has to be followed there.
    m_Bilder.AddColumn("Bilder", 130, "Name", 0, 0, -1);
    m_Bilder.AddColumn("Thumb", 52, "Thumb", 0, 0, -1);
    m_Bilder.AddColumn("P", 20, "CRPos", 0, 0, -1);
    m_Bilder.AddColumn("C", 20, "CRColor", 0, 0, -1);
    m_Bilder.AddColumn("Datei", 240, "Path", 0, 0, -1);
    RefillDocuments();
    RefillCategories();
    RefillPictures();
    RefillRelated();
    return TRUE;
}

void CThingsEditDlg::fillStockCombo()
{
    // ResetContent would lose what the user has typed, so the text is kept aside and put back
    // after the refill.
    const std::string typed = m_Lager.Str();
    m_Lager.ResetContent();
    // The empty choice lets an entry have no stock place.
    m_Lager.AddString("");
    for (const std::string& lager : things::Lagerorte())
        m_Lager.AddString(lager.c_str());
    m_Lager.SetText(typed);
}

void CThingsEditDlg::fillUnitCombo()
{
    const std::string typed = m_ME.Str();
    m_ME.ResetContent();
    for (const std::string& me : things::Mengeneinheiten())
        m_ME.AddString(me.c_str());
    m_ME.SetText(typed);
}

void CThingsEditDlg::RefillDocuments()
{
    CWaitCursor wait;
    m_Dokumente.SetQuery(things::DokumenteSql(m_Thing.ID));
    m_Dokumente.LoadData();
}

void CThingsEditDlg::RefillCategories()
{
    CWaitCursor wait;
    m_Kategorien.SetQuery(things::KategorienSql(m_Thing.ID));
    m_Kategorien.LoadData();
}

void CThingsEditDlg::RefillRelated()
{
    CWaitCursor wait;
    m_Related.SetQuery(things::VerwandteSql(m_Thing.ID));
    m_Related.LoadData();
}

void CThingsEditDlg::RefillPictures()
{
    CWaitCursor wait;
    m_Bilder.SetQuery(things::BilderSql(m_Thing.ID));
    m_Bilder.LoadData();
}

void CThingsEditDlg::LoadThing(unsigned id)
{
    // An entry that cannot be read returns here, before the window is shown and before writing is
    // allowed again.
    if (!m_Thing.Seek(int(id)))
        return;
    // The last "Speichern" or "Abbrechen" left writing blocked; without this no field of the newly
    // loaded entry would be stored.
    m_bSuppressWrites = false;
    m_Deal.LoadByParent(m_Thing.ID);
    ShowWindow(SW_SHOW);
    RefillDocuments();
    RefillCategories();
    RefillPictures();
    RefillRelated();
    // endWindow sets m_nShownPicture to 0, so a reopened window selects its first picture, and
    // OnBilderChanged then shows it. If a picture is already showing, the selection is left alone.
    if (m_nShownPicture == 0 && m_Bilder.GetCount() > 0)
        m_Bilder.SelectFirstRow();
    showThing();
    m_Name.SetFocus();
}

void CThingsEditDlg::showThing()
{
    // The deal fields are filled separately because WriteThing shows only the entry's own fields
    // again when another desk changed them.
    showThingFields();
    m_Deal.LoadByParent(m_Thing.ID);
    m_Shopformat.SetCheck(m_Deal.Shopformat ? 1 : 0);
    m_Datum = std::string(m_Deal.Datum.Str(1));
    m_Code1 = m_Deal.SuppCode1;
    m_Code2 = m_Deal.SuppCode2;
    m_EK = std::string(m_Deal.EK.Str());
    m_VK = std::string(m_Deal.VKB.Str());
    m_Gewicht = std::to_string(m_Deal.Gewicht);
}

void CThingsEditDlg::showThingFields()
{
    // The places are read again because one may have been added since. This has to precede the
    // SetText on m_Lager below, as the refill puts the old text back.
    fillStockCombo();
    m_SAP = m_Thing.ForeignID;
    m_ME.SetText(m_Thing.ME);
    // A type outside 0 to 2 shows no selection instead of a wrong one.
    m_Type.SetCurSel(m_Thing.Type >= 0 && m_Thing.Type <= 2 ? m_Thing.Type : -1);
    m_Kategorie.SetCheck(m_Thing.Parent ? 1 : 0);
    m_Menge = std::string(m_Thing.Menge.Short());
    m_Text = m_Thing.Text;
    m_Regal = m_Thing.Regal;
    m_Lager.SetText(m_Thing.Lager);
    m_Fach = m_Thing.Fach;
    m_Name = m_Thing.Name;
    m_ID = std::to_string(m_Thing.ID);
}

void CThingsEditDlg::notifyParent()
{
    // The message is posted, so the parent reacts only after the running handler has returned. It
    // carries the ID of the entry.
    if (m_pParent)
        m_pParent->PostMessage(WM_THING_CHANGED, 0, LPARAM(m_Thing.ID));
}

void CThingsEditDlg::OnKillFocusHandler()
{
    // Whichever field was left, the whole entry is stored, not that field alone.
    WriteThing();
}

void CThingsEditDlg::OnKategorieClicked()
{
    WriteThing();
}

void CThingsEditDlg::WriteThing()
{
    // A field that loses its focus because "Abbrechen" hid the window must not write what
    // "Abbrechen" just took back.
    if (m_bSuppressWrites || !GetSafeHwnd())
        return;
    // OnCancel reads this to decide whether the parent has to hear about the entry again.
    m_bWritten = true;
    m_Thing.ForeignID = m_SAP.Str();
    m_Thing.Lager = m_Lager.Str();
    m_Thing.Parent = m_Kategorie.GetCheck() ? 1 : 0;
    m_Thing.ME = m_ME.Str();
    m_Thing.Type = m_Type.GetCurSel();
    m_Thing.Menge = CMoney(m_Menge.Val().GetDisplayText());
    m_Thing.Text = m_Text.Val().GetDisplayText();
    m_Thing.Regal = m_Regal.Val().GetDisplayText();
    m_Thing.Fach = m_Fach.Val().GetDisplayText();
    m_Thing.Name = m_Name.Val().GetDisplayText();
    const bool geschrieben = m_Thing.Save() != 0;
    // Another desk's values, read back with the store or after a refusal, are shown, or the
    // next store would write the old ones back as changes.
    if (m_Thing.OthersChangedRow())
        showThingFields();
    // Refused (told): another desk changed or deleted the entry; nothing hangs on it then.
    if (!geschrieben)
        return;
    // A new entry has its ID only after the store. The category link and the deal record below
    // both need it, which is why they come after.
    m_ID = std::to_string(m_Thing.ID);

    // When the window was opened from the list, the entry is also placed in the category shown
    // there. Under another parent the cast gives null and neither the link nor the message
    // happens.
    if (auto* list = dynamic_cast<CThingsListDlg*>(m_pParent))
    {
        const unsigned category = list->GetCategory();
        // An entry is not put under itself or under one of its own descendants. If the list shows
        // category 7 and entry 7 is being edited, the link is left out without a message, unlike
        // in refuseCycle.
        if (category && !CThingPC().IsAncestorOrSelf(m_Thing.ID, category))
            m_PCWriter.Link(category, m_Thing.ID);
        notifyParent();
    }
    RefillCategories();

    // The deal record is read again before the fields overwrite it. If the entry has none yet, a
    // blank one is bound to it, so that SaveChanged creates it.
    if (m_Thing.ID && !m_Deal.LoadByParent(m_Thing.ID))
    {
        m_Deal.Blank();
        m_Deal.IDParent = m_Thing.ID;
    }
    m_Deal.Shopformat = m_Shopformat.GetCheck() ? 1 : 0;
    m_Deal.Datum = m_Datum.Val().GetDatum();
    m_Deal.SuppCode1 = m_Code1.Str();
    m_Deal.SuppCode2 = m_Code2.Str();
    m_Deal.EK = CMoney(m_EK.Val().GetDisplayText());
    m_Deal.VKB = CMoney(m_VK.Val().GetDisplayText());
    m_Deal.Gewicht = int(m_Gewicht.Val().GetLong());
    if (m_Thing.ID)
        m_Deal.SaveChanged();
}

bool CThingsEditDlg::typingPending()
{
    // Covers the case that "Speichern" is clicked while a field still has the focus, so that its
    // lost-focus write has not run. The two combo boxes are asked separately because they are of
    // another type.
    for (CXEdit* edit : {&m_Datum, &m_SAP, &m_Name, &m_Text, &m_Menge, &m_Regal, &m_Fach, &m_VK, &m_EK, &m_Gewicht,
                         &m_Code1, &m_Code2})
        if (edit->IsModified())
            return true;
    return m_ME.IsModified() || m_Lager.IsModified();
}

std::vector<CTabelle*> CThingsEditDlg::undoTables()
{
    // Both ways out walk this list, so a table takes part in "Abbrechen" only if it is named here.
    // Adding and selecting use separate records, and each keeps its own undo list.
    return {&m_Deal, &m_PicSelected, &m_PicAdded, &m_PCWriter, &m_Thing, &m_PCList, &m_AttSelected, &m_AttAdded};
}

void CThingsEditDlg::endWindow(int result)
{
    // A field that loses its focus as the window goes writes nothing after this.
    m_bSuppressWrites = true;
    // The window object lives on for the next entry, so cached pictures, selection and shown
    // picture are reset here.
    m_Picture.ClearCache();
    m_Bilder.UnselectAll();
    m_nShownPicture = 0;
    EndDialog(result);
}

void CThingsEditDlg::OnSpeichern()
{
    // What is still being typed counts as written when the user keeps the changes.
    if (typingPending())
        WriteThing();
    // The way back is given up before the pictures are deleted: after this, no undo can restore a
    // placement whose picture is gone.
    for (CTabelle* table : undoTables())
        table->ClearUndoList();
    // A stored picture whose last placement went goes with it now that the deletion is kept.
    things::UnbenutzteBilderLoeschen(m_Bilder.m_Released);
    m_Bilder.m_Released.clear();
    endWindow(IDOK);
}

void CThingsEditDlg::OnCancel()
{
    // Set before anything is undone, because the fields still hold the rejected texts and a change
    // of focus would store them again.
    m_bSuppressWrites = true;
    for (CTabelle* table : undoTables())
        table->UndoChanges(false);
    // The undo has restored the placements, so the pictures noted for deletion are in use again
    // and must stay.
    m_Bilder.m_Released.clear();
    if (m_pParent && m_bWritten)
        notifyParent();
    // The lists still show the rejected state and are read again, so that they match the database
    // once more.
    RefillDocuments();
    RefillCategories();
    RefillPictures();
    RefillRelated();
    for (CTabelle* table : undoTables())
        if (table != &m_Deal)
            table->ClearUndoList();
    m_Deal.ClearUndoList();
    endWindow(IDCANCEL);
}

bool CThingsEditDlg::refuseCycle(unsigned category, unsigned thing)
{
    // The placement is refused if the category is the entry itself or lies somewhere below it. If
    // 12 lies under 5, placing 5 into 12 would close a loop. An ID of 0 is no cycle and passes
    // without a message.
    if (!category || !thing || !CThingPC().IsAncestorOrSelf(thing, category))
        return false;
    AfxMessageBox(kThingCycleMessage, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// Categories

void CThingsEditDlg::OnKatHinzu()
{
    CThingsParentListDlg picker;
    picker.m_strTitle = "Artikel in Kategorie einordnen";
    picker.m_strAuswaehlen = "Einordnen";
    picker.m_bSecondChoiceHidden = true;
    picker.m_nPlacedID = m_Thing.ID;
    if (picker.DoModal() != IDOK)
        return;
    const unsigned category = picker.GetSelectedID();
    if (refuseCycle(category, m_Thing.ID))
        return;
    m_PCList.Link(category, m_Thing.ID);
    RefillCategories();
    notifyParent();
}

void CThingsEditDlg::OnKatEntf()
{
    if (m_Kategorien.DeleteSelected(true))
        RefillCategories();
}

void CThingsEditDlg::OnKategorienChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    // The link follows the selection, so removal is offered only while something is marked.
    m_linkKatEntf.EnableWindow(m_Kategorien.GetSelectedCount() > 0);
}

// Related entries

void CThingsEditDlg::OnRelHinzu()
{
    CThingsParentListDlg picker;
    picker.m_strTitle = "Zugeordnete Dinge wählen";
    picker.m_strAuswaehlen = "Zuordnen";
    picker.m_strKopieren = "Gegenseitig zuordnen";
    picker.m_bItemsMode = true;
    if (picker.DoModal() != IDOK)
        return;
    CThing picked;
    if (!picked.Seek(int(picker.GetSelectedID())))
        return;
    // A relation is one row with a direction. When entry 3 picks 8, this stores 3 to 8; the second
    // button also stores 8 to 3, through a temporary record that leaves m_Rel as it is.
    m_Rel.Link(m_Thing.ID, picked.ID);
    if (picker.SecondChoiceTaken())
        CThingRelated().Link(picked.ID, m_Thing.ID);
    RefillRelated();
}

void CThingsEditDlg::OnRelEntf()
{
    if (m_Related.GetFirstSelectedItem() < 0)
        return;
    // "No" does not cancel: it goes on to the plain deletion below, which works on the selected
    // rows alone.
    if (AfxMessageBox("Sollen die Zuordnung gegebenenfalls gegenseitig entfernt werden?", MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
    {
        std::vector<unsigned> ids;
        // This call only restarts the walk over the selection; GetNextSelectedID then gives one ID
        // after another and 0 at the end. The IDs are collected before the first deletion, so that
        // deleting cannot disturb the walk.
        m_Related.GetFirstSelectedItem();
        for (unsigned id = m_Related.GetNextSelectedID(); id; id = m_Related.GetNextSelectedID())
            ids.push_back(id);
        for (unsigned id : ids)
        {
            CThingRelated row;
            if (row.Seek(int(id)))
                row.DeleteBoth();
        }
        RefillRelated();
        m_Related.UnselectAll();
        m_linkRelEntf.EnableWindow(FALSE);
        return;
    }
    if (m_Related.DeleteSelected(true))
        RefillRelated();
}

void CThingsEditDlg::OnRelatedChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    m_linkRelEntf.EnableWindow(m_Related.GetSelectedCount() > 0);
}

// Values

void CThingsEditDlg::OnValues()
{
    CThingValuesDlg dlg;
    // The dialog gets its own record of the entry, read from the database, so its undo list stays
    // apart from the one of this window.
    if (!dlg.m_Thing.Seek(int(m_Thing.ID)))
        return;
    dlg.DoModal();
}

void CThingsEditDlg::OnCopy()
{
    CThingsParentListDlg picker;
    picker.m_strTitle = "Werte kopieren";
    picker.m_strAuswaehlen = "Kopieren";
    picker.m_bItemsMode = true;
    picker.m_bSecondChoiceHidden = true;
    if (picker.DoModal() != IDOK)
        return;
    CThing picked;
    // The copy runs from the entry being edited to the picked one, not the other way round.
    if (picked.Seek(int(picker.GetSelectedID())))
        m_Thing.CopyValuesTo(picked.ID);
}

void CThingsEditDlg::OnPdf()
{
    CWaitCursor wait;
    CThingsKatalogPDF pdf;
    pdf.AddThing(int(m_Thing.ID));
    pdf.MakePdfFile(m_Thing.Name.c_str(), true);
}

void CThingsEditDlg::OnHtml()
{
    std::string name = m_Thing.Name + ".html";
    // "Big lamp" is suggested as "Big_lamp.html".
    std::replace(name.begin(), name.end(), ' ', '_');
    CFileDialog dlg(FALSE, "html", name.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST,
                    "HTML Dateien (*.html)|*.html|JPG 800 x 600 (*.html)|*.html|html 640 x 480 (*.html)|*.html||",
                    this);
    dlg.m_strTitle = "HTML Datei ausgeben";
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    const std::string path = dlg.GetPathName().str();
    if (!m_Thing.WriteHtmlFile(path))
        CannotWrite(path.c_str());
}

// Documents

void CThingsEditDlg::OnDokumenteChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    // Several documents can be deleted together, but replacing and saving work on the one record
    // in m_AttSelected and so need exactly one.
    const UINT n = m_Dokumente.GetSelectedCount();
    m_linkDokLoeschen.EnableWindow(n > 0);
    m_linkDokErsetzen.EnableWindow(n == 1);
    m_linkDokSpeichern.EnableWindow(n == 1);
}

void CThingsEditDlg::OnDokHinzu()
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Alle Dateien (*.*)|*.*|jpg Dateien (*.jpg)|*.jpg||", this);
    dlg.m_strTitle = "Dokument zuordnen";
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    // The separate record m_AttAdded takes the new row. An ID of 0 means that nothing was added,
    // and then no row is selected after the refill.
    const unsigned id = m_AttAdded.AddFile(m_Thing.ID, dlg.GetPathName().str());
    RefillDocuments();
    m_Dokumente.UnselectAll();
    if (id)
        m_Dokumente.SelectRowByID(id);
    notifyParent();
}

void CThingsEditDlg::OnDokErsetzen()
{
    if (m_Dokumente.GetSelectedCount() != 1)
        return;
    CXAttachment att;
    // The stored content is looked up only to make sure that it exists before the user is asked
    // for a file.
    if (!att.Seek(int(m_AttSelected.IDAtt)))
        return;
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Alle Dateien (*.*)|*.*|jpg Dateien (*.jpg)|*.jpg||", this);
    dlg.m_strTitle = Format("Dokument %s ersetzen", m_AttSelected.Name.c_str()).c_str();
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    // The ID is noted first, because refilling and unselecting can change the bound record
    // m_AttSelected.
    const unsigned id = m_AttSelected.ID;
    m_AttSelected.UpdateFile(dlg.GetPathName().str());
    RefillDocuments();
    m_Dokumente.UnselectAll();
    m_Dokumente.SelectRowByID(id);
    notifyParent();
}

void CThingsEditDlg::OnDokLoeschen()
{
    if (m_Dokumente.DeleteSelected(true))
    {
        m_Dokumente.UnselectAll();
        RefillDocuments();
        notifyParent();
    }
}

void CThingsEditDlg::OnDokSpeichern()
{
    if (m_Dokumente.GetSelectedCount() != 1)
        return;
    CXAttachment att;
    if (!att.Seek(int(m_AttSelected.IDAtt)))
        return;
    // An extension of "pdf" gives the filter "pdf-Dateien (*.pdf)|*.pdf||".
    const std::string filter =
        Format("%s-Dateien (*.%s)|*.%s||", att.Extension.c_str(), att.Extension.c_str(), att.Extension.c_str());
    CFileDialog dlg(FALSE, nullptr, att.GetFileName().c_str(),
                    OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), this);
    dlg.m_strTitle = "Dokument in Datei speichern";
    if (dlg.DoModal() != IDOK)
        return;
    if (!att.BinData.SaveFile(dlg.GetPathName().str()))
        CannotWrite(dlg.GetPathName().GetString());
}

void CThingsEditDlg::OnDokumenteDblclk(NMHDR*, LRESULT* result)
{
    *result = 0;
    OpenDocument();
}

// The file goes to our private temporary folder under its base name, without the execute bit,
// and is handed to the desktop only when it is not a program.
void CThingsEditDlg::OpenDocument()
{
    if (m_Dokumente.GetSelectedCount() != 1)
        return;
    CXAttachment att;
    if (!att.Seek(int(m_AttSelected.IDAtt)))
        return;
    const std::string name = BaseName(att.GetFileName());
    // These names would stand for the folder itself or its parent, not for a file in it.
    if (name.empty() || name == "." || name == "..")
        return;
    // Tested on the data in memory, so a refused file is never written to disk.
    if (IsExecutableFile(att.BinData, name))
    {
        AfxMessageBox(kNotOpened, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::string folder = PrivateTempDir();
    if (folder.empty())
        return;
    const std::string path = folder + "/" + name;
    const int fd = CreatePrivateFile(path, true);
    if (fd < 0)
        return;
    const char* data = att.BinData.Buffer();
    size_t left = att.BinData.Size();
    bool ok = true;
    // write may take fewer bytes than it was given. Of 100000 bytes a first call might take 65536,
    // and the next one continues with the other 34464. A result of 0 or -1 ends the loop as a
    // failure; an empty document skips it and counts as written.
    while (ok && left > 0)
    {
        const ssize_t n = write(fd, data, left);
        ok = n > 0;
        if (ok)
        {
            data += n;
            left -= size_t(n);
        }
    }
    // Closed before the desktop gets the path, so that the viewer opens a finished file. A partly
    // written one is not opened.
    close(fd);
    if (ok)
        OpenWithDesktop(path);
}

// Pictures

std::string CThingsEditDlg::PictureFileName(const std::string& foreignID, int pos)
{
    // "4711" at position 2 gives "4711_2.jpg"; without a foreign ID it is "xxxxxx_2.jpg".
    return Format("%s_%d.jpg", foreignID.empty() ? "xxxxxx" : foreignID.c_str(), pos);
}

void CThingsEditDlg::OnBilderChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    const UINT n = m_Bilder.GetSelectedCount();
    // These four actions run over the whole selection, while those of the next loop work on the
    // single record in m_PicSelected.
    for (CXLink* link : {&m_linkBildReload, &m_linkBildEntf, &m_linkBildMove, &m_linkBildExport})
        link->EnableWindow(n > 0);
    for (CXLink* link : {&m_linkBildSpeichern, &m_linkBildBearbeiten, &m_linkBildDown, &m_linkBildUp})
        link->EnableWindow(n == 1);
    // Refills and reselections raise this notification too, so a picture that is already showing
    // is not loaded again.
    if (n == 0 || !m_PicSelected.IDPicture || unsigned(m_PicSelected.IDPicture) == m_nShownPicture)
        return;
    m_nShownPicture = unsigned(m_PicSelected.IDPicture);
    m_Picture.ShowPicture(m_nShownPicture);
    // An open editor follows the selection; a hidden one is not brought up by it.
    if (m_pPictureEditor && m_pPictureEditor->IsWindowVisible())
        OpenPictureEditor();
}

void CThingsEditDlg::OpenPictureEditor()
{
    if (m_Bilder.GetSelectedCount() != 1 || !m_PicSelected.ID)
        return;
    // The editor is made on first use and then kept, hidden or visible, until the destructor
    // deletes it.
    if (!m_pPictureEditor)
        m_pPictureEditor = new CXPictureEditDlg(this);
    // The editor gets the ID of the row that places the picture in this entry, not the ID of the
    // stored picture.
    m_pPictureEditor->ShowPicture(m_PicSelected.ID, &m_Picture);
}

LRESULT CThingsEditDlg::OnPictureEntryChanged(WPARAM, LPARAM)
{
    // The refill may change the bound record, so its ID is noted and the row is read again
    // afterwards.
    const unsigned id = m_PicSelected.ID;
    RefillPictures();
    if (id)
        m_PicSelected.Seek(int(id));
    return 0;
}

void CThingsEditDlg::SelectNextPicture()
{
    // After the last picture the selection starts again at the first, so repeated clicks on the
    // picture go round.
    if (!m_Bilder.SelectNextRow())
        m_Bilder.SelectFirstRow();
}

LRESULT CThingsEditDlg::OnPictureClicked(WPARAM, LPARAM)
{
    SelectNextPicture();
    return 0;
}

void CThingsEditDlg::OnBildHinzu()
{
    CFileDialog dlg(TRUE, nullptr, nullptr,
                    OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                        OFN_OVERWRITEPROMPT,
                    "Alle Dateien (*.*)|*.*|jpg Dateien (*.jpg)|*.jpg||", this);
    dlg.m_strTitle = "Bilder hinzufügen";
    dlg.m_strInitialDir = m_Settings.GetText("things last Picturedirectory").c_str();
    if (dlg.DoModal() != IDOK)
        return;
    std::vector<std::string> paths = dlg.GetPathNames();
    if (paths.empty())
        return;
    // One file: its path; several: their folder.
    std::string remembered = paths.front();
    if (paths.size() > 1)
    {
        // For "/b/x/1.jpg" and "/b/x/2.jpg" the remembered text is "/b/x".
        const size_t slash = remembered.find_last_of('/');
        remembered = slash == std::string::npos ? std::string() : remembered.substr(0, slash);
    }
    m_Settings.Set("things last Picturedirectory", remembered);
    ImportPictures(paths);
}

void CThingsEditDlg::ImportPictures(const std::vector<std::string>& chosen)
{
    CWaitCursor wait;
    std::vector<std::string> paths = chosen;
    // The files are imported in the order of their names, whatever order they were chosen in. The
    // comparison goes by characters, so "10.jpg" comes before "2.jpg".
    std::sort(paths.begin(), paths.end());
    const int total = int(paths.size());
    int imported = 0;
    unsigned last = 0;
    std::vector<std::string> refused;
    for (const std::string& path : paths)
    {
        // The counter tells how many files are already in: the first of five reads 0/5, and a
        // refused file does not raise it.
        if (total > 1)
            AfxSetMessageText(Format("Importiere %d/%d %s", imported, total, path.c_str()));
        // Import gives the ID of the new row, or 0 for a file it did not take. One refused file
        // does not stop the rest; it is named in the final message.
        if (const unsigned row = m_PicAdded.Import(m_Thing.ID, path))
        {
            last = row;
            ++imported;
        }
        else
            refused.push_back(path);
    }
    std::string status =
        imported == 1 ? std::string("1 Datei wurde importiert") : Format("%d Dateien wurden importiert", imported);
    if (!refused.empty())
    {
        status += "; nicht importiert:";
        for (const std::string& path : refused)
            status += " " + path;
    }
    AfxSetMessageText(status);
    RefillPictures();
    m_Bilder.UnselectAll();
    // Selecting the last imported row also brings its picture up, through OnBilderChanged.
    if (last)
        m_Bilder.SelectRowByID(last);
}

void CThingsEditDlg::OnBildEntf()
{
    if (m_Bilder.DeleteSelected(true))
    {
        // The positions are renumbered before the refill, so that the list already shows the new
        // ones.
        m_Thing.RenumberPictures();
        RefillPictures();
    }
}

void CThingsEditDlg::OnBildSpeichern()
{
    if (m_Bilder.GetSelectedCount() != 1 || !m_PicSelected.IDPicture)
        return;
    CThing owner;
    CXPicture stored;
    if (!owner.Seek(int(m_PicSelected.IDParent)) || !stored.Seek(m_PicSelected.IDPicture))
        return;
    const std::string name = PictureFileName(owner.ForeignID, m_PicSelected.Pos);
    CFileDialog dlg(FALSE, "jpg", name.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST,
                    "jpg Dateien (*.jpg)|*.jpg|JPG 800 x 600 (*.jpg)|*.jpg|JPG 640 x 480 (*.jpg)|*.jpg||", this);
    dlg.m_strTitle = "Bild Datei speichern";
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    const std::string path = dlg.GetPathName().str();
    int maxWidth = 0, maxHeight = 0;
    // The filter index counts from 1. The first filter leaves the limits at 0, which means that
    // the stored bytes are written unchanged; the other two have the picture decoded, fitted into
    // the limits and saved anew.
    if (dlg.m_nFilterIndex == 2)
        maxWidth = 800, maxHeight = 600;
    else if (dlg.m_nFilterIndex == 3)
        maxWidth = 640, maxHeight = 480;
    bool ok = false;
    if (!maxWidth)
        ok = stored.BinData.SaveFile(path) != 0;
    else
    {
        CImage image;
        // A picture that cannot be decoded leaves ok false and ends in the same message as a
        // failed write.
        if (image.LoadFromMemory(stored.BinData.Buffer(), stored.BinData.Size()))
        {
            CXPicture::ScaleToFit(image, maxWidth, maxHeight);
            ok = image.Save(path.c_str());
        }
    }
    if (!ok)
        CannotWrite(path.c_str());
}

void CThingsEditDlg::movePicture(bool up)
{
    if (m_Bilder.GetSelectedCount() != 1 || !m_PicSelected.ID)
        return;
    // The ID outlasts the refill and lets the same picture be selected again, so the user can move
    // it several steps in a row.
    const unsigned id = m_PicSelected.ID;
    if (up)
        m_PicSelected.MoveUp();
    else
        m_PicSelected.MoveDown();
    m_Thing.RenumberPictures();
    RefillPictures();
    m_Bilder.SelectRowByID(id);
}

void CThingsEditDlg::OnBildUp()
{
    movePicture(true);
}

void CThingsEditDlg::OnBildDown()
{
    movePicture(false);
}

void CThingsEditDlg::OnBildMove()
{
    if (m_Bilder.GetFirstSelectedItem() < 0)
        return;
    CThingsParentListDlg picker;
    picker.m_strTitle = "Bilder umziehen / kopieren";
    picker.m_strAuswaehlen = "Umziehen";
    picker.m_bItemsMode = true;
    if (picker.DoModal() != IDOK)
        return;
    CThing target;
    if (!target.Seek(int(picker.GetSelectedID())))
        return;
    std::vector<unsigned> ids;
    m_Bilder.GetFirstSelectedItem();
    for (unsigned id = m_Bilder.GetNextSelectedID(); id; id = m_Bilder.GetNextSelectedID())
        ids.push_back(id);
    for (unsigned id : ids)
    {
        CThingPic row;
        if (!row.Seek(int(id)))
            continue;
        // The loaded row gets the new entry and is inserted as another row, so the target refers
        // to the same stored picture and the original row remains.
        row.IDParent = target.ID;
        row.QuickInsert(false);
    }
    target.RenumberPictures();
    // Moving is copying followed by deleting. The originals go last, after the target has its
    // rows, and the selection is still the one that was copied. The second choice stops after the
    // copy.
    if (!picker.SecondChoiceTaken())
        OnBildEntf();
}

void CThingsEditDlg::OnBildExport()
{
    const int count = int(m_Bilder.GetSelectedCount());
    if (count == 0)
        return;
    CFileDialog dlg(FALSE, "csv", "unbenannt",
                    OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Bilderstruktur exportieren (*.)|*.||", this);
    dlg.m_strTitle = "Bilderstruktur exportieren";
    dlg.m_strInitialDir = m_Settings.GetText("things last Exportdirectory").c_str();
    if (dlg.DoModal() != IDOK)
        return;
    std::string folder = dlg.GetPathName().str();
    // Only the folder of the chosen name is used: "/a/out/unbenannt.csv" gives "/a/out/". Without
    // a slash, npos + 1 wraps to 0 and the folder is empty.
    folder = folder.substr(0, folder.find_last_of('/') + 1);
    m_Settings.Set("things last Exportdirectory", folder);
    CWaitCursor wait;
    std::vector<unsigned> ids;
    m_Bilder.GetFirstSelectedItem();
    for (unsigned id = m_Bilder.GetNextSelectedID(); id; id = m_Bilder.GetNextSelectedID())
        ids.push_back(id);
    int n = 0;
    for (unsigned id : ids)
    {
        AfxSetMessageText(Format("Exportiere %d/%d nach %s", ++n, count, folder.c_str()));
        // A record of its own for each row leaves the selected one in m_PicSelected untouched.
        CThingPic row;
        if (row.Seek(int(id)))
            row.MakeWebImages(folder);
    }
    AfxSetMessageText("Export beendet");
}

void CThingsEditDlg::OnBildReload()
{
    const int count = int(m_Bilder.GetSelectedCount());
    if (count == 0)
        return;
    CWaitCursor wait;
    std::vector<unsigned> ids;
    m_Bilder.GetFirstSelectedItem();
    for (unsigned id = m_Bilder.GetNextSelectedID(); id; id = m_Bilder.GetNextSelectedID())
        ids.push_back(id);
    int n = 0;
    for (unsigned id : ids)
    {
        CThingPic row;
        if (!row.Seek(int(id)))
            continue;
        AfxSetMessageText(Format("Lade neu %d/%d %s", ++n, count, row.Name.c_str()));
        CXPicture stored;
        stored.Reimport(unsigned(row.IDPicture));
        // This follows the reimport, because the picture control would otherwise go on showing
        // what it had loaded before.
        m_Picture.ReloadPicture(unsigned(row.IDPicture));
    }
    AfxSetMessageText(Format("%d Bilder wurden neu geladen", count));
    RefillPictures();
}

void CThingsEditDlg::OnBilderDblclk(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    // For this notification the header is the first part of a larger structure, which also tells
    // the column that was hit.
    const auto* nm = reinterpret_cast<NMITEMACTIVATE*>(hdr);
    PictureColumnClicked(nm->iSubItem);
}

void CThingsEditDlg::PictureColumnClicked(int column)
{
    if (!m_PicSelected.ID)
        return;
    const unsigned id = m_PicSelected.ID;
    switch (column)
    {
    case 0:
    {
        // Enlarging changes no data, so this case returns without the refill below. If no picture
        // is showing, the popup gets null.
        CXPictureCtrl::Entry* shown = m_Picture.GetCurrent();
        m_Popup.SetImage(shown ? &shown->image : nullptr);
        m_Popup.Show(this);
        return;
    }
    case 1:
    {
        // The thumbnail choice belongs to the deal record, which may not exist yet; a blank one is
        // then bound to the entry first.
        if (!m_Deal.LoadByParent(m_Thing.ID))
        {
            m_Deal.Blank();
            m_Deal.IDParent = m_Thing.ID;
        }
        m_Deal.ToggleThumb(unsigned(m_PicSelected.IDPicture));
        break;
    }
    case 2:
        m_PicSelected.NextCRPos();
        break;
    case 3:
        m_PicSelected.NextCRColor();
        break;
    // The file column and anything beyond it do nothing, and the list is not read again.
    default:
        return;
    }
    RefillPictures();
    // The refill drops the selection's hold on the row, so it is selected again by the ID noted
    // above, and the next double click can step the same picture on.
    m_Bilder.SelectRowByID(id);
}
