/*
 * Writes addresses with their related data as tab-separated mail-merge files, in one form for Word
 * and one for Excel. An export queries the addresses, reads the persons for all of them in one
 * statement, and lets lines fetch one address at a time, attach its persons and append what zeile
 * returns. The text is then converted to code page 1252 and written, asking for another path as
 * long as writing fails. The Word form can also export a single address and collects properties
 * and activities beforehand, keyed by address ID.
 */
#include "addresses/WordExport.h"

#include "core/Escape.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/File.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/windows/Vorgang.h"
#include "platform/win/WinApp.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unordered_map>

// The names stand in the same order as the 25 fields in CWordExport::zeile; a column added in one
// place must be added at the same position in the other. CWordDocsDlg looks up its template
// placeholders by these names.
const char* const CWordExport::kKopfzeile =
    "Briefkopf\tKundennummer\tBearbeiter\tVermittler\tAnsprache\tTelefonnummer\tTelefaxnummer\tMobiltelefon\t"
    "eMailadresse\tInternetadresse\tAnsprechpartner\tTelefondurchwahl\tAnrede\tName\tName2\tStraße\t"
    "Länderkennzeichen\tPLZ\tOrt\tGeburtsdatum\tEigenschaften\tAnsprechpartnerliste\tBemerkung\t"
    "Zusatzinformatinen\tVorgänge\n";

// Matches the 22 fields of CExcelExport::zeile position by position.
const char* const CExcelExport::kKopfzeile = "Kundennummer\tSuchbegriff\tAnrede\tName\tName2\t"
                                             "Straße\tLänderkennzeichen\tPLZ\tPLZ_Postfach\t"
                                             "Postfach\tOrt\tAnsprache1\tAnsprache2\t"
                                             "Telefonnummer\tTelefaxnummer\tMobiltelefon\t"
                                             "eMailadresse\tInternetadresse\t"
                                             "Bearbeiter\tVermittler\t"
                                             "Bemerkung\tZusatzinformatinen\n";

namespace
{
const char* const kWord = "Word";
const char* const kExcel = "Excel";
const char* const kSteuerdatei = "Serienbriefsteuerdatei";

std::string profile(const char* section, const std::string& standard)
{
    // Without an application object the default is used, and storeProfile drops the path silently.
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString(section, kSteuerdatei, standard.c_str()).str() : standard;
}

void storeProfile(const char* section, const std::string& path)
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(section, kSteuerdatei, path.c_str());
}

std::string slashes(std::string path)
{
    // Doubled backslashes go first: "a\\b" becomes "a\b" and then "a/b". In the other order it
    // would end as "a//b".
    Replace(path, "\\\\", "\\", false);
    Replace(path, "\\", "/", false);
    return path;
}

// The file as a peer reads it: code page 1252, CR LF.
std::string fileBytes(const std::string& text)
{
    std::string crlf;
    // Leaves room for one added CR per 16 characters; more line breaks than that only make the
    // string grow again.
    crlf.reserve(text.size() + text.size() / 16);
    for (char c : text)
    {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return Utf8ToCp1252(crlf);
}

// A control-file field: quoted, a quote inside becomes "!".
std::string quote(std::string s)
{
    // With no quote left inside, a reader can take the next quote as the end of the field, as
    // ReadSteuerdatei does. Tabs and line breaks may stay, because the quotes enclose them.
    for (char& c : s)
        if (c == '"')
            c = '!';
    return "\"" + s + "\"";
}

// A spreadsheet field: tabs become four blanks, line feeds ";", carriage returns go.
std::string clean(std::string s)
{
    // These fields are not quoted, so a tab or line break would start a new column or row.
    // "a\tb\r\nc" becomes "a", four blanks, "b;c".
    Replace(s, "\t", "    ", false);
    Replace(s, "\n", ";", false);
    std::erase(s, '\r');
    return s;
}

int chooseFile(const char* section, std::string& path, BOOL open, const char* ext, const char* filter)
{
    CFileDialog dlg(open, ext, path.empty() ? "*.TXT" : path.c_str(),
                    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, filter);
    // Cancelling returns 2 and leaves the path alone. After OK the path is remembered at once,
    // before anything has been written to it.
    if (dlg.DoModal() != IDOK)
        return 2;
    path = slashes(dlg.GetPathName().str());
    storeProfile(section, path);
    return 1;
}

// The selected addresses of the logged-in user, each once, by search term.
MYSQL_RES* selection(CAdresse& adresse, CAuswahl& auswahl)
{
    return adresse.NewQuery("SELECT * FROM %s A, %s W WHERE W.IDOwner=%d AND A.ID=W.IDObject GROUP BY A.ID "
                            "ORDER BY A.Suchbegriff",
                            adresse.GetFullTableName(), auswahl.GetFullTableName(),
                            int(CKvApp::GetCurrentUserID()));
}

// Each agent's name is read once per export.
std::string vermittler(CVermittler& vermittler, std::unordered_map<int, std::string>& namen, int id)
{
    // try_emplace adds an empty name and reports whether the ID was new, so only the first use
    // asks the database. An agent without a name is remembered too.
    const auto name = namen.try_emplace(id);
    if (name.second)
        name.first->second = vermittler.GetVermittler(UINT(id));
    return name.first->second;
}

// The addresses of an export as a condition on a column that holds address IDs: the one
// address, or the user's selection.
std::string adressen(unsigned idAdr, CAuswahl& auswahl)
{
    // The text begins with the operator and is put directly behind the column name: "IDAdr"
    // becomes "IDAdr=7" for address 7, or "IDAdr IN (...)" for the selection.
    if (idAdr)
        return Format("=%d", int(idAdr));
    return Format(" IN (SELECT IDObject FROM %s WHERE IDOwner=%d)", auswahl.GetFullTableName(),
                  int(CKvApp::GetCurrentUserID()));
}

// The persons of all addresses of an export read at once: a few statements per address would
// keep a big selection waiting for minutes. The address's working person record holds the
// result, so no record keeps a pointer to it once it is freed.
class Personen
{
  public:
    explicit Personen(CAdresse& adresse) : m_Adresse(adresse), m_Person(adresse.m_AktPerson) {}
    ~Personen()
    {
        // The address must let go of the rows before the result they point into is freed.
        m_Adresse.UsePersonRows(nullptr);
        m_Person.FreeResult(m_pResult);
    }
    // False when the persons could not be read.
    bool Lies(const std::string& adressen)
    {
        m_Person.SetDatabase(m_Adresse.GetDatabase());
        m_pResult = m_Person.NewQuery("SELECT * FROM %s WHERE IDAdr%s ORDER BY IDAdr, ID",
                                      m_Person.GetFullTableName(), adressen.c_str());
        if (!m_pResult)
            return false;
        // mysql_row_tell gives the position of the row that the next fetch returns, so it is taken
        // before each fetch. Taken afterwards, it would lead to the following person.
        for (MYSQL_ROW_OFFSET at = mysql_row_tell(m_pResult); MYSQL_ROW row = m_Person.FetchRow(m_pResult);
             at = mysql_row_tell(m_pResult))
            if (m_Person.GetData(row))
                m_Je[unsigned(m_Person.IDAdr)].rows.emplace_back(int(m_Person.ID), at);
        // Each group of rows also needs the result its offsets belong to.
        for (auto& [id, zeilen] : m_Je)
            zeilen.result = m_pResult;
        return true;
    }
    // Hands the current address its persons; its contact, the first one, goes to the person.
    void Setze(CPerson& kontakt)
    {
        // An address without persons gets this empty list, because nullptr is what detaches the
        // rows. It is static since the address keeps the pointer after this call returns.
        static const PersonRows keine;
        const auto it = m_Je.find(m_Adresse.ID);
        m_Adresse.UsePersonRows(it == m_Je.end() ? &keine : &it->second);
        kontakt = m_Adresse.GetPerson();
    }

  private:
    CAdresse& m_Adresse;
    CPerson& m_Person;
    MYSQL_RES* m_pResult = nullptr;
    std::unordered_map<unsigned, PersonRows> m_Je;
};

// One line per address of the result, each with its persons and contact; frees the result.
template <typename Zeile>
std::string lines(CAdresse& adresse, CPerson& kontakt, MYSQL_RES* res, Personen& personen, Zeile zeile)
{
    std::string text;
    while (MYSQL_ROW row = adresse.FetchRow(res))
    {
        adresse.GetData(row);
        // Resets the choice left from the previous address before the new persons are attached.
        adresse.SelectPerson(0);
        personen.Setze(kontakt);
        text += zeile();
    }
    // The result is used up here; callers must not touch or free it again.
    adresse.FreeResult(res);
    return text;
}

// Asks while there is no path; writes, and asks again while writing fails. 1 when written.
template <typename Choose> int writeAsking(std::string& path, const std::string& bytes, Choose choose)
{
    // path has to be the very string that choose changes, otherwise these loops would go on
    // testing the old value. Both end with 0 when the user cancels.
    while (path.empty())
        if (choose() == 2)
            return 0;
    while (!WriteFileReplacing(path, bytes))
        if (choose() == 2)
            return 0;
    return 1;
}
} // namespace

bool WriteFileReplacing(const std::string& path, const std::string& bytes)
{
    struct stat st;
    // Only a regular file is replaced; a folder or device under that name is not ours.
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return false;
    return WriteFileAtomically(path, bytes).empty();
}

// Word

CWordExport::CWordExport() : m_Auswahl(CKvApp::GetCurrentUserID())
{
    m_strPfad = slashes(profile(kWord, SaveFolder() + "/Serienbriefsteuerdatei.txt"));
}

CWordExport::~CWordExport() = default;

int CWordExport::ChooseFile()
{
    m_strPfad = slashes(m_strPfad);
    return chooseFile(kWord, m_strPfad, FALSE, "TXT", "Serienbriefsteuerdatei (*.TXT)|*.TXT|");
}

std::string CWordExport::GetEigenschaften(unsigned idAdr)
{
    // An address without properties is missing from the map; the index operator then yields an
    // empty text.
    return leseEigenschaften(Format("=%d", int(idAdr)))[idAdr];
}

std::string CWordExport::GetVorgaenge(unsigned idAdr)
{
    return leseVorgaenge(Format("=%d", int(idAdr)))[idAdr];
}

std::unordered_map<unsigned, std::string> CWordExport::leseEigenschaften(const std::string& adressen)
{
    CEigenschaft eigenschaft;
    eigenschaft.Init("adreigenschaft");
    CEigenschaftText& text = eigenschaft.GetText();
    std::unordered_map<unsigned, std::string> je;
    MYSQL_RES* res =
        eigenschaft.NewQuery("SELECT E.IDObject, T.Text FROM %s E, %s T WHERE E.IDObject%s AND T.ID=E.IDText "
                             "ORDER BY E.IDObject, Text",
                             eigenschaft.GetFullTableName(), text.GetFullTableName(), adressen.c_str());
    // Adds to the flag instead of setting it, so a later query that succeeds cannot hide an
    // earlier failure.
    m_bLesefehler |= res == nullptr;
    while (MYSQL_ROW row = res ? eigenschaft.FetchRow(res) : nullptr)
        je[unsigned(std::strtoul(row[0] ? row[0] : "0", nullptr, 10))] +=
            std::string(row[1] ? row[1] : "") + ", ";
    eigenschaft.FreeResult(res);
    // Each text was added with ", " behind it. "A, B, " first loses its blanks and then its
    // commas, which leaves "A, B".
    for (auto& [id, out] : je)
    {
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        while (!out.empty() && out.back() == ',')
            out.pop_back();
    }
    return je;
}

std::unordered_map<unsigned, std::string> CWordExport::leseVorgaenge(const std::string& adressen)
{
    CVorgang vorgang;
    CUser user;
    std::unordered_map<unsigned, std::string> je;
    std::unordered_map<UINT, std::string> namen;
    MYSQL_RES* res = vorgang.NewQuery("SELECT * FROM %s WHERE IDAdr%s ORDER BY IDAdr, Datum DESC, Zeit DESC",
                                      vorgang.GetFullTableName(), adressen.c_str());
    m_bLesefehler |= res == nullptr;
    while (MYSQL_ROW row = res ? vorgang.FetchRow(res) : nullptr)
    {
        if (!vorgang.GetData(row))
            continue;
        std::string& out = je[vorgang.IDAdr];
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d, ", vorgang.Datum.day, vorgang.Datum.month,
                      vorgang.Datum.year);
        out += buf;
        if (!vorgang.Zeit.IsZero())
        {
            std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", vorgang.Zeit.hour, vorgang.Zeit.minute,
                          vorgang.Zeit.second);
            out += buf;
        }
        // User names are looked up once per call, however many activities a user has.
        const auto name = namen.try_emplace(vorgang.IDUser);
        if (name.second)
            name.first->second = user.GetName(vorgang.IDUser).str();
        out += ", Bearbeiter: " + name.first->second + "\r\n";
        out += vorgang.Titel + "\r\n" + vorgang.Text + "\r\n";
    }
    vorgang.FreeResult(res);
    return je;
}

std::string CWordExport::zeile(const std::string& bearbeiter)
{
    // Reads m_Adresse and m_Person as lines has just filled them, so this works only from within
    // that loop.
    const std::string felder[] = {
        m_Adresse.Briefkopf(),
        m_Adresse.Kundennummer,
        bearbeiter,
        vermittler(m_Vermittler, m_Vermittlernamen, m_Adresse.IDVermittler),
        m_Adresse.GetAnsprache(0),
        m_Adresse.GetTelefon(),
        m_Adresse.GetTelefax(),
        m_Adresse.GetMobiltelefon(),
        m_Person.Email,
        m_Adresse.URL,
        m_Person.GetName(0),
        m_Person.Durchwahl,
        m_Adresse.GetAnrede(0),
        m_Adresse.GetName(),
        m_Adresse.FirmenName2,
        m_Adresse.GetStrasse(),
        m_Adresse.Land,
        m_Adresse.Plz,
        m_Adresse.Ort,
        m_Person.Geburtsdatum.StandardText(),
        m_Eigenschaften[m_Adresse.ID],
        m_Adresse.GetAnsprechpartnerliste(),
        m_Adresse.Bemerkung,
        m_Adresse.Zusatzinformation,
        m_Vorgaenge[m_Adresse.ID],
    };
    std::string line;
    // An empty line can stand for "first field" here because quote returns at least its two
    // quotation marks, even for an empty field.
    for (const std::string& f : felder)
        line += (line.empty() ? "" : "\t") + quote(f);
    return line + "\n";
}

int CWordExport::Export(unsigned idAdr, bool ask)
{
    CWaitCursor wait;
    // The user logged in to the program, not a name from the machine's profile.
    const std::string bearbeiter = CKvApp::GetCurrentUser().str();
    if (ask && ChooseFile() == 2)
        return 0;
    MYSQL_RES* res = nullptr;
    // ID 0 stands for the user's whole selection, any other ID for that one address.
    if (idAdr)
        res = m_Adresse.NewQuery("SELECT * FROM %s WHERE ID=%d", m_Adresse.GetFullTableName(), int(idAdr));
    else
        res = selection(m_Adresse, m_Auswahl);
    // Without the addresses the previous file stays as it was.
    if (!res)
        return 0;
    // Cleared for each run, since GetEigenschaften or GetVorgaenge may have set it earlier.
    m_bLesefehler = false;
    m_Vermittlernamen.clear();
    const std::string auswahl = adressen(idAdr, m_Auswahl);
    Personen personen(m_Adresse);
    // A failure is only noted for now: lines must still run, because it frees the address result.
    m_bLesefehler |= !personen.Lies(auswahl);
    m_Eigenschaften = leseEigenschaften(auswahl);
    m_Vorgaenge = leseVorgaenge(auswahl);
    const std::string text =
        kKopfzeile + lines(m_Adresse, m_Person, res, personen, [&] { return zeile(bearbeiter); });
    // The texts belong to this run alone; zeile has read them by now.
    m_Eigenschaften.clear();
    m_Vorgaenge.clear();
    // A field that could not be read would go out empty: the previous file stays instead.
    if (m_bLesefehler)
        return 0;
    return writeAsking(m_strPfad, fileBytes(text), [this] { return ChooseFile(); });
}

// Excel

CExcelExport::CExcelExport() : m_Auswahl(CKvApp::GetCurrentUserID())
{
    // There is no default path, so the first export asks for a file even when called without
    // asking.
    m_strPfad = profile(kExcel, "");
}

CExcelExport::~CExcelExport() = default;

int CExcelExport::ChooseFile()
{
    // The file is written, not read: the save form, where a new name can be typed.
    return chooseFile(kExcel, m_strPfad, FALSE, "XLS", "Serienbriefsteuerdatei (*.XLS)|*.XLS|");
}

std::string CExcelExport::zeile(const std::string& bearbeiter)
{
    const std::string felder[] = {
        m_Adresse.Kundennummer,
        m_Adresse.Suchbegriff,
        m_Adresse.GetAnrede(0),
        m_Adresse.GetName(),
        m_Adresse.FirmenName2,
        m_Adresse.Strasse,
        m_Adresse.Land,
        m_Adresse.Plz,
        m_Adresse.Plzpostfach,
        m_Adresse.Postfach,
        m_Adresse.Ort,
        m_Adresse.GetAnsprache(1),
        m_Adresse.GetAnsprache(2),
        m_Adresse.GetTelefon(),
        m_Adresse.GetTelefax(),
        m_Adresse.GetMobiltelefon(),
        m_Adresse.GetEmail(0),
        m_Adresse.URL,
        bearbeiter,
        vermittler(m_Vermittler, m_Vermittlernamen, m_Adresse.IDVermittler),
        m_Adresse.Bemerkung,
        m_Adresse.Zusatzinformation,
    };
    std::string line;
    // Needs a flag, unlike the Word form: clean can return an empty text, and a line still empty
    // after the first field would lose its tab and shift the columns.
    bool first = true;
    for (const std::string& f : felder)
    {
        line += (first ? "" : "\t") + clean(f);
        first = false;
    }
    return line + "\n";
}

int CExcelExport::Export(bool ask)
{
    CWaitCursor wait;
    const std::string bearbeiter = CKvApp::GetCurrentUser().str();
    if (ask && ChooseFile() == 2)
        return 0;
    MYSQL_RES* res = selection(m_Adresse, m_Auswahl);
    if (!res)
        return 0;
    m_Vermittlernamen.clear();
    Personen personen(m_Adresse);
    // Without the persons the names and salutations would go out wrong.
    if (!personen.Lies(adressen(0, m_Auswahl)))
    {
        // lines is not reached on this path, so the result is freed here.
        m_Adresse.FreeResult(res);
        return 0;
    }
    const std::string text =
        kKopfzeile + lines(m_Adresse, m_Person, res, personen, [&] { return zeile(bearbeiter); });
    // The content is tab-separated text, whatever extension the chosen name carries.
    return writeAsking(m_strPfad, fileBytes(text), [this] { return ChooseFile(); });
}
