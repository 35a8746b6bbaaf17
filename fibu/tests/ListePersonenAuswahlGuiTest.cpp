// The person picker of a receipt: all, selected or unselected persons, each once.
#include "family/kvdata/records/AuswahlPersonen.h"
#include "fibu/ListePersonenAuswahl.h"
#include "lists/tests/AddressListsFixture.h"
#include "lists/tests/ListTestHost.h"
#include "lists/tests/resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

namespace
{
// Loads the picker once per mode over four persons, two of them with the same name, and compares
// the first column with the names expected. Bert alone is entered in auswahlpersonen, which is
// what separates the modes.
template <typename List> using CHost = listtest::CHost<List, IDD_LISTTEST, IDC_LISTTEST_LIST>;
using listtest::AddressListsTest;
} // namespace

TEST_F(AddressListsTest, PersonPickerShowsAllSelectedOrUnselectedNamesOnce)
{
    ASSERT_EQ(CAuswahlPersonen().Exists(1), 1);
    std::map<std::string, unsigned> ids;
    for (auto [titel, vorname, name] : {std::tuple{"", "Anna", "Adam"}, std::tuple{"Dr.", "Bert", "Berg"},
                                        std::tuple{"", "Anna", "Adam"}, std::tuple{"", "Carl", "Cramer"}})
    {
        CPerson p;
        p.Titel = titel;
        p.Vorname = vorname;
        p.Name = name;
        // The second Anna overwrites the first one's ID; only Bert's is used afterwards.
        ids[vorname] = p.QuickInsert(false);
    }
    exec(Format("INSERT INTO auswahlpersonen (IDPerson) VALUES (%u)", ids["Bert"]));
    struct Case
    {
        int mode;
        std::vector<std::string> shown;
    };
    // Mode 0 lists everyone, 1 those in auswahlpersonen, 2 the rest. The two Anna Adams are
    // separate rows in the table but appear as one name, and a title is put in front.
    const Case cases[] = {
        {0, {"Anna Adam", "Dr. Bert Berg", "Carl Cramer"}},
        {1, {"Dr. Bert Berg"}},
        {2, {"Anna Adam", "Carl Cramer"}},
    };
    for (const Case& c : cases)
    {
        CHost<CListePersonenAuswahl> host;
        ASSERT_TRUE(host.CreateForRun(false));
        host.m_list.Init(c.mode);
        host.m_list.LoadData();
        EXPECT_EQ(column(host.m_list, 0), c.shown) << "mode " << c.mode;
        host.DestroyWindow();
    }
}
