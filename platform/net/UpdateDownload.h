#pragma once
// Brings files of a product up to date from the update service. Nothing fetched is used
// unchecked: the listing must carry a valid Ed25519 signature of the configured key over the
// product, the listing's version and the listing (SignedListing; scripts/sign-update-listing.sh
// makes it), must not be older than the installed version, every
// file must match the SHA-256 of its row, and only then replaces the old file (which stays
// when anything fails). Listed names are relative paths below the program folder.

#include "platform/net/ServiceServerRequest.h"
#include "platform/winbase/ProductVersion.h"

#include <sodium.h>
#include <sys/types.h>

#include <string>
#include <vector>

class CUpdateDownload : public CUpdateRequest
{
  public:
    // Commands of the update service: listing, one file, the listing's signature.
    static constexpr int kListing = 15;
    static constexpr int kFile = 16;
    static constexpr int kSignature = 17;

    struct ListedFile
    {
        CString name;       // "./folder/file", as the program names it
        long long time = 0; // seconds since 1970; compared with the modification time
        long long size = 0; // bytes, for the progress
        std::string sha256; // 64 hexadecimal digits
    };

    CUpdateDownload();
    ~CUpdateDownload() override;

    bool FilterData(const char* data, size_t length) override;
    virtual void ShowStatus(std::string text);
    virtual void SetProgressRange(int from, int to);
    virtual void SetProgressPos(int position);

    void Run(const CString& product, const CString& fileName);
    [[noreturn]] void DownloadChangedFiles();
    // All of DownloadChangedFiles but starting the program and ending the process; false when
    // the install folder cannot be made the current folder.
    virtual bool UpdateAllFiles();
    // Downloads one listed file and puts it in place once its checksum matched; new files get
    // newMode, existing ones keep theirs.
    bool DownloadFile(const ListedFile& file, mode_t newMode = 0644);
    static bool MakeDirs(const CString& path);
    void CreateShortcuts(const CString& product, const CString& path, int folder);

    // Fetches the listing of product and checks its signature; false (and no files) when
    // the service cannot be reached or the listing is not signed by our key.
    bool LoadListing(std::vector<ListedFile>& files);
    // True when the local file matches its row of the last checked listing.
    bool IsVerified(const CString& fileName) const;
    // A relative "./" name without "..", control bytes or parts that start with "-".
    static bool IsSafeListedName(const std::string& name);
    // The bytes the listing's signature covers.
    static std::string SignedListing(const std::string& product, const std::string& version,
                                     const std::string& listing);
    // Versions as "1, 0, 3, 2" or "1.0.3.2", compared number by number; a listed version that
    // is no version counts as older.
    static bool IsOlderVersion(const std::string& listed, const std::string& installed);
    // The files of a listing in the table text form: name (code page 1252 on the wire), time,
    // size and SHA-256 per row; rows of fewer cells are left out.
    static std::vector<ListedFile> ReadListing(const std::string& raw);

    CString product;
    CString installFolder;
    // Listed name of the program to start after DownloadChangedFiles; empty: start nothing.
    CString startProgram;
    // The version in use; a listing of an older one is refused.
    CString installedVersion = GetProductVersion();
    long long received = 0;

  private:
    bool isCurrent(const ListedFile& file) const;

    std::vector<ListedFile> m_files;
    int m_outFd = -1;
    std::string m_strScratch; // the private file the current download goes to
    bool m_writeFailed = false;
    bool m_collectListing = false;
    std::string m_rawListing;
    crypto_hash_sha256_state m_hash{};
};
