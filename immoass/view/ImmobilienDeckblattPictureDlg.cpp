/*
 * Shows the picture linked to the page picked in the combo and lets the user add, replace, remove
 * or pass it on to other properties. m_nType holds the current page and m_nIDXPic the picture
 * shown there. refresh sets the picture and the buttons from the link store, and opening, changing
 * the page, adding and removing all end in it, so a refused change does not stay on screen. New
 * links go through verknuepfen, which writes the property row before the link, and removal keeps
 * the same order.
 */
#include "immoass/view/ImmobilienDeckblattPictureDlg.h"

#include "core/Escape.h"
#include "immoass/view/ImmoZusatzRes.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afxbase/Resource.h"

#include <filesystem>
#include <system_error>

BEGIN_MESSAGE_MAP(CImmobilienDeckblattPictureDlg, CBkDialog)
ON_CBN_SELCHANGE(IDC_BILD_SEITE, OnSeite)
ON_BN_CLICKED(IDC_BILD_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_BILD_ENTFERNEN, OnEntfernen)
ON_BN_CLICKED(IDC_BILD_AUSWAHL, OnAuswahl)
ON_MESSAGE(WM_XPICTURE_CLICKED, OnPictureClicked)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace
{
struct Seite
{
    const char* name;
    unsigned type;
};
// The combo is filled in this order and OnSeite uses its selection as index into this table: the
// third entry, index 2, gives type 10. The cover has to stay first, because OnInitDialog selects
// index 0 and sets m_nType to kDeckblatt beside it.
const Seite kSeiten[] = {{"Deckblatt", 0},
                         {"Kurzbetrachtung", 11},
                         {"Kosten- und Darlehensbedarf", 10},
                         {"Bemessungsgrundlagen", 6},
                         {"Steuerliche Betrachtung", 7},
                         {"Investmentfondsverlauf", 4},
                         {"Haftungsausschluß", 13}};
constexpr unsigned kDeckblatt = 0;

// The file picker may change the working directory; the program's relative paths need it kept.
struct ArbeitsverzeichnisBleibt
{
    std::error_code ec;
    std::filesystem::path vorher = std::filesystem::current_path(ec);
    ~ArbeitsverzeichnisBleibt()
    {
        // The path is empty when the current directory could not be read; then there is nothing to
        // go back to. The error_code overload keeps the destructor from throwing.
        if (!vorher.empty())
            std::filesystem::current_path(vorher, ec);
    }
};
} // namespace

CImmobilienDeckblattPictureDlg::CImmobilienDeckblattPictureDlg(CWnd* parent)
    : CBkDialog(IDD_IMMOBILIEN_BILDER, parent)
{
    if (parent)
        Create(IDD_IMMOBILIEN_BILDER, parent);
}

CImmobilienDeckblattPictureDlg::~CImmobilienDeckblattPictureDlg() = default;

std::string CImmobilienDeckblattPictureDlg::DefaultCover()
{
    return kvafx::ResourceFolder() + "/pictures/Deckblatt.jpg";
}

void CImmobilienDeckblattPictureDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BILD_TITEL, m_editTitel);
    DDX_Control(dx, IDC_BILD_SEITE, m_comboSeite);
    DDX_Control(dx, IDC_BILD_PICTURE, m_Picture);
    DDX_Control(dx, IDC_BILD_HINZUFUEGEN, m_linkHinzufuegen);
    DDX_Control(dx, IDC_BILD_ENTFERNEN, m_linkEntfernen);
    DDX_Control(dx, IDC_BILD_AUSWAHL, m_linkAuswahl);
    DDX_Control(dx, IDCANCEL, m_linkSchliessen);
}

BOOL CImmobilienDeckblattPictureDlg::OnInitDialog()
{
    SetBackgroundColor(0xD0C9C0);
    m_crText = 0x5A5A5A;
    m_nFontSize = 12;
    SetFont("Arial", m_nFontSize, 400);
    SetEditFont("Arial", m_nFontSize, 400);
    SetEditBordercolor(0x787878);
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();
    // The dialog shows the property as it is now: the cover's store compares with what this desk
    // read.
    if (m_Immobilie.ID && m_Immobilie.RowExists() == 1)
        m_Immobilie.Seek(int(m_Immobilie.ID));

    ShowAsHeading(m_editTitel, "Arial bold", m_nFontSize + 8, 700, 0xFFFFFF);
    m_editTitel.SetText(Format("Bild: %s, %s", m_Immobilie.Bezeichnung.c_str(), m_Immobilie.Einheit.c_str()));
    for (const Seite& s : kSeiten)
        m_comboSeite.AddString(s.name);
    m_comboSeite.SetCurSel(0);
    m_nType = kDeckblatt;
    refresh();
    return TRUE;
}

bool CImmobilienDeckblattPictureDlg::titelbildSpeichern(unsigned idXPic)
{
    if (m_nType != kDeckblatt)
        return true;
    // Only the cover column is written, and only over what this desk read: another desk's work
    // on the property stays; a cover another desk changed, or a property it deleted, is told
    // and gets nothing.
    m_Immobilie.IDXPic = int(idXPic);
    return m_Immobilie.UpdateChanged() != 0;
}

bool CImmobilienDeckblattPictureDlg::verknuepfen(unsigned idXPic)
{
    // The property first, so that a refused cover links nothing either.
    if (!titelbildSpeichern(idXPic))
        return false;
    // For the pages other than the cover this link is the only thing written, as
    // titelbildSpeichern returns true for them without touching the property.
    m_ImmoBild.Add(m_Immobilie.ID, m_nType, idXPic);
    return true;
}

void CImmobilienDeckblattPictureDlg::refresh()
{
    m_nIDXPic = m_ImmoBild.Get(m_Immobilie.ID, m_nType);
    // The cover always shows a picture: without one of its own the program's default is linked.
    // A default that is missing leaves the cover empty and writes nothing.
    if (m_nType == kDeckblatt && m_nIDXPic == 0 && m_Immobilie.ID)
    {
        // With the error_code a path that cannot be examined counts as no file instead of throwing
        // out of the display.
        std::error_code ec;
        if (std::filesystem::is_regular_file(DefaultCover(), ec))
        {
            const CSize size = m_XPicture.Import(DefaultCover());
            // The order of the tests matters: verknuepfen writes, so it runs only for a picture
            // that has an ID and a real size. After a refusal m_nIDXPic stays 0 and the page is
            // shown empty.
            if (m_XPicture.ID && size.cx > 0 && size.cy > 0 && verknuepfen(m_XPicture.ID))
                m_nIDXPic = m_XPicture.ID;
        }
    }
    m_Picture.ShowPicture(m_nIDXPic);
    m_linkEntfernen.EnableWindow(m_nIDXPic != 0);
    m_linkHinzufuegen.SetWindowText(m_nIDXPic ? "Ersetzen" : "Hinzufügen");
}

void CImmobilienDeckblattPictureDlg::OnSeite()
{
    const int i = m_comboSeite.GetCurSel();
    // Without a selection the combo gives -1; the page shown before then stays current.
    if (i < 0 || i >= int(std::size(kSeiten)))
        return;
    m_nType = kSeiten[i].type;
    refresh();
}

void CImmobilienDeckblattPictureDlg::OnHinzufuegen()
{
    // Declared before the file dialog, so it is destroyed after it, and the directory is restored
    // on each of the early returns too.
    ArbeitsverzeichnisBleibt bleibt;
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    "Alle Dateien (*.*)|*.*|jpg Dateien (*.jpg)|*.jpg||", this);
    dlg.m_strTitle = "Bild zuordnen";
    if (dlg.DoModal() != IDOK)
        return;
    const std::string datei = dlg.GetPathName().str();
    const CSize size = m_XPicture.Import(datei);
    // The import has to give both an ID and a size. The store's own reason is shown if it has one,
    // else the general text about an unreadable picture.
    if (!m_XPicture.ID || size.cx <= 0 || size.cy <= 0)
    {
        const std::string grund = m_XPicture.Refusal().empty()
                                      ? Format("Die Datei \"%s\" enthält kein Bild, das gelesen werden kann.", datei.c_str())
                                      : Format("Die Datei \"%s\" wird nicht übernommen. %s", datei.c_str(),
                                               m_XPicture.Refusal().c_str());
        AfxMessageBox(grund.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The result is not needed here: refresh reads the link again, so after a refusal the page
    // shows the picture it had.
    verknuepfen(m_XPicture.ID);
    refresh();
}

void CImmobilienDeckblattPictureDlg::OnEntfernen()
{
    if (!m_nIDXPic)
        return;
    // After a refusal the page shows the picture it has now.
    if (titelbildSpeichern(0))
        m_ImmoBild.Entfernen(m_Immobilie.ID, m_nType, m_nIDXPic);
    // On the cover, refresh finds no link after a removal and links the default picture again if
    // its file exists, so removing there means going back to the default.
    refresh();
}

void CImmobilienDeckblattPictureDlg::OnAuswahl()
{
    CImmobilienSelectDlg auswahl;
    auswahl.m_strTitel = "Folgenden Objekten das ausgewählte Bild zuweisen";
    if (auswahl.DoModal() == IDOK)
        m_Immobilie.BildAnAuswahl(m_nType);
}

LRESULT CImmobilienDeckblattPictureDlg::OnPictureClicked(WPARAM, LPARAM)
{
    if (CXPictureCtrl::Entry* shown = m_Picture.GetCurrent())
    {
        m_Popup.SetImage(&shown->image);
        m_Popup.Show(this);
    }
    return 0;
}

// Enter has nothing to confirm here.
void CImmobilienDeckblattPictureDlg::OnOK() {}

void CImmobilienDeckblattPictureDlg::OnCancel()
{
    // IDOK even for closing, as each change was written when it was made and nothing is left to
    // discard.
    EndDialog(IDOK);
}

void CImmobilienDeckblattPictureDlg::OnSize(UINT, int cx, int cy)
{
    // The first call only records the size, as there is no earlier one to compare with. Later
    // calls pass on the difference: from 600 x 400 to 650 x 430 the picture grows by 50 and 30,
    // while the add and remove links only move down by 30.
    if (m_cx && m_cy && GetDlgItem(IDC_BILD_PICTURE))
    {
        const int dx = cx - m_cx;
        const int dy = cy - m_cy;
        StrechCtrl(IDC_BILD_TITEL, dx, 0);
        StrechCtrl(IDC_BILD_SEITE, dx, 0);
        StrechCtrl(IDC_BILD_PICTURE, dx, dy);
        MoveCtrl(IDC_BILD_HINZUFUEGEN, 0, dy);
        MoveCtrl(IDC_BILD_ENTFERNEN, 0, dy);
        MoveCtrl(IDCANCEL, dx, dy);
        MoveCtrl(IDC_BILD_AUSWAHL, dx, dy);
        m_Picture.Refresh();
    }
    m_cx = cx;
    m_cy = cy;
}
