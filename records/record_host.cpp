/*
 * Holds the process's single host pointer, null until set; the host is not owned here.
 */
#include "records/record_host.hpp"

namespace morvane {
namespace {
IMRVRecordHost*& HostRef() {
    static IMRVRecordHost* host = nullptr;
    return host;
}
}  // namespace

IMRVRecordHost* GetRecordHost() { return HostRef(); }
void SetRecordHost(IMRVRecordHost* host) { HostRef() = host; }

}  // namespace morvane
