// Random texts and password hashes of the shop.
#include "things/shop/ShopSecrets.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

// Checks the shop's helpers for secrets without a database: random hexadecimal text, and passwords
// that are compared with a stored salted hash or, for older accounts, with a stored clear text.
TEST(ShopSecrets, RandomHexHasTwoDigitsPerByteAndRepeatsNothing)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
    {
        const std::string text = RandomHex(16);
        EXPECT_TRUE(std::regex_match(text, std::regex("[0-9A-F]{32}"))) << text;
        EXPECT_TRUE(seen.insert(text).second) << text;
    }
    EXPECT_EQ(RandomHex(4).size(), 8u);
    EXPECT_EQ(RandomHex(0), "");
}

TEST(ShopSecrets, AHashTakesOnlyItsOwnPassword)
{
    const std::string hash = HashShopPassword("Kennwort-1");
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_EQ(hash.find("Kennwort-1"), std::string::npos);
    EXPECT_NE(HashShopPassword("Kennwort-1"), hash); // salted
    EXPECT_TRUE(CheckShopPassword(hash, "Kennwort-1"));
    // The hash itself is among the wrong passwords, so knowing the stored text is not enough to be
    // accepted.
    const std::string wrong[] = {"", "kennwort-1", "Kennwort-1 ", "Kennwort-", hash};
    for (const std::string& given : wrong)
        EXPECT_FALSE(CheckShopPassword(hash, given)) << given;
    EXPECT_FALSE(CheckShopPassword("", ""));
}

TEST(ShopSecrets, AClearPasswordOfAnOlderAccountTakesExactlyItself)
{
    EXPECT_FALSE(IsShopPasswordHash("geheim"));
    EXPECT_TRUE(IsShopPasswordHash(HashShopPassword("geheim")));
    EXPECT_TRUE(CheckShopPassword("geheim", "geheim"));
    // The explicit length 7 keeps the trailing zero byte. A comparison that stopped there would
    // take this text for the stored password.
    const std::string wrong[] = {"", "Geheim", "geheim ", "gehei", std::string("geheim\0", 7)};
    for (const std::string& given : wrong)
        EXPECT_FALSE(CheckShopPassword("geheim", given)) << given;
}
