// One writer per data folder: FolderLock holds an advisory lock on the lock file TURVANE.LCK in
// the folder for as long as the program may write. The file's text says which program holds it
// and since when, for the message a second program shows. The system releases the lock when its
// holder ends, however it ends, so a lock file left by a program that is gone never blocks.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/data_folder.hpp"
#include "base/result.hpp"

namespace turvane::base {

inline constexpr std::string_view kLockFileName = "TURVANE.LCK";

class FolderLock {
  public:
    // Takes the folder's lock for `program` ("turvane", "turvane-cli import"). Refused with the
    // message naming the holder when another program holds it, and with the reason when the lock
    // cannot be taken (the lock file a link, a folder or another program's file, the folder
    // read-only): a writer that cannot lock writes nothing. A missing folder gives a lock not held,
    // as nothing can be written there.
    static Result<FolderLock> take(const DataFolder& folder, std::string_view program);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool held() const { return fd_ >= 0; }

  private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace turvane::base
