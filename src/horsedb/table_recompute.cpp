#include "horsedb/table_recompute.hpp"

#include "horsedb/run_steps.hpp"

namespace turvane::horsedb {

namespace {

// Room for a table's recomputed bytes: a whole record never grows by more than its not-finished
// runs' texts, a short one by the header and a run_index it lacked.
constexpr std::size_t kGrowthPerRecord = 256;
// The file is given a part at a time of about this size: large enough to be written at once,
// small enough that the disk starts on it long before the last record is done.
constexpr std::size_t kFilePart = std::size_t{512} << 10;

std::size_t input_size(const HorseTable& horses, std::string& scratch) {
    std::size_t size = 0;
    for (std::size_t i = 1; i <= horses.horse_count(); ++i)
        size += horses.record_bytes(i, scratch).size() + 2;
    return size;
}

}  // namespace

RecomputedHorses recompute_horse_table(const HorseTable& horses, const RecomputeDay& day,
                                       const RecomputeProgress& progress) {
    std::string scratch;
    const std::size_t count = horses.horse_count();
    OutputBytes out(input_size(horses, scratch) + kGrowthPerRecord * count);
    std::vector<LineSpan> lines;
    lines.reserve(count);
    RecordWork work;
    std::size_t given = 0;  // the bytes given as file parts
    for (std::size_t i = 1; i <= count; ++i) {
        const std::size_t start = out.size();
        recompute_record_bytes(horses.record_bytes(i, scratch), day, out, work);
        lines.push_back({start, out.size() - start});
        out.append("\r\n");
        if (progress.after_record)
            progress.after_record(i);
        if (progress.file_part && out.size() - given >= kFilePart) {
            progress.file_part(out.view().substr(given));
            given = out.size();
        }
    }
    if (progress.file_part && out.size() > given)
        progress.file_part(out.view().substr(given));
    std::shared_ptr<const FileBytes> file = out.release();
    HorseTable table(RecordTable<HorseRecord>(FileLines{file, std::move(lines)}));
    table.set_path(horses.path());
    return {std::move(table), std::move(file)};
}

RecomputedHorses recompute_horse_table(const HorseTable& horses,
                                       const course::CourseDataTable& course_data,
                                       base::TextView race_date_text,
                                       const RecomputeProgress& progress) {
    const CourseStandardIndex standards(course_data);
    return recompute_horse_table(horses, RecomputeDay{month_number(race_date_text), &standards},
                                 progress);
}

}  // namespace turvane::horsedb
