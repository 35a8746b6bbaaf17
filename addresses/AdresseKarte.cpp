/*
 * Drives one address card: the current address sits in m_Adresse, and DisplayAdresse loads it and
 * hands its ID to the blocks and lists. The link handlers run a modal dialog on that address and,
 * once it is confirmed, move the card on or reload what may have changed. Hooks such as NachSuchen
 * run after the card is up to date, so that each window can add its own reaction. Editors reached
 * by a click on a column header open through a short timer, and an address is deleted only after
 * what refers to it.
 */
#include "addresses/AdresseKarte.h"
#include "addresses/AdressVerbindungDlg.h"
#include "addresses/AdressZusatzinformationEditDlg.h"
#include "addresses/AdresseEditDlg.h"
#include "addresses/BankverbindungEditDlg.h"
#include "addresses/BriefListDlg.h"
#include "addresses/EigenschaftenBearbeitenDlg.h"
#include "addresses/PersonEditDlg.h"
#include "addresses/resource.h"
#include "core/Escape.h"
#include "core/TableExists.h"
#include "lists/ListRowTable.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvhandel/records/RechnungY.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "family/kvimmoass/records/Person.h"
#include "platform/win/WinApp.h"
#include "shell/AdresseSuchen.h"
#include "shell/VorgangEditDlg.h"

#include <string>
#include <vector>

namespace
{
const COLORREF kGrau = RGB(120, 120, 120);
const char* const kSection = "Adressen";
const char* const kLetzteID = "Letzte ID";
// Serves when the profile holds no ID yet, and also when there is no application object to ask.
const int kStandardID = 188;
} // namespace

CAdresseKarte::CAdresseKarte()
{
    // The property list, the property editor and the cascade of a deletion all work through this
    // one record, so it gets its table before the card uses it.
    m_Eigenschaft.Init("adreigenschaft");
}

CAdresseKarte::~CAdresseKarte()
{
    // The dialog holds a pointer to m_Adresse. The destructor body runs before the members are
    // destroyed, so the dialog goes while that record still exists; a dialog never opened is null,
    // which delete accepts.
    delete m_pZusatzinformation;
}

void CAdresseKarte::BindKarte(CDataExchange* dx, int idSuchen)
{
    DDX_Control(dx, IDC_AV_POST, m_linkPost);
    DDX_Control(dx, IDC_AV_VORGAENGE, m_linkVorgaenge);
    DDX_Control(dx, idSuchen, m_linkSuchen);
    DDX_Control(dx, IDC_AV_BEMERKUNGROT, m_ctrlBemerkungRot);
    DDX_Control(dx, IDC_AV_ZUSATZINFORMATIONEN, m_linkZusatzinformationen);
    DDX_Control(dx, IDC_AV_HINZUFUEGEN, m_linkHinzufuegen);
    DDX_Control(dx, IDC_AV_BEARBEITEN, m_linkBearbeiten);
    DDX_Control(dx, IDC_AV_LOESCHEN, m_linkLoeschen);
    DDX_Control(dx, IDC_AV_BANKVERBINDUNG, m_linkBankverbindung);
    DDX_Control(dx, IDC_AV_PERSONEN, m_ListePersonen);
    DDX_Control(dx, IDC_AV_VERBINDUNGEN, m_ListeVerbindungen);
    DDX_Control(dx, IDC_AV_EIGENSCHAFTEN, m_ListeEigenschaften);
    DDX_Control(dx, IDC_AV_BEMERKUNG, m_ctrlBemerkung);
    DDX_Control(dx, IDC_AV_TELEFONBLOCK, m_ctrlTelefonblock);
    DDX_Control(dx, IDC_AV_ADRESSE, m_ctrlAdresse);
}

void CAdresseKarte::InitKarte()
{
    // The second argument takes the criteria table where addresses are selected by properties; the
    // card has no criteria.
    m_ListeEigenschaften.Init(&m_Eigenschaft, nullptr);
    m_ListeVerbindungen.Init();
    m_ListePersonen.Init(nullptr);
    for (CMyList* list :
         std::initializer_list<CMyList*>{&m_ListeEigenschaften, &m_ListeVerbindungen, &m_ListePersonen})
    {
        list->SetBordercolor(kGrau);
        list->SetShadowSize(7, true);
    }
    for (CXLink* link : {&m_linkPost, &m_linkVorgaenge, &m_linkSuchen, &m_linkZusatzinformationen,
                         &m_linkHinzufuegen, &m_linkBearbeiten, &m_linkLoeschen, &m_linkBankverbindung})
        link->SetFont("Arial", 10, 400);
}

int CAdresseKarte::GetLetzteID()
{
    CWinApp* app = AfxGetApp();
    return app ? int(app->GetProfileInt(kSection, kLetzteID, kStandardID)) : kStandardID;
}

void CAdresseKarte::StoreLetzteID()
{
    // Writes the section and key that GetLetzteID reads, so both must change together.
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kSection, kLetzteID, int(m_Adresse.ID));
}

void CAdresseKarte::DisplayAdresse(int idAdr)
{
    // The ID is read back from the record after the seek, so blocks and lists show the record
    // loaded and not merely the number asked for.
    m_Adresse.Seek(idAdr);
    const int id = int(m_Adresse.ID);
    m_ctrlAdresse.Show(id);
    m_ctrlTelefonblock.Show(id);
    m_ctrlBemerkung.Show(id);
    m_ctrlBemerkungRot.Show(id);
    m_ListeEigenschaften.LoadData(id);
    m_ListeVerbindungen.LoadData(id);
    m_ListePersonen.LoadData(id);
    // A contact person without a row in the list leaves no row marked, rather than one left over
    // from before.
    if (!m_ListePersonen.SelectRowByID(unsigned(m_Adresse.getIDPerson())))
        m_ListePersonen.UnselectAll();
}

// Refreshes just the two blocks that depend on the contact person. The persons list is not
// reloaded, since this also runs from inside that list's own selection notification.
void CAdresseKarte::showBloecke()
{
    m_ctrlAdresse.Show(int(m_Adresse.ID));
    m_ctrlTelefonblock.Show(int(m_Adresse.ID));
}

// Links

void CAdresseKarte::moveTo(const CAdresse& adresse)
{
    // The copy supplies the ID; DisplayAdresse then seeks it again, so the card shows the stored
    // record.
    m_Adresse = adresse;
    DisplayAdresse(int(m_Adresse.ID));
}

void CAdresseKarte::OnSuchen()
{
    CAdresseSuchen suche(nullptr);
    // The search starts from the address on the card. A cancelled search leaves the card and the
    // stored last ID untouched.
    suche.m_Adresse = m_Adresse;
    if (suche.DoModal() != IDOK)
        return;
    moveTo(suche.m_Adresse);
    NachSuchen();
}

void CAdresseKarte::OnHinzufuegen()
{
    CAdresseEditDlg dlg(nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    moveTo(dlg.m_Adresse);
    NachBearbeiten();
}

void CAdresseKarte::OnBearbeiten()
{
    // Reads the record afresh before editing, so the dialog starts from the stored values and not
    // from those loaded when the card was last shown.
    m_Adresse.Seek(int(m_Adresse.ID));
    CAdresseEditDlg dlg(nullptr);
    dlg.m_Adresse = m_Adresse;
    if (dlg.DoModal() != IDOK)
        return;
    moveTo(dlg.m_Adresse);
    NachBearbeiten();
}

void CAdresseKarte::OnVorgaenge()
{
    CVorgangEditDlg dlg(nullptr);
    dlg.m_nIDAdr = int(m_Adresse.ID);
    dlg.DoModal();
}

void CAdresseKarte::OnPost()
{
    CBriefListDlg dlg(nullptr);
    // The letter dialog receives the card's own record and no copy; it is modal, so the card does
    // not move on meanwhile through its links.
    dlg.SetAdresse(&m_Adresse);
    dlg.DoModal();
}

void CAdresseKarte::OnBankverbindung()
{
    CBankverbindungEditDlg dlg;
    dlg.m_Adresse = m_Adresse;
    if (dlg.DoModal() == IDOK)
        DisplayAdresse(int(m_Adresse.ID));
}

void CAdresseKarte::OnZusatzinformationen()
{
    if (!m_pZusatzinformation)
        m_pZusatzinformation = new CAdressZusatzinformationEditDlg(KartenFenster());
    // Attached on every click and not just on creation, because the dialog outlives a click and
    // the card may have moved to another address since.
    m_pZusatzinformation->AttachRecord(&m_Adresse);
    // Owned by the card's window, it stays above it; shown where it was last.
    m_pZusatzinformation->ShowWindow(SW_SHOW);
}

void CAdresseKarte::OnColumnclickVerbindungen(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    // The relations dialog opens once the list has finished with its notification.
    KartenFenster()->SetTimer(kTimerVerbindungen, 10);
}

void CAdresseKarte::KartenTimer(UINT_PTR id)
{
    if (id != kTimerVerbindungen && id != kTimerEigenschaften)
        return;
    // A window timer repeats until it is killed. Without this the modal dialog's message loop
    // would deliver the next tick after 10 ms and open a second dialog on top of the first.
    KartenFenster()->KillTimer(id);
    if (id == kTimerVerbindungen && m_Adresse.ID)
    {
        CAdressVerbindungDlg dlg;
        dlg.m_nIDAdr = int(m_Adresse.ID);
        if (dlg.DoModal() == IDOK)
            m_ListeVerbindungen.LoadData(int(m_Adresse.ID));
    }
    if (id == kTimerEigenschaften)
        runEigenschaften();
}

// Deleting

void CAdresseKarte::OnLoeschen()
{
    // Kept in a local, since the ID is still needed by NachLoeschen after the record itself has
    // been deleted.
    const int id = int(m_Adresse.ID);
    // With no address on the card there is nothing to delete.
    if (id == 0)
        return;
    // Invoices block the deletion before the user is asked: with 3 invoices the message names the
    // 3 and nothing is removed.
    const int rechnungen = CRechnungY::GetAnzahlRechnungen(id);
    if (rechnungen != 0)
    {
        AfxMessageBox(
            Format("Für diese Adresse sind %d Rechnungen erfasst. Löschen nicht möglich.", rechnungen)
                .c_str(),
            MB_OK);
        return;
    }
    if (AfxMessageBox("Soll die aktuelle Adresse wirklich gelöscht werden?", MB_YESNO) != IDYES)
        return;
    deleteCascade(id);
    NachLoeschen(id);
}

void CAdresseKarte::NachLoeschen(int idAdr)
{
    // After address 57 was deleted the card seeks 56. The ID is stored last, because StoreLetzteID
    // writes what the record holds once DisplayAdresse is through.
    m_Adresse.Seek(idAdr - 1);
    DisplayAdresse(int(m_Adresse.ID));
    StoreLetzteID();
}

void CAdresseKarte::deleteCascade(int idAdr)
{
    // For address 57 this reads IDAdr=57 and fits the nine tables of the loop below. Properties
    // and relations name the address in other columns and get conditions of their own.
    const std::string condition = Format("IDAdr=%d", idAdr);
    // The real-estate module's tables are named here: this module cannot reach its classes.
    CListRowTable steuerdaten("steuerdaten"), steuerdatenAngebote("steuerdatenangebote"),
        einkommen("einkommen"), einkommenAngebote("einkommenangebote"), erwerber("erwerber"),
        reservierungen("reservierungen");
    CPerson personen;
    CVorgang vorgang;
    CBankverbindung bankverbindung;
    // A table missing from this database is skipped, so the remaining ones are still cleared.
    for (CTabelle* table :
         std::vector<CTabelle*>{&steuerdaten, &steuerdatenAngebote, &einkommen, &einkommenAngebote, &erwerber,
                                &personen, &vorgang, &reservierungen, &bankverbindung})
        if (TableExists(*table))
            table->Delete(condition.c_str());
    if (TableExists(m_Eigenschaft))
        m_Eigenschaft.Delete(Format("IDObject=%d", idAdr).c_str());
    // An address can stand on either side of a relation. Testing IDAdr1 alone would leave rows on
    // other cards that point to the deleted address.
    CListRowTable verbindungen("adressverbindung");
    if (TableExists(verbindungen))
        verbindungen.Delete(Format("IDAdr1=%d OR IDAdr2=%d", idAdr, idAdr).c_str());
    m_Adresse.Delete("");
    // The undo records of these deletions have no one to take them back.
    m_Eigenschaft.ClearUndoList();
    m_Adresse.ClearUndoList();
}

// Persons list

void CAdresseKarte::OnItemchangedPersonen(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    // The list also reports focus changes and deselections here. Only a row going from unselected
    // to selected counts as a choice, and only while an address is on the card.
    if (!nm || !(nm->uNewState & LVIS_SELECTED) || (nm->uOldState & LVIS_SELECTED) || !m_Adresse.ID)
        return;
    const unsigned idPerson = m_ListePersonen.GetRowID(nm->iItem);
    if (!idPerson || !m_ListePersonen.m_Person.Seek(int(idPerson)))
        return;
    // Showing an address selects its contact's row: that is no choice to write back.
    if (m_Adresse.getIDPerson() == int(idPerson))
        return;
    // The second argument asks for an undo record: the flag is false by default, so the choice can
    // be taken back unless a window sets it.
    m_Adresse.StorePerson(int(idPerson), !m_bPersonOhneUndo);
    showBloecke();
    NachPersonenwahl();
}

void CAdresseKarte::OnColumnclickPersonen(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    // A click on the header takes the contact person away by storing 0, this time without an undo
    // record. The deselection that follows is ignored by OnItemchangedPersonen, as it selects
    // nothing.
    if (!m_Adresse.getIDPerson())
        return;
    m_Adresse.StorePerson(0, false);
    showBloecke();
    m_ListePersonen.UnselectAll();
}

void CAdresseKarte::OnDblclkPersonen(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    const unsigned idPerson = nm ? m_ListePersonen.GetRowID(nm->iItem) : 0;
    if (!idPerson)
        return;
    CPersonEditDlg dlg(nullptr);
    if (!dlg.m_Person.GetPerson(int(idPerson)))
        return;
    dlg.DoModal();
    // Reloads whatever way the dialog was closed, and then marks the contact person's row again.
    // That row equals the stored person, so marking it writes nothing.
    m_ListePersonen.LoadData(int(m_Adresse.ID));
    m_ListePersonen.SelectRowByID(unsigned(m_Adresse.getIDPerson()));
    showBloecke();
}

// Relations list

int CAdresseKarte::verbundeneAdresse(int row)
{
    // A click beside the rows arrives as row -1 and yields 0, which the callers take as no
    // address.
    MYSQL_ROW data = row >= 0 ? m_ListeVerbindungen.GetRow(row) : nullptr;
    if (!data)
        return 0;
    return m_ListeVerbindungen.GetTabelle()->GetIntField(data, "IDAdr2");
}

void CAdresseKarte::OnDblclkVerbindungen(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    const int id = nm ? verbundeneAdresse(nm->iItem) : 0;
    if (!id)
        return;
    // Follows the relation to the other address. No hook is called, unlike after a search or an
    // edit.
    m_Adresse.Seek(id);
    DisplayAdresse(int(m_Adresse.ID));
}

void CAdresseKarte::OnRclickVerbindungen(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    const int andere = nm ? verbundeneAdresse(nm->iItem) : 0;
    if (!m_Adresse.ID || !andere)
        return;
    CListRowTable verbindung("adressverbindung");
    MYSQL_RES* res = verbindung.NewQuery("SELECT * FROM %s WHERE IDAdr1=%d AND IDAdr2=%d",
                                         verbindung.GetFullTableName(), int(m_Adresse.ID), andere);
    MYSQL_ROW row = verbindung.FetchRow(res);
    const bool found = row && verbindung.GetData(row);
    // The values are already in the record through GetData, so the result is released before the
    // question box can keep it waiting.
    verbindung.FreeResult(res);
    if (!found)
        return;
    if (AfxMessageBox("Soll die markierte Verbindung aufgehoben werden?", MB_YESNO) != IDYES)
        return;
    verbindung.QuickDelete("");
    m_ListeVerbindungen.LoadData(int(m_Adresse.ID));
}

// Property list

void CAdresseKarte::OnEigenschaften(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    runEigenschaften();
}

void CAdresseKarte::OnColumnclickEigenschaften(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    // The editor opens once the header's notification has finished.
    KartenFenster()->SetTimer(kTimerEigenschaften, 10, nullptr);
}

void CAdresseKarte::runEigenschaften()
{
    CEigenschaftenBearbeitenDlg dlg(nullptr);
    dlg.m_nIDObject = int(m_Adresse.ID);
    // The editor works on the same property record as the list, which is reloaded only when the
    // editor was confirmed.
    dlg.m_pEigenschaft = &m_Eigenschaft;
    if (dlg.DoModal() == IDOK)
        m_ListeEigenschaften.LoadData(int(m_Adresse.ID));
}
