#pragma once
// Servers on 127.0.0.1 at a free port, started and stopped by the tests themselves:
//  - HttpTestServer: a real HTTP server (cpp-httplib) that records every POST body and answers
//    with the test's reply;
//  - RawTcpServer: a plain socket that plays a misbehaving peer byte by byte;
//  - SilentPort: a listening socket that never accepts, so a connection opens and nothing answers;
//  - FreePort(): a port on which nothing listens (connection refused).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class HttpTestServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string location;  // a redirect's target when not empty
    };
    // Gets the path and the raw body of each POST (or GET) and returns the reply.
    using Handler = std::function<Reply(const std::string& path, const std::string& body)>;

    explicit HttpTestServer(Handler handler);
    // Answers every request with this body.
    explicit HttpTestServer(std::string body);
    // An https server with this certificate and key (PEM files) that answers with body.
    HttpTestServer(const std::string& certFile, const std::string& keyFile, std::string body);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path = "/exec") const;  // http or https as served
    std::vector<std::string> Bodies() const;
    std::vector<std::string> Paths() const;
    void SetBody(std::string body);

private:
    struct Impl;
    void Start();
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    bool tls_ = false;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::vector<std::string> paths_;
    Handler handler_;
    std::string fixedBody_;
};

class RawTcpServer {
public:
    // Runs for each accepted connection (one at a time); stop() reads true once the server stops.
    using Behaviour = std::function<void(int fd, const std::function<bool()>& stop)>;
    explicit RawTcpServer(Behaviour behaviour);
    ~RawTcpServer();
    RawTcpServer(const RawTcpServer&) = delete;
    RawTcpServer& operator=(const RawTcpServer&) = delete;
    int port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/exec"; }

    // Behaviours: send these bytes after the request and close; send a header then one body byte
    // per interval; read the request and say nothing until stopped.
    static Behaviour SendAndClose(std::string bytes);
    static Behaviour Drip(int intervalMs);
    static Behaviour Silent();

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/exec"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port with no listener.
int FreePort();

}  // namespace testing_support
