/*
 * Turns a form into one HTTP request and passes the outcome to
 * RemoteTableRequests::ProcessResponse. CreateRequest checks the address and password, builds the
 * request in www and starts ExecuteRequest, which polls it once per frame until it is done or the
 * time limit is reached. The routine works on www by reference, so it must be stopped before www
 * is replaced.
 */
#include "remote/remote_table_connector.hpp"

#include "core/mrv_game_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "remote/remote_table_requests.hpp"

namespace morvane {

// Copied once: a later change of the manager's settings does not reach this connector by itself.
// The spreadsheet ID, in contrast, is read for each request.
RemoteTableConnector::RemoteTableConnector()
    : webServiceUrl(MRVGameManager::SPREADSHEET_URL()),
      servicePassword(MRVGameManager::SPREADSHEET_PW()),
      timeOutLimit(MRVGameManager::SpreadsheetTimeOut()) {}

RemoteTableConnector* RemoteTableConnector::Instance() {
    if (!instance_) {
        if (!engine::Engine::Exists()) {
            engine::Log::Error("Remote tables: no engine to make the connector on");
            return nullptr;
        }
        engine::Engine& e = engine::Engine::Get();
        engine::Engine::Batch batch(e);
        instance_ = e.CreateObject(OBJECT_NAME)->AddComponent<RemoteTableConnector>();
    }
    return instance_.Get();
}

void RemoteTableConnector::EndRefresh() {
    if (MRVGameManager* m = MRVGameManager::Instance()) m->SetIsDataUpdating(false);
}

void RemoteTableConnector::CreateRequest(engine::HttpForm form) {
    if (webServiceUrl.empty()) {
        engine::Log::Info("Remote tables: no service address is set; the built-in tables stay");
        EndRefresh();
        return;
    }
    // An empty password skips this check. Both refusals return before the running request is
    // stopped, so that one goes on.
    if (!servicePassword.empty() && !engine::HttpRequest::MayCarrySecret(webServiceUrl)) {
        engine::Log::Warning("Remote tables: request to " + webServiceUrl +
                             " refused: the password is sent only over https or to a loopback address");
        EndRefresh();
        return;
    }
    // Must come before the status below, so that a password contained in the address is masked
    // there.
    RemoteTableRequests::SetSecret(servicePassword);
    form.push_back({"ssid", MRVGameManager::GetSpreadsheetID()});
    form.push_back({"pass", servicePassword});
    RemoteTableRequests::UpdateStatus("Establishing Connection at URL " + webServiceUrl);

    // A new request replaces the one in progress, which is dropped without a report.
    StopRoutine(running_);
    engine::HttpOptions options;
    options.connectTimeout = timeOutLimit;
    options.idleTimeout = timeOutLimit;
    options.totalTimeout = timeOutLimit;
    options.confidential = !servicePassword.empty();
    // Destroys the previous request, which is why its routine is stopped first. The form has to be
    // read here, before the next line moves it away.
    www = std::make_unique<engine::HttpRequest>(webServiceUrl, form, options);
    running_ = StartRoutine(ExecuteRequest(std::move(form)));
}

engine::Routine RemoteTableConnector::ExecuteRequest(engine::HttpForm /*form*/) {
    engine::HttpRequest& request = *www;
    request.Send();
    float elapsed = 0;
    // A request that is already done after this poll skips the loop and reports an elapsed time of
    // 0.
    request.Poll();
    while (!request.isDone()) {
        elapsed += engine::Time::deltaTime();
        // With a limit of 10 and frames of 0.5, the twentieth pass reaches 10 and aborts.
        if (elapsed >= timeOutLimit) {
            request.Abort();
            RemoteTableRequests::ProcessResponse(std::string(RemoteTableRequests::MSG_TIME_OUT), elapsed);
            co_return;
        }
        co_await engine::NextFrame{};
        request.Poll();
    }
    if (request.isNetworkError()) {
        // The refresh ends before the report, so callbacks already see it ended. ProcessResponse
        // cuts the marker off again and shows the rest as the status.
        EndRefresh();
        RemoteTableRequests::ProcessResponse(std::string(RemoteTableRequests::MSG_CONN_ERR) + "Connection error after " +
                                                 engine::math::FloatToString(elapsed) + " seconds: " + request.error(),
                                             elapsed);
        co_return;
    }
    RemoteTableRequests::ProcessResponse(request.text(), elapsed);
}

}  // namespace morvane
