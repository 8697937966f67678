/*
 * Saves and loads the last play date, then hands over to the derived class: the report after a
 * save, the date check after a load.
 */
#include "records/mrv_global_score_info_base.hpp"

#include "engine/storage/save_store.hpp"
#include "records/record_storage.hpp"

namespace morvane {

using engine::SaveStore;
namespace rs = record_storage;

MRVGlobalScoreInfoBase::MRVGlobalScoreInfoBase() : lastPlayDate(engine::DateTime::Now()) {}

std::string MRVGlobalScoreInfoBase::GetFileKey(std::string_view key) const { return rs::FileKey(filename, key); }

void MRVGlobalScoreInfoBase::saveData() {
    SaveStore::WriteScope scope;
    SaveStore::SaveDateTime(lastPlayDate, GetFileKey("lastPlayDate"));
    updateAchivementAndLeadersBoard();
}

void MRVGlobalScoreInfoBase::loadData() {
    lastPlayDate = rs::ReadDateTime(GetFileKey("lastPlayDate"), engine::DateTime::Now());
    CheckDateChange();
}

// Only the calendar date counts: 23:59 and 00:01 two minutes later differ, 00:01 and 23:59 of one
// day do not.
bool MRVGlobalScoreInfoBase::isDateChange() const { return !lastPlayDate.SameDate(engine::DateTime::Now()); }

}  // namespace morvane
