#include "fibu/DatenstammAnlegenDlg.h"

#include "core/Clock.h"
#include "core/Escape.h"
#include "core/InsertBatch.h"
#include "core/InsertFailure.h"
#include "core/Money.h"
#include "core/Transaktion.h"
#include "fibu/DatenstammRes.h"
#include "fibu/DialogFokus.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvdata/records/Vortraege.h"
#include "family/kvimmoass/records/Konto.h"
#include "platform/win/WinApp.h"
#include "shell/ComboDatenstamm.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

const char* const CDatenstammAnlegenDlg::kVortragSachkonten = "FIBU Saldenvortragskonto für Sachkonten";
const char* const CDatenstammAnlegenDlg::kVortragDebitoren = "FIBU Saldenvortragskonto für Debitoren";
const char* const CDatenstammAnlegenDlg::kVortragKreditoren = "FIBU Saldenvortragskonto für Kreditoren";

namespace
{
const char* const kGeschlossen = "Dieser Datenstamm ist geschlossen!";

CString datumText(const CDatum& d)
{
    return CString(d.StandardText("").c_str());
}

// The tables of the named data set, on the program's connection, whether or not it is the
// current one.
class Zieldatenbank
{
  public:
    explicit Zieldatenbank(const CString& database)
    {
        m_Db.m_strName = database.str();
        CDatenbank* main = GetDefaultDatabase();
        m_Db.SetMySql(main ? main->GetMySQL() : nullptr);
    }
    template <typename T> T& bind(T& table)
    {
        table.SetDatabase(&m_Db);
        table.Exists(1);
        return table;
    }
    CDatenbank& db() { return m_Db; }

  private:
    CDatenbank m_Db;
};

} // namespace

CDatum DatenstammDatum(const CString& text)
{
    return text.GetLength() == 10 ? CDatum(text) : CDatum();
}

BEGIN_MESSAGE_MAP(CDatenstammAnlegenDlg, CBkDialog)
ON_EN_KILLFOCUS(IDC_DATENSTAMM_NAME, OnKillfocusName)
ON_EN_KILLFOCUS(IDC_DATENSTAMM_BEGINN, OnKillfocusBeginn)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_DATENSTAMM_LISTE, OnItemchangedListe)
ON_BN_CLICKED(IDC_DATENSTAMM_JETZT_UEBERNEHMEN, OnJetztUebernehmen)
END_MESSAGE_MAP()

CDatenstammAnlegenDlg::CDatenstammAnlegenDlg(CWnd* parent) : CBkDialog(IDD_DATENSTAMM_ANLEGEN, parent)
{
    m_strVortragSachkonten = m_Global.GetText(kVortragSachkonten).c_str();
    m_strVortragDebitoren = m_Global.GetText(kVortragDebitoren).c_str();
    m_strVortragKreditoren = m_Global.GetText(kVortragKreditoren).c_str();
    char jahr[16];
    const std::time_t now = RecordNow();
    std::tm t{};
    localtime_r(&now, &t);
    std::strftime(jahr, sizeof jahr, "01.01.%Y", &t);
    m_strEBDatum = jahr;
}

CDatenstammAnlegenDlg::~CDatenstammAnlegenDlg() = default;

void CDatenstammAnlegenDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DATENSTAMM_NAME, m_ctrlName);
    DDX_Control(dx, IDC_DATENSTAMM_FORDERUNGEN, m_ctrlForderungen);
    DDX_Control(dx, IDC_DATENSTAMM_VERBINDLICHKEITEN, m_ctrlVerbindlichkeiten);
    DDX_Control(dx, IDC_DATENSTAMM_BEGINN, m_ctrlBeginn);
    DDX_Control(dx, IDC_DATENSTAMM_ENDE, m_ctrlEnde);
    DDX_Control(dx, IDC_DATENSTAMM_VORTRAG_SACHKONTEN, m_ctrlVortragSachkonten);
    DDX_Control(dx, IDC_DATENSTAMM_VORTRAG_DEBITOREN, m_ctrlVortragDebitoren);
    DDX_Control(dx, IDC_DATENSTAMM_VORTRAG_KREDITOREN, m_ctrlVortragKreditoren);
    DDX_Control(dx, IDC_DATENSTAMM_EB_DATUM, m_ctrlEBDatum);
    DDX_Control(dx, IDC_DATENSTAMM_EB_TEXT, m_ctrlEBText);
    DDX_Control(dx, IDC_DATENSTAMM_LISTE, m_Liste);
    DDX_Text(dx, IDC_DATENSTAMM_NAME, m_strName);
    DDX_Text(dx, IDC_DATENSTAMM_FIRMA, m_strFirma);
    DDX_Text(dx, IDC_DATENSTAMM_ORT, m_strOrt);
    DDX_Text(dx, IDC_DATENSTAMM_FORDERUNGEN, m_strForderungen);
    DDX_Text(dx, IDC_DATENSTAMM_VERBINDLICHKEITEN, m_strVerbindlichkeiten);
    DDX_Text(dx, IDC_DATENSTAMM_BEGINN, m_strBeginn);
    DDX_Text(dx, IDC_DATENSTAMM_ENDE, m_strEnde);
    DDX_Check(dx, IDC_DATENSTAMM_KONTENRAHMEN, m_bKontenrahmen);
    DDX_Check(dx, IDC_DATENSTAMM_EB_WERTE, m_bEBWerte);
    DDX_Text(dx, IDC_DATENSTAMM_VORTRAG_SACHKONTEN, m_strVortragSachkonten);
    DDX_Text(dx, IDC_DATENSTAMM_VORTRAG_DEBITOREN, m_strVortragDebitoren);
    DDX_Text(dx, IDC_DATENSTAMM_VORTRAG_KREDITOREN, m_strVortragKreditoren);
    DDX_Text(dx, IDC_DATENSTAMM_EB_DATUM, m_strEBDatum);
    DDX_Text(dx, IDC_DATENSTAMM_EB_TEXT, m_strEBText);
}

BOOL CDatenstammAnlegenDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_Liste.Init();
    m_Liste.LoadData();
    return TRUE;
}

void CDatenstammAnlegenDlg::OnKillfocusName()
{
    UpdateData(TRUE);
    if (m_strName.Replace(" ", "_") > 0)
        m_bBlanksErsetzt = true;
    if (m_Datenstamm.GetData(m_strName))
    {
        m_strBeginn = datumText(m_Datenstamm.WirtschaftsjahrVon);
        m_strEnde = datumText(m_Datenstamm.WirtschaftsjahrBis);
        m_strOrt = m_Datenstamm.City;
        m_strFirma = m_Datenstamm.CompanyName;
        m_strForderungen = m_Datenstamm.Forderungskonto;
        m_strVerbindlichkeiten = m_Datenstamm.Verbindlichkeitenkonto;
    }
    else
        m_Datenstamm.Blank();
    UpdateData(FALSE);
}

void CDatenstammAnlegenDlg::OnKillfocusBeginn()
{
    UpdateData(TRUE);
    m_strEBDatum = m_strBeginn;
    UpdateData(FALSE);
}

bool CDatenstammAnlegenDlg::genauEinerGewaehlt()
{
    int first = m_Liste.GetFirstSelectedItem();
    return first >= 0 && m_Liste.GetSelectedCount() == 1;
}

void CDatenstammAnlegenDlg::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    bool one = genauEinerGewaehlt();
    for (int id : {IDC_DATENSTAMM_KONTENRAHMEN, IDC_DATENSTAMM_EB_WERTE, IDC_DATENSTAMM_JETZT_UEBERNEHMEN})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(one);
    auto* change = reinterpret_cast<NMLISTVIEW*>(hdr);
    if (one && change && change->iItem >= 0)
        if (MYSQL_ROW row = m_Liste.GetRow(change->iItem))
            m_Liste.m_Datenstamm.GetData(row);
}

CString CDatenstammAnlegenDlg::quelleDatabase(BOOL angehakt)
{
    if (!genauEinerGewaehlt() || !angehakt)
        return CString();
    CString error;
    CString database = CheckedDatenstammDatabaseName(m_Liste.m_Datenstamm.DatabaseName, &error);
    if (database.IsEmpty())
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
    return database;
}

void CDatenstammAnlegenDlg::OnOK()
{
    if (!FokusAuf(*this, IDOK))
    {
        NextDlgCtrl();
        return;
    }
    if (!UpdateData(TRUE))
        return;
    m_Global.Set(kVortragSachkonten, m_strVortragSachkonten.str());
    m_Global.Set(kVortragDebitoren, m_strVortragDebitoren.str());
    m_Global.Set(kVortragKreditoren, m_strVortragKreditoren.str());
    if (m_strName.Replace(" ", "_") > 0)
        m_bBlanksErsetzt = true;
    if (m_strName.IsEmpty())
    {
        EndDialog(IDOK);
        return;
    }
    CString error;
    CString database = CheckedDatenstammDatabaseName(m_strName, &error);
    if (database.IsEmpty())
    {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The field may not have been left since the name was typed: an existing row is edited.
    if (!m_Datenstamm.ID || m_Datenstamm.DatabaseName != m_strName)
        m_Datenstamm.GetData(m_strName);
    m_Datenstamm.WirtschaftsjahrVon = DatenstammDatum(m_strBeginn);
    m_Datenstamm.SummenUndSaldenListeVon = m_Datenstamm.WirtschaftsjahrVon;
    m_Datenstamm.GewinnVerlustRechnungVon = m_Datenstamm.WirtschaftsjahrVon;
    m_Datenstamm.WirtschaftsjahrBis = DatenstammDatum(m_strEnde);
    m_Datenstamm.SummenUndSaldenListeBis = m_Datenstamm.WirtschaftsjahrBis;
    m_Datenstamm.GewinnVerlustRechnungBis = m_Datenstamm.WirtschaftsjahrBis;
    m_Datenstamm.DatabaseName = m_strName;
    m_Datenstamm.City = m_strOrt;
    m_Datenstamm.CompanyName = m_strFirma;
    m_Datenstamm.Forderungskonto = m_strForderungen;
    m_Datenstamm.Verbindlichkeitenkonto = m_strVerbindlichkeiten;
    if (m_Datenstamm.ID)
    {
        if (!m_Datenstamm.Update())
            return;
    }
    else
    {
        // The database first: a data set whose database cannot be made gets no registry row.
        CDatenbank* main = GetDefaultDatabase();
        MYSQL* connection = main ? main->GetMySQL() : nullptr;
        std::string sql = "CREATE DATABASE IF NOT EXISTS `" + database.str() + "` CHARACTER SET utf8mb4";
        if (m_bBlanksErsetzt)
            AfxMessageBox(Format("Ein Datenstamm heißt ohne Leerzeichen: er wird als \"%s\" angelegt.",
                                 m_strName.GetString())
                              .c_str(),
                          MB_OK | MB_ICONINFORMATION);
        if (!connection || mysql_query(connection, sql.c_str()) != 0)
        {
            AfxMessageBox(Format("Die Datenbank %s für den Datenstamm %s konnte nicht angelegt werden.",
                                 database.str().c_str(), m_strName.str().c_str())
                              .c_str(),
                          MB_OK | MB_ICONERROR);
            return;
        }
        if (!m_Datenstamm.Insert())
            return;
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileString("Aktienverwaltung", "letzter Datenstamm", m_strName);
        CComboDatenstamm::OpenDatenstamm();
        // A failed copy or posting has been told; the dialog stays open on the row now made,
        // so OK tries again and Abbrechen leaves it as it is.
        if (!KontenrahmenKopieren(database))
            return;
        StandardKontenrahmenAnbieten(database);
        if (!EBWerteBuchen(database))
            return;
        EndDialog(IDOK);
        return;
    }
    if (!KontenrahmenKopieren(database) || !EBWerteBuchen(database))
        return;
    EndDialog(IDOK);
}

void CDatenstammAnlegenDlg::StandardKontenrahmenAnbieten(const CString& database)
{
    Zieldatenbank ziel(database);
    CKonto konto;
    ziel.bind(konto);
    const std::string tabelle = konto.GetFullTableName();
    if (tabelle.empty() || konto.CountRows("SELECT COUNT(*) FROM " + tabelle) != 0)
        return;
    const std::string datei = kvafx::ResourceFolder() + "/kontenrahmen/SKR03.csv";
    std::ifstream in(datei);
    if (!in)
        return;
    if (AfxMessageBox("Der neue Datenstamm hat noch keine Konten. Soll der mitgelieferte Standardkontenrahmen "
                      "(SKR 03) übernommen werden?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CWaitCursor wait;
    if (!konto.MayWrite())
        return;
    CTransaktion transaktion(&ziel.db());
    // The accounts go in one statement.
    CInsertBatch konten(konto);
    std::string zeile;
    std::getline(in, zeile); // the column titles
    while (std::getline(in, zeile))
    {
        std::vector<std::string> feld;
        std::stringstream s(zeile);
        for (std::string f; std::getline(s, f, ';');)
            feld.push_back(f);
        if (feld.size() < 3)
            continue;
        konto.Blank();
        konto.Konto = feld[0].c_str();
        konto.Bezeichnung = feld[1].c_str();
        konto.Art = std::atoi(feld[2].c_str());
        konto.Schluessel = feld.size() > 3 ? std::atoi(feld[3].c_str()) : 0;
        konto.Prozent = feld.size() > 4 ? std::atof(feld[4].c_str()) : 0;
        konto.Erfassungsdatum.Today();
        konto.LastChange.Today();
        if (!konten.Add())
            return;
    }
    if (konten.Count() && !konten.Send())
        return;
    if (!transaktion.Commit())
        AfxMessageBox("Der Standardkontenrahmen konnte nicht übernommen werden.", MB_OK | MB_ICONERROR);
}

bool CDatenstammAnlegenDlg::KontenrahmenKopieren(const CString& database)
{
    CString quelle = quelleDatabase(m_bKontenrahmen);
    if (quelle.IsEmpty())
        return true;
    CWaitCursor wait;
    Zieldatenbank ziel(database);
    CKonto konto;
    ziel.bind(konto);
    const std::string tabelle = konto.GetFullTableName();
    if (tabelle.empty())
        return true;
    CTransaktion transaktion(&ziel.db());
    // Locks the target chart for the check, so no account slips in between.
    if (int voll = konto.CountRows("SELECT COUNT(*) FROM " + tabelle + " FOR UPDATE"); voll != 0)
    {
        // A full chart is the user's to know, not a failure; a failed count was a lost connection.
        if (voll > 0)
            AfxMessageBox(Format("Der Kontenrahmen von %s enthält bereits Konten. Es wurde nichts kopiert.",
                                 m_strName.str().c_str())
                              .c_str(),
                          MB_OK | MB_ICONEXCLAMATION);
        return voll > 0;
    }
    return ExecuteWrite(konto, Format("INSERT INTO %s SELECT * FROM `%s`.`konto`", tabelle.c_str(),
                                      quelle.str().c_str())) &&
           transaktion.Commit();
}

bool CDatenstammAnlegenDlg::EBWerteBuchen(const CString& database)
{
    CString quelle = quelleDatabase(m_bEBWerte);
    if (quelle.IsEmpty())
        return true;
    CWaitCursor wait;
    Zieldatenbank ziel(database);
    CBuchung buchung;
    CBuchungszeile zeile;
    ziel.bind(buchung);
    ziel.bind(zeile);
    // A closed data set takes no postings, whatever is tried again.
    if (buchung.IsClosed())
    {
        AfxMessageBox(kGeschlossen, MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    struct Pass
    {
        const char* arten;
        CString gegenkonto;
    } passes[] = {{"K.Art=0 OR K.Art=1", m_strVortragSachkonten},
                  {"K.Art=11", m_strVortragKreditoren},
                  {"K.Art=10", m_strVortragDebitoren}};
    const std::string q = quelle.str();
    // All opening postings or none: a posting that fails rolls back those before it.
    CTransaktion transaktion(&ziel.db());
    std::vector<Vortrag> vortraege;
    for (const Pass& pass : passes)
    {
        MYSQL_RES* res =
            buchung.NewQuery("SELECT B.Konto, SUM(IF(B.SollHaben, -B.Betrag, B.Betrag)) AS Saldo FROM "
                             "`%s`.`buchung` B, `%s`.`konto` K WHERE (%s) AND B.Konto=K.Konto GROUP BY "
                             "B.Konto ORDER BY B.Konto",
                             q.c_str(), q.c_str(), pass.arten);
        if (!res)
            return false;
        while (MYSQL_ROW row = buchung.FetchRow(res))
        {
            double saldo = CMoney::RoundCents(buchung.GetDoubleField(row, "Saldo"));
            if (saldo != 0)
                vortraege.push_back({buchung.GetField(row, "Konto").c_str(), pass.gegenkonto, std::fabs(saldo),
                                     saldo > 0 ? 1 : 0});
        }
        buchung.FreeResult(res);
    }
    zeile.Blank();
    zeile.Datum = DatenstammDatum(m_strEBDatum);
    zeile.Text = m_strEBText;
    zeile.Periode = 1;
    CBuchung posten;
    ziel.bind(posten);
    // A posting the bookkeeping refuses (no usable counter account typed) is left out, as it
    // always was; a failed write, or a tax key without its tax account, takes back all of them.
    const VortraegeErgebnis ergebnis = VortraegeBuchen(posten, zeile, vortraege);
    if (ergebnis.abgelehnt || ergebnis.ausgelassen)
        return false;
    return transaktion.Commit();
}

void CDatenstammAnlegenDlg::OnJetztUebernehmen()
{
    CKonto konto;
    if (konto.IsClosed())
    {
        AfxMessageBox(kGeschlossen, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CDatenstamm quelle;
    quelle.GetData(m_Liste.m_Datenstamm.DatabaseName);
    CString error;
    CString database = CheckedDatenstammDatabaseName(quelle.DatabaseName, &error);
    if (database.IsEmpty())
    {
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CWaitCursor wait;
    konto.KontenrahmenUebernehmen(database);
    konto.EBWerteUebernehmen(database, konto.GetWirtschaftsjahrVon(), "9000", "9009", "9008", "1400", "1600",
                             "Eröffnungsbilanzwert");
}
