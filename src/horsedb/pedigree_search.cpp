/*
 * Makes linear scans over the ID table, whose records are numbered 1 to id_count(). The scans
 * collect the numbers of records that match a name prefix and the graded flag, or a horse's dam
 * and sire names. Also builds a map from name to indices out of the horse table, and gives the sex
 * text for a code.
 */
#include "horsedb/pedigree_search.hpp"

namespace turvane::horsedb {

using base::Text;
using base::TextView;

namespace {

bool name_begins_with(const IdRecord& id, TextView typed) {
    // Compares as many characters from position 1 as were typed, so the match is by prefix.
    return id.field({1, typed.size()}) == typed;
}

}  // namespace

std::vector<std::size_t> graded_horses(const IdTable& ids, TextView typed) {
    std::vector<std::size_t> found;
    for (std::size_t i = 1; i <= ids.id_count(); ++i) {
        const IdRecord& id = ids.record(i);
        if (name_begins_with(id, typed) && id.graded_flag() == U"1") {
            found.push_back(i);
        }
    }
    return found;
}

std::size_t first_id_by_name_start(const IdTable& ids, TextView typed) {
    for (std::size_t i = 1; i <= ids.id_count(); ++i) {
        if (name_begins_with(ids.record(i), typed)) {
            return i;
        }
    }
    // 0 can mean none because record numbers start at 1.
    return 0;
}

MaternalLine maternal_line(const IdTable& ids, const IdRecord& horse) {
    const Text dam = horse.dam_name();
    const Text sire = horse.sire_name();
    const Text dam_sire = horse.dam_sire_name();
    MaternalLine line;
    for (std::size_t i = 1; i <= ids.id_count(); ++i) {
        const IdRecord& id = ids.record(i);
        if (id.dam_name() == dam) {
            line.same_dam.push_back(i);
        }
        // Both the sire and the dam's sire must match; the horse's own record matches as well.
        if (id.sire_name() == sire && id.dam_sire_name() == dam_sire) {
            line.same_sire_and_dam_sire.push_back(i);
        }
    }
    return line;
}

std::unordered_map<Text, Text> indices_by_name(const HorseTable& horses) {
    std::unordered_map<Text, Text> indices;
    for (const HorseRecord& record : horses.records()) {
        // A later record of the same name overwrites an earlier one, so the last one in table
        // order wins.
        indices[record.horse_name()] = record.field(header_field::indices);
    }
    return indices;
}

Text pedigree_sex_text(TextView sex_code) {
    if (sex_code == U"0") {
        return U"牡";
    }
    if (sex_code == U"1") {
        return U"牝";
    }
    if (sex_code == U"2") {
        return U"せ";
    }
    return U"  ";  // as wide as a sign
}

}  // namespace turvane::horsedb
