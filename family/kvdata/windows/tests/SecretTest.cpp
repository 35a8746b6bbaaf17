/*
 * Seals passwords into text and opens them again with a key kept in a file under the user's
 * configuration folder. The fixture points XDG_CONFIG_HOME at a fresh temporary folder, so each
 * test starts without a key and the user's own is left alone. Besides the round trip, the tests
 * fix what happens with empty input, altered text and a damaged or missing key: an empty result
 * and a false flag, except that empty input counts as success.
 */
#include "family/kvdata/windows/Secret.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace
{
class SecretTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_old = old;
        m_dir = kvtest::uniqueTempDir("secret");
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        // An empty m_old means the variable was unset or empty; the XDG rules treat both alike.
        if (m_old.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir;
    std::string m_old;
};
} // namespace

TEST_F(SecretTest, SealedTextHidesThePasswordAndOpensAgain)
{
    for (const std::string& plain :
         {std::string("geheim"), std::string("Pässwort mit Leerzeichen"), std::string(300, 'x')})
    {
        bool ok = false;
        std::string sealed = Encrypt(plain, &ok);
        ASSERT_TRUE(ok) << plain;
        EXPECT_EQ(sealed.find(plain), std::string::npos) << plain;
        EXPECT_NE(Encrypt(plain), sealed) << "a fresh nonce per sealing";
        EXPECT_EQ(Decrypt(sealed, &ok), plain);
        EXPECT_TRUE(ok);
    }
    struct stat st;
    ASSERT_EQ(stat(SecretKeyFile().c_str(), &st), 0);
    // The mask cuts off the file type bits; what is left must be read and write for the owner
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SecretTest, EmptyStaysEmpty)
{
    bool ok = false;
    EXPECT_EQ(Encrypt("", &ok), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(Decrypt("", &ok), "");
    EXPECT_TRUE(ok);
    EXPECT_FALSE(std::filesystem::exists(SecretKeyFile())) << "no key is made for nothing";
}

TEST_F(SecretTest, BadKeyOrTextGivesEmptyAndFailure)
{
    std::string sealed = Encrypt("geheim");
    // The order matters, because damage to the key file stays: the first two cases need the good
    // key, the third overwrites it and the last removes it.
    struct Case
    {
        const char* name;
        std::function<void()> damage;
        std::string text;
    } cases[] = {
        {"plain text stored", [] {}, "geheim"},
        {"changed sealed text", [] {}, sealed.substr(0, sealed.size() - 4) + "AAAA"},
        {"key file truncated", [] { std::ofstream(SecretKeyFile(), std::ios::trunc) << "kurz"; }, sealed},
        {"key file gone", [] { std::filesystem::remove(SecretKeyFile()); }, sealed},
    };
    for (const auto& c : cases)
    {
        c.damage();
        bool ok = true;
        EXPECT_EQ(Decrypt(c.text, &ok), "") << c.name;
        EXPECT_FALSE(ok) << c.name;
    }
}

TEST_F(SecretTest, UnreadableKeyIsNeverReplaced)
{
    // Nothing has been sealed yet, so the folder may be missing, and ofstream creates no folders.
    std::filesystem::create_directories(std::filesystem::path(SecretKeyFile()).parent_path());
    std::ofstream(SecretKeyFile()) << "kurz";
    bool ok = true;
    // Sealing fails instead of making a new key, which would leave everything sealed with the old
    // one unreadable.
    EXPECT_EQ(Encrypt("geheim", &ok), "");
    EXPECT_FALSE(ok);
    std::ifstream in(SecretKeyFile());
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "kurz");
}
