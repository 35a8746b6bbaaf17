/*
 * Edits two persons and their shared address through pointers the caller sets before DoModal.
 * Leaving a field runs SavePersonen and then ShowPersonen: the fields go into the records, the
 * records are saved, and the texts derived from them come back into the fields. Both persons go
 * through the same code, with m_Fields[0] belonging to m_pPerson1 and m_Fields[1] to m_pPerson2.
 */
#include "addresses/EheleuteEditDlg.h"

#include "addresses/resource.h"
#include "core/Escape.h"

namespace
{
// Control IDs of one person column. The entries of kIds are filled by position, so a new member
// needs its ID at the same place in both rows.
struct PersonIds
{
    int anrede, titel, vorname, name, geburtsdatum, ansprache, anspracheprivat, email;
};
const PersonIds kIds[2] = {
    {IDC_EHE_ANREDE1, IDC_EHE_TITEL1, IDC_EHE_VORNAME1, IDC_EHE_NAME1, IDC_EHE_GEBURTSDATUM1, IDC_EHE_ANSPRACHE1,
     IDC_EHE_ANSPRACHEPRIVAT1, IDC_EHE_EMAIL1},
    {IDC_EHE_ANREDE2, IDC_EHE_TITEL2, IDC_EHE_VORNAME2, IDC_EHE_NAME2, IDC_EHE_GEBURTSDATUM2, IDC_EHE_ANSPRACHE2,
     IDC_EHE_ANSPRACHEPRIVAT2, IDC_EHE_EMAIL2},
};
} // namespace

BEGIN_MESSAGE_MAP(CEheleuteEditDlg, CBkDialog)
ON_EN_KILLFOCUS(IDC_EHE_NAME1, OnKillfocusName1)
ON_EN_KILLFOCUS(IDC_EHE_NAME2, OnKillfocusName2)
ON_EN_SETFOCUS(IDC_EHE_FIRMENNAME, OnSetfocusFirmenname)
END_MESSAGE_MAP()

CEheleuteEditDlg::CEheleuteEditDlg(CWnd* parent) : CBkDialog(IDD_EHELEUTEEDIT, parent) {}

void CEheleuteEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EHE_FIRMENANREDE, m_FirmenAnrede);
    DDX_Control(dx, IDC_EHE_FIRMENNAME, m_FirmenName);
    for (int i = 0; i < 2; ++i)
    {
        PersonFields& f = m_Fields[i];
        const PersonIds& id = kIds[i];
        DDX_Control(dx, id.anrede, f.anrede);
        DDX_Control(dx, id.titel, f.titel);
        DDX_Control(dx, id.vorname, f.vorname);
        DDX_Control(dx, id.name, f.name);
        DDX_Control(dx, id.geburtsdatum, f.geburtsdatum);
        DDX_Control(dx, id.ansprache, f.ansprache);
        DDX_Control(dx, id.anspracheprivat, f.anspracheprivat);
        DDX_Control(dx, id.email, f.email);
    }
}

BOOL CEheleuteEditDlg::OnInitDialog()
{
    m_crText = RGB(120, 120, 120);
    SetFont("Arial", 9, 400);
    SetEditFont("Arial", 9, 400);
    CBkDialog::OnInitDialog();
    for (const char* item : {"Eheleute", "Familie", "Frau und Herr"})
        m_FirmenAnrede.AddString(item);
    for (PersonFields& f : m_Fields)
    {
        for (const char* item : {"Frau", "Herr"})
            f.anrede.AddString(item);
        for (const char* item : {"Dr.", "Dr. Dr.", "Prof.", "Prof. Dr.", "Prof. Dr. Dr."})
            f.titel.AddString(item);
        f.geburtsdatum.SetType(CVal::T_DATUM);
    }
    ShowPersonen();
    // A partner without a surname starts with that of the first person. Only the field is filled
    // here; the record gets the name with the next SavePersonen.
    if (m_pPerson1 && m_pPerson2 && m_pPerson2->Name.empty())
        m_Fields[1].name.SetText(m_pPerson1->Name);
    return TRUE;
}

void CEheleuteEditDlg::showPerson(PersonFields& f, CPerson& person)
{
    // The fields are shown again when the field left before is written, a moment after the
    // user went on: the field now typed in keeps what is typed so far.
    CWnd* focus = GetFocus();
    auto show = [focus](auto& control, const std::string& text) {
        if (&control != focus)
            control.SetText(text);
    };
    show(f.anrede, person.Anrede);
    show(f.ansprache, person.GetAnsprache());
    show(f.anspracheprivat, person.AnsprachePrivat);
    show(f.geburtsdatum, person.Geburtsdatum.StandardText());
    show(f.name, person.Name);
    show(f.titel, person.Titel);
    show(f.vorname, person.Vorname);
    show(f.email, person.Email);
}

void CEheleuteEditDlg::ShowPersonen()
{
    // All three records are needed. If one is missing, nothing is shown, and SavePersonen writes
    // nothing either.
    if (!m_pAdresse || !m_pPerson1 || !m_pPerson2)
        return;
    m_FirmenAnrede.SetText(m_pAdresse->FirmenAnrede);
    m_FirmenName.SetText(m_pAdresse->FirmenName);
    showPerson(m_Fields[0], *m_pPerson1);
    showPerson(m_Fields[1], *m_pPerson2);
}

void CEheleuteEditDlg::savePerson(PersonFields& f, CPerson& person)
{
    person.Anrede = f.anrede.Str();
    person.AnsprachePrivat = f.anspracheprivat.Str();
    // A text that is no day keeps the stored date: the field has said so and stays to be mended,
    // and the server refuses an impossible date.
    const CDatum geburtsdatum(CString(f.geburtsdatum.Str().c_str()));
    // A date whose Long() is 0 is taken over as well, so a stored birthday can also be removed.
    if (geburtsdatum.Long() == 0 || geburtsdatum.IsValid())
        person.Geburtsdatum = geburtsdatum;
    person.Name = f.name.Str();
    person.Titel = f.titel.Str();
    person.Vorname = f.vorname.Str();
    person.Email = f.email.Str();
    // Has to follow the assignments above, since it can only work with what the record holds by
    // then. The ansprache field itself is not read back; showPerson fills it from GetAnsprache.
    person.SetAnsprache();
    if (!m_pAdresse)
        return;
    // The address is assigned before saving, so that the person is stored with it. m_pPAZ is
    // optional and gets the person only after the save.
    person.AssignAdresse(int(m_pAdresse->ID));
    person.SaveChanged();
    if (m_pPAZ)
        m_pPAZ->Add(person, int(m_pAdresse->ID), "", false);
}

void CEheleuteEditDlg::SavePersonen()
{
    if (!m_pAdresse || !m_pPerson1 || !m_pPerson2)
        return;
    savePerson(m_Fields[0], *m_pPerson1);
    // A partner whose fields are all empty is no person: storing it would leave an empty row
    // on the address.
    PersonFields& zwei = m_Fields[1];
    // Applies only to a partner not yet stored, with ID 0. One who has a row is saved even if
    // every field was emptied. The ansprache field is left out of the test because it is derived
    // and not entered.
    const bool partnerLeer = m_pPerson2->ID == 0 &&
                             Trim(zwei.anrede.Str() + zwei.titel.Str() + zwei.vorname.Str() + zwei.name.Str() +
                                  zwei.geburtsdatum.Str() + zwei.anspracheprivat.Str() + zwei.email.Str())
                                 .empty();
    if (!partnerLeer)
        savePerson(m_Fields[1], *m_pPerson2);
    m_pAdresse->FirmenAnrede = m_FirmenAnrede.Str();
    // Runs after both persons have taken over their fields, because the family name is built from
    // the two records. The text in m_FirmenName is therefore never read; ShowPersonen puts the
    // built name there.
    m_pAdresse->SetFamilie(*m_pPerson1, *m_pPerson2);
    m_pAdresse->SaveChanged();
}

void CEheleuteEditDlg::OnKillFocusHandler()
{
    // Saving has to come first. Showing first would overwrite what was just typed with the old
    // values of the records.
    SavePersonen();
    ShowPersonen();
}

void CEheleuteEditDlg::copyName(PersonFields& from, PersonFields& to)
{
    // Only an empty surname is filled: leaving "Meier" in one column puts it into an empty other
    // one, while a "Schulz" there stays.
    if (to.name.Str().empty())
        to.name.SetText(from.name.Str());
}

void CEheleuteEditDlg::OnKillfocusName1()
{
    copyName(m_Fields[0], m_Fields[1]);
}

void CEheleuteEditDlg::OnKillfocusName2()
{
    copyName(m_Fields[1], m_Fields[0]);
}

void CEheleuteEditDlg::OnSetfocusFirmenname()
{
    // The family name is made from the persons, so the focus moves on instead of stopping in this
    // field.
    NextDlgCtrl();
}
