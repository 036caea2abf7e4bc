/*
 * Numbers the names an import looks for and finds the first record carrying each in one pass over
 * a table, so each runner is then looked up by its number instead of by a scan of the table.
 */
#include "import/registered_names.hpp"

namespace turvane::import {

using base::Text;

namespace {

// For each wanted name, the first of the records whose name field is that name.
template <class Record>
std::vector<std::size_t> first_records(const std::vector<Record>& records,
                                       const NameNumbers& wanted, TrailingBlanks blanks) {
    // One slot past the count so that a name's number indexes it; record places are stored
    // 1-based, so 0 stays free for none.
    std::vector<std::size_t> first(wanted.size() + 1, 0);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Text field = records[i].horse_name();
        const std::size_t n =
            wanted.find(blanks == TrailingBlanks::trimmed ? base::trim_right(field) : field);
        if (n != 0 && first[n] == 0) {
            first[n] = i + 1;
        }
    }
    return first;
}

}  // namespace

std::size_t NameNumbers::add(Text name) {
    const std::size_t next = numbers_.size() + 1;
    // try_emplace leaves a name already present as it is, so giving it again returns its first
    // number and uses up none.
    return numbers_.try_emplace(std::move(name), next).first->second;
}

std::size_t NameNumbers::find(const Text& name) const {
    const auto found = numbers_.find(name);
    return found == numbers_.end() ? 0 : found->second;
}

std::vector<std::size_t> first_horse_records(const horsedb::HorseTable& horses,
                                             const NameNumbers& wanted, TrailingBlanks blanks) {
    return first_records(horses.records(), wanted, blanks);
}

std::vector<std::size_t> first_id_records(const horsedb::IdTable& ids, const NameNumbers& wanted,
                                          TrailingBlanks blanks) {
    return first_records(ids.records(), wanted, blanks);
}

}  // namespace turvane::import
