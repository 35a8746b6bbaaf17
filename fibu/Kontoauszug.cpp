/*
 * Shows the postings of one account as a sortable list with balance, debit and credit painted
 * below it, and puts the same selection out as an HTML report or a PDF. UpdateData brings the
 * fields into the members, auswahl() packs them into one KontoauszugAuswahl, and queries, sums and
 * outputs work from that. A change of account goes through Refresh, which ends in LoadData; a
 * change of period or sorting calls LoadData directly. LoadData renews columns, rows and sums
 * together and invalidates the dialog, so that OnPaint draws the new totals.
 */
#include "fibu/Kontoauszug.h"

#include "controls/HtmlReport.h"
#include "core/Escape.h"
#include "fibu/records/KontoauszugPosten.h"
#include "fibu/resource.h"
#include "platform/afx/Dc.h"
#include "platform/afx/WaitCursor.h"
#include "platform/winbase/TempDir.h"
#include "platform/win/WinApp.h"

namespace
{
const char* const kProfil = "Aktienverwaltung\\Kontoauszug";
// Sort names of the header positions; the second date column sorts like the first.
const char* const kSpaltenSortierung[] = {"Datum", "Gegenkonto", "Bezeichnung", "Text",  "Belegnr", "soll",
                                          "haben", "Auszug",     "Periode",     "Datum", "Datum"};
constexpr COLORREF kRot = RGB(205, 30, 30);

CWinApp* app()
{
    return AfxGetApp();
}

// Record texts pass through here before they enter the report, because its cells take their text
// as markup.
CString html(const CString& text)
{
    return CString(EscapeHtml(text.str()));
}
} // namespace

BEGIN_MESSAGE_MAP(CKontoauszug, CBkDialog)
ON_EN_KILLFOCUS(IDC_KONTOAUSZUG_KONTO, OnKillfocusKonto)
ON_BN_CLICKED(IDC_KONTOAUSZUG_NUR_PERIODE, OnNurPeriode)
ON_EN_KILLFOCUS(IDC_KONTOAUSZUG_VON, OnKillfocusPeriode)
ON_EN_KILLFOCUS(IDC_KONTOAUSZUG_BIS, OnKillfocusPeriode)
ON_STN_CLICKED(IDC_KONTOAUSZUG_QUARTAL1, OnQuartal1)
ON_STN_CLICKED(IDC_KONTOAUSZUG_QUARTAL2, OnQuartal2)
ON_STN_CLICKED(IDC_KONTOAUSZUG_QUARTAL3, OnQuartal3)
ON_STN_CLICKED(IDC_KONTOAUSZUG_QUARTAL4, OnQuartal4)
ON_BN_CLICKED(IDC_KONTOAUSZUG_DRUCKEN, OnDrucken)
ON_BN_CLICKED(IDC_KONTOAUSZUG_PDF, OnPdf)
ON_NOTIFY(NM_DBLCLK, IDC_KONTOAUSZUG_LISTE, OnDblclkListe)
ON_NOTIFY(NM_RDBLCLK, IDC_KONTOAUSZUG_LISTE, OnRdblclkListe)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_KONTOAUSZUG_LISTE, OnColumnclickListe)
ON_WM_PAINT()
END_MESSAGE_MAP()

CKontoauszug::CKontoauszug(CWnd* parent) : CBkDialog(IDD_KONTOAUSZUG, parent) {}

CKontoauszug::~CKontoauszug() = default;

void CKontoauszug::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_KONTOAUSZUG_KONTO, m_ctrlKonto);
    DDX_Control(dx, IDC_KONTOAUSZUG_ADRESSE, m_ctrlAdresse);
    DDX_Control(dx, IDC_KONTOAUSZUG_LISTE, m_Liste);
    DDX_Control(dx, IDC_KONTOAUSZUG_VON_SPIN, m_ctrlVonSpin);
    DDX_Control(dx, IDC_KONTOAUSZUG_BIS_SPIN, m_ctrlBisSpin);
    // The four quarter links are reached by counting up from the first, so their resource IDs must
    // stay consecutive.
    for (int i = 0; i < 4; ++i)
        DDX_Control(dx, IDC_KONTOAUSZUG_QUARTAL1 + i, m_ctrlQuartale[size_t(i)]);
    DDX_Text(dx, IDC_KONTOAUSZUG_VON, m_nPeriodeVon);
    DDX_Text(dx, IDC_KONTOAUSZUG_BIS, m_nPeriodeBis);
    DDX_Check(dx, IDC_KONTOAUSZUG_NUR_PERIODE, m_bNurPeriode);
}

BOOL CKontoauszug::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_Liste.SetTabelle(m_Buchung);
    // A preset account wins over the one remembered from the last statement.
    m_ctrlKonto.SetKonto(m_strVorgabe.IsEmpty() ? app()->GetProfileString("Main", "Letzter Kontoauszug", "")
                                                : m_strVorgabe);
    m_strSortierung =
        KontoauszugSortierung(app()->GetProfileString(kProfil, "letzte Sortierung Konto", "Datum"));
    m_nPeriodeVon = int(app()->GetProfileInt(kProfil, "Periode von", 1));
    m_nPeriodeBis = int(app()->GetProfileInt(kProfil, "Periode bis", 12));
    // The profile's periods must reach the fields before Refresh, which starts by reading the
    // fields back into the members.
    UpdateData(FALSE);
    Refresh();
    m_ctrlVonSpin.SetRange(1, 12);
    m_ctrlBisSpin.SetRange(1, 12);
    for (CXLink& link : m_ctrlQuartale)
        link.SetFont("Arial", 10, 400);
    return TRUE;
}

// The account comes straight from its control, the rest from the members, so callers run
// UpdateData(TRUE) first.
KontoauszugAuswahl CKontoauszug::auswahl() const
{
    KontoauszugAuswahl a;
    a.konto = m_ctrlKonto.GetKonto();
    a.nurPeriode = m_bNurPeriode != 0;
    a.von = m_nPeriodeVon;
    a.bis = m_nPeriodeBis;
    a.sortierung = m_strSortierung;
    a.absteigend = m_bAbsteigend != 0;
    return a;
}

void CKontoauszug::Refresh()
{
    UpdateData(TRUE);
    const CString konto = m_ctrlKonto.GetKonto();
    app()->WriteProfileString("Main", "Letzter Kontoauszug", konto);
    // With no account entered, 0 goes to the address display and the header line stays empty.
    int idAdr = 0;
    m_strKopfzeile.Empty();
    if (!konto.IsEmpty())
    {
        m_Konto.FindKonto(konto);
        m_strKopfzeile = "Konto: " + m_Konto.Konto + " " + m_Konto.Bezeichnung;
        idAdr = m_Konto.IDAdr;
    }
    m_ctrlAdresse.Show(idAdr);
    LoadData();
}

void CKontoauszug::LoadData()
{
    UpdateData(TRUE);
    const KontoauszugAuswahl a = auswahl();
    if (!a.konto.IsEmpty())
        m_Konto.FindKonto(a.konto);
    // The columns are rebuilt on each load because their number depends on the selection: nine, or
    // eleven with the cash balance.
    m_Liste.DeleteAllColumns();
    m_Summen.Clear();
    AddColumns(m_Liste, KontoauszugMitKassenstand(a) ? &m_Summen : nullptr);
    m_Liste.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_Soll = m_Haben = m_Saldo = 0;
    if (a.konto.IsEmpty())
    {
        m_Liste.LoadData(CErgebnis());
        Invalidate();
        return;
    }
    CWaitCursor wait;
    CKonto konten;
    m_Liste.LoadQuery(KontoauszugListQuery(a, m_Buchung.GetFullTableName(), konten.GetFullTableName()));
    m_Summen.Load(m_Buchung, a);
    m_Soll = m_Summen.Soll();
    m_Haben = m_Summen.Haben();
    // Debit minus credit: 500 debit against 620 credit gives -120, which paintBands shows in red.
    m_Saldo = m_Soll.value - m_Haben.value;
    if (m_nSelectRow)
        m_Liste.SelectRowByID(m_nSelectRow);
    // The requested row is selected by one load only; later loads start without it.
    m_nSelectRow = 0;
    Invalidate();
}

// The order of the columns is relied on elsewhere: kSpaltenSortierung maps header positions to
// sort names, and paintBands puts the totals under columns 4 to 6.
void CKontoauszug::AddColumns(CListe& liste, const CKontoauszugSummen* kassenstand)
{
    liste.AddColumn("Datum", 60, "Datum", 0, 2);
    liste.AddColumn("Gegenkonto", 80, "Gegenkonto");
    liste.AddColumn("Bezeichnung", 163, "Bezeichnung");
    liste.AddColumn("Text", 173, "Text");
    liste.AddColumn("Belegnr.", 75, "Belegnr");
    liste.AddColumn("Soll", 90, "soll", 1, 1, 2);
    liste.AddColumn("Haben", 90, "haben", 1, 1, 2);
    liste.AddColumn("Auszug", 50, "Auszug");
    liste.AddColumn("Periode", 50, "Periode");
    if (!kassenstand)
        return;
    // This text is worked out per row from its ID and date. The lambda keeps the pointer, so the
    // sums object must live as long as the columns; LoadData passes a member, which it empties but
    // does not replace.
    liste.AddColumn(
        "Kassenstand", 90,
        [kassenstand](CTabelle* t, MYSQL_ROW row) {
            return kassenstand->KassenstandText(unsigned(t->GetLongField(row, "ID")), t->GetField(row, "Datum"));
        },
        1);
    liste.AddColumn("Datum", 70, "Datum", 0, 2);
}

// A column with a new sort name is sorted by it in the current direction; a repeated name flips
// the direction instead. Positions 0, 9 and 10 share "Datum", so clicking one after another also
// flips it.
void CKontoauszug::SortByColumn(int column)
{
    if (column < 0 || column >= int(std::size(kSpaltenSortierung)))
        return;
    CString name = kSpaltenSortierung[column];
    if (name != app()->GetProfileString(kProfil, "letzte Sortierung Konto", "Datum"))
        app()->WriteProfileString(kProfil, "letzte Sortierung Konto", name);
    else
        m_bAbsteigend = !m_bAbsteigend;
    m_strSortierung = name;
    LoadData();
}

void CKontoauszug::OnColumnclickListe(NMHDR* hdr, LRESULT* result)
{
    SortByColumn(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
    *result = 0;
}

void CKontoauszug::OnKillfocusKonto()
{
    Refresh();
}

void CKontoauszug::OnNurPeriode()
{
    LoadData();
}

void CKontoauszug::OnKillfocusPeriode()
{
    LoadData();
}

// Switches the period filter on and covers three periods: 4 gives 4 to 6. The fields must be
// written before LoadData, which reads them back and would otherwise restore the old values.
void CKontoauszug::quartal(int erstes)
{
    m_bNurPeriode = TRUE;
    m_nPeriodeVon = erstes;
    m_nPeriodeBis = erstes + 2;
    UpdateData(FALSE);
    LoadData();
}

void CKontoauszug::OnQuartal1()
{
    quartal(1);
}
void CKontoauszug::OnQuartal2()
{
    quartal(4);
}
void CKontoauszug::OnQuartal3()
{
    quartal(7);
}
void CKontoauszug::OnQuartal4()
{
    quartal(10);
}

void CKontoauszug::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    *result = 1;
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr;
    if (!row || !m_Buchung.GetData(row))
        return;
    // m_Buchung is the table the list loads through, and Refresh loads the list again, so the
    // booking is copied first. ID and IDParent are set separately beside CopyFields.
    CBuchung gebucht;
    gebucht.CopyFields(m_Buchung);
    gebucht.ID = m_Buchung.ID;
    gebucht.IDParent = m_Buchung.IDParent;
    m_ctrlKonto.SetKonto(gebucht.Gegenkonto);
    Refresh();
    // Selects the other side of the booking in the counter account's statement; an ID of 0 leaves
    // the selection alone.
    if (unsigned gegen = gebucht.GetGegenbuchung())
        m_Liste.SelectRowByID(gegen);
}

void CKontoauszug::OnOK()
{
    // Enter in a field or in the list moves on to the next control. The dialog closes, and the
    // periods are remembered, only when OK has the focus or nothing has.
    CWnd* focus = CWnd::GetFocus();
    if (focus && focus != GetDlgItem(IDOK))
    {
        NextDlgCtrl();
        return;
    }
    CBkDialog::OnOK();
    app()->WriteProfileInt(kProfil, "Periode von", m_nPeriodeVon);
    app()->WriteProfileInt(kProfil, "Periode bis", m_nPeriodeBis);
}

void CKontoauszug::WriteHtml()
{
    UpdateData(TRUE);
    const KontoauszugAuswahl a = auswahl();
    std::string dir = PrivateTempDir();
    CHtmlReport report(
        CString((dir.empty() ? std::string("Kontoauszug.htm") : dir + "/Kontoauszug.htm").c_str()));
    report.title = "korvane - Kontoauszug";
    CKonto konto;
    report.AddTable(html(konto.GetCompany()) + ", " + html(konto.GetCity()));
    report.AddTable("<BR>");
    report.AddTable("<BR>");
    report.AddTable("<b><big><big>Konto: " + html(a.konto) + " " + html(konto.GetBezeichnung(a.konto)) +
                    "</b></big></big>");
    report.AddTable("<BR>");
    report.AddTable("<BR>");

    CHtmlTabelle tabelle;
    tabelle.border = 0;
    tabelle.align = "center";
    tabelle.width = "100%";
    tabelle.cellpadding = 0;
    tabelle.cellspacing = 0;
    // The text goes in as markup, which lets callers pass tags such as <b>; plain record text has
    // to be escaped before.
    auto zelle = [](const CString& text, const char* width, const char* align = "left", int colspan = 1) {
        CHtmlZelle z(text);
        z.width = width;
        z.align = align;
        z.colspan = colspan;
        z.small = 1;
        return z;
    };
    auto linie = [&] {
        CHtmlZeile z;
        CHtmlZelle c("<hr noshade size=2>");
        // The table is seven columns wide. The heading reaches that with "Gegenkonto" over two
        // columns, for the number and the name, and the totals row with a balance cell over five.
        c.colspan = 7;
        z.AddCell(c);
        tabelle.AddRow(z);
    };
    CHtmlZeile kopf;
    kopf.AddCell(zelle("<b>Datum</b>", "10%"));
    kopf.AddCell(zelle("<b>Gegenkonto</b>", "10%", "left", 2));
    kopf.AddCell(zelle("<b>Text</b>", ""));
    kopf.AddCell(zelle("<b>Beleg-Nr.</b>", "10%"));
    kopf.AddCell(zelle("<b>Soll</b>", "10%", "right"));
    kopf.AddCell(zelle("<b>Haben</b>", "10%", "right"));
    tabelle.AddRow(kopf);
    linie();

    CBuchung buchungen;
    for (KontoauszugPosten& p :
         KontoauszugPostenLesen(KontoauszugHtmlQuery(a, buchungen.GetFullTableName(), konto.GetFullTableName())))
    {
        CHtmlZeile z;
        z.AddCell(zelle(p.datum.StandardText().c_str(), "10%"));
        z.AddCell(zelle(html(p.gegenkonto), "10%"));
        z.AddCell(zelle(html(p.bezeichnung.c_str()), ""));
        z.AddCell(zelle(html(p.text), ""));
        z.AddCell(zelle(html(p.belegnr), "10%"));
        z.AddCell(zelle(p.soll.Str(2, true), "10%", "right"));
        z.AddCell(zelle(p.haben.Str(2, true), "10%", "right"));
        tabelle.AddRow(z);
    }
    linie();
    konto.FindKonto(a.konto);
    // The totals are asked from the account record, not taken from m_Summen. With the period
    // filter off, both bounds are passed as 0 and the period fields are ignored.
    CMoney soll = a.nurPeriode ? konto.GetSoll(a.von, a.bis, false) : konto.GetSoll(0, 0, false);
    CMoney haben = a.nurPeriode ? konto.GetHaben(a.von, a.bis, false) : konto.GetHaben(0, 0, false);
    CMoney saldo = soll.value - haben.value;
    CHtmlZeile summen;
    summen.AddCell(zelle(CString("<b>") + saldo.Str(2, true) + "</b>", "", "right", 5));
    summen.AddCell(zelle(CString("<b>") + soll.Str(2, true) + "</b>", "10%", "right"));
    summen.AddCell(zelle(CString("<b>") + haben.Str(2, true) + "</b>", "10%", "right"));
    tabelle.AddRow(summen);
    report.AddTable(tabelle.GetHtml());
    report.Show();
}

void CKontoauszug::OnDrucken()
{
    WriteHtml();
}

void CKontoauszug::OnPdf()
{
    UpdateData(TRUE);
    const KontoauszugAuswahl a = auswahl();
    CKonto konto;
    konto.FindKonto(a.konto);
    // The record itself carries the selection into the PDF; without the period filter it gets 1 to
    // 12.
    konto.m_nPeriodeVon = a.nurPeriode ? a.von : 1;
    konto.m_nPeriodeBis = a.nurPeriode ? a.bis : 12;
    konto.m_strSortierung = KontoauszugSortierung(a.sortierung);
    konto.NewMakePdfFile(("Konto" + a.konto.str()).c_str(), true);
}

void CKontoauszug::OnPaint()
{
    CPaintDC dc(this);
    PaintControlFrames(dc);
    paintBands(dc);
}

// Draws the header band above the list and the totals band below it, both placed from the list's
// current rectangle and column widths.
void CKontoauszug::paintBands(CDC& dc)
{
    if (!m_Liste.GetWx())
        return;
    CRect list;
    // The window rectangle is in screen coordinates, but the dc draws in those of the dialog.
    m_Liste.GetWindowRect(&list);
    ScreenToClient(&list);
    CRect kopf(list.left, list.top - 20, list.right, list.top);
    CRect fuss(list.left, list.bottom, list.right, list.bottom + 22);
    dc.FillSolidRect(&kopf, RGB(255, 255, 255));
    dc.FillSolidRect(&fuss, RGB(255, 255, 255));
    // A sunken frame around bands and list.
    CRect all(list.left - 2, kopf.top - 2, list.right + 2, fuss.bottom + 2);
    const COLORREF frame[4] = {RGB(127, 127, 127), RGB(255, 255, 255), RGB(0, 0, 0), RGB(223, 223, 223)};
    // Two nested rings, the second one pixel further in. Pass 0 uses the grey and white pens, pass
    // 1 black and light grey; the darker pen takes left and top, the lighter one right and bottom.
    for (int i = 0; i < 2; ++i)
    {
        CRect r(all.left + i, all.top + i, all.right - i, all.bottom - i);
        CPen dark(PS_SOLID, 1, frame[i * 2]);
        CPen light(PS_SOLID, 1, frame[i * 2 + 1]);
        CPen* old = dc.SelectObject(&dark);
        dc.MoveTo(r.left, r.bottom - 1);
        dc.LineTo(r.left, r.top);
        dc.LineTo(r.right - 1, r.top);
        dc.SelectObject(&light);
        dc.LineTo(r.right - 1, r.bottom - 1);
        dc.LineTo(r.left, r.bottom - 1);
        // The old pen goes back in before dark and light are destroyed at the end of the pass; a
        // pen must not be deleted while selected.
        dc.SelectObject(old);
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CRect kopfText(kopf.left + 7, kopf.top + (kopf.Height() - 14) / 2, kopf.right,
                   kopf.top + (kopf.Height() + 14) / 2);
    dc.DrawText(m_strKopfzeile, &kopfText, DT_LEFT | DT_SINGLELINE | DT_VCENTER);

    // Right edge of a column as the sum of the widths up to it: with 60, 80 and 163, column 2 ends
    // 303 pixels from the list's left edge.
    auto rechterRand = [&](int column) {
        int x = list.left;
        for (int i = 0; i <= column && i < m_Liste.GetColumnCount(); ++i)
            x += m_Liste.GetColumnWidth(i);
        return x;
    };
    // The totals refer to columns up to 6, so they are left out while there are fewer than seven.
    if (m_Liste.GetColumnCount() < 7)
        return;
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&dotted);
    dc.MoveTo(list.left + 4, fuss.top + 3);
    dc.LineTo(rechterRand(6), fuss.top + 3);
    dc.SelectObject(old);
    struct Wert
    {
        CMoney betrag;
        int column;
        int underline;
    };
    // The second value names the column whose right edge the amount is aligned to, the third the
    // column whose width sets the underline. The balance stands under "Belegnr." but is underlined
    // as wide as "Soll".
    const Wert werte[] = {{m_Saldo, 4, 5}, {m_Soll, 5, 5}, {m_Haben, 6, 6}};
    for (Wert w : werte)
    {
        const int ende = rechterRand(w.column) - 5;
        const COLORREF farbe = w.betrag.value < 0 ? kRot : RGB(0, 0, 0);
        dc.SetTextColor(farbe);
        // The box reaches 200 pixels to the left whatever the column's width, so a long amount may
        // extend past a narrow column.
        CRect text(ende - 200, fuss.top + 4, ende, fuss.top + 18);
        dc.DrawText(w.betrag.Str(2, true), &text, DT_RIGHT | DT_SINGLELINE);
        CPen linie(PS_SOLID, 1, farbe);
        CPen* before = dc.SelectObject(&linie);
        // With the initial widths "Soll" ends at 641, so its amount ends at 636 and the line, 90
        // wide, begins at 546, all counted from the list's left edge.
        const int anfang = ende - m_Liste.GetColumnWidth(w.underline);
        // Two lines two pixels apart make the double underline of a final total.
        for (int y : {16, 18})
        {
            dc.MoveTo(anfang, fuss.top + y);
            dc.LineTo(ende, fuss.top + y);
        }
        // Puts the previous pen back before linie goes out of scope.
        dc.SelectObject(before);
    }
}
