/*
 * Keeps one unowned controller pointer in a function-local static shared by registration,
 * withdrawal and both lookups.
 */
#include "core/imrv_ads_controller.hpp"

#include "engine/core/log.hpp"

namespace morvane {
namespace {
IMRVAdsController*& Slot() {
    static IMRVAdsController* c = nullptr;
    return c;
}
}  // namespace

IMRVAdsController* IMRVAdsController::Registered() {
    if (!Slot()) engine::Log::Error("MRVAdsController Instance Error");
    return Slot();
}
IMRVAdsController* IMRVAdsController::Current() { return Slot(); }
void IMRVAdsController::Register(IMRVAdsController* controller) { Slot() = controller; }
void IMRVAdsController::Withdraw(IMRVAdsController* controller) {
    // A controller that goes after another has registered must not clear the newer one's entry.
    if (Slot() == controller) Slot() = nullptr;
}

}  // namespace morvane
