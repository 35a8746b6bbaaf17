/*
 * Runs CUpdateDownload against a fake update service and checks what is left on disk: file
 * contents, times, folders and the absence of leftovers. Many tests set the service's rows, call
 * the fixture's run for one name and then look at the working folder. Tests that need the download
 * object afterwards, or a server with its own behaviour, set up both themselves and must set
 * servicePort before the download starts. The UpdateListing tests call the parsing, version and
 * signing helpers without a server.
 */
#include "platform/net/tests/UpdateServiceFixture.h"
#include "testsupport/RunCommand.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <memory>

using namespace kvtest;


TEST_F(UpdateDownloadTest, FetchesAMissingFileIntoNewFoldersWithTheListedTime)
{
    service.rows = {
        {"./qmInstall", 1700000000, "neu\x00programm", "neu\x00programm"},
        {"./a/b/x.exe", 1700000100, std::string("\x00\x01\xFF", 3), std::string("\x00\x01\xFF", 3)}};
    run("./a/b/x.exe");
    // The length is spelled out because the content begins with a zero byte, where a plain literal
    // would end and compare as empty.
    EXPECT_EQ(readFile("a/b/x.exe"), std::string("\x00\x01\xFF", 3)) << lastErrors;
    EXPECT_EQ(mtimeOf("a/b/x.exe"), 1700000100);
    EXPECT_FALSE(std::filesystem::exists("qmInstall")) << "only the requested file";
    struct stat st;
    ASSERT_EQ(stat("a/b/x.exe", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_EQ(service.fileRequests, 1);

    // The file now carries the listed time, 1700000100, so this run ends without a file request
    // and the count stays at 1.
    run("./a/b/x.exe");
    EXPECT_EQ(service.fileRequests, 1) << "a current file is not fetched again";

    // One second older than the listing: fetched again.
    service.rows[1].content = service.rows[1].served = "zweite Fassung";
    timespec older[2] = {{1700000099, 0}, {1700000099, 0}};
    utimensat(AT_FDCWD, "a/b/x.exe", older, 0);
    run("./a/b/x.exe");
    EXPECT_EQ(service.fileRequests, 2);
    EXPECT_EQ(readFile("a/b/x.exe"), "zweite Fassung");
}

TEST_F(UpdateDownloadTest, KeepsTheOldFileWhenAnythingIsWrong)
{
    // The listing promises the three bytes "gut" in each case. The first case sends four other
    // bytes and the second only two; the remaining cases send the right bytes but spoil the
    // signature, the name or the key.
    struct Case
    {
        const char* name;
        std::string served;
        bool forge;
        const char* requested;
        // nullptr stands for the service's real key, while an empty string means that no key is
        // configured.
        const char* key;
    } cases[] = {
        {"tampered file", "b\xF6se", false, "./prog", nullptr},
        {"file cut short", "gu", false, "./prog", nullptr},
        {"forged listing", "gut", true, "./prog", nullptr},
        {"name not listed", "gut", false, "./other", nullptr},
        {"no public key", "gut", false, "./prog", ""},
        {"another key", "gut", false, "./prog",
         "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"},
    };
    for (const auto& c : cases)
    {
        writeFile("prog", "alt");
        // Older than the listed 1700000000, so an update is due and the file is left alone because
        // of the fault, not because it is current. The same time afterwards shows that it was not
        // rewritten with equal bytes either.
        timespec old[2] = {{1600000000, 0}, {1600000000, 0}};
        utimensat(AT_FDCWD, "prog", old, 0);
        service.rows = {{"./prog", 1700000000, "gut", c.served}};
        service.forgeSignature = c.forge;
        OnlineSettings().updatePublicKey = c.key ? c.key : service.publicKeyHex();
        run(c.requested);
        EXPECT_EQ(readFile("prog"), "alt") << c.name;
        EXPECT_EQ(mtimeOf("prog"), 1600000000) << c.name;
    }
    // Nothing half-written is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

// The signature names the product and the version: another product's listing, or an older one
// played back, is refused, and so are names with control bytes or option-like parts.
TEST_F(UpdateDownloadTest, RefusesOtherProductsOlderListingsAndHostileNames)
{
    // product and version are what the service signs, while run asks as "korvane". The first two
    // cases must succeed, which shows that the refusals further down come from the changed field
    // and not from the setup.
    struct Case
    {
        const char* what;
        const char* product;
        const char* version;
        const char* name;
        bool written;
    } cases[] = {
        {"the same version", "korvane", "1.0.0.1", "./neu", true},
        {"a newer version", "korvane", "1.0.1", "./neu", true},
        {"another product", "korvane-fibu", "1.0.0.1", "./neu", false},
        {"an older version", "korvane", "1.0.0.0", "./neu", false},
        {"no version", "korvane", "neu", "./neu", false},
        {"control bytes in the name", "korvane", "1.0.0.1", "./n\x1b[2Jeu", false},
        {"a line break in the name", "korvane", "1.0.0.1", "./n\neu", false},
        {"a part like an option", "korvane", "1.0.0.1", "./-rf", false},
        {"a folder like an option", "korvane", "1.0.0.1", "./--x/neu", false},
    };
    for (const auto& c : cases)
    {
        // The paths are collected first, because removing entries while a directory_iterator walks
        // the folder leaves it unspecified what the iterator still sees. An empty folder for each
        // case also keeps a file from an earlier success out of the checks.
        std::vector<std::filesystem::path> left(std::filesystem::directory_iterator("."), {});
        for (const auto& path : left)
            std::filesystem::remove_all(path);
        service.product = c.product;
        service.version = c.version;
        service.rows = {{c.name, 1700000000, "inhalt", "inhalt"}};
        run(c.name);
        EXPECT_EQ(std::filesystem::exists(c.name), c.written) << c.what << lastErrors;
        if (!c.written)
        {
            // Looking at the whole folder also catches a directory made on the way, such as "--x",
            // or a partial file under another name.
            EXPECT_TRUE(std::filesystem::is_empty(".")) << c.what << ": nothing is written";
        }
    }
}

TEST(UpdateListing, VersionsCompareNumberByNumber)
{
    struct Case
    {
        const char* listed;
        const char* installed;
        bool older;
    } cases[] = {{"1.0.0.1", "1, 0, 0, 1", false}, {"1.0.0.10", "1.0.0.9", false}, {"1.0.0.9", "1.0.0.10", true},
                 {"1.1", "1, 0, 9, 9", false},      {"1", "1.0.0.1", true},          {"", "1.0.0.1", true},
                 {"1.0.x", "1.0.0.1", true},        {"2.0", "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CUpdateDownload::IsOlderVersion(c.listed, c.installed), c.older) << c.listed << " / " << c.installed;
}

// A listed name must start with "./" and continue with non-empty parts that are neither "." nor
// "..", without backslashes and without a slash at the end. "./a/../../x" shows that ".." is
// refused in the middle of a path too.
TEST_F(UpdateDownloadTest, ListedNamesStayBelowTheProgramFolder)
{
    struct Case
    {
        const char* name;
        bool safe;
    } cases[] = {{"./a", true},     {"./a/b/c.exe", true},  {"a", false},       {"/etc/passwd", false},
                 {"./../x", false}, {"./a/../../x", false}, {"./a//b", false},  {"./a\\b", false},
                 {"./", false},     {"./a/", false},        {"./a/./b", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CUpdateDownload::IsSafeListedName(c.name), c.safe) << c.name;

    // A link on the way to the file is not followed.
    kvtest::TempFolder outside;
    // The name "./lnk/x" passes as text, since nothing in it leaves the folder; it is the link on
    // disk that leads outside. Both names are listed and correctly signed, so the refusal cannot
    // come from a missing row.
    std::filesystem::create_directory_symlink(outside.Path(), "lnk");
    service.rows = {{"./lnk/x", 1700000000, "gut", "gut"}, {"./../y", 1700000000, "gut", "gut"}};
    run("./lnk/x");
    run("./../y");
    EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/../y"));
}

TEST_F(UpdateDownloadTest, MakeDirsCreatesEveryFolderOfThePath)
{
    // Backslashes separate folders just as slashes do, and a drive such as "c:" becomes an
    // ordinary folder of that name. The last part is made when it has no dot, as with y, and left
    // out when it looks like a file, as with y.txt and g.exe.
    struct Case
    {
        const char* path;
        std::vector<std::string> made;
        std::vector<std::string> notMade;
    } cases[] = {{"c:\\x\\y", {"c:", "c:/x", "c:/x/y"}, {}},
                 {"d:\\x\\y.txt", {"d:", "d:/x"}, {"d:/x/y.txt"}},
                 {"./e/f/g.exe", {"e", "e/f"}, {"e/f/g.exe"}}};
    for (const auto& c : cases)
    {
        EXPECT_TRUE(CUpdateDownload::MakeDirs(c.path)) << c.path;
        for (const auto& d : c.made)
            EXPECT_TRUE(std::filesystem::is_directory(d)) << c.path << ": " << d;
        for (const auto& d : c.notMade)
            EXPECT_FALSE(std::filesystem::exists(d)) << c.path << ": " << d;
    }
}

TEST_F(UpdateDownloadTest, UpdatesAWholeInstallationAndLinksTheProgram)
{
    // The home and XDG folders are moved into the temporary folder, so the desktop entries written
    // by the update do not land in the account running the tests.
    std::string home = folder.Path() + "/home";
    const char* oldHome = getenv("HOME");
    // Copied at once, because the setenv below may invalidate the pointer from getenv. Afterwards
    // oldHome is only tested for null.
    std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/cfg").c_str(), 1);

    // The third row promises "soll" but sends "ist". The other files must still be installed and
    // UpdateAllFiles must still return true; the bad file is reported on stderr.
    service.rows = {{"./korvdesk", 1700000000, "programm", "programm"},
                    {"./pictures/qm01.bmp", 1700000000, "bild", "bild"},
                    {"./bad", 1700000000, "soll", "ist"}};
    // Five covers the listing, its signature and one request for each of the three rows.
    kvtest::LocalServer server([this](const std::string& r) { return service.answer(r); }, 5);
    OnlineSettings().servicePort = server.Port();
    // Keeps the status texts in the order they are shown, so that the progress can be compared
    // line by line below.
    struct Recorder : CUpdateDownload
    {
        std::vector<std::string> status;
        void ShowStatus(std::string text) override { status.push_back(text); }
    } download;
    download.product = "korvane";
    download.installFolder = (folder.Path() + "/inst").c_str();
    download.startProgram = "./korvdesk";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(download.UpdateAllFiles());
    std::string errors = testing::internal::GetCapturedStderr();
    // The relative paths below start at the test's folder, whatever working folder the update has
    // left behind.
    std::filesystem::current_path(folder.Path());

    EXPECT_EQ(readFile("inst/korvdesk"), "programm") << errors;
    EXPECT_EQ(readFile("inst/pictures/qm01.bmp"), "bild");
    EXPECT_FALSE(std::filesystem::exists("inst/bad"));
    EXPECT_NE(errors.find("./bad did not arrive as listed"), std::string::npos) << errors;
    // An assertion that ends the test, because the next lines index the first three entries.
    ASSERT_GE(download.status.size(), 3u);
    EXPECT_EQ(download.status[0], "Lese Verzeichnisstruktur, bitte warten!");
    EXPECT_EQ(download.status[1], "Prüfe Datei 1/3: ./korvdesk");
    EXPECT_EQ(download.status[2], "Download der Datei 1/3: ./korvdesk");

    std::string link = readFile(home + "/data/applications/korvane.desktop");
    // The line break belongs to the searched text, so a longer path that merely starts the same
    // way does not match.
    EXPECT_NE(link.find("Exec=" + folder.Path() + "/inst/korvdesk\n"), std::string::npos) << link;
    EXPECT_NE(link.find("Path=" + folder.Path() + "/inst\n"), std::string::npos) << link;
    EXPECT_TRUE(std::filesystem::exists(home + "/Desktop/korvane.desktop"));

    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
}

// The literals are split after each control byte because a hex escape takes in all hex digits that
// follow: "\x03" directly before "12" would be read as one escape.
TEST(UpdateListing, ShortAndBrokenListingsGiveWhatWasRead)
{
    // Two columns, three rows: a whole row, one without its checksum, and one in code page 1252.
    const std::string good = "\x04"
                             "1001\x03"
                             "0\x03\x03\x03"
                             "0\x03"
                             "3\x03"
                             "0\x03"
                             "0\x03"
                             "4\x03"
                             "./a\x03"
                             "1.000\x03"
                             "12\x03"
                             "ABCDEF\x03"
                             "0\x03"
                             "0\x03"
                             "3\x03"
                             "./b\x03"
                             "2\x03"
                             "3\x03"
                             "0\x03"
                             "0\x03"
                             "4\x03"
                             "./c\xE4\x03"
                             "5\x03"
                             "6\x03"
                             "00\x03";
    // Each row gives its number of cells before the cells themselves. The second row has three
    // instead of four and is dropped, so files[1] is the third row. Its name byte E4 arrives as
    // the UTF-8 pair C3 A4, and the checksum of the first row comes back in lower case.
    auto files = CUpdateDownload::ReadListing(good);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "./a");
    EXPECT_EQ(files[0].time, 1000); // dots are ignored, as in the stored numbers
    EXPECT_EQ(files[0].size, 12);
    EXPECT_EQ(files[0].sha256, "abcdef");
    EXPECT_EQ(files[1].name, "./c\xC3\xA4");
    // Cuts the listing at every length from 0 to one byte short of the end. The reader must cope
    // with an end inside a header, a count or a cell, and must not invent rows.
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_LE(CUpdateDownload::ReadListing(good.substr(0, cut)).size(), 2u) << "cut at " << cut;
    // The text announces 99999999 entries and then ends; the result must be empty.
    EXPECT_TRUE(CUpdateDownload::ReadListing("\x04"
                                             "1\x03"
                                             "0\x03\x03\x03"
                                             "99999999\x03")
                    .empty());
}
// The signing script signs exactly what the program checks.
TEST(UpdateListing, TheSigningScriptSignsWhatTheProgramChecks)
{
    kvtest::TempFolder dir;
    const std::string key = dir.Path() + "/key.pem", listing = dir.Path() + "/listing";
    // The length 6 is the control byte 04, the four digits and the control byte 03. The script
    // reads these bytes from the file, and the check below reads the same file again.
    writeFile(listing, std::string("\x04"
                                   "1001\x03",
                                   6));
    // A throwaway key is made for the run, so the openssl program must be on the path.
    ASSERT_EQ(std::system(("openssl genpkey -algorithm ed25519 -out '" + key + "' 2>/dev/null").c_str()), 0);
    const std::string script = std::string(KV_SOURCE_DIR) + "/scripts/sign-update-listing.sh";
    std::string answer = kvtest::runCommand(script + " '" + key + "' korvane 1.0.2 '" + listing + "'");
    std::string publicHex = kvtest::runCommand(script + " --public-key '" + key + "'");
    // The answer is the version, a line break and the signature in hex. "1.0.2\n" is six
    // characters long, which is why the signature is read from offset 6.
    ASSERT_EQ(answer.substr(0, 6), "1.0.2\n") << answer;
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES], signature[crypto_sign_BYTES];
    // 64 hex digits give the 32 bytes of the key, and 128 give the 64 bytes of the signature. With
    // the lengths fixed, a line break at the end of the script's output is not read.
    ASSERT_EQ(sodium_hex2bin(publicKey, sizeof publicKey, publicHex.data(), 64, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(sodium_hex2bin(signature, sizeof signature, answer.data() + 6, 128, nullptr, nullptr, nullptr), 0);
    // Rebuilds the signed text with the program's own SignedListing and checks the script's
    // signature against it. Only the product varies, so the second call below shows that the
    // product is part of what is signed.
    auto verifies = [&](const std::string& product) {
        std::string text = CUpdateDownload::SignedListing(product, "1.0.2", readFile(listing));
        return crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(text.data()),
                                           text.size(), publicKey) == 0;
    };
    EXPECT_TRUE(verifies("korvane"));
    EXPECT_FALSE(verifies("korvane-fibu"));
}

// The signed listing names each file's size: a server that sends more is stopped there, and the
// old file stays.
TEST_F(UpdateDownloadTest, AFileStopsAtItsListedSize)
{
    writeFile("abc", "alt");
    const timespec old[2] = {{1600000000, 0}, {1600000000, 0}};
    utimensat(AT_FDCWD, "abc", old, 0);
    // The listed size is 3, while 3 bytes and another 8 MiB are sent. The first three are the
    // right ones, so it is the length that gives the file away.
    service.rows = {{"./abc", 1700000000, "abc", "abc" + std::string(8 << 20, 'x')}};
    LocalServer server([this](const std::string& r) { return service.answer(r); }, 3);
    OnlineSettings().servicePort = server.Port();
    // Made here and not through run, whose download object is gone by the time lastResult could be
    // read.
    CUpdateDownload download;
    testing::internal::CaptureStderr();
    download.Run("korvane", "./abc");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(download.lastResult, HTTP_TOO_LARGE);
    EXPECT_STREQ(download.ErrorText(download.lastResult), "Die Antwort des Servers 127.0.0.1 ist zu groß.");
    EXPECT_EQ(readFile("abc"), "alt");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

namespace
{
// A download whose user presses "Abbrechen" after a few looks at the file's progress.
class StoppedDownload : public CUpdateDownload
{
  public:
    explicit StoppedDownload(const std::atomic<bool>& fileAsked) : m_fileAsked(fileAsked) {}
    // Until the file has been asked for, the answer is yes and nothing is counted, so the listing
    // and signature get through. After that, calls one to four still say yes and the fifth says
    // no.
    bool KeepGoing() override { return !m_fileAsked || ++asked < 5; }
    int asked = 0;

  private:
    // Set from the server's handler while the download reads it, hence atomic. Being a reference,
    // it must outlive the download.
    const std::atomic<bool>& m_fileAsked;
};
} // namespace

// A server that sends the head of the file and then nothing: the download still asks whether to
// go on, several times a second, and stops as soon as the answer is no.
TEST_F(UpdateDownloadTest, ASilentServerCanBeLeftAtOnce)
{
    writeFile("abc", "alt");
    const timespec old[2] = {{1600000000, 0}, {1600000000, 0}};
    utimensat(AT_FDCWD, "abc", old, 0);
    service.rows = {{"./abc", 1700000000, "abc", "abc"}};
    // Declared before the server and the download, so both flags are still there while those two
    // are being destroyed.
    std::atomic<bool> gone{false}, fileAsked{false};
    LocalServer server(
        LocalServer::StreamHandler([&](const std::string& request, const LocalServer::Sender& send) {
            // "0 16 " marks a file request, as in FakeUpdateService::answer. The listing and
            // signature requests are answered normally, or the download would never reach the
            // file.
            if (request.find("0 16 ") == std::string::npos)
            {
                send(service.answer(request));
                return;
            }
            // Promises three bytes and sends none of them, which leaves the download waiting for
            // the body.
            send("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n");
            fileAsked = true;
            // Sleeps at most 2000 times 10 ms, about 20 seconds, so the handler ends even if gone
            // is never set.
            for (int i = 0; i < 2000 && !gone; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }),
        3);
    OnlineSettings().servicePort = server.Port();
    // Far longer than the handler's 20 seconds, so a time-out cannot be what ends the transfer.
    OnlineSettings().ioTimeoutMs = 60000;
    StoppedDownload download(fileAsked);
    testing::internal::CaptureStderr();
    download.Run("korvane", "./abc");
    testing::internal::GetCapturedStderr();
    // Lets the handler leave its loop now; otherwise it could sleep on for the rest of its 20
    // seconds.
    gone = true;
    EXPECT_EQ(download.lastResult, HTTP_CANCELLED) << "stopped by the user, not by the server's time-out";
    // Five is the first refusal; further calls after it are allowed.
    EXPECT_GE(download.asked, 5);
    EXPECT_STREQ(download.ErrorText(download.lastResult), "Die Übertragung vom Server 127.0.0.1 wurde abgebrochen.");
    EXPECT_EQ(readFile("abc"), "alt");
}
