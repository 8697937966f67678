/*
 * Gives tests of HTTP clients local servers to talk to, on loopback ports picked by the system.
 * One kind answers properly over HTTP or HTTPS and records what it was asked; the other hands each
 * raw connection to a behaviour that can send fixed bytes, drip or stay silent. Both bind in the
 * constructor, serve on a thread of their own, and stop and join it in the destructor. Requests
 * are recorded under a mutex, so a test can look at them while the server runs.
 */
#include "support/http_test_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <httplib.h>

namespace testing_support {
namespace {

// A loopback socket bound to a free port; listening when backlog > 0.
int BindLoopback(int* port, int backlog) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // Port 0 lets the system choose, and getsockname reads the choice back. On a failure *port
    // stays untouched.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        (backlog > 0 && ::listen(fd, backlog) != 0) ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(addr.sin_port);
    return fd;
}

// Also true when the peer has hung up; the recv that follows then returns 0 or less, which ends
// the callers' loops.
bool Readable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

// Reads what the client sent until it pauses.
void ReadRequest(int fd) {
    char buf[4096];
    while (Readable(fd, 50))
        if (::recv(fd, buf, sizeof buf, 0) <= 0) return;
}

void SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part: of 10 bytes it takes 6, the next call starts at 6 with 4 left.
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that ends the
        // test process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

// ---------------- HttpTestServer ----------------
struct HttpTestServer::Impl {
    std::unique_ptr<httplib::Server> server;
};

HttpTestServer::HttpTestServer(Handler handler) : impl_(std::make_unique<Impl>()), handler_(std::move(handler)) {
    impl_->server = std::make_unique<httplib::Server>();
    Start();
}

HttpTestServer::HttpTestServer(const std::string& certFile, const std::string& keyFile, std::string body)
    : impl_(std::make_unique<Impl>()), tls_(true), fixedBody_(std::move(body)) {
    impl_->server = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    Start();
}

void HttpTestServer::Start() {
    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        {
            std::lock_guard lock(mutex_);
            bodies_.push_back(req.body);
            paths_.push_back(req.path);
            if (!handler_) reply.body = fixedBody_;
        }
        // Called outside the lock, so a handler may itself use Bodies() or Paths() without
        // deadlock. The request is recorded before the reply goes out.
        if (handler_) reply = handler_(req.path, req.body);
        res.status = reply.status;
        if (!reply.location.empty()) res.set_header("Location", reply.location);
        res.set_content(reply.body, "text/plain; charset=utf-8");
    };
    impl_->server->Post(".*", serve);
    impl_->server->Get(".*", serve);
    port_ = impl_->server->bind_to_any_port("127.0.0.1");
    // Bound and listening: connections wait in the backlog until the loop accepts them.
    thread_ = std::thread([this] { impl_->server->listen_after_bind(); });
}

// The empty handler makes the server reply with fixedBody_, which is set under the lock as the
// server is already running.
HttpTestServer::HttpTestServer(std::string body) : HttpTestServer(Handler{}) { SetBody(std::move(body)); }

HttpTestServer::~HttpTestServer() {
    impl_->server->stop();
    if (thread_.joinable()) thread_.join();
}

std::string HttpTestServer::Url(const std::string& path) const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

std::vector<std::string> HttpTestServer::Bodies() const {
    std::lock_guard lock(mutex_);
    return bodies_;
}

std::vector<std::string> HttpTestServer::Paths() const {
    std::lock_guard lock(mutex_);
    return paths_;
}

// Takes effect from the next request; with a handler set the fixed body is not used.
void HttpTestServer::SetBody(std::string body) {
    std::lock_guard lock(mutex_);
    fixedBody_ = std::move(body);
}

// ---------------- RawTcpServer ----------------
RawTcpServer::RawTcpServer(Behaviour behaviour) {
    listener_ = BindLoopback(&port_, 8);
    thread_ = std::thread([this, behaviour = std::move(behaviour)] {
        const std::function<bool()> stopped = [this] { return stop_.load(); };
        // Connections are served one at a time, the others waiting in the backlog. The 20 ms wait
        // lets the loop notice stop_; a running behaviour has to ask stopped() itself.
        while (!stop_) {
            if (!Readable(listener_, 20)) continue;
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            behaviour(fd, stopped);
            ::close(fd);
        }
    });
}

// The listener is closed only after the join, as the thread still polls it until then.
RawTcpServer::~RawTcpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

RawTcpServer::Behaviour RawTcpServer::SendAndClose(std::string bytes) {
    return [bytes = std::move(bytes)](int fd, const std::function<bool()>&) {
        // Closing a socket with unread input can reset the connection and cost the client the
        // reply, so the request is drained first.
        ReadRequest(fd);
        SendAll(fd, bytes);
    };
}

// Data keeps coming but the promised length is far off: at 10 ms a byte, 100000 bytes take over 16
// minutes.
RawTcpServer::Behaviour RawTcpServer::Drip(int intervalMs) {
    return [intervalMs](int fd, const std::function<bool()>& stop) {
        ReadRequest(fd);
        SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
        while (!stop()) {
            if (::send(fd, "T", 1, MSG_NOSIGNAL) != 1) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
        }
    };
}

RawTcpServer::Behaviour RawTcpServer::Silent() {
    return [](int fd, const std::function<bool()>& stop) {
        char buf[4096];
        while (!stop()) {
            if (Readable(fd, 20) && ::recv(fd, buf, sizeof buf, 0) <= 0) return;
        }
    };
}

// ---------------- SilentPort, FreePort ----------------
SilentPort::SilentPort() { fd_ = BindLoopback(&port_, 4); }
SilentPort::~SilentPort() {
    if (fd_ >= 0) ::close(fd_);
}

// Bound but not listening, then released, so nothing of ours answers on the port; 0 if binding
// failed.
int FreePort() {
    int port = 0;
    const int fd = BindLoopback(&port, 0);
    if (fd >= 0) ::close(fd);
    return port;
}

}  // namespace testing_support
