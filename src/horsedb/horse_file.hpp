// The horse file UDATA.BAS and the ID file UID.BAS in memory: HorseTable and IdTable, their
// loaders (UDLOAD, ULOAD, IDLOAD) and the whole-file write-back.
//
// Records are numbered from 1 in file order. A load keeps every line as its record; a file
// holding more records than its table's capacity is refused whole with a status-line message, so
// no record is ever cut off. The write-back writes every record, each followed by CR LF, and
// replaces the file atomically; a record never edited keeps its bytes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/data_folder.hpp"
#include "base/folder_commit.hpp"
#include "base/result.hpp"
#include "horsedb/horse_record.hpp"

namespace turvane::horsedb {

inline constexpr std::size_t kHorseTableCapacity = 12000;
inline constexpr std::size_t kIdTableCapacity = 21000;

// The file names inside the data folder.
inline constexpr std::string_view kHorseFileName = "UDATA.BAS";
inline constexpr std::string_view kIdFileName = "UID.BAS";

// Every HorseRecord of UDATA.BAS, in file order.
class HorseTable {
  public:
    HorseTable() = default;
    explicit HorseTable(std::vector<HorseRecord> records) : records_(std::move(records)) {}

    std::size_t horse_count() const { return records_.size(); }
    static constexpr std::size_t capacity() { return kHorseTableCapacity; }

    // Record i, 1 to horse_count.
    HorseRecord& record(std::size_t i) { return records_.at(i - 1); }
    const HorseRecord& record(std::size_t i) const { return records_.at(i - 1); }

    // Appends a new horse at the end; refused when the table is full.
    base::Outcome append(HorseRecord record);

    // Every record, for the screens that walk, reorder or remove them.
    std::vector<HorseRecord>& records() { return records_; }
    const std::vector<HorseRecord>& records() const { return records_; }

    // The file text: each record encoded and followed by CR LF.
    std::string file_bytes() const;

    // The file the table was loaded from; the recomputation writes it back there.
    const std::filesystem::path& path() const { return path_; }
    void set_path(std::filesystem::path path) { path_ = std::move(path); }

  private:
    std::vector<HorseRecord> records_;
    std::filesystem::path path_;
};

// Every IdRecord of UID.BAS, in file order.
class IdTable {
  public:
    IdTable() = default;
    explicit IdTable(std::vector<IdRecord> records) : records_(std::move(records)) {}

    std::size_t id_count() const { return records_.size(); }
    static constexpr std::size_t capacity() { return kIdTableCapacity; }

    // Record i, 1 to id_count.
    IdRecord& record(std::size_t i) { return records_.at(i - 1); }
    const IdRecord& record(std::size_t i) const { return records_.at(i - 1); }

    // Appends a new ID record at the end; refused when the table is full.
    base::Outcome append(IdRecord record);

    std::vector<IdRecord>& records() { return records_; }
    const std::vector<IdRecord>& records() const { return records_; }

    // The file text: each record encoded and followed by CR LF.
    std::string file_bytes() const;

  private:
    std::vector<IdRecord> records_;
};

// The loads from the data folder check the file against its layout first (line ends, encoding,
// record length, run dates, the ID records' birth year) and refuse it at its first bad line, so
// that a damaged file is never worked on nor written back. The loads from a path read the lines as
// they are, for files the program did not take from its folder.

// Loads UDATA.BAS; empty lines anywhere in the file are dropped. The table remembers the path.
base::Result<HorseTable> UDLOAD(const base::DataFolder& folder);
base::Result<HorseTable> UDLOAD(const std::filesystem::path& path);

// The main screen's loader: the same file, but every line read is a record, empty or not.
base::Result<HorseTable> ULOAD(const base::DataFolder& folder);
base::Result<HorseTable> ULOAD(const std::filesystem::path& path);

// Loads UID.BAS; empty lines are dropped.
base::Result<IdTable> IDLOAD(const base::DataFolder& folder);
base::Result<IdTable> IDLOAD(const std::filesystem::path& path);
// The ID file where one is needed only to show more: a missing file is an empty table, one the
// check refuses is the refusal, which the caller shows.
base::Result<IdTable> IDLOAD_if_present(const base::DataFolder& folder);

// Replaces the file with records 1 to the count, each as its text followed by CR LF; nothing is
// added or trimmed. The first form writes to the path the table was loaded from.
base::Outcome write_horse_file(const HorseTable& table);
base::Outcome write_horse_file(const HorseTable& table, const std::filesystem::path& path);
base::Outcome write_id_file(const IdTable& table, const std::filesystem::path& path);
base::Outcome write_id_file(const IdTable& table, const base::DataFolder& folder);

// The same files staged into a commit that replaces them together with others.
base::Outcome stage_horse_file(base::FolderCommit& commit, const HorseTable& table);
base::Outcome stage_id_file(base::FolderCommit& commit, const IdTable& table,
                            const base::DataFolder& folder);

}  // namespace turvane::horsedb
