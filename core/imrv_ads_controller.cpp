#include "core/imrv_ads_controller.hpp"

#include "engine/core/log.hpp"

namespace morvane {
namespace {
IMRVAdsController*& Current() {
    static IMRVAdsController* c = nullptr;
    return c;
}
}  // namespace

IMRVAdsController* IMRVAdsController::Registered() {
    if (!Current()) engine::Log::Error("MRVAdsController Instance Error");
    return Current();
}
void IMRVAdsController::Register(IMRVAdsController* controller) { Current() = controller; }
void IMRVAdsController::Withdraw(IMRVAdsController* controller) {
    if (Current() == controller) Current() = nullptr;
}

}  // namespace morvane
