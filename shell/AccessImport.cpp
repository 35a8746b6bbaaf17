#include "shell/AccessImport.h"

#include "core/Escape.h"
#include "platform/afx/MessageBox.h"
#include "platform/kvdata/KvApp.h"
#include "platform/win/WinApp.h"
#include "platform/kvdata/Vorgang.h"

namespace
{
const char* const kTable = "KundenStammdaten";
// The columns every customer record needs; the K_F_ columns are fallbacks and may be absent.
const char* const kColumns[] = {"K_KdNr",       "K_Anrede1",        "K_Zusatz1",        "K_Vorname1",
                                "K_Nachname1",  "K_Firma1",         "K_Straße1",        "K_PLZ1",
                                "K_Ort1",       "K_Tel_Geschaftl1", "K_Fax_Geschaftl1", "K_Tel_Auto1",
                                "K_Tel_Privat1", "K_Geburtstag1"};

std::string field(const kvdao::Recordset& r, const char* name)
{
    return r.GetField(name).value_or("");
}

std::string withFallback(const kvdao::Recordset& r, const char* name, const char* fallback)
{
    std::optional<std::string> value = r.GetField(name);
    if (!value && r.HasField(fallback))
        value = r.GetField(fallback);
    return value.value_or("");
}
} // namespace

CAccessImportEintrag::CAccessImportEintrag()
{
    m_strTable = "accessimport";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Datei", &Datei, 'S', 0);
    m_Felder.Add("Kunde", &Kunde, 'S', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
}

bool CAccessImportEintrag::IstImportiert(const std::string& datei, const std::string& kunde)
{
    return CountRows(Format("SELECT COUNT(*) FROM %s WHERE Datei='%s' AND Kunde='%s'", GetFullTableName(),
                            Escape(datei).c_str(), Escape(kunde).c_str())) == 1;
}

CAccessImport::CAccessImport() = default;
CAccessImport::~CAccessImport() = default;

void CAccessImport::showError(const std::string& problem) const
{
    AfxMessageBox(
        Format("Die Access-Datei \"%s\" kann nicht gelesen werden.\n\n%s", m_strPath.c_str(), problem.c_str()).c_str(),
        MB_OK | MB_ICONERROR);
}

int CAccessImport::Open(const char* path)
{
    auto database = std::make_unique<kvdao::Database>();
    std::string error;
    const std::string previous = m_strPath;
    m_strPath = path ? path : "";
    if (!database->Open(m_strPath, error))
    {
        showError(error);
        m_strPath = previous;
        return 0;
    }
    m_pDatabase = std::move(database);
    return 1;
}

void CAccessImport::Close()
{
    if (m_pDatabase)
        m_pDatabase->Close();
    m_pDatabase.reset();
}

std::string CAccessImport::Kunde(const kvdao::Recordset& r)
{
    if (std::optional<std::string> nummer = r.GetField("K_KdNr"))
        return *nummer;
    std::string joined;
    for (const std::string& column : r.Columns())
        if (column.starts_with("K_"))
            joined += field(r, column.c_str()) + "|";
    return joined;
}

CAdresseImport CAccessImport::MapRecord(const kvdao::Recordset& r)
{
    CAdresseImport imp;
    imp.Kundennummer = field(r, "K_KdNr");
    imp.Anrede = field(r, "K_Anrede1");
    if (imp.Anrede == "Herr")
        imp.Anrede = "Herrn";
    imp.Zusatz = field(r, "K_Zusatz1");
    imp.Vorname = field(r, "K_Vorname1");
    imp.Nachname = field(r, "K_Nachname1");
    imp.Firma = field(r, "K_Firma1");
    imp.Strasse = withFallback(r, "K_Straße1", "K_F_Straße1");
    imp.Plz = withFallback(r, "K_PLZ1", "K_F_PLZ1");
    imp.Ort = withFallback(r, "K_Ort1", "K_F_Ort1");
    imp.Telefon = field(r, "K_Tel_Geschaftl1");
    imp.Telefax = field(r, "K_Fax_Geschaftl1");
    imp.Autotelefon = field(r, "K_Tel_Auto1");
    if (std::optional<std::string> privat = r.GetField("K_Tel_Privat1"))
        imp.Bemerkung = "privat: " + *privat;
    // A date reads "MM DD YYYY"; the year keeps its four digits.
    const std::string geburtstag = field(r, "K_Geburtstag1");
    if (geburtstag.size() >= 10)
        imp.Geburtsdatum = Format("%s.%s.%s", geburtstag.substr(3, 2).c_str(), geburtstag.substr(0, 2).c_str(),
                                  geburtstag.substr(6, 4).c_str())
                               .c_str();
    return imp;
}

int CAccessImport::ImportAdressen()
{
    if (!m_pDatabase)
        return 0;
    std::string error;
    std::unique_ptr<kvdao::Recordset> record = m_pDatabase->OpenTable(kTable, error);
    if (!record)
    {
        showError(error);
        return 0;
    }
    for (const char* column : kColumns)
        if (!record->HasField(column))
        {
            showError(Format("Die Spalte %s fehlt in der Tabelle %s.", column, kTable));
            return 0;
        }
    const bool merken = AfxGetApp() && AfxGetApp()->GetProfileInt("Main", "TBV", 0) == 2;
    CAccessImportEintrag eintrag;
    if (merken && !eintrag.Exists(1))
        return 0;
    int count = 0;
    for (; !record->IsEOF(); record->MoveNext())
    {
        const std::string kunde = Kunde(*record);
        if (merken && eintrag.IstImportiert(m_strPath, kunde))
            continue;
        CAdresse adresse;
        if (!adresse.Add(MapRecord(*record)))
            break;
        CVorgang vorgang;
        vorgang.InsertUserVorgang(adresse.ID, "Adresse aus Access-Datenbank importiert");
        if (merken)
        {
            eintrag.Datei = m_strPath;
            eintrag.Kunde = kunde;
            eintrag.IDAdr = int(adresse.ID);
            eintrag.QuickInsert(false);
        }
        ++count;
    }
    return count;
}
