/*
 * Two lists of the video catalogue, each filled by a query from its own CVideo record. In the film
 * list a header click picks an order text by column index, m_Order keeps it, the profile stores it
 * and LoadData builds the query from it. The constructor restores the stored order, so the first
 * load already uses it.
 */
#include "trade/ListeVideo.h"

#include "platform/win/WinApp.h"

namespace
{
const char* const kProfil = "Video\\Liste";
const char* const kEintrag = "letzte Sortierung";
// Indexed by column number, so the entries must stay in the order of the AddColumn calls in
// CListeVideo::Init: a click on column 3, Genre, sorts by "Genre, Jahr".
const std::vector<std::string> kSortierung = {
    "IDKassette",  "Titel, Serie", "Serie, Titel, Jahr, ID", "Genre, Jahr",  "Land, Jahr",
    "Jahr, Titel", "Regie, Jahr",  "MinutenBrutto",          "MinutenNetto", "TitelOriginal"};

void fullRowSelect(CListe& list)
{
    // The style is set on the list's window, so the window has to exist.
    if (list.GetSafeHwnd())
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
}
} // namespace

// CListeVideo

BEGIN_MESSAGE_MAP(CListeVideo, CListe)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnclick)
END_MESSAGE_MAP()

CListeVideo::CListeVideo() : m_Order(kSortierung, "IDKassette", "IDKassette")
{
    // The profile text goes into the statement as it stands: only the list's own texts count.
    if (CWinApp* app = AfxGetApp())
        m_Order.Restore(app->GetProfileString(kProfil, kEintrag, "IDKassette").str());
}

CListeVideo::~CListeVideo()
{
    ReleaseResult();
}

void CListeVideo::Init()
{
    SetTabelle(m_Video);
    AddColumn("Kassette", 50, "IDKassette", 1, 0);
    AddColumn("Titel", 220, "Titel", 0, 0);
    AddColumn("Serie", 140, "Serie", 0, 0);
    AddColumn("Genre", 80, "Genre", 0, 0);
    AddColumn("Land", 40, "Land", 0, 0);
    AddColumn("Jahr", 36, "Jahr", 0, 0);
    AddColumn("Regie", 80, "Regie", 0, 0);
    AddColumn("Brutto", 40, "MinutenBrutto", 0, 0);
    AddColumn("Netto", 40, "MinutenNetto", 0, 0);
    AddColumn("Originaltitel", 240, "TitelOriginal", 0, 0);
    fullRowSelect(*this);
}

void CListeVideo::LoadData()
{
    SetTabelle(m_Video);
    LoadQuery(m_Video.Liste(m_Order.Get()));
}

void CListeVideo::OnColumnclick(NMHDR* hdr, LRESULT* result)
{
    int column = hdr ? reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem : -1;
    // A missing header or an index outside the table falls back to entry 0, the cassette number.
    const std::string& order =
        column >= 0 && size_t(column) < kSortierung.size() ? kSortierung[size_t(column)] : kSortierung[0];
    if (order != m_Order.Get())
    {
        // Must come before LoadData, which reads the order back from m_Order.
        m_Order.Restore(order);
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileString(kProfil, kEintrag, order.c_str());
        LoadData();
    }
    if (result)
        *result = 0;
}

// CListeVideoFreieKassetten

CListeVideoFreieKassetten::~CListeVideoFreieKassetten()
{
    ReleaseResult();
}

void CListeVideoFreieKassetten::Init()
{
    SetTabelle(m_Video);
    AddColumn("Kassette", 50, "IDKassette", 1, 0);
    AddColumn("Frei", 40, "Frei", 0, 0);
    fullRowSelect(*this);
}

void CListeVideoFreieKassetten::LoadData()
{
    SetTabelle(m_Video);
    LoadQuery(m_Video.FreieKassetten());
}
