/*
 * Runs one form POST without blocking the caller. Send() checks the address and sets up a libcurl
 * multi handle with one easy handle; Poll() then lets libcurl work and applies the time limits.
 * OnBody() and OnHeader() are called from inside that work and take in the reply. A completed
 * transfer goes to Finish(), which ends the request or passes a 3xx reply to Redirect(), where the
 * same easy handle is set up for the next hop. Errors meet in Fail(), which stores the message and
 * frees the handles. The libcurl functions are reached through a table that Curl() fills at run
 * time.
 */
#include "engine/net/http_request.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>

#include "engine/core/math.hpp"

namespace engine {
namespace {

// libcurl and the TLS, Kerberos and LDAP libraries it pulls in take about 6 MB of resident
// memory once mapped: the library is loaded when the first address is read or the first request
// is made, so a session that never goes online never maps it.
struct CurlApi {
    // True only when every function below was found and global_init succeeded. While it is false
    // some pointers may be null, so callers test it before using the table, and error says why.
    bool loaded = false;
    std::string error;
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_reset) easy_reset = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_free) free = nullptr;
};

// Looks up one symbol and stores it with the type of the field. Only the first failure is kept in
// error; later ones leave the message as it is.
template <class F>
bool Bind(void* lib, const char* name, F& fn, std::string& error) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    if (!fn && error.empty()) error = std::string("libcurl has no ") + name;
    return fn != nullptr;
}

CurlApi LoadCurl() {
    CurlApi api;
    // RTLD_NOW resolves the library's symbols here, so an unusable library fails at this point and
    // not in the middle of a request. RTLD_LOCAL keeps its symbols out of later lookups by other
    // libraries.
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        api.error = std::string("the network library libcurl could not be loaded (") + (why ? why : "?") + ")";
        return api;
    }
    std::string& e = api.error;
    // Joined with & rather than &&, so that each lookup runs even after one has failed.
    const bool all = Bind(lib, "curl_global_init", api.global_init, e) & Bind(lib, "curl_easy_init", api.easy_init, e) &
                     Bind(lib, "curl_easy_reset", api.easy_reset, e) & Bind(lib, "curl_easy_setopt", api.easy_setopt, e) &
                     Bind(lib, "curl_easy_getinfo", api.easy_getinfo, e) &
                     Bind(lib, "curl_easy_cleanup", api.easy_cleanup, e) &
                     Bind(lib, "curl_easy_strerror", api.easy_strerror, e) & Bind(lib, "curl_multi_init", api.multi_init, e) &
                     Bind(lib, "curl_multi_add_handle", api.multi_add_handle, e) &
                     Bind(lib, "curl_multi_remove_handle", api.multi_remove_handle, e) &
                     Bind(lib, "curl_multi_perform", api.multi_perform, e) &
                     Bind(lib, "curl_multi_info_read", api.multi_info_read, e) &
                     Bind(lib, "curl_multi_cleanup", api.multi_cleanup, e) & Bind(lib, "curl_url", api.url, e) &
                     Bind(lib, "curl_url_set", api.url_set, e) & Bind(lib, "curl_url_get", api.url_get, e) &
                     Bind(lib, "curl_url_cleanup", api.url_cleanup, e) & Bind(lib, "curl_free", api.free, e);
    // Kept loaded for the rest of the process: handles may live until exit.
    api.loaded = all && api.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (all && !api.loaded) e = "libcurl could not be initialised";
    return api;
}

// Loaded and initialised once, on first use, from any thread.
const CurlApi& Curl() {
    // A failed load is kept too: later requests fail at once with the same message, without a
    // second attempt.
    static const CurlApi api = LoadCurl();
    return api;
}

// The header stores both handles as void*, which spares its users the curl headers; these casts
// give the types back.
CURL* Easy(void* p) { return static_cast<CURL*>(p); }
CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

std::string Lower(std::string s) {
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Appends text in form encoding, byte by byte, so a multi-byte character becomes several escapes.
// '&' is 0x26: the high half gives '2', the low half '6', hence "%26".
void Encode(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
}

// Never returns less than 1, because libcurl reads a connect timeout of 0 as "use the default". 10
// seconds give 10000, while 0.0004 seconds would truncate to 0 and give 1 instead.
long Millis(float seconds) { return static_cast<long>(std::max(1.0f, seconds * 1000.0f)); }

}  // namespace

// The form is encoded once, here, and not kept; a redirect that repeats the POST sends the same
// requestBody_ again.
HttpRequest::HttpRequest(std::string url, const HttpForm& form, HttpOptions options)
    : url_(std::move(url)), requestBody_(EncodeForm(form)), options_(options) {}

HttpRequest::~HttpRequest() { Release(); }

std::string HttpRequest::EncodeForm(const HttpForm& form) {
    std::string out;
    for (const HttpField& f : form) {
        // Even a field with an empty name and value has added "=", so out is empty only before the
        // first field. {a, 1} and {b, x y} give "a=1&b=x+y"; an empty form gives an empty string.
        if (!out.empty()) out += '&';
        Encode(out, f.name);
        out += '=';
        Encode(out, f.value);
    }
    return out;
}

// Gives nothing when libcurl is not available or the address cannot be parsed, so callers must
// treat an empty result as a refusal.
std::optional<UrlParts> HttpRequest::ParseUrl(std::string_view url) {
    const CurlApi& c = Curl();
    if (!c.loaded) return std::nullopt;
    CURLU* u = c.url();
    if (!u) return std::nullopt;
    std::optional<UrlParts> result;
    char* scheme = nullptr;
    char* host = nullptr;
    // With flags 0 no scheme is guessed: an address without one is rejected. The temporary string
    // lives until the condition has been evaluated, and libcurl keeps its own copy.
    if (c.url_set(u, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK &&
        c.url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && c.url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK)
        result = UrlParts{Lower(scheme), Lower(host)};
    // Either pointer may still be null if an earlier step failed; curl_free accepts that. The
    // result already holds its own lower-case copies.
    c.free(scheme);
    c.free(host);
    c.url_cleanup(u);
    return result;
}

// Expects the host as ParseUrl() returns it: lower case, with IPv6 in brackets.
bool HttpRequest::IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, std::string(host).c_str(), &v4) != 1) return false;
    return (ntohl(v4.s_addr) >> 24) == 127;
}

bool HttpRequest::MayCarrySecret(std::string_view url) {
    const auto parts = ParseUrl(url);
    if (!parts) return false;
    return parts->scheme == "https" || (parts->scheme == "http" && IsLoopbackHost(parts->host));
}

std::optional<std::string> HttpRequest::RedirectRefusal(bool secureSoFar, std::string_view location,
                                                        bool repeatsBody, bool confidential) {
    const auto parts = ParseUrl(location);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https")) return "redirect to an unsupported address refused";
    // Comes before the loopback rule, so a chain that has reached https cannot go to http even on
    // a loopback address.
    if (secureSoFar && parts->scheme != "https") return "redirect from https to http refused";
    // Matters for a chain still on plain http, such as a loopback server that answers a
    // confidential POST with 307 to another http host.
    if (confidential && repeatsBody && !MayCarrySecret(location))
        return "redirect to an address that may not carry this request refused";
    return std::nullopt;
}

// Prepares the easy handle for one hop and adds it to the multi handle. The handle must not be in
// the multi handle at this time, and the reset drops earlier options, so the full set is given
// again for each hop.
bool HttpRequest::Configure(bool post) {
    const CurlApi& c = Curl();
    CURL* e = Easy(easy_);
    c.easy_reset(e);
    errorBuffer_[0] = '\0';
    // easy_setopt is variadic and converts nothing: numbers must be passed as exactly long or
    // curl_off_t, hence the L suffixes and casts.
    c.easy_setopt(e, CURLOPT_URL, url_.c_str());
    c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // followed here, under our own rules
    c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    c.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(options_.connectTimeout));
    // Stops a reply whose announced size is over the limit; OnBody() counts the bytes that really
    // arrive.
    c.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxReplyBytes));
    // libcurl writes up to CURL_ERROR_SIZE (256) bytes here, the size of errorBuffer_, which must
    // outlive the transfer. The same goes for this object, passed to the callbacks by address.
    c.easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer_);
    c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
    c.easy_setopt(e, CURLOPT_WRITEDATA, this);
    c.easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
    c.easy_setopt(e, CURLOPT_HEADERDATA, this);
    if (post) {
        // libcurl does not copy the body, so requestBody_ must stay unchanged until the transfer
        // ends.
        c.easy_setopt(e, CURLOPT_POSTFIELDS, requestBody_.c_str());
        c.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
    } else {
        c.easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    return c.multi_add_handle(Multi(multi_), e) == CURLM_OK;
}

void HttpRequest::Send() {
    if (sent_) return;
    // Set before the checks, so a request that failed in Send() is not started again by a second
    // call.
    sent_ = true;
    started_ = lastByte_ = Clock::now();
    const CurlApi& c = Curl();
    if (!c.loaded) {
        Fail(c.error);
        return;
    }
    const auto parts = ParseUrl(url_);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https")) {
        Fail("unsupported address");
        return;
    }
    if (options_.confidential && !MayCarrySecret(url_)) {
        Fail("this request may only go over https or to a loopback address");
        return;
    }
    secureSoFar_ = parts->scheme == "https";
    multi_ = c.multi_init();
    easy_ = c.easy_init();
    // Either handle may exist when the other is missing; Release(), called by Fail(), copes with
    // both cases.
    if (!multi_ || !easy_ || !Configure(true)) Fail("the request could not be set up");
}

void HttpRequest::Poll() {
    if (done_ || !multi_) return;
    const CurlApi& c = Curl();
    int running = 0;
    // Runs before the time limits are tested, so data that waited during a long frame first
    // refreshes lastByte_, and a reply completed in this call wins over a limit passed meanwhile.
    c.multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = c.multi_info_read(Multi(multi_), &left)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == Easy(easy_)) {
            Finish(msg->data.result);
            // Leave at once: Finish() may have freed the multi handle, and msg is no longer valid.
            return;
        }
    }
    const auto now = Clock::now();
    const std::chrono::duration<float> idle = now - lastByte_;
    // started_ is not reset by a redirect, so the total limit covers the whole chain.
    const std::chrono::duration<float> total = now - started_;
    if (idle.count() >= options_.idleTimeout)
        Fail("no data from the server for " + math::FloatToString(options_.idleTimeout) + " seconds");
    else if (options_.totalTimeout > 0 && total.count() >= options_.totalTimeout)
        Fail("no complete reply within " + math::FloatToString(options_.totalTimeout) + " seconds");
}

void HttpRequest::Finish(int code) {
    const CurlApi& c = Curl();
    // Tested first, because a transfer stopped by OnBody() reaches this point as a mere write
    // error.
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        Fail("reply too large");
        return;
    }
    if (code != CURLE_OK) {
        Fail(errorBuffer_[0] ? std::string(errorBuffer_) : std::string(c.easy_strerror(static_cast<CURLcode>(code))));
        return;
    }
    c.easy_getinfo(Easy(easy_), CURLINFO_RESPONSE_CODE, &responseCode_);
    char* location = nullptr;
    c.easy_getinfo(Easy(easy_), CURLINFO_REDIRECT_URL, &location);
    // location is the absolute target worked out by libcurl. A 3xx reply without one ends as an
    // ordinary reply, and so does a 4xx or 5xx: neither sets networkError_, so callers must look
    // at responseCode().
    if (responseCode_ >= 300 && responseCode_ < 400 && location && *location) {
        Redirect(location);
        return;
    }
    done_ = true;
    Release();
}

void HttpRequest::Redirect(const char* location) {
    // With maxRedirects 3, hops are taken at counts 0, 1 and 2, and the fourth redirect fails.
    if (redirects_ >= options_.maxRedirects) {
        Fail("too many redirects (more than " + std::to_string(options_.maxRedirects) + ")");
        return;
    }
    // posting_ stays false once a hop has dropped the body: after a 302, a later 307 does not
    // bring the POST back.
    const bool keepPost = posting_ && (responseCode_ == 307 || responseCode_ == 308);
    if (auto refusal = RedirectRefusal(secureSoFar_, location, keepPost, options_.confidential)) {
        Fail(std::move(*refusal));
        return;
    }
    posting_ = keepPost;
    // The dereference relies on RedirectRefusal() having just parsed the same address.
    secureSoFar_ = secureSoFar_ || ParseUrl(location)->scheme == "https";  // never back to http
    ++redirects_;
    // Copied before the handle is touched again, since location points into memory owned by it.
    url_ = location;
    // Drops the body of the redirect reply, so text() holds the last reply alone and maxReplyBytes
    // applies to each reply separately.
    body_.clear();
    responseCode_ = 0;
    // Needed before Configure(), which adds the handle again; libcurl refuses a handle that is
    // already added.
    Curl().multi_remove_handle(Multi(multi_), Easy(easy_));
    if (!Configure(keepPost)) Fail("the request could not be set up");
}

void HttpRequest::Abort() {
    if (done_) return;
    Fail("Request aborted");
}

void HttpRequest::Fail(std::string message) {
    error_ = std::move(message);
    networkError_ = true;
    done_ = true;
    Release();
}

// May be called repeatedly: the pointers are cleared after use. The easy handle is taken out of
// the multi handle before either is cleaned up, as libcurl requires.
void HttpRequest::Release() {
    if (!easy_ && !multi_) return;
    const CurlApi& c = Curl();
    if (easy_) {
        if (multi_) c.multi_remove_handle(Multi(multi_), Easy(easy_));
        c.easy_cleanup(Easy(easy_));
        easy_ = nullptr;
    }
    if (multi_) {
        c.multi_cleanup(Multi(multi_));
        multi_ = nullptr;
    }
}

size_t HttpRequest::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    const size_t n = size * count;
    r->lastByte_ = Clock::now();
    if (r->body_.size() + n > r->options_.maxReplyBytes) {
        // Only a flag is set, because Fail() would free the handle whose callback is still
        // running. A body of exactly maxReplyBytes passes.
        r->tooLarge_ = true;
        return 0;  // ends the transfer with a write error
    }
    r->body_.append(data, n);
    return n;
}

// Header bytes count as activity for the idle limit. Returning anything but the full size would
// make libcurl end the transfer.
size_t HttpRequest::OnHeader(char* /*data*/, size_t size, size_t count, void* self) {
    static_cast<HttpRequest*>(self)->lastByte_ = Clock::now();
    return size * count;
}

}  // namespace engine
