/*
 * Sends properties or addresses to the service server, or fetches them, in one request per
 * confirmed dialog. OnOK picks one of four operations by the two flags; each returns the text to
 * show, be it success, refusal or error. An export builds head, count and records in memory and
 * then sends them; an import sends the head alone and parses the answer: flag, count, records,
 * closing message. The typed password reaches the operations through m_strKennwort, so it has to
 * be read from the control first. Commands 8 and 9 carry properties out and in, 13 and 14
 * addresses.
 */
#include "immoass/exchange/ImmobilienExportierenDlg.h"

#include "immoass/exchange/ExchangeRes.h"
#include "immoass/property/Datensatz.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilienAustausch.h"
#include "immoass/property/ImmobilienTransfer.h"
#include "platform/afxbase/CodePage.h"
#include "family/kvimmoass/records/Adresse.h"
#include "platform/net/ServiceServerRequest.h"
#include "platform/winbase/ProductVersion.h"
#include "platform/win/WinApp.h"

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
    // Converted before it is cut, so that the limit counts characters and no multi-byte UTF-8
    // sequence is split.
    std::string text = Cp1252ToUtf8(bytes);
    return Utf8Left(text, 1023).c_str();
}

// The rest of the stream after the blanks and line ends that end the last value.
std::string rest(std::istream& is)
{
    is >> std::ws;
    std::ostringstream r;
    // With nothing left to read, the insertion only sets the fail bit of r, and the result is an
    // empty string.
    r << is.rdbuf();
    return r.str();
}

// Reads the flag and the count of an import answer; false when the answer is no such one. A
// flag of 0 leaves its message in meldung and the count at 0.
bool kopfLesen(std::istream& is, int& anzahl, CString& meldung)
{
    // Only 0 and 1 pass: an answer starting with 2 or with a letter gives false. A 0 gives true,
    // as a refusal is still a well-formed answer, so callers must look at meldung and anzahl as
    // well.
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
    // The property export has no branch here and keeps the texts of the dialog template.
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
    // Has to come first: kennwortGueltig and kopf read m_strKennwort, not the control.
    UpdateData(TRUE);
    CString ergebnis;
    if (m_bImport)
        ergebnis = m_bAdressen ? AdressenImportieren() : ObjekteImportieren();
    else
        ergebnis = m_bAdressen ? AdressenExportieren() : ObjekteExportieren();
    AfxMessageBox(ergebnis, MB_OK);
    // Closes with IDOK after a failure or a declined question too; the outcome is told only by the
    // message.
    EndDialog(IDOK);
}

bool CImmobilienExportierenDlg::kennwortGueltig() const
{
    // Trims a copy, so the member keeps its outer blanks for kopf. Inner blanks count, and an
    // umlaut counts as one character: "abc defg" passes with eight, " abcdefg " fails with seven.
    CString getrimmt = m_strKennwort;
    getrimmt.Trim(' ');
    return Utf8Length(getrimmt.str()) >= 8;
}

std::string CImmobilienExportierenDlg::kopf() const
{
    std::ostringstream os;
    kvstream::Klassisch(os);
    std::string version = GetProductVersion().str();
    // The separators go and the digits close up: "1.2, 3" is sent as "123".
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
    // antwort is filled before the checks below, so callers may use it only when the result is
    // true.
    antwort = request.Send();
    // Asked before connected, so that the user reads the https reason instead of the general
    // connection message.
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
    // The count stands before the records and must equal the number of blocks written below, one
    // for each ID.
    body << kopf() << ids.size() << '\n';
    int n = 0;
    for (unsigned id : ids)
    {
        // The bar follows the building of the body, not the transfer: it is already at its end
        // when senden starts.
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
    const std::vector<unsigned> ids = AusgewaehlteImmobilien(immobilie);
    if (ids.empty())
        return "Keine Immobilie gewählt!";
    // One record object serves all IDs: Seek moves it to the next property before it is written.
    // Capturing it by reference works because exportieren calls the lambda only before it returns.
    return exportieren(8, ids, [&immobilie](std::ostream& os, unsigned id) {
        immobilie.Seek(int(id));
        ImmobilieSchreiben(os, immobilie);
    });
}

CString CImmobilienExportierenDlg::AdressenExportieren()
{
    CAdresse adresse;
    const std::vector<unsigned> ids = AdressenZumExport(adresse);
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
    // A refusal without text also arrives here with a count of 0 and gets the standard sentence.
    if (!meldung.IsEmpty() || anzahl == 0)
        return meldung.IsEmpty() ? CString("Es wurden keine Immobiliendaten gefunden") : meldung;
    int zuErsetzen = 0;
    for (int i = 0; i < anzahl; ++i)
    {
        // A new object for each block, so no field of the previous one can carry over.
        CImmobilie block;
        if (!ImmobiliePruefen(pruefung, block))
            return kUnvollstaendig;
        zuErsetzen += GleichnamigeImmobilien(block);
    }
    // The closing message follows the last block, so it can be read only now that the loop has
    // consumed them all. It is kept for the end of the second pass.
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
    // Moves the new stream past flag and count to the first block; the result needs no test, as
    // the same bytes passed above.
    kopfLesen(is, anzahl, meldung);
    m_Fortschritt.SetRange32(0, anzahl);
    if (!ImmobilienUebernehmen(is, anzahl, [this](int n) { m_Fortschritt.SetPos(n); }))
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
    // One stream serves the whole import: kopfLesen leaves it behind the count,
    // AdressenUebernehmen reads the records from there, and rest takes the closing message.
    // Reading anything in between would shift the records.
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
    // An empty address base is filled without a question.
    if (lokal.Long() > 0)
    {
        CString frage;
        // The cast matters: Format takes variable arguments, and %d needs exactly an int.
        frage.Format("Sollen die vorhandenen %d Adressen mit den %d zu importierenden überschrieben werden?",
                     int(lokal.Long()), anzahl);
        if (AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return "Abbruch durch den Benutzer";
    }
    if (!AdressenUebernehmen(is, anzahl, [this](int n) { m_Fortschritt.SetPos(n); }))
        return kUnvollstaendig;
    return meldungAus(rest(is));
}
