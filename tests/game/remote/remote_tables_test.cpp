// The remote tables end to end: request forms as a loopback service receives them, reply
// classification and framing, the table parser with news items and level rows, adoption by the
// manager, and every fault of the exchange ending the refresh with the built-in tables intact.
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "game/level/level_fixture.hpp"

#include "engine/core/application.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/time.hpp"
#include "engine/services/services.hpp"
#include "engine/services/settings_store.hpp"
#include "localization/localization_data.hpp"
#include "remote/remote_table_connector.hpp"
#include "remote/remote_table_requests.hpp"
#include "remote/spread_sheet_json_helper.hpp"
#include "remote/spread_sheet_utils.hpp"
#include "support/http_test_server.hpp"

namespace remote_test {
namespace {

using morvane::Entity_LevelData;
using morvane::MRVGameManager;
using morvane::MRVInformation;
using morvane::RemoteTableConnector;
using morvane::RemoteTableQuery;
using morvane::RemoteTableRequests;
using morvane::SpreadSheetUtils;
using testing_support::HttpTestServer;
using testing_support::RawTcpServer;
using Tables = morvane::MRVGameManagerTables;
using Clock = std::chrono::steady_clock;
using Param = Entity_LevelData::Param;
using level_test::MakeRows;

// The ampersand and the space make the form encoding visible: they are sent as %26 and a plus
// sign. The word in the middle is the same in both forms, so PasswordLogged finds a leak whether
// the text was encoded or not.
constexpr const char* PASSWORD = "pw&Secret 1";
constexpr const char* PASSWORD_SENT = "pw%26Secret+1";

// Uses the level table's own conversion, so the replies built from it carry the field names that
// the mapper reads. An empty list gives "[]".
std::string RowsJson(const std::vector<Param>& rows) {
    nlohmann::json list = nlohmann::json::array();
    for (const Param& p : rows) list.push_back(Entity_LevelData::ParamToJson(p));
    return list.dump();
}

// A "getAllTables" reply: the marker, a line feed, then each table framed, a line feed after each.
std::string AllTables(const std::vector<std::pair<std::string, std::string>>& tables) {
    // A table A with the text [1] gives the marker line, then "TYPE_A_ENDTYPE", a line feed, "[1]"
    // and a last line feed.
    std::string out = "TBLS_DATA\n";
    for (const auto& [name, json] : tables) out += "TYPE_" + name + "_ENDTYPE\n" + json + "\n";
    return out;
}

// One data event as it was delivered. The names and the texts belong together by index.
struct Processed {
    RemoteTableQuery query;
    std::vector<std::string> names;
    std::vector<std::string> jsons;
};

// A started manager with built-in tables of 3 challenge and 4 arcade rows, the service settings
// written to a settings file, and both connector events recorded.
class RemoteTables : public level_test::LevelModelTest {
protected:
    RemoteTables() {
        // The flag is global to the process, so its value is kept here and put back by the
        // destructor.
        dev_ = engine::Application::isDevelopmentBuild();
        engine::Application::SetDevelopmentBuild(false);
        FreshTables();
        Step(1);
        processedConnection = RemoteTableRequests::processedResponseCallback.Subscribe(
            [this](RemoteTableQuery q, const std::vector<std::string>& n, const std::vector<std::string>& j) {
                processed.push_back({q, n, j});
            });
        rawConnection = RemoteTableRequests::rawResponseCallback.Subscribe([this](const std::string& r) { raw.push_back(r); });
    }
    ~RemoteTables() override {
        engine::Application::SetDevelopmentBuild(dev_);
        AutoLocalization::LocalizationData::Release();
        RemoteTableRequests::SetSecret("");
        // The services are reset before the manager reads its settings again; in the other order
        // the manager would take this test's settings once more and carry them into the next test.
        engine::Services::Reset();
        MRVGameManager::ReloadSettings();
    }

    // Makes the given address the one that later requests go to. It has to run before the request,
    // because both the manager and the connector hold on to settings they read earlier. The
    // time-out is text in the settings file, hence the string parameter.
    void UseService(const std::string& url, const std::string& password = PASSWORD, const std::string& timeOut = "10") {
        const nlohmann::json settings = {{"SPREADSHEET_URL", url},
                                         {"SPREADSHEET_PW", password},
                                         {"SPREADSHEET_ID", "doc-release"},
                                         {"SPREADSHEET_ID_DEBUG", "doc-debug"},
                                         {"SPREADSHEET_TIME_OUT", timeOut}};
        const std::string file = configDir.File("remote-settings.json");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the settings store opens the file.
        std::ofstream(file) << settings.dump();
        engine::Services::SetSettings(std::make_unique<engine::SettingsStore>(file, true));
        MRVGameManager::ReloadSettings();
        // A connector takes the settings when it is made: the next request makes a new one.
        if (engine::SceneObject* old = engine->Find(RemoteTableConnector::OBJECT_NAME)) {
            engine->Destroy(old);
            Step(1);
        }
    }
    // The built-in tables of 3 challenge and 4 arcade rows, nothing adopted, no news items.
    void FreshTables() {
        Tables::ResetTables();
        EXPECT_TRUE(UseTables(MakeRows(3, false, "1"), MakeRows(4, true, "2")));
    }

    // Starts the refresh as the boot scene does, then runs frames of delta seconds (each after a
    // short real pause) until the request has ended or boundSeconds of real time have passed.
    // The real time taken.
    double Refresh(float delta = 1.0f / 60.0f, double boundSeconds = 5.0) {
        manager->UpdateDataBackground();
        return RunRequest(delta, boundSeconds);
    }
    // Drives a request that has already been started. If none was made, the loop does not begin
    // and the function returns at once. Game time passes faster than real time here: 600 frames of
    // 1/60 s are 10 s of game time but need only about 1.2 s of pauses. The real-time bound keeps
    // a request that does not end from hanging the test.
    double RunRequest(float delta = 1.0f / 60.0f, double boundSeconds = 5.0) {
        const auto start = Clock::now();
        RemoteTableConnector* c = RemoteTableConnector::Instance();
        while (c->www && !c->www->isDone() &&
               std::chrono::duration<double>(Clock::now() - start).count() < boundSeconds) {
            engine->Step(delta);
            // The pause gives the server and the transfer real time to make progress between
            // frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    // Compares addresses, not contents: the accessors refer to the built-in sheets until an online
    // table is adopted. Equal rows in an adopted table would therefore still count as a change.
    // The sizes 3 and 4 are those of FreshTables, so a test that puts in other built-in tables
    // cannot use this check.
    bool BuiltInTablesInUse() const {
        return &Tables::LevelDataList() == &Tables::levelDataSheet.param &&
               &Tables::ArcadeLevelDataList() == &Tables::arcadeLevelDataSheet.param &&
               Tables::LevelMapData().size() == 3 && Tables::ArcadeLevelMapData().size() == 4;
    }
    size_t ErrorLines() const {
        size_t n = 0;
        for (const auto& line : log.Lines()) n += line.level == engine::LogLevel::Error;
        return n;
    }
    // Looks in the status text as well as in the log, because a reply that echoes the request can
    // reach both.
    bool PasswordLogged() const {
        for (const auto& line : log.Lines())
            if (line.text.find("Secret") != std::string::npos) return true;
        return RemoteTableRequests::currentStatus.find("Secret") != std::string::npos;
    }

    // A handled reply fills one of these two lists: data replies go to the first, the others to
    // the second. A rejected data reply fills neither. They grow during a test, so tests with
    // several cases clear them.
    std::vector<Processed> processed;
    std::vector<std::string> raw;
    // Declared after the lists the handlers write to. Members are destroyed in reverse order, so
    // both connection objects go before the lists do.
    engine::Connection processedConnection;
    engine::Connection rawConnection;

private:
    bool dev_ = false;
};

// ---------------- the request forms ----------------

TEST_F(RemoteTables, RequestsCarryTheirFieldsInOrderUrlEncoded) {
    // The same reply answers each request whatever was asked, since the subject here is the body
    // that arrives. It also explains the status checked after the loop.
    HttpTestServer server("OBJ_CREATED_OK");
    UseService(server.Url());
    struct Case {
        const char* name;
        std::function<void()> send;
        std::string body;
    };
    // The document and the password close each body. The fields before them differ: an object made
    // from fields puts the caller's pairs ahead of the action, and the other requests begin with
    // the action.
    const std::string tail = std::string("&ssid=doc-release&pass=") + PASSWORD_SENT;
    const Case cases[] = {
        {"all tables", [] { SpreadSheetUtils::GetAllTables(true); }, "action=getAllTables" + tail},
        {"one table", [] { SpreadSheetUtils::GetTable("News EN", true); }, "action=getTable&type=News+EN" + tail},
        {"object from fields",
         [] { RemoteTableRequests::CreateObject({{"name", "a=b"}, {"score", "7"}}, "Player", true); },
         "name=a%3Db&score=7&action=createObject&isJson=false&type=Player" + tail},
        {"object from json", [] { RemoteTableRequests::CreateObject(std::string(R"({"a":1})"), "Player", true); },
         "action=createObject&isJson=true&type=Player&jsonData=%7B%22a%22%3A1%7D" + tail},
        {"table", [] { RemoteTableRequests::CreateTable({"name", "score"}, "Scores", true); },
         "action=createTable&type=Scores&num=2&field0=name&field1=score" + tail},
        {"objects by field", [] { RemoteTableRequests::GetObjectsByField("Player", "name", "ann", true); },
         "action=getObjects&type=Player&name=ann&search=name" + tail},
        {"update", [] { RemoteTableRequests::UpdateObjects("Player", "name", "ann", "score", "9", true); },
         "action=updateObjects&type=Player&searchField=name&searchValue=ann&updtField=score&updtValue=9" + tail},
        {"delete", [] { RemoteTableRequests::DeleteObjects("Player", "name", "ann", true); },
         "action=deleteObjects&type=Player&name=ann&search=name" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counting before and after shows that one call makes exactly one request, and the last
        // body then belongs to the current case.
        const size_t before = server.Bodies().size();
        c.send();
        RunRequest();
        ASSERT_EQ(server.Bodies().size(), before + 1);
        EXPECT_EQ(server.Bodies().back(), c.body);
    }
    EXPECT_EQ(RemoteTableRequests::currentStatus.rfind("Object saved correctly. Time: ", 0), 0u);
    EXPECT_TRUE(log.Contains("Establishing Connection at URL " + server.Url()));
    EXPECT_TRUE(log.Contains("<color=yellow>Retrieving all players from the Cloud.</color>"));

    // Not at run time: nothing is sent.
    EXPECT_FALSE(RemoteTableRequests::GetAllTables(false));
    RunRequest();
    EXPECT_EQ(server.Bodies().size(), std::size(cases));
    EXPECT_FALSE(PasswordLogged());
}

TEST_F(RemoteTables, DebugDocumentIsRequestedInDebugMode) {
    HttpTestServer server("OBJ_DEL_OK");
    // An empty password is still sent as an empty field; it is not left out of the form.
    UseService(server.Url(), "");
    manager->SetIsDebugMode(true);
    Refresh();
    ASSERT_EQ(server.Bodies().size(), 1u);
    EXPECT_EQ(server.Bodies()[0], "action=getAllTables&ssid=doc-debug&pass=");
}

// ---------------- reply classification and framing ----------------

TEST_F(RemoteTables, RepliesAreClassifiedByTheirMarker) {
    struct Case {
        std::string reply;
        std::string status;                // before " Time: 1.5"
        // For a reply without data, the text handed to the raw subscribers. It is not always the
        // reply itself: for CONN_ERROR the explanation after the marker goes to the status, and
        // the event carries the marker alone.
        std::optional<std::string> rawEvent;  // nothing: a data reply
    };
    // The markers are not matched alike. PASS_ERROR counts as a prefix, so more text after it
    // changes nothing, while MISSING_PARAM with one character more falls through to the undefined
    // reply, whose status repeats the whole text.
    const Case cases[] = {
        {"PASS_ERROR", "Error: password incorrect.", "PASS_ERROR"},
        {"PASS_ERROR and more", "Error: password incorrect.", "PASS_ERROR"},
        {"MISSING_PARAM", "Parsing Error: Missing parameters.", "MISSING_PARAM"},
        {"MISSING_PARAM!", "Undefined server response: \nMISSING_PARAM!", "MISSING_PARAM!"},  // exact match only
        {"OBJ_CREATED_OK", "Object saved correctly.", "OBJ_CREATED_OK"},
        {"TBL_CREATED_OK", "Worksheet table created correctly.", "TBL_CREATED_OK"},
        {"OBJ_UPT_OK", "Object updated correctly.", "OBJ_UPT_OK"},
        {"OBJ_DEL_OK", "Object deleted from DB.", "OBJ_DEL_OK"},
        {"TIME_OUT", "Operation timed out, connection aborted. Check your internet connection and try again.", "TIME_OUT"},
        {"CONN_ERRORsomething broke", "something broke", "CONN_ERROR"},
        {"", "Undefined server response: \n", ""},
        {"<html>moved</html>", "Undefined server response: \n<html>moved</html>", "<html>moved</html>"},
        {"OBJ_DATA\nP_ENDTYPE\n[]", "Object data received correctly.", std::nullopt},
        {"TBL_DATA\nT_ENDTYPE\n[]", "Table data received correctly.", std::nullopt},
        {"TBLS_DATA\nTYPE_T_ENDTYPE\n[]", "All DB data received correctly.", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        processed.clear();
        raw.clear();
        log.Clear();
        // Called directly, without a server or a connector, so the elapsed time in the status is
        // the 1.5 given here.
        RemoteTableRequests::ProcessResponse(c.reply, 1.5f);
        EXPECT_EQ(RemoteTableRequests::currentStatus, c.status + " Time: 1.5");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.status + " Time: 1.5"));
        // Either the raw event or the data event is raised, not both. An empty reply still raises
        // a raw event with an empty string, which is why an optional and not an empty text marks
        // the data rows.
        if (c.rawEvent) {
            EXPECT_EQ(raw, std::vector<std::string>{*c.rawEvent});
            EXPECT_TRUE(processed.empty());
        } else {
            EXPECT_TRUE(raw.empty());
            EXPECT_EQ(processed.size(), 1u);
        }
    }
}

TEST_F(RemoteTables, DataRepliesAreSplitIntoMatchingNamesAndTexts) {
    struct Case {
        std::string reply;
        RemoteTableQuery query;
        std::vector<std::string> names;
        std::vector<std::string> jsons;
    };
    // One character after the marker is skipped, then a name runs up to _ENDTYPE and its text
    // follows after a line feed. In the first row this gives A with [1] and B with [2]. A second
    // _ENDTYPE within a piece ends the text, so what follows it is dropped. The marker with a
    // separator and nothing else is a valid reply with no tables.
    const Case cases[] = {
        {"TBLS_DATA\nTYPE_A_ENDTYPE\n[1]TYPE_B_ENDTYPE\n[2]", RemoteTableQuery::getAllTables, {"A", "B"}, {"[1]", "[2]"}},
        // Text between tables stays with the preceding table; the separator may be any character.
        {"TBLS_DATA TYPE_A_ENDTYPE\n[1]\nTYPE_B_ENDTYPE\n[2]\n", RemoteTableQuery::getAllTables, {"A", "B"},
         {"[1]\n", "[2]\n"}},
        {"TBLS_DATA\nTYPE_A_ENDTYPE\n[1]_ENDTYPE\ndropped", RemoteTableQuery::getAllTables, {"A"}, {"[1]"}},
        {"TBLS_DATA\n", RemoteTableQuery::getAllTables, {}, {}},
        {"TBL_DATA\nLevels_ENDTYPE\n[3]", RemoteTableQuery::getTable, {"Levels"}, {"[3]"}},
        {"OBJ_DATA:Player_ENDTYPE\n{\"a\":1}", RemoteTableQuery::getObjects, {"Player"}, {"{\"a\":1}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        processed.clear();
        RemoteTableRequests::ProcessResponse(c.reply, 0.25f);
        // One reply raises one event even when it holds several tables or none; the tables travel
        // together in the two lists.
        ASSERT_EQ(processed.size(), 1u);
        EXPECT_EQ(processed[0].query, c.query);
        EXPECT_EQ(processed[0].names, c.names);
        EXPECT_EQ(processed[0].jsons, c.jsons);
    }
}

TEST_F(RemoteTables, MalformedDataRepliesAreRejectedWithOneErrorLine) {
    const std::string cases[] = {
        "TBLS_DATA",                                      // nothing after the marker
        "TBL_DATA",
        "OBJ_DATA",
        "TBL_DATA\nLevels[3]",                            // name never closed
        "TBLS_DATA\nTYPE_A[1]",                           // piece without _ENDTYPE
        "TBLS_DATA\nTYPE_A_ENDTYPE\n[1]TYPE_B[2]",        // second piece without it: nothing half-delivered
        "TBLS_DATA\njunk before TYPE_A_ENDTYPE\n[1]",     // leading text without it
    };
    for (const std::string& reply : cases) {
        SCOPED_TRACE(reply);
        processed.clear();
        raw.clear();
        log.Clear();
        // Set by hand, as if a refresh were running, so that the cleared flag below can be put
        // down to the rejected reply.
        manager->SetIsDataUpdating(true);
        RemoteTableRequests::ProcessResponse(reply, 2.0f);
        EXPECT_TRUE(processed.empty());
        EXPECT_TRUE(raw.empty());
        // Exactly one line, so a reply with several tables is refused as a whole and not reported
        // piece by piece.
        EXPECT_EQ(ErrorLines(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "malformed reply rejected"));
        EXPECT_FALSE(manager->isDataUpdating());  // an unusable reply still ends the refresh
    }
}

// ---------------- the parser ----------------

TEST_F(RemoteTables, FourTableReplyIsReadUnderEnglishAndJapanese) {
    auto challenge = MakeRows(4, false, "7,8");
    // No built-in row is given this value here, and the built-in challenge table ends at row 3.
    // Level 4 with 9 enemies at the end of the test can therefore only be the online row.
    for (auto& row : challenge) row.enemyMax = 9;
    // The mapper ignores keys that name no field and leaves missing fields at their defaults.
    nlohmann::json arcade = nlohmann::json::parse(RowsJson(MakeRows(5, true, "")));
    for (auto& row : arcade) {
        row["comment"] = "not a field";
        row.erase("canon");
    }
    // The field was removed from the rows in the loop and now returns in row 1 alone. Row 0 must
    // read 0, the default, and row 1 must read 3, so a value cannot be carried from one row to
    // another.
    arcade[1]["canon"] = 3;
    const std::string reply = AllTables({
        {"ChallengeData", RowsJson(challenge)},
        {"ArcadeData", arcade.dump()},
        {"InformationJP_AN", R"([{"title":"お知らせ","message":"新しいステージ","url":"https://example.com/jp"}])"},
        {"InformationEN_AN", R"([{"title":"News","message":"New stages","url":"https://example.com/en"},
                                 {"title":"Two","extra":1}])"},
    });
    HttpTestServer server(reply);
    UseService(server.Url());
    auto* language = AutoLocalization::LocalizationData::Entity();
    ASSERT_NE(language, nullptr);

    // The same server and reply serve both languages. The reply holds the news of both, so the
    // language chosen before the refresh decides which one is taken: one item for Japanese, two
    // for English.
    for (const auto lang : {AutoLocalization::AvailableLanguage::English,
                            AutoLocalization::AvailableLanguage::Japanese}) {
        const bool jp = lang == AutoLocalization::AvailableLanguage::Japanese;
        SCOPED_TRACE(jp ? "Japanese" : "English");
        language->ChangeLanguage(lang);
        // Drops the tables adopted in the previous round. Without it the Japanese round could pass
        // on what the English round left behind.
        FreshTables();
        manager->SetIsDataUpdatingRequested(false);
        log.Clear();
        Refresh();
        EXPECT_FALSE(manager->isDataUpdating());
        EXPECT_TRUE(manager->isDataUpdatingRequested());

        const auto& news = Tables::informations();
        ASSERT_TRUE(news.has_value());
        if (jp) {
            ASSERT_EQ(news->size(), 1u);
            EXPECT_EQ((*news)[0].title, "お知らせ");
            EXPECT_EQ((*news)[0].message, "新しいステージ");
        } else {
            ASSERT_EQ(news->size(), 2u);
            EXPECT_EQ((*news)[0].url, "https://example.com/en");
            // The second English item has an unknown key and no address: the key is ignored and
            // the address reads as empty.
            EXPECT_EQ((*news)[1].title, "Two");
            EXPECT_EQ((*news)[1].url, "");
        }
        ASSERT_EQ(Tables::LevelDataList().size(), 4u);
        EXPECT_EQ(Tables::LevelMapData()[3], (std::vector<int>{7, 8}));
        ASSERT_EQ(Tables::ArcadeLevelDataList().size(), 5u);
        EXPECT_EQ(Tables::ArcadeLevelDataList()[0].canon, 0);
        EXPECT_EQ(Tables::ArcadeLevelDataList()[1].canon, 3);
        EXPECT_FALSE(Tables::ArcadeLevelMapData()[0].has_value());

        // One log message lists all four tables with their texts.
        EXPECT_EQ(log.Count("<color=yellow>All data tables retrieved from the cloud.\n</color>"), 1u);
        for (const char* name : {"ChallengeData", "ArcadeData", "InformationJP_AN", "InformationEN_AN"})
            EXPECT_TRUE(log.Contains(std::string("<color=blue>Table Name: ") + name + "</color>\n")) << name;
        EXPECT_TRUE(log.Contains("</color>\n[{\"title\":\"お知らせ\""));
        EXPECT_EQ(ErrorLines(), 0u);
    }

    // The next level set-up plays the online row.
    level_test::SetRun(morvane::AppGameMode::CHALLENGE, 4);
    morvane::LevelController::InitLevel();
    EXPECT_EQ(morvane::LevelController::currentLevelData.enemyMax, 9);
}

TEST_F(RemoteTables, ParserHandlesOnlyTheTablesItKnows) {
    struct Case {
        const char* name;
        RemoteTableQuery query;
        std::vector<std::string> names;
        // Whether the challenge rows end up in use, and how many news items exist afterwards. No
        // count means that the news were not set at all, which differs from a count of 0 for an
        // empty array that was read.
        bool challengeAdopted;
        std::optional<size_t> newsCount;
    };
    const std::string rows = RowsJson(MakeRows(3, false, "4"));
    // Table names are compared with their letter case, and news are taken only from a reply with
    // all tables. A reply with a single table may still bring challenge rows, while one with
    // objects changes nothing.
    const Case cases[] = {
        {"letter case differs", RemoteTableQuery::getAllTables, {"challengeData", "informationEN_AN"}, false, std::nullopt},
        {"other language's news", RemoteTableQuery::getAllTables, {"InformationJP_AN"}, false, std::nullopt},
        {"one table request", RemoteTableQuery::getTable, {"ChallengeData", "InformationEN_AN"}, true, std::nullopt},
        {"empty news array", RemoteTableQuery::getAllTables, {"InformationEN_AN"}, false, 0},
        {"other query", RemoteTableQuery::getObjects, {"ChallengeData"}, false, std::nullopt},
        {"no tables", RemoteTableQuery::getAllTables, {}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshTables();
        // The flag must be cleared in each case, also when no table was taken, since the parsing
        // of a reply ends the refresh.
        manager->SetIsDataUpdating(true);
        std::vector<std::string> jsons;
        for (const std::string& n : c.names) jsons.push_back(n.find("Information") != std::string::npos ? "[]" : rows);
        SpreadSheetUtils::ParseData(c.query, c.names, jsons);
        // Different addresses mean that an online table is in use in place of the built-in one.
        EXPECT_EQ(&Tables::LevelDataList() != &Tables::levelDataSheet.param, c.challengeAdopted);
        EXPECT_EQ(Tables::informations().has_value(), c.newsCount.has_value());
        if (c.newsCount) {
            EXPECT_EQ(Tables::informations()->size(), *c.newsCount);
        }
        EXPECT_FALSE(manager->isDataUpdating());
    }
}

// A table the mapper cannot read is refused whole with one error line naming it (and the row);
// the other tables of the reply are still handled.
TEST_F(RemoteTables, UnreadableTablesAreRefusedWholeAndTheRestIsHandled) {
    auto rows = nlohmann::json::parse(RowsJson(MakeRows(4, false, "5")));
    // Each bad variant is a copy of the good rows with one change. Rows count from 0 in the error
    // texts, so the change at index 2 is reported as row 2, while the level in the message about
    // map strings is one higher than its row.
    auto wrongType = rows;
    wrongType[2]["blockRate"] = "many";
    auto notObject = rows;
    notObject[1] = 17;
    struct Case {
        const char* table;
        std::string json;
        std::string error;
    };
    const Case cases[] = {
        {"ChallengeData", R"({"level":1})", "\"ChallengeData\" rejected: not a JSON array"},
        {"ChallengeData", R"([{"level":1,)", "\"ChallengeData\" rejected: not valid JSON"},
        {"ChallengeData", wrongType.dump(), "\"ChallengeData\" rejected: row 2: field \"blockRate\""},
        {"ChallengeData", notObject.dump(), "\"ChallengeData\" rejected: row 1: not an object"},
        {"ArcadeData", R"([{"level":0,"mapData":7}])", "\"ArcadeData\" rejected: row 0: field \"mapData\""},
        {"InformationEN_AN", "[{\"title\":\"bad \xff\xfe bytes\"}]", "\"InformationEN_AN\" rejected: not valid JSON"},
        {"InformationEN_AN", R"([{"title":["a"]}])", "\"InformationEN_AN\" rejected: row 0: field \"title\""},
        // The map strings are checked on adoption: a bad one anywhere refuses the whole table.
        {"ChallengeData", [&] { auto r = rows; r[3]["mapData"] = "1,two"; return r.dump(); }(),
         "\"ChallengeData\" rejected: row 3 (level 4): map string"},
    };
    // Put in before each case to tell two outcomes apart: refused news leave this item in place,
    // and accepted ones replace it.
    const MRVInformation earlier{"earlier", "", ""};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        FreshTables();
        Tables::SetInformations(std::vector<MRVInformation>{earlier});
        manager->SetIsDataUpdating(true);
        log.Clear();
        const bool news = std::string(c.table) == "InformationEN_AN";
        // A good table of the other kind travels in the same reply.
        const std::vector<std::string> names = {c.table, news ? "ChallengeData" : "InformationEN_AN"};
        const std::vector<std::string> jsons = {c.json, news ? rows.dump() : R"([{"title":"fresh"}])"};
        SpreadSheetUtils::ParseData(RemoteTableQuery::getAllTables, names, jsons);
        EXPECT_EQ(ErrorLines(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        ASSERT_TRUE(Tables::informations().has_value());
        if (news) {
            EXPECT_EQ(Tables::informations()->at(0).title, "earlier");
            // The good challenge table has 4 rows and the built-in one 3, so the size shows that
            // it was adopted.
            EXPECT_EQ(Tables::LevelDataList().size(), 4u);
        } else {
            EXPECT_EQ(Tables::informations()->at(0).title, "fresh");
            EXPECT_TRUE(BuiltInTablesInUse());
        }
        EXPECT_FALSE(manager->isDataUpdating());
    }
}

TEST_F(RemoteTables, TableNamedTwiceIsHandledInOrderAndNeverHalfAdopted) {
    const std::string four = RowsJson(MakeRows(4, false, "4"));
    const std::string five = RowsJson(MakeRows(5, false, "5"));
    // Both tables are valid, with 4 rows of map 4 and 5 rows of map 5. Five rows and the map 5
    // together mean that rows and maps come from the same table.
    SpreadSheetUtils::ParseData(RemoteTableQuery::getAllTables, {"ChallengeData", "ChallengeData"}, {four, five});
    EXPECT_EQ(Tables::LevelDataList().size(), 5u);  // the later one replaced the earlier whole
    EXPECT_EQ(Tables::LevelMapData()[0], (std::vector<int>{5}));

    // The first table is adopted before the second is found unreadable. The refusal must not take
    // the lists back to the 5 rows from before, nor leave rows of one table with maps of another.
    SpreadSheetUtils::ParseData(RemoteTableQuery::getAllTables, {"ChallengeData", "ChallengeData"}, {four, "[{"});
    EXPECT_EQ(Tables::LevelDataList().size(), 4u);  // the unreadable repeat left the good one in use
    EXPECT_EQ(Tables::LevelMapData().size(), 4u);
    EXPECT_EQ(Tables::LevelMapData()[0], (std::vector<int>{4}));
}

// Unknown keys are skipped even if they hold an object, null leaves a text empty, and an empty
// object still counts as a record. Three elements therefore give three items.
TEST(SpreadSheetJsonHelper, ReadsAnArrayOfRecordsByFieldName) {
    const auto items = morvane::SpreadSheetJsonHelper::JsonArray<MRVInformation>(
        R"([{"title":"a","url":"u","other":{"x":1}},{"message":null},{}])");
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 3u);
    EXPECT_EQ((*items)[0].title, "a");
    EXPECT_EQ((*items)[0].url, "u");
    EXPECT_EQ((*items)[1].message, "");
    // The second argument is optional and receives the reason for a refusal. Text after a complete
    // array is refused, while an empty array is a valid result with no items.
    std::string why;
    EXPECT_FALSE(morvane::SpreadSheetJsonHelper::JsonArray<MRVInformation>("[] trailing", &why).has_value());
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(morvane::SpreadSheetJsonHelper::JsonArray<MRVInformation>("[]")->empty());
}

// ---------------- faults of the exchange ----------------

// Replies without data leave the refresh to the waits' own limits; transport faults and unusable
// data end it. The built-in tables stay in use, and the password is never logged.
TEST_F(RemoteTables, FaultsEndTheRefreshWithTheBuiltInTablesIntact) {
    struct Case {
        const char* name;
        std::string body;
        // Compared as a prefix, because the time that ends the text varies from run to run.
        const char* status;  // the start of the status text
        bool stillUpdating;
    };
    // The time limit of these requests is not what ends them: each one gets a reply. Five of the
    // six leave the refresh flag set, and the malformed data reply alone clears it.
    const Case cases[] = {
        {"wrong password", "PASS_ERROR", "Error: password incorrect. Time: ", true},
        {"missing parameter", "MISSING_PARAM", "Parsing Error: Missing parameters. Time: ", true},
        {"reply to another query", "OBJ_UPT_OK", "Object updated correctly. Time: ", true},
        {"garbage", std::string("\x00\xff\x13garbage", 10), "Undefined server response: \n", true},
        {"echo of the request", "", "Undefined server response: \nECHO action=getAllTables&ssid=doc-release&pass=****", true},
        {"malformed framing", "TBLS_DATA\nTYPE_ChallengeData[]", "Malformed server response rejected.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler refers to the current case, which is sound because the server is local to
        // the loop body and is gone before the next case begins.
        HttpTestServer server([&](const std::string&, const std::string& body) {
            return HttpTestServer::Reply{200, c.body.empty() ? "ECHO " + body : c.body, ""};
        });
        UseService(server.Url());
        manager->SetIsDataUpdatingRequested(false);
        log.Clear();
        EXPECT_LT(Refresh(), 5.0);
        EXPECT_EQ(RemoteTableRequests::currentStatus.rfind(c.status, 0), 0u) << RemoteTableRequests::currentStatus;
        EXPECT_EQ(manager->isDataUpdating(), c.stillUpdating);
        EXPECT_TRUE(BuiltInTablesInUse());
        EXPECT_FALSE(PasswordLogged());
        // Five cases leave the flag set, so it is cleared by hand to let the next refresh start
        // from the same state.
        manager->SetIsDataUpdating(false);
    }
}

TEST_F(RemoteTables, ReplyOverTheCapIsANetworkError) {
    // 10 MiB, or 10485760 bytes, of a body that matches no marker. The size alone must turn it
    // into a connection error, and the refresh ends as it does when the server cannot be reached.
    HttpTestServer server(std::string(10 * 1024 * 1024, 'x'));
    UseService(server.Url());
    Refresh();
    EXPECT_EQ(raw, std::vector<std::string>{"CONN_ERROR"});
    EXPECT_NE(RemoteTableRequests::currentStatus.find(" seconds: reply too large Time: "), std::string::npos)
        << RemoteTableRequests::currentStatus;
    EXPECT_FALSE(manager->isDataUpdating());
}

TEST_F(RemoteTables, ConnectionRefusedEndsTheRefresh) {
    // Nothing is listening on the port, so the connection is refused at once and the time-out
    // plays no part.
    UseService("http://127.0.0.1:" + std::to_string(testing_support::FreePort()) + "/exec");
    Refresh();
    EXPECT_EQ(raw, std::vector<std::string>{"CONN_ERROR"});
    EXPECT_EQ(RemoteTableRequests::currentStatus.rfind("Connection error after ", 0), 0u);
    EXPECT_FALSE(manager->isDataUpdating());
    EXPECT_TRUE(BuiltInTablesInUse());
}

TEST_F(RemoteTables, TimeOutRunsInScaledTimeAndStandsStillAtTimeScaleZero) {
    RawTcpServer server(RawTcpServer::Silent());
    UseService(server.Url());
    engine::Time::SetTimeScale(0);
    engine->Step(0.5f);  // the request's first test adds this frame's (unscaled: none) time
    manager->UpdateDataBackground();
    // These frames run back to back, without the pauses of RunRequest. Real time therefore stays
    // short, and the transport's own limit in real time does not end the request first.
    engine->StepFrames(40, 0.5f);  // 20 s of frames, none of it scaled
    EXPECT_TRUE(raw.empty());
    engine::Time::SetTimeScale(1);
    // The count starts now: 19 frames of 0.5 s give 9.5 s, which is below the limit of 10, and the
    // next frame reaches it. The status ends with the same 10.
    engine->StepFrames(19, 0.5f);  // 9.5 s
    EXPECT_TRUE(raw.empty());
    engine->StepFrames(1, 0.5f);
    EXPECT_EQ(raw, std::vector<std::string>{"TIME_OUT"});
    EXPECT_EQ(RemoteTableRequests::currentStatus,
              "Operation timed out, connection aborted. Check your internet connection and try again. Time: 10");
    EXPECT_TRUE(manager->isDataUpdating());  // the boot scene's wait ends it
    EXPECT_TRUE(BuiltInTablesInUse());
}

// A peer that stalls cannot hold the request past the time-out even while scaled time stands
// still: the transport's own limits (in real time, as long as the time-out) end it.
TEST_F(RemoteTables, StalledServersEndAtTheTimeOutInRealTime) {
    struct Case {
        const char* name;
        // Starts the server of the case and returns its address. It is called inside the loop, so
        // one server exists at a time.
        std::function<std::string()> start;
    };
    // These own the servers beyond the call of the lambda that made them; a server local to the
    // lambda would be gone before the request reached it.
    std::unique_ptr<RawTcpServer> raw1;
    std::unique_ptr<testing_support::SilentPort> silentPort;
    const Case cases[] = {
        {"never answers",
         [&] {
             raw1 = std::make_unique<RawTcpServer>(RawTcpServer::Silent());
             return raw1->Url();
         }},
        {"drips a byte every 50 ms",
         [&] {
             raw1 = std::make_unique<RawTcpServer>(RawTcpServer::Drip(50));
             return raw1->Url();
         }},
        {"never accepts",
         [&] {
             silentPort = std::make_unique<testing_support::SilentPort>();
             return silentPort->Url();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseService(c.start(), PASSWORD, "0.4");
        manager->SetIsDataUpdatingRequested(false);
        manager->SetIsDataUpdating(false);
        raw.clear();
        // With scaled time at a halt, the connector's own count cannot advance. The end must
        // therefore come from the transport, which is why the event is CONN_ERROR and not
        // TIME_OUT.
        engine::Time::SetTimeScale(0);
        const double seconds = Refresh(1.0f / 60.0f, 5.0);
        // Slightly below the 0.4 s of the setting, to leave room for differences between clocks.
        // An end well before that would mean that the request failed for another reason.
        EXPECT_GE(seconds, 0.35);
        EXPECT_LT(seconds, 3.0);  // well before the 5 s bound of the loop
        EXPECT_EQ(raw, std::vector<std::string>{"CONN_ERROR"});
        EXPECT_FALSE(manager->isDataUpdating());
        // Closed only after the checks, once the request has ended, so that closing the server
        // cannot be what ended it.
        raw1.reset();
        silentPort.reset();
    }
}

TEST_F(RemoteTables, NoAddressOrAnUnsafeAddressMakesNoRequest) {
    struct Case {
        std::string url;
        std::string password;
        const char* warning;  // nothing: an information line only
    };
    // Without an address there is one quiet outcome and no warning. The other two are plain http
    // addresses beyond this machine, where the request is refused because it would carry the
    // password unencrypted. The loopback servers of the other tests use http as well and are
    // accepted.
    const Case cases[] = {
        {"", PASSWORD, nullptr},
        {"http://example.invalid/exec", PASSWORD, "refused: the password is sent only over https"},
        {"http://10.0.0.1/exec", PASSWORD, "refused: the password is sent only over https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        UseService(c.url, c.password);
        manager->SetIsDataUpdatingRequested(false);
        log.Clear();
        // The call has to settle everything by itself: no frame is run before the checks, so the
        // refresh must already be over when it returns.
        manager->UpdateDataBackground();
        EXPECT_FALSE(manager->isDataUpdating());
        // The refresh still counts as requested, so a caller waiting for that flag is not held up
        // when no request could be made.
        EXPECT_TRUE(manager->isDataUpdatingRequested());
        // UseService removed the connector of the previous case, so a null request here cannot be
        // confused with an older one.
        EXPECT_EQ(RemoteTableConnector::Instance()->www, nullptr);
        size_t warnings = 0;
        for (const auto& line : log.Lines()) warnings += line.level == engine::LogLevel::Warning;
        EXPECT_EQ(warnings, c.warning ? 1u : 0u);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        }
        EXPECT_EQ(ErrorLines(), 0u);
        EXPECT_FALSE(PasswordLogged());
        EXPECT_TRUE(BuiltInTablesInUse());
    }
}

TEST_F(RemoteTables, ConnectorBelongsToTheSceneOfItsFirstRequest) {
    // A reply without tables is enough here: it still raises one data event, which is what the
    // last check counts.
    HttpTestServer server("TBLS_DATA\n");
    UseService(server.Url());
    engine->scenes.Register("Boot", [](engine::Engine&) {});
    engine->scenes.Register("Other", [](engine::Engine&) {});
    engine->scenes.LoadSceneNow("Boot");
    RemoteTableConnector* first = RemoteTableConnector::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "RemoteTableConnector");
    // A second call gives the same connector and does not create another.
    EXPECT_EQ(RemoteTableConnector::Instance(), first);
    // The raw pointer would dangle after the scene change. The reference can still be tested then,
    // and it reads as empty once its object is gone.
    const engine::Ref<RemoteTableConnector> firstRef(first);
    // No frame is run between this request and the scene change, so it is still pending when its
    // connector goes.
    SpreadSheetUtils::GetAllTables(true);
    engine->scenes.LoadSceneNow("Other");  // the request in progress is dropped without a report
    // These frames would deliver a late report if the dropped request still had a way to send one.
    Step(3);
    EXPECT_TRUE(processed.empty());
    EXPECT_TRUE(raw.empty());
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(engine->Find("RemoteTableConnector"), nullptr);
    // Asking again creates a new connector in the scene that is now loaded.
    ASSERT_NE(RemoteTableConnector::Instance(), nullptr);
    EXPECT_NE(engine->Find("RemoteTableConnector"), nullptr);
    SpreadSheetUtils::GetAllTables(true);
    RunRequest();
    // One event in total: the second request reported, and the dropped one added nothing even
    // after more frames had passed.
    EXPECT_EQ(processed.size(), 1u);
}

}  // namespace
}  // namespace remote_test
