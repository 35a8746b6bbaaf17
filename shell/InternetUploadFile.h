#pragma once
// Uploads one local file to the firm's FTP server. Server, account and password are settings;
// nothing is built in, and the upload is refused while they are not set up.

#include "platform/afxbase/String.h"

#include <cstdio>

class CInternetUploadFile
{
  public:
    CInternetUploadFile();
    ~CInternetUploadFile();
    CInternetUploadFile(const CInternetUploadFile&) = delete;
    CInternetUploadFile& operator=(const CInternetUploadFile&) = delete;

    // Opens the local file for reading and writing.
    bool Open(const CString& localPath);
    bool Upload();

    CString host;
    CString user;
    CString password;
    CString remoteFolder;

  private:
    CString m_strPath;
    FILE* m_pFile = nullptr;
};
