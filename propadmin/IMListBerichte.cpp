// The unit list's reports: the yearly notice lists of its year boxes and the rent, price and
// reservation lists of the selected units, each written to the private folder and opened.
#include "core/CleanForFilename.h"
#include "core/Escape.h"
#include "platform/afxbase/MessageBox.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/records/IMListenDruck.h"
#include "propadmin/records/IMMeldungslisten.h"
#include "propadmin/records/IMMietenliste.h"
#include "propadmin/records/IMPreisliste.h"
#include "propadmin/records/IMReservierungsliste.h"

namespace
{
// Writes one yearly notice list. A year that IMVierstelligesJahr rejects ends it with a message
// before a record exists, so no file is made. The year serves twice, as the list's filter value
// and in the file name: "Ankaufsmeldungsliste %s" with 2021 becomes "Ankaufsmeldungsliste 2021".
template <typename Liste> void meldungsliste(const std::string& jahr, const char* name)
{
    if (!IMVierstelligesJahr(jahr))
    {
        AfxMessageBox("Bitte geben Sie das Jahr vierstellig ein.");
        return;
    }
    Liste liste;
    liste.m_strJahr = jahr;
    liste.MakePdfFile(CleanForFilename(Format(name, jahr.c_str())).c_str(), true);
}
} // namespace

// The IDs of the marked rows, in the order the list hands them out. An empty vector means nothing
// is marked.
std::vector<int> CIMListDlg::markierteEinheiten()
{
    std::vector<int> ids;
    if (m_Liste.GetFirstSelectedItem() < 0)
        return ids;
    // GetFirstSelectedItem has set the start of the walk; an ID of 0 ends it.
    while (unsigned id = m_Liste.GetNextSelectedID())
        ids.push_back(int(id));
    return ids;
}

// The key date typed in the pane, or today when the field is empty or holds no valid date, so the
// reports and OnListen have a date to work with.
CDatum CIMListDlg::stichtagOderHeute()
{
    const std::string text = m_Stichtag.Str();
    CDatum datum = text.empty() ? CDatum(0L) : CDatum(CString(text.c_str()));
    if (!datum.Long() || !datum.IsValid())
        datum.Today();
    return datum;
}

void CIMListDlg::OnAkmListe()
{
    meldungsliste<CIMAnkaufsmeldungsliste>(m_Ankaufsjahr.Str(), "Ankaufsmeldungsliste %s");
}

void CIMListDlg::OnVkmListe()
{
    meldungsliste<CIMVerkaufsmeldungsliste>(m_Verkaufsjahr.Str(), "Verkaufsmeldungsliste %s");
}

void CIMListDlg::OnMietenListe()
{
    CIMMietenliste liste;
    liste.m_Stichtag = stichtagOderHeute();
    for (int id : markierteEinheiten())
        liste.AddEinheit(id);
    // Runs once all units are in and before the building name is asked for.
    liste.SammleObjekte();
    // Without a building name the name part stays empty.
    const std::string objekt = liste.GetObjektName();
    const std::string name = objekt.empty() ? "" : CleanForFilename(objekt);
    liste.MakePdfFile(Format("Mietenliste %s", name.c_str()).c_str(), true);
}

void CIMListDlg::OnPreisliste()
{
    CIMPreisliste liste;
    liste.m_Stichtag = stichtagOderHeute();
    for (int id : markierteEinheiten())
        liste.AddEinheit(id);
    liste.MakePdfFile("Preisliste", true);
}

void CIMListDlg::OnReservierungsliste()
{
    CIMReservierungsliste liste;
    // Any answer but Yes leaves the list unrestricted.
    liste.m_bEingeschraenkt =
        AfxMessageBox("Soll die Reservierungsliste für externe Verwendung eingeschränkt werden?", MB_YESNO) ==
        IDYES;
    for (int id : markierteEinheiten())
        liste.AddEinheit(id);
    liste.MakePdfFile("Reservierungsliste", true);
}
