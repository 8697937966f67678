// The polled HTTP form POST: body encoding, redirects, the reply cap, the time limits and the
// transport faults, against servers on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/net/http_request.hpp"
#include "support/http_test_server.hpp"
#include "support/test_support.hpp"

namespace {

using engine::HttpOptions;
using engine::HttpRequest;
using testing_support::HttpTestServer;
using testing_support::RawTcpServer;
using Clock = std::chrono::steady_clock;

// Polls as a frame loop would until the request is done or the wall-clock bound passes.
double RunToEnd(HttpRequest& r, double boundSeconds = 5.0) {
    // steady_clock cannot jump when the system time is set, so the bound and the returned duration
    // are real elapsed seconds. If the bound passes first, the request is left unfinished and the
    // caller's own expectations report it.
    const auto start = Clock::now();
    r.Send();
    while (!r.isDone() && std::chrono::duration<double>(Clock::now() - start).count() < boundSeconds) {
        // The request moves forward through these calls, so the loop must keep polling. The 1 ms
        // sleep leaves the server thread time to run and keeps the timing error small next to the
        // limits under test.
        r.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Limits short enough for a test run. With total left at 0 the idle limit is the one that ends a
// stalled exchange, as the idle test's error text shows.
HttpOptions Short(float idle = 0.3f, float total = 0.0f) {
    HttpOptions o;
    o.connectTimeout = 1.0f;
    o.idleTimeout = idle;
    o.totalTimeout = total;
    return o;
}

// The keys are deliberately not in alphabetical order: "zeta" before "alpha" in the body shows
// that the caller's order is kept.
TEST(HttpRequest, PostsTheFormUrlEncodedInOrderAndReadsTheReply) {
    HttpTestServer server("TBLS_DATA ok");
    HttpRequest r(server.Url(), {{"zeta", "a b&c=d"}, {"alpha", "ü/+%"}, {"empty", ""}});
    EXPECT_FALSE(r.isDone());
    r.Poll();  // not sent yet: nothing happens
    EXPECT_FALSE(r.isDone());
    RunToEnd(r);
    ASSERT_TRUE(r.isDone());
    EXPECT_FALSE(r.isNetworkError()) << r.error();
    EXPECT_EQ(r.text(), "TBLS_DATA ok");
    EXPECT_EQ(r.responseCode(), 200);
    ASSERT_EQ(server.Bodies().size(), 1u);
    // A space becomes '+', while a literal '+' becomes %2B, so the two stay distinct. 'ü' is two
    // UTF-8 bytes and gives %C3%BC. An empty value keeps its key and '='.
    EXPECT_EQ(server.Bodies()[0], "zeta=a+b%26c%3Dd&alpha=%C3%BC%2F%2B%25&empty=");
}

TEST(HttpRequest, FollowsAtMostThreeRedirects) {
    // /hop/N redirects to /hop/N-1; /hop/0 answers. 307 repeats the POST, 302 fetches without a body.
    HttpTestServer server([](const std::string& path, const std::string&) {
        // substr(5) drops "/hop/", so "/hop/3" gives 3. A path without a number there would make
        // stoi throw.
        const int n = std::stoi(path.substr(5));
        if (n == 0) return HttpTestServer::Reply{200, "arrived", ""};
        // Starting at 3, the replies are 307 to 2, 307 to 1, 302 to 0, then 200. The 302 comes
        // last so that one chain covers both kinds.
        return HttpTestServer::Reply{n == 1 ? 302 : 307, "", "/hop/" + std::to_string(n - 1)};
    });
    HttpRequest three(server.Url("/hop/3"), {{"k", "v"}});
    RunToEnd(three);
    EXPECT_FALSE(three.isNetworkError()) << three.error();
    EXPECT_EQ(three.text(), "arrived");
    EXPECT_EQ(server.Paths(), (std::vector<std::string>{"/hop/3", "/hop/2", "/hop/1", "/hop/0"}));
    // The first three requests carry the form. The one for /hop/0 follows the 302 and therefore
    // has an empty body.
    EXPECT_EQ(server.Bodies(), (std::vector<std::string>{"k=v", "k=v", "k=v", ""}));

    HttpRequest four(server.Url("/hop/4"), {{"k", "v"}});
    RunToEnd(four);
    EXPECT_TRUE(four.isNetworkError());
    EXPECT_EQ(four.error(), "too many redirects (more than 3)");
    // The server's list still holds the four paths of the first chain. The second adds /hop/4,
    // /hop/3, /hop/2 and /hop/1; the reply to /hop/1 is the fourth redirect, so /hop/0 is not
    // requested.
    EXPECT_EQ(server.Paths().size(), 4u + 4u);  // the fourth redirect is not followed
}

TEST(HttpRequest, RedirectRules) {
    struct Case {
        bool secure;
        const char* location;
        bool repeatsBody;
        bool confidential;
        const char* refusal;  // nullptr: followed
    };
    // The rows isolate one condition at a time. Leaving https is refused even for loopback and
    // without a body. From plain http, another plain-http host is refused when the body is both
    // repeated and confidential; dropping either condition lets the redirect through.
    const Case cases[] = {
        {true, "https://other.example/x", true, true, nullptr},
        {true, "http://other.example/x", false, false, "redirect from https to http refused"},
        {true, "http://127.0.0.1/x", false, false, "redirect from https to http refused"},
        {false, "https://other.example/x", true, true, nullptr},
        {false, "http://127.0.0.1:9/x", true, true, nullptr},
        {false, "http://other.example/x", true, true, "redirect to an address that may not carry this request refused"},
        {false, "http://other.example/x", false, true, nullptr},  // the body is not sent on
        {false, "http://other.example/x", true, false, nullptr},
        {false, "ftp://127.0.0.1/x", false, false, "redirect to an unsupported address refused"},
        {false, "file:///etc/passwd", false, false, "redirect to an unsupported address refused"},
    };
    for (const Case& c : cases) {
        const auto refusal = HttpRequest::RedirectRefusal(c.secure, c.location, c.repeatsBody, c.confidential);
        // value_or turns a missing refusal into a readable mismatch instead of reading an empty
        // optional. In the other branch gtest evaluates the streamed *refusal on failure alone,
        // which is exactly when it holds a value.
        if (c.refusal) EXPECT_EQ(refusal.value_or("followed"), c.refusal) << c.location;
        else EXPECT_FALSE(refusal.has_value()) << c.location << ": " << *refusal;
    }
}

TEST(HttpRequest, AddressesThatMayCarryASecret) {
    const std::pair<const char*, bool> cases[] = {
        {"https://script.example/exec", true}, {"HTTPS://Script.Example/exec", true},
        {"http://127.0.0.1:8080/exec", true},  {"http://127.255.0.9/exec", true},
        {"http://localhost/exec", true},       {"http://[::1]:80/exec", true},
        {"http://128.0.0.1/exec", false},      {"http://126.255.255.255/exec", false},
        {"http://127.0.0.1.evil.example/", false}, {"http://example.com/exec", false},
        {"ftp://127.0.0.1/exec", false},       {"not an address", false},
        {"", false},
    };
    for (auto [url, ok] : cases) EXPECT_EQ(HttpRequest::MayCarrySecret(url), ok) << url;
}

TEST(HttpRequest, ConfidentialBodyIsNotSentOverPlainHttpToAnotherHost) {
    HttpOptions o;
    o.confidential = true;
    HttpRequest r("http://example.invalid/exec", {{"pass", "secret"}}, o);
    r.Send();  // refused before any connection is made
    // There is no Poll before this check: Send itself must finish the request.
    EXPECT_TRUE(r.isDone());
    EXPECT_TRUE(r.isNetworkError());
    // Error texts may end up in logs, so the form's value must not be quoted in them.
    EXPECT_EQ(r.error().find("secret"), std::string::npos);
}

TEST(HttpRequest, ReplyOverTheCapEndsAsReplyTooLarge) {
    const size_t cap = HttpOptions::MAX_REPLY_BYTES;
    EXPECT_EQ(cap, 4u * 1024 * 1024);
    // The cap itself, 4194304 bytes, is still accepted, and one byte more is not. The last size is
    // far past the cap rather than at its edge.
    for (size_t size : {cap - 1, cap, cap + 1, size_t{10} * 1000 * 1000}) {
        HttpTestServer server(std::string(size, 'x'));  // with a Content-Length
        HttpRequest r(server.Url(), {});
        // Several megabytes pass through a polled loop here, hence a bound of 20 seconds instead
        // of 5.
        RunToEnd(r, 20);
        const bool over = size > cap;
        EXPECT_EQ(r.isNetworkError(), over) << size << " " << r.error();
        if (over) EXPECT_EQ(r.error(), "reply too large");
        else EXPECT_EQ(r.text().size(), size);
    }
    // Without a length the count of received bytes ends it.
    RawTcpServer unsized(RawTcpServer::SendAndClose("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                                                    std::string(cap + 1, 'y')));
    HttpRequest r(unsized.Url(), {});
    RunToEnd(r, 20);
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_EQ(r.error(), "reply too large");
    // cap + 1 bytes were sent, yet the stored text may not grow beyond the cap even when the
    // request fails.
    EXPECT_LE(r.text().size(), cap);
}

TEST(HttpRequest, TransportFaultsEndAsNetworkErrors) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each row breaks the exchange at a different point: no status line, a chunk size that is not
    // hexadecimal, a body of 19 bytes where 100 were announced, and a connection closed without a
    // byte.
    const Case cases[] = {
        {"garbage", "this is not an HTTP reply at all\r\n\r\n"},
        {"bad chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nZZZ\r\nhello\r\n"},
        {"short body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nTBLS_DATA only part"},
        {"closed at once", ""},
    };
    for (const Case& c : cases) {
        RawTcpServer server(RawTcpServer::SendAndClose(c.bytes));
        HttpRequest r(server.Url(), {{"a", "b"}}, Short());
        RunToEnd(r);
        EXPECT_TRUE(r.isDone()) << c.name;
        EXPECT_TRUE(r.isNetworkError()) << c.name;
        EXPECT_FALSE(r.error().empty()) << c.name;
    }
}

TEST(HttpRequest, ConnectionRefused) {
    HttpRequest r("http://127.0.0.1:" + std::to_string(testing_support::FreePort()) + "/exec", {}, Short());
    const double wall = RunToEnd(r);
    EXPECT_TRUE(r.isNetworkError());
    // Leaving out the first letter accepts both "Connect" and "connect".
    EXPECT_NE(r.error().find("onnect"), std::string::npos) << r.error();
    // Staying under the 1 second connect timeout shows that the refusal itself ended the request,
    // not the timer.
    EXPECT_LT(wall, 1.0);
}

TEST(HttpRequest, ServerThatNeverAnswersEndsAtTheIdleLimit) {
    testing_support::SilentPort silent;  // accepts the connection in the kernel, never replies
    HttpRequest r(silent.Url(), {}, Short(0.3f));
    const double wall = RunToEnd(r);
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_EQ(r.error(), "no data from the server for 0.3 seconds");
    // The lower bound catches a limit that fires early; the upper one leaves slack for a busy
    // machine.
    EXPECT_GE(wall, 0.3);
    EXPECT_LT(wall, 1.5);
}

TEST(HttpRequest, SlowDripEndsAtTheTotalLimit) {
    // The gaps of 50 ms stay well under the 300 ms idle limit, so the 600 ms total is what ends
    // the request, after roughly a dozen bytes.
    RawTcpServer drip(RawTcpServer::Drip(50));  // a byte every 50 ms keeps the idle limit from firing
    HttpRequest r(drip.Url(), {}, Short(0.3f, 0.6f));
    const double wall = RunToEnd(r);
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_EQ(r.error(), "no complete reply within 0.6 seconds");
    EXPECT_GE(wall, 0.6);
    EXPECT_LT(wall, 2.0);
    EXPECT_FALSE(r.text().empty());  // some bytes did arrive
}

TEST(HttpRequest, AbortEndsTheRequestAtOnce) {
    RawTcpServer silent(RawTcpServer::Silent());
    // An idle limit of 5 seconds cannot run out during five polls without a pause, so the end seen
    // below must come from Abort.
    HttpRequest r(silent.Url(), {}, Short(5.0f));
    r.Send();
    for (int i = 0; i < 5; ++i) r.Poll();
    EXPECT_FALSE(r.isDone());
    r.Abort();
    EXPECT_TRUE(r.isDone());
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_EQ(r.error(), "Request aborted");
    // Polling or aborting a finished request must leave its first error in place.
    r.Poll();
    r.Abort();
    EXPECT_EQ(r.error(), "Request aborted");
}

TEST(HttpRequest, CertificateChecksStayOn) {
    // A self-signed certificate for 127.0.0.1: no CA of the system store signed it.
    testing_support::TempDir dir;
    // Both files live in the temporary directory. The key is written without a passphrase
    // (-nodes), so the server can load it unattended.
    const std::string cert = dir.File("cert.pem"), key = dir.File("key.pem");
    const std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
                             " -out " + cert + " >/dev/null 2>&1";
    // A non-zero status from the shell skips the test instead of failing it, since the certificate
    // cannot be made here.
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl is not installed";
    HttpTestServer server(cert, key, "TBLS_DATA secret tables");
    HttpRequest r(server.Url(), {{"pass", "pw"}}, Short(2.0f));
    RunToEnd(r);
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_NE(r.error().find("certificate"), std::string::npos) << r.error();
    EXPECT_TRUE(r.text().empty());
    EXPECT_TRUE(server.Bodies().empty());  // the form never reached the peer
}

}  // namespace
