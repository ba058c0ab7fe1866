/*
 * Writes backup text below environment node/players/user id/data, building the path from the
 * sign-in's user id.
 */
#include "frame/services/cloud/QuillFirebaseBackupStorage.h"

#include "frame/DebugLog.h"

namespace Quillstone::External {

DatabaseNode QuillFirebaseBackupStorage::PlayersReference() const {
    return _firebaseRealtimeDB ? _firebaseRealtimeDB->GetChild("players") : DatabaseNode();
}

DatabaseNode QuillFirebaseBackupStorage::CreateNewDataItem() const {
    // With no user id, Child refuses the empty segment; the invalid node passes through the rest
    // of the chain and SetValue sends nothing.
    return PlayersReference().Child(_firebaseAuth ? _firebaseAuth->FirestoreUID : std::string()).Child("data").Push();
}

void QuillFirebaseBackupStorage::WriteData(const std::string& data) const {
    if (!_firebaseRealtimeDB || !_firebaseRealtimeDB->Initialized) {
        DebugLog::Log("Cannot write data because firebase is not initialized!", true);
        return;
    }
    CreateNewDataItem().SetValue(data);
}

}  // namespace Quillstone::External
