#include "horsedb/horse_file.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/cp932.hpp"
#include "base/file_check.hpp"
#include "base/text_file.hpp"

namespace turvane::horsedb {

using base::Failure;
using base::Text;
using base::TextView;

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

// The layout a file is checked against: its longest line in bytes and the fault of one of its
// records, if any.
template <class Record>
struct Layout {
    std::string_view name;
    std::size_t max_line_bytes;
    std::optional<Text> (*record_fault)(const Record&);
};

// A record shorter or a little longer than its layout is read by the reading rules (a field past
// the end yields what exists, missing run slots are empty), so only its fields are checked: every
// dated run whose date is there whole is "YYMM.DD"; an undated run ("????", "****", blank) passes
// whatever it holds. A line far beyond the layout is refused by the byte check.
std::optional<Text> horse_record_fault(const HorseRecord& record) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const Text date =
            record.field({kHeaderLength + kSlotLength * static_cast<std::size_t>(slot - 1) + 3, 7});
        if (date.size() == 7 && base::numeric_value(date) != 0 && !base::is_date_text(date))
            return U"第" + count_text(static_cast<std::size_t>(slot)) +
                   U"走の日付が YYMM.DD ではありません";
    }
    return std::nullopt;
}

// The birth year, where the record holds it, is digits.
std::optional<Text> id_record_fault(const IdRecord& record) {
    const Text birth_yy = record.field(id_field::birth_yy);
    if (!birth_yy.empty() && !base::all_digits(birth_yy))
        return Text(U"生年(53-54文字目)が数字ではありません");
    return std::nullopt;
}

// Two bytes a character at most.
constexpr Layout<HorseRecord> kHorseLayout{kHorseFileName, 2 * kHorseRecordLength,
                                           horse_record_fault};
constexpr Layout<IdRecord> kIdLayout{kIdFileName, 2 * kIdRecordLength, id_record_fault};

Failure horse_file_too_large(std::size_t records) {
    return {U"馬データが容量(12000頭)を超えています(" + count_text(records) +
            U"頭)。UDATA.BAS を減量してから、やり直してください。"};
}
Failure id_file_too_large(std::size_t records) {
    return {U"IDデータが容量(21000件)を超えています(" + count_text(records) +
            U"件)。UID.BAS を減量してから、やり直してください。"};
}

// Reads the lines of a file and keeps each as its record. Empty lines are dropped unless
// keep_empty is set; the file is refused whole when more records remain than the capacity, and,
// when a layout is given, at its first line that does not fit the layout.
template <class Record>
base::Result<std::vector<Record>> load_records(const std::filesystem::path& path, bool keep_empty,
                                               std::size_t capacity, Failure (*missing)(),
                                               Failure (*too_large)(std::size_t),
                                               const Layout<Record>* layout) {
    const auto bytes = base::read_data_file(path, missing());
    if (!bytes)
        return Failure{bytes.message()};
    if (layout != nullptr) {
        if (auto fault = base::check_text_bytes(*bytes, layout->max_line_bytes))
            return base::refused_file(layout->name, *fault);
    }
    std::vector<std::string> lines = base::split_lines(*bytes);
    const std::size_t count =
        keep_empty ? lines.size()
                   : lines.size() - static_cast<std::size_t>(std::count_if(
                                        lines.begin(), lines.end(),
                                        [](const std::string& line) { return line.empty(); }));
    if (count > capacity)
        return too_large(count);
    std::vector<Record> records;
    records.reserve(count);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() && !keep_empty)
            continue;
        Record record = Record::from_bytes(std::move(lines[i]));
        if (layout != nullptr && !record.empty()) {
            if (auto what = layout->record_fault(record))
                return base::refused_file(layout->name, base::LineFault{i + 1, std::move(*what)});
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Each record's bytes followed by CR LF.
template <class Record>
std::string file_bytes_of(const std::vector<Record>& records) {
    std::size_t size = 0;
    for (const Record& record : records)
        size += record.bytes().size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const Record& record : records) {
        bytes += record.bytes();
        bytes += "\r\n";
    }
    return bytes;
}

base::Result<HorseTable> load_horse_table(const std::filesystem::path& path, bool keep_empty,
                                          const Layout<HorseRecord>* layout) {
    auto records = load_records<HorseRecord>(path, keep_empty, kHorseTableCapacity,
                                             horse_file_missing, horse_file_too_large, layout);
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
    return load_horse_table(folder.path_of(kHorseFileName), false, &kHorseLayout);
}

base::Result<HorseTable> UDLOAD(const std::filesystem::path& path) {
    return load_horse_table(path, false, nullptr);
}

base::Result<HorseTable> ULOAD(const base::DataFolder& folder) {
    return load_horse_table(folder.path_of(kHorseFileName), true, &kHorseLayout);
}

base::Result<HorseTable> ULOAD(const std::filesystem::path& path) {
    return load_horse_table(path, true, nullptr);
}

namespace {

base::Result<IdTable> load_id_table(const std::filesystem::path& path,
                                    const Layout<IdRecord>* layout) {
    auto records = load_records<IdRecord>(path, false, kIdTableCapacity, id_file_missing,
                                          id_file_too_large, layout);
    if (!records)
        return Failure{records.message()};
    return IdTable(std::move(*records));
}

}  // namespace

base::Result<IdTable> IDLOAD(const base::DataFolder& folder) {
    return load_id_table(folder.path_of(kIdFileName), &kIdLayout);
}

base::Result<IdTable> IDLOAD_if_present(const base::DataFolder& folder) {
    std::error_code ec;
    if (!std::filesystem::exists(folder.path_of(kIdFileName), ec))
        return IdTable();
    return IDLOAD(folder);
}

base::Result<IdTable> IDLOAD(const std::filesystem::path& path) {
    return load_id_table(path, nullptr);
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
