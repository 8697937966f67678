#pragma once
// Sends one remote-table request at a time and watches it, once per frame in scaled time, with a
// time-out. Made on demand on its own scene object, which the next scene load destroys (a
// request still in progress is then dropped without a report).
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/net/http_request.hpp"

namespace morvane {

class RemoteTableConnector : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "RemoteTableConnector";

    // Copies the address, password and time-out from the manager's settings.
    RemoteTableConnector();

    // The live connector; a new one (on a new scene object) when there is none. Nothing when no
    // engine runs.
    static RemoteTableConnector* Instance();

    // Adds "ssid" and "pass" and starts the request. An empty address makes no request, and a
    // password is sent only over https or to a loopback address: either way the refresh ends at once.
    void CreateRequest(engine::HttpForm form);

    std::string webServiceUrl;
    std::string servicePassword;
    float timeOutLimit = 10.0f;
    // The request in progress, replaced by each new request.
    std::unique_ptr<engine::HttpRequest> www;

private:
    engine::Routine ExecuteRequest(engine::HttpForm form);
    static void EndRefresh();

    engine::RoutineHandle running_;
    static inline engine::Ref<RemoteTableConnector> instance_;
};

}  // namespace morvane
