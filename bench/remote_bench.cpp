// The remote tables: reading a whole "all tables" reply (unpacking, mapping and adoption), and
// the per-frame poll of a request that is waiting for its reply.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/mrv_game_manager_tables.hpp"
#include "engine/core/log.hpp"
#include "engine/net/http_request.hpp"
#include "level/entity_level_data.hpp"
#include "remote/remote_table_requests.hpp"
#include "remote/spread_sheet_utils.hpp"

namespace {

using morvane::Entity_LevelData;
using morvane::MRVGameManagerTables;
using morvane::RemoteTableRequests;

// Makes the rows of one table as JSON text. Arcade levels are numbered from 0 and the others from
// 1, so 100 rows run from 0 to 99 or from 1 to 100.
std::string LevelRows(int count, bool arcade) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        Entity_LevelData::Param p;
        p.level = arcade ? i : i + 1;
        p.playerX = 3;
        p.playerZ = 3;
        p.crystalRate = 0.25f;
        p.enemyMax = 4;
        std::string map;
        // Joins 49 cell values with commas, none before the first. The values depend only on the
        // cell and the row, so each run parses the same text: row 0 begins 0,2,4,1,3 and row 1
        // begins 1,3,0,2,4.
        for (int cell = 0; cell < 49; ++cell) {
            if (cell) map += ',';
            map += std::to_string((cell * 7 + i) % 5);
        }
        p.mapData = map;
        list.push_back(Entity_LevelData::ParamToJson(p));
    }
    return list.dump();
}

std::string News(int count, const std::string& language) {
    nlohmann::json list = nlohmann::json::array();
    // Each inner pair starts with a string, so nlohmann::json turns the braces into an object with
    // three keys and not into an array of arrays. The language goes into the title alone.
    for (int i = 0; i < count; ++i)
        list.push_back({{"title", language + " news " + std::to_string(i)},
                        {"message", "New stages and a new character are waiting for you in this week's update."},
                        {"url", "https://example.com/news/" + std::to_string(i)}});
    return list.dump();
}

// 100 challenge and 100 arcade rows, 10 news items in each language.
void BM_ParseAllTablesReply(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    RemoteTableRequests::debugMode = false;
    MRVGameManagerTables::ResetTables();
    // Subscribed before the first reply is processed, so that ParseData is in place from the first
    // iteration on.
    auto listener = RemoteTableRequests::processedResponseCallback.Subscribe(&morvane::SpreadSheetUtils::ParseData);
    // After the first line, each table is a TYPE line followed by one line of JSON. dump() without
    // an indent writes no line breaks, and escapes those inside strings, so a newline here only
    // ever separates parts.
    const std::string reply = "TBLS_DATA\nTYPE_ChallengeData_ENDTYPE\n" + LevelRows(100, false) +
                              "\nTYPE_ArcadeData_ENDTYPE\n" + LevelRows(100, true) +
                              "\nTYPE_InformationJP_AN_ENDTYPE\n" + News(10, "jp") +
                              "\nTYPE_InformationEN_AN_ENDTYPE\n" + News(10, "en") + "\n";
    for (auto _ : state) {
        RemoteTableRequests::ProcessResponse(reply, 0.5f);
        benchmark::DoNotOptimize(MRVGameManagerTables::LevelDataList().data());
    }
    // Checked once after the loop, to keep it out of the timing. Exactly 100 rows also means that
    // a reply replaces the rows before it: if they piled up, two iterations would leave 200. The
    // pointer is tested before its size is read, and 10 items are expected although the reply
    // carries 10 for each of two languages.
    if (MRVGameManagerTables::LevelDataList().size() != 100 || MRVGameManagerTables::ArcadeLevelMapData().size() != 100 ||
        !MRVGameManagerTables::informations() || MRVGameManagerTables::informations()->size() != 10)
        state.SkipWithError("the reply was not adopted");
    // Total bytes read, from which the library reports a throughput: the size of one reply times
    // the number of iterations.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
    // The tables are static and would otherwise keep these rows after the benchmark ends.
    MRVGameManagerTables::ResetTables();
    RemoteTableRequests::debugMode = true;
}
BENCHMARK(BM_ParseAllTablesReply)->Unit(benchmark::kMillisecond);

// A loopback listener that never accepts: the connection opens, the request is sent and the
// reply never comes, so every poll finds the request in flight.
class Listener {
public:
    // The port in addr stays 0, so the system picks a free one at bind and getsockname reads it
    // back. port_ is set only when every step has succeeded. The system completes connections in
    // the listen backlog by itself, which is why no accept is needed.
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd_, 4) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
    }
    ~Listener() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Stays 0 when the set-up failed, which callers must check before they build an address from
    // it.
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

void BM_PollRequestInFlight(benchmark::State& state) {
    // Declared before the request, so it is destroyed after it and the socket stays open for as
    // long as the request exists.
    Listener listener;
    if (!listener.port()) {
        state.SkipWithError("no loopback listener");
        return;
    }
    engine::HttpOptions options;
    // Both limits are set high so that the loop measures waiting and not a request that runs into
    // its timeout.
    options.idleTimeout = 3600;
    options.connectTimeout = 3600;
    const std::string url = "http://127.0.0.1:" + std::to_string(listener.port()) + "/exec";
    auto request = std::make_unique<engine::HttpRequest>(
        url, engine::HttpForm{{"action", "getAllTables"}, {"ssid", "doc"}, {"pass", "pw"}}, options);
    request->Send();
    for (int i = 0; i < 20; ++i) request->Poll();  // connected and sent
    for (auto _ : state) {
        request->Poll();
        // A request that has ended would make the remaining polls meaningless, so the run is
        // marked as failed. The break is needed because SkipWithError does not leave the loop by
        // itself.
        if (request->isDone()) {
            state.SkipWithError(("the request ended: " + request->error()).c_str());
            break;
        }
    }
}
BENCHMARK(BM_PollRequestInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
