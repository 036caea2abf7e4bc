#include "horsedb/table_recompute.hpp"

#include <algorithm>

#include "horsedb/chunks_in_order.hpp"
#include "horsedb/run_steps.hpp"

namespace turvane::horsedb {

namespace {

// Room for a record's recomputed bytes beyond its own: a whole record never grows by more than its
// not-finished runs' texts, a short one by the header and a run_index it lacked.
constexpr std::size_t kGrowthPerRecord = 256;
// The records are recomputed a chunk at a time, over the processor's cores.
constexpr std::size_t kChunkRecords = 128;

// Where a chunk's records are written: a region of the table's buffer, as large as their bytes
// may grow to, and for the room the last record asks for while it is written.
struct ChunkRegion {
    std::size_t first = 0;  // records first to last
    std::size_t last = 0;
    std::size_t begin = 0;  // the region's bytes in the buffer
    std::size_t capacity = 0;
};

std::vector<ChunkRegion> chunk_regions(const HorseTable& horses) {
    std::vector<ChunkRegion> regions;
    std::string scratch;
    std::size_t begin = 0;
    for (std::size_t first = 1; first <= horses.horse_count(); first += kChunkRecords) {
        ChunkRegion region{first, std::min(horses.horse_count(), first + kChunkRecords - 1), begin,
                           kMostRecordGrowth};
        for (std::size_t i = region.first; i <= region.last; ++i)
            region.capacity += horses.record_bytes(i, scratch).size() + 2 + kGrowthPerRecord;
        begin += region.capacity;
        regions.push_back(region);
    }
    return regions;
}

// What a chunk's records came to: their bytes' size in the region and their lines in it.
struct ChunkMade {
    std::size_t size = 0;
    std::vector<LineSpan> lines;
};

}  // namespace

RecomputedHorses recompute_horse_table(const HorseTable& horses, const RecomputeDay& day,
                                       const RecomputeProgress& progress) {
    const std::vector<ChunkRegion> regions = chunk_regions(horses);
    const std::size_t capacity =
        regions.empty() ? 0 : regions.back().begin + regions.back().capacity;
    auto buffer = std::make_shared<FileBytes>(std::max<std::size_t>(capacity, 1),
                                              FileBytes::FaultIn::as_written);

    // Each chunk is written into its own region, on whichever core makes it; the chunks come back
    // in order, and their records are added to the table, shown as done and given as parts of the
    // file on this thread. The table's lines skip what is left over at the end of each region.
    const auto make = [&](std::size_t c) {
        const ChunkRegion& region = regions[c];
        OutputBytes out(buffer, region.begin, region.capacity);
        ChunkMade made;
        made.lines.reserve(region.last - region.first + 1);
        RecordWork work;
        std::string scratch;
        for (std::size_t i = region.first; i <= region.last; ++i) {
            const std::size_t start = out.size();
            recompute_record_bytes(horses.record_bytes(i, scratch), day, out, work);
            made.lines.push_back({region.begin + start, out.size() - start});
            out.append("\r\n");
        }
        made.size = out.size();
        return made;
    };
    std::vector<LineSpan> lines;
    lines.reserve(horses.horse_count());
    std::size_t end = 0;
    const auto take = [&](std::size_t c, const ChunkMade& made) {
        const ChunkRegion& region = regions[c];
        for (std::size_t k = 0; k < made.lines.size(); ++k) {
            lines.push_back(made.lines[k]);
            if (progress.after_record)
                progress.after_record(region.first + k);
        }
        if (progress.file_part)
            progress.file_part(std::string_view(buffer->data() + region.begin, made.size));
        end = region.begin + made.size;
    };
    make_chunks_in_order<ChunkMade>(regions.size(), make, take);

    buffer->set_size(end);
    HorseTable table(RecordTable<HorseRecord>(FileLines{std::move(buffer), std::move(lines)}));
    table.set_path(horses.path());
    return table;
}

}  // namespace turvane::horsedb
