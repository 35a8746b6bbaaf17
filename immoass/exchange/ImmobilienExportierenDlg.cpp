#include "immoass/exchange/ImmobilienExportierenDlg.h"

#include "core/Datum.h"
#include "core/Escape.h"
#include "core/Query.h"
#include "core/Transaktion.h"
#include "immoass/exchange/ExchangeRes.h"
#include "immoass/property/Datensatz.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilienTransfer.h"
#include "platform/afxbase/CodePage.h"
#include "family/kvimmoass/records/Adresse.h"
#include "platform/net/ServiceServerRequest.h"
#include "platform/winbase/ProductVersion.h"
#include "platform/win/WinApp.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const char* const kUnvollstaendig =
    "Die Antwort des Service-Servers ist unvollständig oder fehlerhaft; es wurden keine Daten übernommen.";
const char* const kKeineVerbindung = "Konnte keine Verbindung zum korvane Service-Server herstellen";
const char* const kNurHttps = "Der Datenaustausch ist nur über eine verschlüsselte Verbindung (https) möglich.";

// A text value of the body: its cp1252 bytes and the byte 0x03.
void textWert(std::ostream& os, const std::string& utf8)
{
    os << Utf8ToCp1252(utf8) << '\x03';
}

// The first 1023 characters of a message of the server (cp1252 on the wire).
CString meldungAus(std::string bytes)
{
    std::string text = Cp1252ToUtf8(bytes);
    return Utf8Left(text, 1023).c_str();
}

// The rest of the stream after the blanks and line ends that end the last value.
std::string rest(std::istream& is)
{
    is >> std::ws;
    std::ostringstream r;
    r << is.rdbuf();
    return r.str();
}

// Reads the flag and the count of an import answer; false when the answer is no such one. A
// flag of 0 leaves its message in meldung and the count at 0.
bool kopfLesen(std::istream& is, int& anzahl, CString& meldung)
{
    int flag = -1;
    if (!(is >> flag) || (flag != 0 && flag != 1))
        return false;
    anzahl = 0;
    if (flag == 0)
    {
        meldung = meldungAus(rest(is));
        return true;
    }
    return kvstream::AnzahlLesen(is, anzahl);
}
} // namespace

CImmobilienExportierenDlg::CImmobilienExportierenDlg(CWnd* parent) : CDialog(IDD_IMMOBILIEN_EXPORTIEREN, parent) {}

CImmobilienExportierenDlg::~CImmobilienExportierenDlg() = default;

void CImmobilienExportierenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ONLEXP_KENNWORT, m_editKennwort);
    DDX_Control(dx, IDC_ONLEXP_FORTSCHRITT, m_Fortschritt);
    DDX_Text(dx, IDC_ONLEXP_KENNWORT, m_strKennwort);
}

BOOL CImmobilienExportierenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The shared password is never kept; one stored by older versions goes.
    if (CWinApp* app = AfxGetApp(); app && !app->GetProfileString("kvCloud", "Kennword", "").IsEmpty())
        app->WriteProfileString("kvCloud", "Kennword", nullptr);
    const char* importHinweis = "Bitte geben Sie hier das Kennwort ein, das beim Export vergeben wurde";
    if (!m_bImport && m_bAdressen)
    {
        SetWindowText("Adressen auf den korvane Service-Server exportieren");
        SetDlgItemText(IDOK, "Adressen exportieren");
    }
    else if (m_bImport)
    {
        SetWindowText(m_bAdressen ? "Adressen vom korvane Service-Server importieren"
                                  : "Objekte vom korvane Service-Server importieren");
        SetDlgItemText(IDOK, "Importieren");
        SetDlgItemText(IDC_ONLEXP_HINWEIS, importHinweis);
    }
    return TRUE;
}

void CImmobilienExportierenDlg::OnOK()
{
    UpdateData(TRUE);
    CString ergebnis;
    if (m_bImport)
        ergebnis = m_bAdressen ? AdressenImportieren() : ObjekteImportieren();
    else
        ergebnis = m_bAdressen ? AdressenExportieren() : ObjekteExportieren();
    AfxMessageBox(ergebnis, MB_OK);
    EndDialog(IDOK);
}

bool CImmobilienExportierenDlg::kennwortGueltig() const
{
    CString getrimmt = m_strKennwort;
    getrimmt.Trim(' ');
    return Utf8Length(getrimmt.str()) >= 8;
}

std::string CImmobilienExportierenDlg::kopf() const
{
    std::ostringstream os;
    kvstream::Klassisch(os);
    std::string version = GetProductVersion().str();
    std::erase_if(version, [](char c) { return c == '.' || c == ',' || c == ' '; });
    textWert(os, version);
    // Sent as typed, outer blanks included.
    textWert(os, m_strKennwort.str());
    return os.str();
}

bool CImmobilienExportierenDlg::senden(int befehl, const std::string& inhalt, std::string& antwort,
                                       CString& meldung)
{
    CServiceServerRequest request(befehl);
    request.rawBytes = true;
    if (CWinApp* app = AfxGetApp())
    {
        request.proxyHost = app->GetProfileString("Proxy", "IP", "");
        request.proxyPort = int(app->GetProfileInt("Proxy", "Port", 8080));
    }
    request.requestBody << inhalt;
    antwort = request.Send();
    if (request.refusedPlain)
    {
        meldung = kNurHttps;
        return false;
    }
    if (!request.connected)
    {
        // What went wrong (no answer, time-out, refusal) tells the user what to check.
        meldung = CString(kKeineVerbindung) + "\n\n" + request.ErrorText(request.lastResult);
        return false;
    }
    return true;
}

CString CImmobilienExportierenDlg::exportieren(int befehl, const std::vector<unsigned>& ids,
                                               const std::function<void(std::ostream&, unsigned)>& block)
{
    if (!kennwortGueltig())
        return "Bitte vergeben Sie ein Kennwort mit mindestens acht Buchstaben und/oder Ziffern";
    m_Fortschritt.SetRange32(0, int(ids.size()));
    std::ostringstream body;
    kvstream::Klassisch(body);
    body << kopf() << ids.size() << '\n';
    int n = 0;
    for (unsigned id : ids)
    {
        m_Fortschritt.SetPos(++n);
        block(body, id);
    }
    std::string antwort;
    CString meldung;
    if (!senden(befehl, body.str(), antwort, meldung))
        return meldung;
    return meldungAus(antwort);
}

CString CImmobilienExportierenDlg::ObjekteExportieren()
{
    CImmobilie immobilie;
    std::vector<unsigned> ids;
    {
        CQuery q(immobilie);
        immobilie.NewQuery("SELECT * FROM %s WHERE selected ORDER BY ID", immobilie.GetFullTableName());
        while (q.GetRowData())
            ids.push_back(immobilie.ID);
    }
    if (ids.empty())
        return "Keine Immobilie gewählt!";
    return exportieren(8, ids, [&immobilie](std::ostream& os, unsigned id) {
        immobilie.Seek(int(id));
        ImmobilieSchreiben(os, immobilie);
    });
}

CString CImmobilienExportierenDlg::AdressenExportieren()
{
    CAdresse adresse;
    // The marks the reconciliation of the partners relies on, set before anything is checked.
    CDatum heute;
    heute.Today();
    adresse.Execute(Format("UPDATE %s SET LastEdit=LastChange WHERE LastEdit=0", adresse.GetFullTableName()));
    adresse.Execute(Format("UPDATE %s SET LastEdit=%ld WHERE LastEdit=0", adresse.GetFullTableName(), heute.Long()));
    adresse.Execute(Format("UPDATE %s SET IDOriginal=ID WHERE IDOriginal=0", adresse.GetFullTableName()));
    std::vector<unsigned> ids;
    if (MYSQL_RES* res = adresse.NewQuery("SELECT ID FROM %s ORDER BY ID", adresse.GetFullTableName()))
    {
        while (MYSQL_ROW row = adresse.FetchRow(res))
            ids.push_back(unsigned(std::strtoul(row[0] ? row[0] : "0", nullptr, 10)));
        adresse.FreeResult(res);
    }
    if (ids.empty())
        return "Keine Adressen gewählt!";
    return exportieren(13, ids, [&adresse](std::ostream& os, unsigned id) {
        adresse.Seek(int(id));
        AdresseSchreiben(os, adresse);
    });
}

CString CImmobilienExportierenDlg::ObjekteImportieren()
{
    if (!kennwortGueltig())
        return "Bitte geben Sie ein gültiges Kennwort ein. (mindestens acht Buchstaben und/oder Ziffern)";
    std::string antwort;
    CString meldung;
    if (!senden(9, kopf(), antwort, meldung))
        return meldung;

    // The whole answer is read and checked before anything is written.
    std::istringstream pruefung(antwort);
    kvstream::Klassisch(pruefung);
    int anzahl = 0;
    if (!kopfLesen(pruefung, anzahl, meldung))
        return kUnvollstaendig;
    if (!meldung.IsEmpty() || anzahl == 0)
        return meldung.IsEmpty() ? CString("Es wurden keine Immobiliendaten gefunden") : meldung;
    int zuErsetzen = 0;
    for (int i = 0; i < anzahl; ++i)
    {
        CImmobilie block;
        if (!ImmobiliePruefen(pruefung, block))
            return kUnvollstaendig;
        CImmobilie lokal;
        if (MYSQL_RES* res = lokal.NewQuery("SELECT COUNT(*) FROM %s WHERE Bezeichnung='%s' AND Einheit='%s'",
                                            lokal.GetFullTableName(), Escape(block.Bezeichnung).c_str(),
                                            Escape(block.Einheit).c_str()))
        {
            if (MYSQL_ROW row = lokal.FetchRow(res); row && row[0])
                zuErsetzen += std::atoi(row[0]);
            lokal.FreeResult(res);
        }
    }
    const CString schluss = meldungAus(rest(pruefung));
    if (zuErsetzen > 0)
    {
        CString frage;
        frage.Format("Es werden %d vorhandene Objekte durch importierte Objekte gleichen Namens ersetzt. Fortfahren?",
                     zuErsetzen);
        if (AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return "Abbruch durch den Benutzer";
    }

    std::istringstream is(antwort);
    kvstream::Klassisch(is);
    kopfLesen(is, anzahl, meldung);
    m_Fortschritt.SetRange32(0, anzahl);
    CTransaktion transaktion(GetDefaultDatabase());
    bool ok = true;
    for (int i = 0; ok && i < anzahl; ++i)
    {
        m_Fortschritt.SetPos(i + 1);
        CImmobilie neu;
        neu.ID = 0;
        ok = ImmobilieEinlesen(is, neu);
        if (!ok)
            break;
        // Every local property of the same name and unit gives way to the imported one.
        std::vector<unsigned> alte;
        {
            CImmobilie lokal;
            CQuery q(lokal);
            lokal.NewQuery("SELECT * FROM %s WHERE ID!=%u AND Bezeichnung='%s' AND Einheit='%s'",
                           lokal.GetFullTableName(), neu.ID, Escape(neu.Bezeichnung).c_str(),
                           Escape(neu.Einheit).c_str());
            while (q.GetRowData())
                alte.push_back(lokal.ID);
        }
        for (unsigned id : alte)
        {
            CImmobilie alt;
            ok = ok && alt.Seek(int(id)) && ImmobilieLoeschen(alt, true);
        }
    }
    if (!ok || !transaktion.Commit())
        return kUnvollstaendig;
    return schluss;
}

CString CImmobilienExportierenDlg::AdressenImportieren()
{
    if (!kennwortGueltig())
        return "Bitte geben Sie ein gültiges Kennwort ein. (mindestens acht Buchstaben und/oder Ziffern)";
    std::string antwort;
    CString meldung;
    if (!senden(14, kopf(), antwort, meldung))
        return meldung;
    std::istringstream is(antwort);
    kvstream::Klassisch(is);
    int anzahl = 0;
    if (!kopfLesen(is, anzahl, meldung))
        return kUnvollstaendig;
    if (!meldung.IsEmpty() || anzahl == 0)
        return meldung.IsEmpty() ? CString("Es wurden keine Adressdaten gefunden") : meldung;
    m_Fortschritt.SetRange32(0, anzahl);

    CAdresse adresse;
    const CNumber lokal = adresse.GetCount();
    if (lokal.Long() > 0)
    {
        CString frage;
        frage.Format("Sollen die vorhandenen %d Adressen mit den %d zu importierenden überschrieben werden?",
                     int(lokal.Long()), anzahl);
        if (AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return "Abbruch durch den Benutzer";
    }
    CTransaktion transaktion(GetDefaultDatabase());
    bool ok = true;
    for (int i = 0; ok && i < anzahl; ++i)
    {
        m_Fortschritt.SetPos(i + 1);
        CAdresse neu;
        neu.ID = 0;
        ok = AdresseEinlesen(is, neu) && AdresseZuordnen(neu);
    }
    const CString schluss = meldungAus(rest(is));
    if (!ok || !transaktion.Commit())
        return kUnvollstaendig;
    return schluss;
}
