/*
 * Runs one blocking transfer with libcurl and turns its outcome into a result code, a status and a
 * German message for the user. Perform translates the object's fields into curl options and then
 * hands control to curl, which calls back into the functions here for header lines, body data,
 * cancelling and the moment the request goes out. Those callbacks share one Progress record, and
 * resultOf combines it with curl's own code, because that code alone does not tell why a callback
 * stopped the transfer. ErrorText has meaning only after Perform, since it reads the result, host
 * and status stored there.
 */
#include "platform/net/CurlTransfer.h"

#include "platform/net/OnlineSettings.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string_view>

namespace
{
// One deleter serves every curl type used here; the overload is chosen by the pointer's type.
// unique_ptr does not call it for null.
struct CurlFree
{
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
    void operator()(char* text) const { curl_free(text); }
};
using CurlPtr = std::unique_ptr<CURL, CurlFree>;

// What the callbacks of one transfer see.
struct Progress
{
    CurlTransfer* transfer;
    CURL* curl;
    // Status and header rules apply only when this is set; an FTP reply code must not be judged as
    // an HTTP status.
    bool http;
    // Counts the bytes accepted for onBody; skipped redirect bodies are not included.
    uint64_t delivered = 0;
    // The connection (and its TLS) stood and the request went out.
    bool requested = false;
    // The empty line after the last response's header came.
    bool headerComplete = false;
    // curl reports the same write error for an oversized body and for a refused status, so these
    // flags keep the reason for resultOf.
    bool tooLarge = false;
    bool refused = false;
    bool cancelled = false;
};

// Returning fewer bytes than were offered makes curl stop with CURLE_WRITE_ERROR. The status is
// asked for on each call, because every response of a redirect chain has its own.
size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* p = static_cast<Progress*>(user);
    const size_t n = size * count;
    long code = 0;
    curl_easy_getinfo(p->curl, CURLINFO_RESPONSE_CODE, &code);
    if (p->http && (code < 200 || code >= 300))
    {
        // The body of a redirect that is followed is skipped; any other answer ends here, so an
        // error page cannot run on without end.
        if (code >= 300 && code < 400 && p->transfer->maxRedirects > 0)
            return n;
        p->refused = true;
        return 0;
    }
    // Compares with the room left instead of adding, so the sum cannot overflow. With a cap of 100
    // and 90 delivered, 20 new bytes exceed the 10 left and none of them is passed on, though the
    // first 90 already were. The min keeps the subtraction from wrapping below zero.
    if (n > p->transfer->maxBodyBytes - std::min(p->delivered, p->transfer->maxBodyBytes))
    {
        p->tooLarge = true;
        return 0;
    }
    p->delivered += n;
    if (p->transfer->onBody)
        p->transfer->onBody(data, n);
    return n;
}

// curl hands over one complete header line per call, without a terminating zero, hence the view
// with its length.
size_t headerLine(char* data, size_t size, size_t count, void* user)
{
    auto* p = static_cast<Progress*>(user);
    const size_t n = size * count;
    const std::string_view line(data, n);
    // Each response of a redirect or a "100 Continue" begins with its status line.
    if (line.starts_with("HTTP/"))
        p->headerComplete = false;
    else if (line == "\r\n" || line == "\n")
        p->headerComplete = true;
    return n;
}

// Installed only when keepGoing is set, so it is called without a check. A return other than 0
// makes curl abort the transfer.
int askKeepGoing(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* p = static_cast<Progress*>(user);
    if (p->transfer->keepGoing())
        return 0;
    p->cancelled = true;
    return 1;
}

int requestGoesOut(void* user, char*, char*, int, int)
{
    static_cast<Progress*>(user)->requested = true;
    return CURL_PREREQFUNC_OK;
}

// False means that the file could not be opened; an empty file succeeds with empty bytes.
bool readWhole(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return true;
}

// The configured authorities are trusted besides the system's, not instead of them: both go
// to curl as one bundle.
void trustExtraAuthorities(CURL* curl)
{
    const std::string& extraFile = OnlineSettings().tlsCaFile;
    if (extraFile.empty())
        return;
    std::string extra;
    if (!readWhole(extraFile, extra))
    {
        // An unreadable extra file is reported but does not stop the transfer, which goes on with
        // curl's default authorities.
        std::cerr << "Cannot load certificates from " << extraFile << std::endl;
        return;
    }
    std::string bundle;
    // The path belongs to curl and must not be freed.
    char* systemFile = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &systemFile) == CURLE_OK && systemFile)
        readWhole(systemFile, bundle);
    // The line break keeps the last line of the system's file from running into the first
    // certificate line of the extra one.
    bundle += "\n" + extra;
    // curl has to copy the data, because the bundle is gone when this function returns.
    curl_blob blob{bundle.data(), bundle.size(), CURL_BLOB_COPY};
    curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
}

// A streamed transfer has no overall deadline, as its length is open; it must only keep up a
// minimum rate. Values below 1 are raised to 1, because curl reads 0 as "use the default" or "no
// limit".
void setLimits(CURL* curl, bool streamed)
{
    const COnlineSettings& settings = OnlineSettings();
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(std::max(1, settings.connectTimeoutMs)));
    // curl measures the rate over whole seconds.
    const long stretch = std::max(1L, (long(settings.ioTimeoutMs) + 999) / 1000);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stretch);
    if (streamed)
    {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, long(std::max(1, settings.minTransferBytesPerSecond)));
        return;
    }
    // One deadline for everything; a peer that falls silent ends the transfer sooner.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(std::max(1, settings.requestTimeoutMs)));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
}

// The order of the checks matters: first a completed transfer, then the caller's own cancelling,
// then errors that mean the same at any stage, and only then those that depend on whether the
// request had gone out.
int resultOf(CURLcode rc, const Progress& p, long status)
{
    if (rc == CURLE_OK && p.http && !p.headerComplete)
        return HTTP_BAD_RESPONSE; // curl takes a header cut short by the peer's close as whole
    if (rc == CURLE_OK)
        return p.http && (status < 200 || status >= 300) ? HTTP_NOT_OK : HTTP_DONE;
    if (p.cancelled)
        return HTTP_CANCELLED;
    switch (rc)
    {
    case CURLE_WRITE_ERROR:
        // Without either flag the write failed for some other reason and counts as a bad response.
        return p.tooLarge ? HTTP_TOO_LARGE : p.refused ? HTTP_NOT_OK : HTTP_BAD_RESPONSE;
    case CURLE_FILESIZE_EXCEEDED:
        return HTTP_TOO_LARGE;
    case CURLE_TOO_MANY_REDIRECTS:
        return HTTP_TOO_MANY_REDIRECTS;
    // Must stay ahead of the check of requested: an FTP login is refused before the transfer
    // request goes out and would otherwise be reported as a missing connection.
    case CURLE_LOGIN_DENIED:
        return HTTP_LOGIN_DENIED;
    default:
        break;
    }
    // Name, connection, proxy tunnel and certificate all come before the request.
    if (!p.requested)
        return HTTP_NO_CONNECTION;
    switch (rc)
    {
    case CURLE_OPERATION_TIMEDOUT:
        return HTTP_TIMEOUT;
    case CURLE_SEND_ERROR:
        return HTTP_SEND_FAILED;
    default:
        return HTTP_BAD_RESPONSE;
    }
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Text of blanks alone gives an empty string. For " utf-8 " the first and last kept positions are
// 1 and 5, so 5 characters remain.
std::string trimmed(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}
} // namespace

// Gives an empty text for HTTP_DONE. HTTP_BAD_RESPONSE and codes unknown here share the default
// text, and the status is used only for HTTP_NOT_OK.
CString TransferErrorText(int result, const std::string& host, int status)
{
    const CString server = host.c_str();
    CString text;
    switch (result)
    {
    case HTTP_DONE:
        break;
    case HTTP_NO_CONNECTION:
        text = "Keine Verbindung zum Server " + server + ".";
        break;
    case HTTP_SEND_FAILED:
        text = "Die Anfrage an den Server " + server + " konnte nicht gesendet werden.";
        break;
    case HTTP_TIMEOUT:
        text = "Der Server " + server + " hat nicht rechtzeitig geantwortet; die Anfrage wurde abgebrochen.";
        break;
    case HTTP_NOT_OK:
        text.Format("Der Server %s hat die Anfrage abgelehnt (Status %d).", server.GetString(), status);
        break;
    case HTTP_TOO_LARGE:
        text = "Die Antwort des Servers " + server + " ist zu groß.";
        break;
    case HTTP_TOO_MANY_REDIRECTS:
        text = "Der Server " + server + " leitet die Anfrage zu oft weiter.";
        break;
    case HTTP_LOGIN_DENIED:
        text = "Der Server " + server + " hat die Anmeldung abgelehnt.";
        break;
    case HTTP_CANCELLED:
        text = "Die Übertragung vom Server " + server + " wurde abgebrochen.";
        break;
    default:
        text = "Die Antwort des Servers " + server + " ist unvollständig oder fehlerhaft.";
        break;
    }
    return text;
}

// Compares without regard to case. With "text/html; Charset="UTF-8"" and the name "utf-8", the
// first piece has no equals sign and is skipped; the second gives the key "charset" and, without
// its quotes, the value "utf-8", so the result is true. A null name counts as an empty one.
bool ContentTypeHasCharset(const std::string& contentType, const char* name)
{
    const std::string wanted = lowerAscii(name ? name : "");
    std::istringstream params(contentType);
    std::string param;
    while (std::getline(params, param, ';'))
    {
        const size_t eq = param.find('=');
        if (eq == std::string::npos || lowerAscii(trimmed(param.substr(0, eq))) != "charset")
            continue;
        std::string value = trimmed(param.substr(eq + 1));
        // The size check keeps a single quote character from counting as both the opening and the
        // closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (lowerAscii(value) == wanted)
            return true;
    }
    return false;
}

// On failure the parts stay as they were. Schemes that curl cannot transfer are accepted too, so
// success says nothing about whether Perform could fetch the address.
bool SplitUrl(const std::string& text, UrlParts& parts)
{
    std::unique_ptr<CURLU, CurlFree> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return false;
    // curl allocates each part, so it is held for release while its text is copied. A part that is
    // absent leaves the pointer null and becomes an empty string.
    auto part = [&](CURLUPart which, unsigned flags) {
        char* raw = nullptr;
        curl_url_get(url.get(), which, &raw, flags);
        std::unique_ptr<char, CurlFree> held(raw);
        return std::string(raw ? raw : "");
    };
    parts.scheme = lowerAscii(part(CURLUPART_SCHEME, 0));
    parts.host = part(CURLUPART_HOST, 0);
    parts.path = part(CURLUPART_PATH, 0);
    if (parts.path.empty())
        parts.path = "/";
    parts.query = part(CURLUPART_QUERY, 0);
    // A missing port is filled in from the scheme, 443 for https; where curl knows no default the
    // text is empty and atoi gives 0.
    parts.port = atoi(part(CURLUPART_PORT, CURLU_DEFAULT_PORT).c_str());
    return true;
}

int CurlTransfer::Perform()
{
    // A static local is initialised once even when several threads arrive together, so curl's
    // global setup runs a single time, before the first handle is made.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)started;
    // Cleared first, so an object used again does not show the answer of its previous transfer.
    status = 0;
    contentType.clear();
    UrlParts parts;
    const bool parsed = SplitUrl(url, parts);
    // An address that cannot be split is kept whole, so the error text still has something to
    // name.
    host = parsed ? parts.host : url;
    CurlPtr curl(curl_easy_init());
    if (!curl)
        return result = HTTP_NO_CONNECTION;
    CURL* c = curl.get();
    Progress progress{this, c, !parsed || parts.scheme == "http" || parts.scheme == "https"};
    char errorText[CURL_ERROR_SIZE] = "";

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocols.c_str());
    // Redirects get the same list as the first address, so a server cannot lead the transfer to a
    // protocol the caller did not allow.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocols.c_str());
    // With following turned off, a 3xx answer is final and ends as HTTP_NOT_OK.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    trustExtraAuthorities(c);
    setLimits(c, streamed);
    // An announced length beyond the cap is refused before the body comes.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(std::min<uint64_t>(maxBodyBytes, INT64_MAX)));
    // An empty proxy turns the environment's proxy variables off.
    if (!proxy.empty() || !useSystemProxy)
        curl_easy_setopt(c, CURLOPT_PROXY, proxy.c_str());
    if (!userAgent.empty())
        curl_easy_setopt(c, CURLOPT_USERAGENT, userAgent.c_str());

    std::unique_ptr<curl_slist, CurlFree> lines;
    for (const std::string& line : headers)
        lines.reset(curl_slist_append(lines.release(), line.c_str()));
    if (post)
    {
        // Large bodies go at once instead of waiting for a "100 Continue" first.
        lines.reset(curl_slist_append(lines.release(), "Expect:"));
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postBytes.size()));
        // curl keeps only the pointer, so postBytes must not change until the transfer ends. The
        // explicit size lets the body contain zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, postBytes.data());
    }
    if (lines)
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, lines.get());

    if (uploadFile)
    {
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        // No read function is set, so curl reads this with fread from its current position.
        curl_easy_setopt(c, CURLOPT_READDATA, uploadFile);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(uploadSize));
        // TLS when the server offers it; the plain protocol stays for servers that only speak that.
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
    }
    if (!user.empty())
    {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.c_str());
    }

    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &progress);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, headerLine);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &progress);
    curl_easy_setopt(c, CURLOPT_PREREQFUNCTION, requestGoesOut);
    curl_easy_setopt(c, CURLOPT_PREREQDATA, &progress);
    if (keepGoing)
    {
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, askKeepGoing);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progress);
        // curl leaves the progress callback uncalled unless this is set to 0.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode rc = curl_easy_perform(c);
    long code = 0;
    // Read after failures too, so a refused answer still reports its status; it stays 0 when no
    // response came.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
    status = int(code);
    char* type = nullptr;
    // The string belongs to the handle and is copied before the handle is freed.
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        contentType = type;
    result = resultOf(rc, progress, code);
    // An answer that is not 2xx is the server's word, not a fault of the transfer.
    if (progress.tooLarge)
        std::cerr << "Transfer of " << url << " stopped: the answer is larger than " << maxBodyBytes << " bytes"
                  << std::endl;
    else if (rc != CURLE_OK && !progress.refused && !progress.cancelled)
        std::cerr << "Transfer of " << url << " failed: " << (errorText[0] ? errorText : curl_easy_strerror(rc))
                  << std::endl;
    return result;
}

CString CurlTransfer::ErrorText() const
{
    return TransferErrorText(result, host, status);
}
