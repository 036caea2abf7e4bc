/*
 * Builds the opinion library's input from the analysed card and returns its ranking of the
 * runners. A first pass over the ID file finds the record of each card runner by trimmed horse
 * name. Then one CardRunner per card position gets its record, jockey, trainer, sex, weight
 * carried, horse number and estimated time. The race, with the horse file's history for it, goes
 * through race_features and then race_opinion with the given coefficients.
 */
#include "race/second_opinion.hpp"

#include <algorithm>
#include <map>

namespace turvane::race {

std::optional<opinion::RaceOpinion> second_opinion(const Analysis& a, base::TextView race_date,
                                                   const horsedb::HorseTable& horses,
                                                   const horsedb::IdTable& ids,
                                                   const opinion::Coefficients& coefficients) {
    // The count is held to 0..kCardPositions, so a zero or negative runner_count returns nothing.
    const int n = std::clamp(a.runner_count, 0, kCardPositions);
    if (n == 0) {
        return std::nullopt;
    }
    // The ID records of the card's runners, found in one pass over the file.
    std::map<Text, const horsedb::IdRecord*> id_of;
    // Only the card's names are keys, so ID records of other horses are passed over in one scan;
    // two runners whose trimmed names match share one key.
    for (int p = 1; p <= n; ++p) {
        id_of.emplace(base::trim(a.card.at(p).runner_record.horse_name()), nullptr);
    }
    for (const horsedb::IdRecord& id : ids.records()) {
        const auto found = id_of.find(base::trim(id.horse_name()));
        // The first ID record with a name wins; later records with the same name are ignored.
        if (found != id_of.end() && found->second == nullptr) {
            found->second = &id;
        }
    }
    opinion::CardRace race;
    race.race_date = Text(race_date);
    for (int p = 1; p <= n; ++p) {
        const CardEntry& entry = a.card.at(p);
        opinion::CardRunner runner;
        runner.record = entry.runner_record;
        runner.jockey = entry.runner_jockey;
        // Every card name was inserted above, so this lookup adds no key; a runner without an ID
        // record keeps the default trainer and sex.
        if (const horsedb::IdRecord* id = id_of[base::trim(entry.runner_record.horse_name())]) {
            runner.trainer = id->trainer_short();
            runner.sex_code = id->sex_code();
        }
        runner.weight_carried = base::numeric_value(entry.runner_weight);
        runner.horse_number = static_cast<int>(base::numeric_value(entry.horse_number));
        // A time_to_3f of 0 means no estimate, and estimated_tenths is then left unset.
        if (const RunnerTime& time = a.time(p); time.time_to_3f != 0) {
            runner.estimated_tenths = time.time_to_3f + time.last_3f_time;
        }
        race.runners.push_back(std::move(runner));
    }
    return opinion::race_opinion(
        opinion::race_features(race, opinion::file_history(horses, ids, race)), coefficients);
}

}  // namespace turvane::race
