#pragma once
// One HTTP form POST over libcurl's multi interface. It runs no thread of its own: the owner calls
// Poll() once per frame and reads isDone() / isNetworkError() / error() / text(). Abort() ends it
// at any time. TLS peer and host checks stay on (system CA store). Redirects are followed here,
// at most maxRedirects of them and never from https to plain http; a reply body over
// maxReplyBytes ends the request as a network error ("reply too large").
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpField {
    std::string name;
    std::string value;
};
// Sent URL-encoded in this order.
using HttpForm = std::vector<HttpField>;

struct HttpOptions {
    static constexpr size_t MAX_REPLY_BYTES = size_t{4} * 1024 * 1024;
    static constexpr int MAX_REDIRECTS = 3;

    float connectTimeout = 10.0f;  // seconds until connected
    float idleTimeout = 10.0f;     // seconds without a received byte
    float totalTimeout = 0.0f;     // seconds for the whole exchange; 0: no limit
    int maxRedirects = MAX_REDIRECTS;
    size_t maxReplyBytes = MAX_REPLY_BYTES;
    // The body holds a secret: it may go only over https, or over plain http to a loopback
    // address; a redirect anywhere else ends the request.
    bool confidential = false;
};

struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // lower case; an IPv6 address in brackets
};

class HttpRequest {
public:
    HttpRequest(std::string url, const HttpForm& form, HttpOptions options = {});
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Starts the exchange; it makes progress only in Poll().
    void Send();
    // Moves the exchange on without waiting and applies the time limits.
    void Poll();
    // Ends the exchange now: done, with the network error "Request aborted".
    void Abort();

    bool isDone() const { return done_; }
    bool isNetworkError() const { return networkError_; }
    const std::string& error() const { return error_; }
    // The reply body as received (the last reply's, after redirects).
    const std::string& text() const { return body_; }
    long responseCode() const { return responseCode_; }
    const std::string& url() const { return url_; }
    const std::string& body() const { return requestBody_; }

    // "name=value&..." with both sides percent-encoded (space as "+").
    static std::string EncodeForm(const HttpForm& form);
    static std::optional<UrlParts> ParseUrl(std::string_view url);
    // "localhost", 127.0.0.0/8 and [::1].
    static bool IsLoopbackHost(std::string_view host);
    // https, or http to a loopback address.
    static bool MayCarrySecret(std::string_view url);
    // Why a redirect to location is refused, after a chain that was https all along (secureSoFar),
    // when the next hop repeats the body (307 and 308 repeat a POST; the other codes fetch the
    // target without a body); nothing when it may be followed.
    static std::optional<std::string> RedirectRefusal(bool secureSoFar, std::string_view location, bool repeatsBody,
                                                      bool confidential);

private:
    using Clock = std::chrono::steady_clock;
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    bool Configure(bool post);
    void Finish(int curlCode);
    void Redirect(const char* location);
    void Fail(std::string message);
    void Release();

    std::string url_;
    std::string requestBody_;
    HttpOptions options_;
    void* multi_ = nullptr;
    void* easy_ = nullptr;
    char errorBuffer_[256] = {};
    std::string body_;
    std::string error_;
    long responseCode_ = 0;
    int redirects_ = 0;
    bool secureSoFar_ = false;
    bool posting_ = true;
    bool sent_ = false;
    bool done_ = false;
    bool networkError_ = false;
    bool tooLarge_ = false;
    Clock::time_point started_{};
    Clock::time_point lastByte_{};
};

}  // namespace engine
