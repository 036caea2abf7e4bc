#include "horsedb/horse_file.hpp"

#include <string>
#include <vector>

#include "base/cp932.hpp"
#include "base/text_file.hpp"

namespace turvane::horsedb {

using base::Failure;
using base::Text;

namespace {

Text count_text(std::size_t n) {
    const std::string digits = std::to_string(n);
    return Text(digits.begin(), digits.end());
}

Failure horse_file_missing() {
    return {U"馬データファイルが見つかりません"};
}
Failure id_file_missing() {
    return {U"IDデータファイルが見つかりません"};
}

Failure horse_file_too_large(std::size_t records) {
    return {U"馬データが容量(12000頭)を超えています(" + count_text(records) +
            U"頭)。UDATA.BAS を減量してから、やり直してください。"};
}
Failure id_file_too_large(std::size_t records) {
    return {U"IDデータが容量(21000件)を超えています(" + count_text(records) +
            U"件)。UID.BAS を減量してから、やり直してください。"};
}

// Reads the lines of a file and decodes each into its record. Empty lines are dropped unless
// keep_empty is set; the file is refused whole when more records remain than the capacity.
template <class Record>
base::Result<std::vector<Record>> load_records(const std::filesystem::path& path, bool keep_empty,
                                               std::size_t capacity, Failure (*missing)(),
                                               Failure (*too_large)(std::size_t)) {
    const auto bytes = base::read_bytes(path);
    if (!bytes)
        return missing();
    std::vector<std::string> lines = base::split_lines(*bytes);
    if (!keep_empty)
        std::erase_if(lines, [](const std::string& line) { return line.empty(); });
    if (lines.size() > capacity)
        return too_large(lines.size());
    std::vector<Record> records;
    records.reserve(lines.size());
    for (const std::string& line : lines)
        records.push_back(Record{base::decode_cp932(line)});
    return records;
}

// Each record encoded and followed by CR LF.
template <class Record>
std::string file_bytes_of(const std::vector<Record>& records) {
    std::string bytes;
    for (const Record& record : records) {
        bytes += base::encode_cp932(record.text);
        bytes += "\r\n";
    }
    return bytes;
}

base::Result<HorseTable> load_horse_table(const std::filesystem::path& path, bool keep_empty) {
    auto records = load_records<HorseRecord>(path, keep_empty, kHorseTableCapacity,
                                             horse_file_missing, horse_file_too_large);
    if (!records)
        return Failure{records.message()};
    HorseTable table(std::move(*records));
    table.set_path(path);
    return table;
}

}  // namespace

base::Outcome HorseTable::append(HorseRecord record) {
    if (records_.size() >= kHorseTableCapacity) {
        return Failure{
            U"馬データが容量(12000頭)に達しました。データ管理画面でUD(馬データ)削除を実行してく"
            U"ださい。"};
    }
    records_.push_back(std::move(record));
    return base::success();
}

std::string HorseTable::file_bytes() const {
    return file_bytes_of(records_);
}

std::string IdTable::file_bytes() const {
    return file_bytes_of(records_);
}

base::Outcome IdTable::append(IdRecord record) {
    if (records_.size() >= kIdTableCapacity) {
        return Failure{U"IDデータが容量(21000件)に達しました。UID.BAS を減量してください。"};
    }
    records_.push_back(std::move(record));
    return base::success();
}

base::Result<HorseTable> UDLOAD(const base::DataFolder& folder) {
    return UDLOAD(folder.path_of(kHorseFileName));
}

base::Result<HorseTable> UDLOAD(const std::filesystem::path& path) {
    return load_horse_table(path, false);
}

base::Result<HorseTable> ULOAD(const std::filesystem::path& path) {
    return load_horse_table(path, true);
}

base::Result<IdTable> IDLOAD(const base::DataFolder& folder) {
    return IDLOAD(folder.path_of(kIdFileName));
}

base::Result<IdTable> IDLOAD(const std::filesystem::path& path) {
    auto records =
        load_records<IdRecord>(path, false, kIdTableCapacity, id_file_missing, id_file_too_large);
    if (!records)
        return Failure{records.message()};
    return IdTable(std::move(*records));
}

base::Outcome write_horse_file(const HorseTable& table) {
    return write_horse_file(table, table.path());
}

// A table grown past its capacity is not written: the file could not be loaded again.
base::Outcome write_horse_file(const HorseTable& table, const std::filesystem::path& path) {
    if (table.horse_count() > kHorseTableCapacity)
        return horse_file_too_large(table.horse_count());
    return base::write_bytes_atomic(path, table.file_bytes());
}

base::Outcome write_id_file(const IdTable& table, const std::filesystem::path& path) {
    if (table.id_count() > kIdTableCapacity)
        return id_file_too_large(table.id_count());
    return base::write_bytes_atomic(path, table.file_bytes());
}

base::Outcome write_id_file(const IdTable& table, const base::DataFolder& folder) {
    return write_id_file(table, folder.path_of(kIdFileName));
}

base::Outcome stage_horse_file(base::FolderCommit& commit, const HorseTable& table) {
    if (table.horse_count() > kHorseTableCapacity)
        return horse_file_too_large(table.horse_count());
    return commit.stage(table.path(), table.file_bytes());
}

base::Outcome stage_id_file(base::FolderCommit& commit, const IdTable& table,
                            const base::DataFolder& folder) {
    if (table.id_count() > kIdTableCapacity)
        return id_file_too_large(table.id_count());
    return commit.stage(folder.path_of(kIdFileName), table.file_bytes());
}

}  // namespace turvane::horsedb
