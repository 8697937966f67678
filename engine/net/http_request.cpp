#include "engine/net/http_request.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/math.hpp"

namespace engine {
namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURL* Easy(void* p) { return static_cast<CURL*>(p); }
CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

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

long Millis(float seconds) { return static_cast<long>(std::max(1.0f, seconds * 1000.0f)); }

}  // namespace

HttpRequest::HttpRequest(std::string url, const HttpForm& form, HttpOptions options)
    : url_(std::move(url)), requestBody_(EncodeForm(form)), options_(options) {}

HttpRequest::~HttpRequest() { Release(); }

std::string HttpRequest::EncodeForm(const HttpForm& form) {
    std::string out;
    for (const HttpField& f : form) {
        if (!out.empty()) out += '&';
        Encode(out, f.name);
        out += '=';
        Encode(out, f.value);
    }
    return out;
}

std::optional<UrlParts> HttpRequest::ParseUrl(std::string_view url) {
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<UrlParts> result;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(u, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK)
        result = UrlParts{Lower(scheme), Lower(host)};
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return result;
}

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
    if (secureSoFar && parts->scheme != "https") return "redirect from https to http refused";
    if (confidential && repeatsBody && !MayCarrySecret(location))
        return "redirect to an address that may not carry this request refused";
    return std::nullopt;
}

bool HttpRequest::Configure(bool post) {
    CURL* e = Easy(easy_);
    curl_easy_reset(e);
    errorBuffer_[0] = '\0';
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // followed here, under our own rules
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(options_.connectTimeout));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    if (post) {
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, requestBody_.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    return curl_multi_add_handle(Multi(multi_), e) == CURLM_OK;
}

void HttpRequest::Send() {
    if (sent_) return;
    sent_ = true;
    started_ = lastByte_ = Clock::now();
    GlobalInit();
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
    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
    if (!multi_ || !easy_ || !Configure(true)) Fail("the request could not be set up");
}

void HttpRequest::Poll() {
    if (done_ || !multi_) return;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == Easy(easy_)) {
            Finish(msg->data.result);
            return;
        }
    }
    const auto now = Clock::now();
    const std::chrono::duration<float> idle = now - lastByte_;
    const std::chrono::duration<float> total = now - started_;
    if (idle.count() >= options_.idleTimeout)
        Fail("no data from the server for " + math::FloatToString(options_.idleTimeout) + " seconds");
    else if (options_.totalTimeout > 0 && total.count() >= options_.totalTimeout)
        Fail("no complete reply within " + math::FloatToString(options_.totalTimeout) + " seconds");
}

void HttpRequest::Finish(int code) {
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        Fail("reply too large");
        return;
    }
    if (code != CURLE_OK) {
        Fail(errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(static_cast<CURLcode>(code))));
        return;
    }
    curl_easy_getinfo(Easy(easy_), CURLINFO_RESPONSE_CODE, &responseCode_);
    char* location = nullptr;
    curl_easy_getinfo(Easy(easy_), CURLINFO_REDIRECT_URL, &location);
    if (responseCode_ >= 300 && responseCode_ < 400 && location && *location) {
        Redirect(location);
        return;
    }
    done_ = true;
    Release();
}

void HttpRequest::Redirect(const char* location) {
    if (redirects_ >= options_.maxRedirects) {
        Fail("too many redirects (more than " + std::to_string(options_.maxRedirects) + ")");
        return;
    }
    const bool keepPost = posting_ && (responseCode_ == 307 || responseCode_ == 308);
    if (auto refusal = RedirectRefusal(secureSoFar_, location, keepPost, options_.confidential)) {
        Fail(std::move(*refusal));
        return;
    }
    posting_ = keepPost;
    secureSoFar_ = secureSoFar_ || ParseUrl(location)->scheme == "https";  // never back to http
    ++redirects_;
    url_ = location;
    body_.clear();
    responseCode_ = 0;
    curl_multi_remove_handle(Multi(multi_), Easy(easy_));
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

void HttpRequest::Release() {
    if (easy_) {
        if (multi_) curl_multi_remove_handle(Multi(multi_), Easy(easy_));
        curl_easy_cleanup(Easy(easy_));
        easy_ = nullptr;
    }
    if (multi_) {
        curl_multi_cleanup(Multi(multi_));
        multi_ = nullptr;
    }
}

size_t HttpRequest::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    const size_t n = size * count;
    r->lastByte_ = Clock::now();
    if (r->body_.size() + n > r->options_.maxReplyBytes) {
        r->tooLarge_ = true;
        return 0;  // ends the transfer with a write error
    }
    r->body_.append(data, n);
    return n;
}

size_t HttpRequest::OnHeader(char* /*data*/, size_t size, size_t count, void* self) {
    static_cast<HttpRequest*>(self)->lastByte_ = Clock::now();
    return size * count;
}

}  // namespace engine
