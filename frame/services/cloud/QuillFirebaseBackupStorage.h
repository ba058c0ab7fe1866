#pragma once
// Per-player backup items: each write is a new pushed child of the player's "data" node.
#include <memory>
#include <string>

#include "frame/services/cloud/QuillFirebaseAuth.h"
#include "frame/services/cloud/QuillFirebaseRealtimeDB.h"

namespace Quillstone::External {

class QuillFirebaseBackupStorage {
public:
    QuillFirebaseBackupStorage(std::shared_ptr<QuillFirebaseAuth> firebaseAuth,
                               std::shared_ptr<QuillFirebaseRealtimeDB> firebaseRealtimeDB)
        : _firebaseAuth(std::move(firebaseAuth)), _firebaseRealtimeDB(std::move(firebaseRealtimeDB)) {}

    DatabaseNode PlayersReference() const;
    DatabaseNode CreateNewDataItem() const;
    void WriteData(const std::string& data) const;

private:
    std::shared_ptr<QuillFirebaseAuth> _firebaseAuth;
    std::shared_ptr<QuillFirebaseRealtimeDB> _firebaseRealtimeDB;
};

}  // namespace Quillstone::External
