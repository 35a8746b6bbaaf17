#include "propadmin/IMEditDlg.h"

#include "core/Escape.h"
#include "platform/kvdata/KvApp.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/resource.h"

#include <initializer_list>
#include <utility>

BEGIN_MESSAGE_MAP(CIMEditDlg, CBkDialog)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_IME_VK_OBJEKT, IDC_IME_EK_PROV, OnPreisKillFocus)
ON_CBN_KILLFOCUS(IDC_IME_OBJEKT, OnKillfocusObjekt)
ON_CBN_SELCHANGE(IDC_IME_OBJEKT, OnSelchangeObjekt)
ON_BN_CLICKED(IDC_IME_OBJEKT_NEU, OnObjektNeu)
ON_BN_CLICKED(IDC_IME_SCHLIESSEN, OnSchliessen)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace
{
// The seven shares of the sale price in the order of the editor's rows.
struct Anteil
{
    CMoney CIMEinheit::*prozent;
    CMoney (CIMEinheit::*betrag)();
    void (CIMEinheit::*setBetrag)(CMoney);
    void (CIMEinheit::*setProzent)(CMoney);
    CMoney (CIMEinheit::*proQm)();
    void (CIMEinheit::*setProQm)(CMoney);
};
const Anteil kAnteile[7] = {
    {&CIMEinheit::VkGrundPrz, &CIMEinheit::GetGrund, &CIMEinheit::SetGrund, &CIMEinheit::SetGrundPrz,
     &CIMEinheit::GetGrundQm, &CIMEinheit::SetGrundQm},
    {&CIMEinheit::VkAussenanlagenPrz, &CIMEinheit::GetAussenanlagen, &CIMEinheit::SetAussenanlagen,
     &CIMEinheit::SetAussenanlagenPrz, &CIMEinheit::GetAussenanlagenQm, &CIMEinheit::SetAussenanlagenQm},
    {&CIMEinheit::VkAltbauPrz, &CIMEinheit::GetAltbau, &CIMEinheit::SetAltbau, &CIMEinheit::SetAltbauPrz,
     &CIMEinheit::GetAltbauQm, &CIMEinheit::SetAltbauQm},
    {&CIMEinheit::VkNeubauPrz, &CIMEinheit::GetNeubau, &CIMEinheit::SetNeubau, &CIMEinheit::SetNeubauPrz,
     &CIMEinheit::GetNeubauQm, &CIMEinheit::SetNeubauQm},
    {&CIMEinheit::VkNeubauGewerbePrz, &CIMEinheit::GetNeubauGewerbe, &CIMEinheit::SetNeubauGewerbe,
     &CIMEinheit::SetNeubauGewerbePrz, &CIMEinheit::GetNeubauGewerbeQm, &CIMEinheit::SetNeubauGewerbeQm},
    {&CIMEinheit::VkDenkmalPrz, &CIMEinheit::GetDenkmal, &CIMEinheit::SetDenkmal, &CIMEinheit::SetDenkmalPrz,
     &CIMEinheit::GetDenkmalQm, &CIMEinheit::SetDenkmalQm},
    {&CIMEinheit::VkSanierungPrz, &CIMEinheit::GetSanierung, &CIMEinheit::SetSanierung,
     &CIMEinheit::SetSanierungPrz, &CIMEinheit::GetSanierungQm, &CIMEinheit::SetSanierungQm},
};

// An amount or percentage with its own decimals; zero shows an empty field.
void show(CXEdit& edit, CMoney value)
{
    edit.SetText(value.Str(-1));
}

CMoney read(CXEdit& edit)
{
    return CMoney(edit.Str());
}

int readNumber(CXEdit& edit)
{
    return int(CMoney::Parse(edit.Str().c_str()));
}
} // namespace

CIMEditDlg::CIMEditDlg(CWnd* parent) : CBkDialog(IDD_IMEDITDLG, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
    m_bSavePosition = 1;
    Create(IDD_IMEDITDLG, parent);
}

CIMEditDlg::~CIMEditDlg()
{
    // Pending changes are stored when the module closes.
    if (GetSafeHwnd())
    {
        KillTimer(TIMER_GEMELDET);
        m_pNotifyWnd = nullptr;
        Save();
    }
    DestroyWindow();
}

void CIMEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    const std::pair<int, CXEdit*> edits[] = {
        {IDC_IME_EKN1, &m_EKN1},
        {IDC_IME_EKN2, &m_EKN2},
        {IDC_IME_VKN1, &m_VKN1},
        {IDC_IME_VKN2, &m_VKN2},
        {IDC_IME_STRASSE, &m_Strasse},
        {IDC_IME_PLZ, &m_Plz},
        {IDC_IME_ORT, &m_Ort},
        {IDC_IME_EINHEIT, &m_EinheitEdit},
        {IDC_IME_GARAGEN_TEXT, &m_GaragenText},
        {IDC_IME_SONDERNUTZUNG, &m_Sondernutzung},
        {IDC_IME_WEG_RUECKSTAND, &m_WEGRueckstand},
        {IDC_IME_WEG_RUECKLAGE, &m_WEGRuecklage},
        {IDC_IME_GRUNDSTEUER, &m_Grundsteuer},
        {IDC_IME_GRUNDSTEUER_FOLGE, &m_GrundsteuerFolge},
        {IDC_IME_INSTANDHALTUNG, &m_Instandhaltung},
        {IDC_IME_WOHNGELD, &m_Wohngeld},
        {IDC_IME_VERWALTUNG_SE, &m_VerwaltungSE},
        {IDC_IME_VERWALTUNG_GE, &m_VerwaltungGE},
        {IDC_IME_NK_VORAUS, &m_NKVorauszahlung},
        {IDC_IME_WOHNFLAECHE, &m_Wohnflaeche},
        {IDC_IME_WOHNFLAECHE_MV, &m_WohnflaecheMV},
        {IDC_IME_KAUTION, &m_Kaution},
        {IDC_IME_MIETRUECKSTAND, &m_MietRueckstand},
        {IDC_IME_MIETKUERZUNG, &m_MietKuerzung},
        {IDC_IME_VERKAUFSPREIS, &m_Verkaufspreis},
        {IDC_IME_VK_GARAGEN, &m_VkGaragen},
        {IDC_IME_VK_OBJEKT, &m_VkObjekt},
        {IDC_IME_EK_GARAGEN, &m_EkGaragen},
        {IDC_IME_EK_OBJEKT, &m_EkObjekt},
        {IDC_IME_EK_SUMME, &m_EkSumme},
        {IDC_IME_EK_NK_PRZ, &m_EkNebenkostenPrz},
        {IDC_IME_EK_NK, &m_EkNebenkosten},
        {IDC_IME_EK_PROV_PRZ, &m_EkProvisionPrz},
        {IDC_IME_EK_PROV, &m_EkProvision},
        {IDC_IME_EK_GESAMT, &m_EkGesamt},
    };
    for (const auto& [id, edit] : edits)
        DDX_Control(dx, id, *edit);
    for (int i = 0; i < 7; ++i)
        for (int c = 0; c < 3; ++c)
            DDX_Control(dx, IDC_IME_GRUND + 3 * i + c, m_Anteil[i][c]);
    const std::pair<int, CXWnd*> labels[] = {{IDC_IME_E_INIT, &m_EInitialen},
                                             {IDC_IME_E_JAHR, &m_EJahr},
                                             {IDC_IME_V_INIT, &m_VInitialen},
                                             {IDC_IME_V_JAHR, &m_VJahr}};
    for (const auto& [id, label] : labels)
        DDX_Control(dx, id, *label);
    const std::pair<int, CXComboBox*> boxes[] = {
        {IDC_IME_PROJEKT, &m_ProjektBox},   {IDC_IME_OBJEKT, &m_ObjektBox},
        {IDC_IME_ZIMMER, &m_Zimmer},        {IDC_IME_GEBAEUDE, &m_Gebaeude},
        {IDC_IME_STOCKWERK, &m_Stockwerk},  {IDC_IME_BALKON, &m_Balkon},
        {IDC_IME_ENERGIEAUSWEIS, &m_Energieausweis}, {IDC_IME_KAUTION_ART, &m_KautionArt}};
    for (const auto& [id, box] : boxes)
        DDX_Control(dx, id, *box);
    DDX_Control(dx, IDC_IME_GEWERBE, m_Gewerbe);
    DDX_Control(dx, IDC_IME_OBJEKT_NEU, m_Neu);
    DDX_Control(dx, IDC_IME_SCHLIESSEN, m_Schliessen);
}

BOOL CIMEditDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(192, 201, 208));
    m_nFontSize = 12;
    m_crText = RGB(90, 90, 90);
    SetFont("Arial", 12, 400);
    SetEditFont("Arial", 12, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    for (CXComboBox* box : {&m_ProjektBox, &m_ObjektBox, &m_Zimmer, &m_Gebaeude, &m_Stockwerk, &m_Balkon,
                            &m_Energieausweis, &m_KautionArt})
    {
        box->SetButtonBitmap(157);
        box->SetFont("Arial", 12, 400);
    }
    for (CXEdit* e : {&m_EKN1, &m_EKN2, &m_VKN1, &m_VKN2})
        e->SetType(CVal::T_ULONG);
    for (CXEdit* e : {&m_WEGRueckstand, &m_WEGRuecklage, &m_Grundsteuer, &m_GrundsteuerFolge, &m_Instandhaltung,
                      &m_Wohngeld, &m_VerwaltungSE, &m_VerwaltungGE, &m_NKVorauszahlung, &m_Wohnflaeche,
                      &m_WohnflaecheMV, &m_Kaution, &m_MietRueckstand, &m_MietKuerzung, &m_Verkaufspreis,
                      &m_VkGaragen, &m_VkObjekt, &m_EkGaragen, &m_EkObjekt, &m_EkSumme, &m_EkNebenkostenPrz,
                      &m_EkNebenkosten, &m_EkProvisionPrz, &m_EkProvision, &m_EkGesamt})
        e->SetType(CVal::T_MONEY);
    for (auto& zeile : m_Anteil)
        for (CXEdit& e : zeile)
            e.SetType(CVal::T_MONEY);
    // The computed fields take no input.
    for (CXEdit* e : {&m_Verkaufspreis, &m_VkGaragen, &m_EkGaragen, &m_EkSumme, &m_EkGesamt})
    {
        e->SetReadOnly(TRUE);
        e->SetBackgroundcolor(RGB(255, 255, 255));
        e->SetTextcolor(RGB(160, 160, 160));
        e->SetTransparent(true);
    }
    m_GaragenText.SetReadOnly(TRUE);
    m_Schliessen.SetFont("Arial", 12, 400);
    m_Neu.SetFont("Arial", 12, 400);

    CDatenbank* db = GetDefaultDatabase();
    for (CTabelle* t : std::initializer_list<CTabelle*>{&m_Projekt, &m_Objekt, &m_Einheit})
        t->SetDatabase(db);
    FillComboBoxes();
    return TRUE;
}

void CIMEditDlg::FillComboBox(CXComboBox& box, const std::string& sql)
{
    box.ResetContent();
    MYSQL_RES* res = m_Einheit.NewQuery("%s", sql.c_str());
    while (MYSQL_ROW row = m_Einheit.FetchRow(res))
        if (row[0])
            box.AddString(row[0]);
    m_Einheit.FreeResult(res);
}

void CIMEditDlg::FillComboBoxes()
{
    ++m_nFuellen;
    const std::string e = m_Einheit.GetFullTableName();
    FillComboBox(m_ProjektBox, Format("SELECT DISTINCT Projekt FROM %s WHERE LENGTH(TRIM(Projekt)) > 0 ORDER BY "
                                      "Projekt",
                                      m_Projekt.GetFullTableName()));
    FillComboBox(m_ObjektBox, Format("SELECT DISTINCT Objekt FROM %s O LEFT JOIN %s E ON E.IDIMObjekt=O.ID WHERE "
                                     "LENGTH(TRIM(Objekt)) > 0 AND E.ID ORDER BY Objekt",
                                     m_Objekt.GetFullTableName(), e.c_str()));
    const std::pair<CXComboBox*, const char*> spalten[] = {
        {&m_Gebaeude, "Gebauede"}, {&m_Stockwerk, "Stockwerk"},           {&m_Balkon, "Balkon"},
        {&m_Zimmer, "Zimmer"},     {&m_Energieausweis, "Energieausweis"}, {&m_KautionArt, "KautionArt"}};
    for (const auto& [box, spalte] : spalten)
        FillComboBox(*box, Format("SELECT DISTINCT %s FROM %s WHERE LENGTH(TRIM(%s)) > 0 ORDER BY %s", spalte,
                                  e.c_str(), spalte, spalte));
    --m_nFuellen;
}

void CIMEditDlg::ClearAnteile()
{
    for (const Anteil& a : kAnteile)
        m_Einheit.*a.prozent = 0.0;
    for (auto& zeile : m_Anteil)
        zeile[1].SetText("");
}

void CIMEditDlg::OpenEinheit(int idEinheit, int idObjekt)
{
    Load(idEinheit);
    if (idObjekt && idObjekt != m_Einheit.IDIMObjekt)
    {
        m_Objekt.Seek(idObjekt);
        m_Projekt.Seek(m_Objekt.IDIMProjekt);
        ShowData();
    }
}

void CIMEditDlg::Load(int idEinheit)
{
    if (m_bAdresseGemeldet)
    {
        m_bAdresseGemeldet = 0;
        return;
    }
    Save();
    if (idEinheit == 0)
    {
        m_Einheit.Blank();
        ClearAnteile();
        m_Einheit.EkNebenkostenPrz = 10.0;
        m_Objekt.Blank();
        m_Projekt.Blank();
    }
    else
    {
        // A unit or building that cannot be read shows as empty fields.
        if (!m_Einheit.Seek(idEinheit))
            m_Einheit.Blank();
        if (!m_Objekt.Seek(m_Einheit.IDIMObjekt))
            m_Objekt.Blank();
        if (!m_Projekt.Seek(m_Objekt.IDIMProjekt))
            m_Projekt.Blank();
    }
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    ShowData();
}

void CIMEditDlg::ShowData()
{
    ++m_nFuellen;
    m_EKN1.SetLong(m_Einheit.EKN1);
    m_EKN2.SetLong(m_Einheit.EKN2);
    const std::string initialen = m_Einheit.GetInitialien();
    const std::string ankauf = m_Einheit.GetPAJahr();
    const std::string verkauf = m_Einheit.GetPVJahr();
    m_EJahr.SetText(("/" + ankauf).c_str());
    m_EInitialen.SetText(initialen.c_str());
    m_VKN1.SetLong(m_Einheit.VKN1);
    m_VKN2.SetLong(m_Einheit.VKN2);
    m_VJahr.SetText(("/" + verkauf).c_str());
    m_VInitialen.SetText(initialen.c_str());

    m_EinheitEdit.SetText(m_Einheit.Einheit);
    show(m_Wohnflaeche, m_Einheit.Wohnflaeche);
    show(m_WohnflaecheMV, m_Einheit.WohnflaecheMV);
    m_GaragenText.SetText(m_Einheit.GetGaragenText());
    m_Zimmer.SetText(m_Einheit.Zimmer);
    m_Balkon.SetText(m_Einheit.Balkon);
    m_Gebaeude.SetText(m_Einheit.Gebauede);
    m_Stockwerk.SetText(m_Einheit.Stockwerk);
    m_Gewerbe.SetCheck(m_Einheit.Gewerbe ? 1 : 0);
    m_Energieausweis.SetText(m_Einheit.Energieausweis);
    show(m_Kaution, m_Einheit.Kaution);
    m_KautionArt.SetText(m_Einheit.KautionArt);
    show(m_MietRueckstand, m_Einheit.MietRueckstand);
    show(m_MietKuerzung, m_Einheit.MietKuerzung);
    m_Sondernutzung.SetText(m_Einheit.Sondernutzungsrechte);
    show(m_Wohngeld, m_Einheit.Wohngeld);
    show(m_VerwaltungGE, m_Einheit.VerwaltungGE);
    show(m_VerwaltungSE, m_Einheit.VerwaltungSE);
    show(m_NKVorauszahlung, m_Einheit.NKVorauszahlung);
    show(m_Instandhaltung, m_Einheit.Instandhaltung);
    show(m_Grundsteuer, m_Einheit.Grundsteuer);
    show(m_GrundsteuerFolge, m_Einheit.GrundsteuerFolgejahre);

    // The price block: every figure from the record's rules.
    show(m_VkObjekt, m_Einheit.VkObjekt);
    for (int i = 0; i < 7; ++i)
        show(m_Anteil[i][0], (m_Einheit.*kAnteile[i].betrag)());
    show(m_VkGaragen, m_Einheit.GetVkGaragen());
    for (int i = 0; i < 7; ++i)
        show(m_Anteil[i][1], m_Einheit.*kAnteile[i].prozent);
    show(m_EkObjekt, m_Einheit.EkObjekt);
    show(m_EkGaragen, m_Einheit.GetEkGaragen());
    show(m_EkSumme, m_Einheit.GetEkSumme());
    show(m_EkGesamt, m_Einheit.GetEkGesamt());
    show(m_EkNebenkosten, m_Einheit.GetEkNebenkosten());
    show(m_EkNebenkostenPrz, m_Einheit.EkNebenkostenPrz);
    show(m_EkProvision, m_Einheit.GetEkProvision());
    show(m_EkProvisionPrz, m_Einheit.EkProvisionPrz);
    show(m_Verkaufspreis, m_Einheit.GetGesamtpreis());
    for (int i = 0; i < 7; ++i)
        show(m_Anteil[i][2], (m_Einheit.*kAnteile[i].proQm)());

    m_ProjektBox.SetText(m_Projekt.Projekt);
    m_ObjektBox.SetText(m_Objekt.Objekt);
    m_Strasse.SetText(m_Objekt.Strasse);
    m_Plz.SetText(m_Objekt.Plz);
    m_Ort.SetText(m_Objekt.Ort);
    show(m_WEGRueckstand, m_Objekt.WEGRueckstand);
    show(m_WEGRuecklage, m_Objekt.WEGRuecklage);
    --m_nFuellen;
}

void CIMEditDlg::Save()
{
    if (!m_bGeaendert)
        return;
    // Names are looked up as values, never as part of the statement's text.
    m_Projekt.FindOrInsert(m_ProjektBox.Str());

    m_Objekt.Objekt = m_ObjektBox.Str();
    m_Objekt.Strasse = m_Strasse.Str();
    m_Objekt.Plz = m_Plz.Str();
    m_Objekt.Ort = m_Ort.Str();
    m_Objekt.WEGRueckstand = read(m_WEGRueckstand);
    m_Objekt.WEGRuecklage = read(m_WEGRuecklage);
    m_Objekt.IDIMProjekt = int(m_Projekt.ID);
    m_Objekt.QuickSave();

    m_Einheit.IDIMObjekt = int(m_Objekt.ID);
    m_Einheit.EKN1 = readNumber(m_EKN1);
    m_Einheit.EKN2 = readNumber(m_EKN2);
    m_Einheit.VKN1 = readNumber(m_VKN1);
    m_Einheit.VKN2 = readNumber(m_VKN2);
    m_Einheit.Einheit = m_EinheitEdit.Str();
    m_Einheit.Gebauede = m_Gebaeude.Str();
    m_Einheit.Stockwerk = m_Stockwerk.Str();
    m_Einheit.Zimmer = m_Zimmer.Str();
    m_Einheit.Balkon = m_Balkon.Str();
    m_Einheit.Energieausweis = m_Energieausweis.Str();
    m_Einheit.Sondernutzungsrechte = m_Sondernutzung.Str();
    m_Einheit.Wohnflaeche = read(m_Wohnflaeche);
    m_Einheit.WohnflaecheMV = read(m_WohnflaecheMV);
    m_Einheit.Gewerbe = m_Gewerbe.GetCheck() ? 1 : 0;
    m_Einheit.Grundsteuer = read(m_Grundsteuer);
    m_Einheit.GrundsteuerFolgejahre = read(m_GrundsteuerFolge);
    m_Einheit.Instandhaltung = read(m_Instandhaltung);
    m_Einheit.Wohngeld = read(m_Wohngeld);
    m_Einheit.VerwaltungGE = read(m_VerwaltungGE);
    m_Einheit.VerwaltungSE = read(m_VerwaltungSE);
    m_Einheit.NKVorauszahlung = read(m_NKVorauszahlung);
    m_Einheit.Kaution = read(m_Kaution);
    m_Einheit.KautionArt = m_KautionArt.Str();
    m_Einheit.MietRueckstand = read(m_MietRueckstand);
    m_Einheit.MietKuerzung = read(m_MietKuerzung);
    m_Einheit.QuickSave();
    m_bGeaendert = 0;

    // The lists show the new values; each box keeps its saved text.
    const std::string texte[] = {m_Projekt.Projekt, m_Objekt.Objekt, m_Einheit.Gebauede, m_Einheit.Stockwerk,
                                 m_Einheit.Balkon,  m_Einheit.Zimmer, m_Einheit.Energieausweis,
                                 m_Einheit.KautionArt};
    FillComboBoxes();
    CXComboBox* boxes[] = {&m_ProjektBox, &m_ObjektBox, &m_Gebaeude, &m_Stockwerk,
                           &m_Balkon,     &m_Zimmer,    &m_Energieausweis, &m_KautionArt};
    ++m_nFuellen;
    for (int i = 0; i < 8; ++i)
        boxes[i]->SetText(texte[i]);
    --m_nFuellen;

    if (m_pNotifyWnd && GetSafeHwnd())
    {
        m_nGemeldeteEinheit = int(m_Einheit.ID);
        SetTimer(TIMER_GEMELDET, 100);
    }
}

void CIMEditDlg::OnTimer(UINT_PTR id)
{
    if (id != TIMER_GEMELDET)
        return;
    KillTimer(TIMER_GEMELDET);
    if (m_pNotifyWnd)
        m_pNotifyWnd->PostMessage(WM_IM_RELOAD, WPARAM(m_bAdresseGemeldet), LPARAM(m_nGemeldeteEinheit));
    m_bAdresseGemeldet = 0;
}

void CIMEditDlg::OnChangeHandler()
{
    // Refilling the combo boxes reports their texts as changed; that is no edit.
    if (m_nFuellen)
        return;
    m_bGeaendert = 1;
}

void CIMEditDlg::OnKillFocusHandler()
{
    Save();
    ShowData();
}

void CIMEditDlg::OnPreisKillFocus(UINT id)
{
    if (id >= UINT(IDC_IME_GRUND) && id < UINT(IDC_IME_GRUND + 21))
    {
        const int zeile = int(id - IDC_IME_GRUND) / 3;
        const CMoney wert = read(m_Anteil[zeile][(id - IDC_IME_GRUND) % 3]);
        const Anteil& a = kAnteile[zeile];
        switch ((id - IDC_IME_GRUND) % 3)
        {
        case 0:
            (m_Einheit.*a.setBetrag)(wert);
            break;
        case 1:
            (m_Einheit.*a.setProzent)(wert);
            break;
        default:
            (m_Einheit.*a.setProQm)(wert);
        }
        return;
    }
    const std::pair<int, CXEdit*> felder[] = {
        {IDC_IME_VK_OBJEKT, &m_VkObjekt},         {IDC_IME_EK_OBJEKT, &m_EkObjekt},
        {IDC_IME_EK_NK_PRZ, &m_EkNebenkostenPrz}, {IDC_IME_EK_NK, &m_EkNebenkosten},
        {IDC_IME_EK_PROV_PRZ, &m_EkProvisionPrz}, {IDC_IME_EK_PROV, &m_EkProvision}};
    CMoney wert;
    for (const auto& [feldID, edit] : felder)
        if (UINT(feldID) == id)
            wert = read(*edit);
    switch (id)
    {
    case IDC_IME_VK_OBJEKT:
        m_Einheit.VkObjekt = wert.value;
        break;
    case IDC_IME_EK_OBJEKT:
        m_Einheit.EkObjekt = wert.value;
        break;
    case IDC_IME_EK_NK_PRZ:
        m_Einheit.EkNebenkostenPrz = wert.value;
        break;
    case IDC_IME_EK_NK:
        m_Einheit.SetEkNebenkosten(wert);
        break;
    case IDC_IME_EK_PROV_PRZ:
        m_Einheit.EkProvisionPrz = wert.value;
        break;
    case IDC_IME_EK_PROV:
        m_Einheit.SetEkProvision(wert);
        break;
    default:
        break;
    }
}

void CIMEditDlg::OnKillfocusObjekt()
{
    Save();
}

void CIMEditDlg::OnSelchangeObjekt()
{
    const int index = m_ObjektBox.GetCurSel();
    CString name;
    if (index >= 0)
        m_ObjektBox.GetLBText(index, name);
    else
        name = m_ObjektBox.String();
    m_Objekt.SeekObjekt(name.str());
    m_Projekt.Seek(m_Objekt.IDIMProjekt);
    ShowData();
    m_bGeaendert = 1;
    Save();
}

void CIMEditDlg::OnObjektNeu()
{
    m_Objekt.Blank();
    ShowData();
    m_ObjektBox.SetFocus();
}

void CIMEditDlg::OnSchliessen()
{
    Save();
    ShowWindow(SW_HIDE);
}

void CIMEditDlg::OnOK()
{
    if (GetFocus() == &m_Schliessen)
    {
        OnSchliessen();
        return;
    }
    NextDlgCtrl();
}

void CIMEditDlg::OnCancel()
{
    // Typed text that was not stored yet is dropped; the window stays open.
    m_bGeaendert = 0;
    ShowData();
}
