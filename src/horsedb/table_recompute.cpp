#include "horsedb/table_recompute.hpp"

#include "horsedb/run_steps.hpp"

namespace turvane::horsedb {

namespace {

// Room for a table's recomputed bytes: a whole record never grows by more than its not-finished
// runs' texts, a short one by the header and a run_index it lacked.
constexpr std::size_t kGrowthPerRecord = 256;

std::size_t input_size(const HorseTable& horses, std::string& scratch) {
    std::size_t size = 0;
    for (std::size_t i = 1; i <= horses.horse_count(); ++i)
        size += horses.record_bytes(i, scratch).size() + 2;
    return size;
}

}  // namespace

RecomputedHorses recompute_horse_table(const HorseTable& horses, const RecomputeDay& day,
                                       const std::function<void(std::size_t)>& after_record) {
    std::string scratch;
    const std::size_t count = horses.horse_count();
    OutputBytes out(input_size(horses, scratch) + kGrowthPerRecord * count);
    std::vector<LineSpan> lines;
    lines.reserve(count);
    RecordWork work;
    for (std::size_t i = 1; i <= count; ++i) {
        const std::size_t start = out.size();
        recompute_record_bytes(horses.record_bytes(i, scratch), day, out, work);
        lines.push_back({start, out.size() - start});
        out.append("\r\n");
        if (after_record)
            after_record(i);
    }
    std::shared_ptr<const FileBytes> file = out.release();
    HorseTable table(RecordTable<HorseRecord>(FileLines{file, std::move(lines)}));
    table.set_path(horses.path());
    return {std::move(table), std::move(file)};
}

RecomputedHorses recompute_horse_table(const HorseTable& horses,
                                       const course::CourseDataTable& course_data,
                                       base::TextView race_date_text,
                                       const std::function<void(std::size_t)>& after_record) {
    const CourseStandardIndex standards(course_data);
    return recompute_horse_table(horses, RecomputeDay{month_number(race_date_text), &standards},
                                 after_record);
}

}  // namespace turvane::horsedb
