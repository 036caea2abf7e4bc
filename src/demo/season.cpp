/*
 * Runs the season one meeting day at a time. make_day turns the years, counts ready horses into a
 * Supply, spreads jockeys over the day's courses and takes each course's plan from the race
 * program. For each race it then picks runners, builds entries and provider records and, when
 * running, simulates the race and updates each horse. Population, program, fields, races, tracks
 * and texts each draw from their own stream derived from the seed, so extra draws in one never
 * shift another. count_supply refills available_, which choose_runners then reads.
 */
#include "demo/season.hpp"

#include <algorithm>
#include <cmath>

#include "demo/provider_races.hpp"
#include "demo/season_calendar.hpp"

namespace turvane::demo {

namespace {

double logistic(double x) {
    return 1.0 / (1.0 + std::exp(-x));
}

// Field sizes as they come, most races full or nearly so.
int draw_field_size(RandomSource& random) {
    // These are weights for 8 to 18 runners: 16 runners come up a quarter of the time (22 of 88).
    static const std::vector<double> weights = {3, 4, 5, 6, 7, 8, 10, 12, 22, 3, 8};
    return 8 + static_cast<int>(random.weighted(weights));
}

}  // namespace

// One course a day per 950 horses, kept between 1 and 3: 2,000 horses give 2.
SeasonSimulator::SeasonSimulator(const SeasonOptions& options, CalendarDate start)
    : population_(RandomSource(options.seed).derive(10), options.horses),
      program_(RandomSource(options.seed).derive(20)),
      fields_(RandomSource(options.seed).derive(30)),
      races_(RandomSource(options.seed).derive(40)),
      tracks_(RandomSource(options.seed).derive(50)),
      texts_(RandomSource(options.seed).derive(60)),
      year_(start.year),
      courses_a_day_(static_cast<std::size_t>(std::clamp(options.horses / 950, 1, 3))) {
    population_.populate(start);
}

MeetingDay SeasonSimulator::run_day(CalendarDate date) {
    return make_day(date, true);
}

MeetingDay SeasonSimulator::card_day(CalendarDate date) {
    return make_day(date, false);
}

void SeasonSimulator::turn_years_until(CalendarDate date) {
    // Each year passed closes the old year and then adds the new crop. A date several years ahead
    // turns them all.
    while (year_ < date.year) {
        population_.year_end(year_);
        ++year_;
        population_.add_crop(year_);
    }
}

Supply SeasonSimulator::count_supply(CalendarDate date, long today) {
    Supply supply;
    available_.clear();
    for (Horse& h : population_.horses) {
        if (h.retired) {
            continue;
        }
        // A maiden past retire_after retires here; a retire_after of 0 or less never triggers
        // this.
        if (h.wins == 0 && h.retire_after > 0 && today > h.retire_after) {
            h.retired = true;  // an unplaced maiden leaves for local racing
            continue;
        }
        if (h.ready_day > today + 14) {
            continue;
        }
        available_.push_back(&h);
        if (h.ready_day <= today) {
            // Jumpers count as open after one jump win and as maiden before it; flat horses use
            // their class level.
            const Level level = !h.jumper          ? level_of(h, date)
                                : h.jump_wins >= 1 ? Level::open
                                                   : Level::maiden;
            PoolSupply& pool = supply.at(supply_group(h, date), level);
            pool.horses += 1;
            pool.turf_lovers += h.surface_pref > 0 ? 1 : 0;
        }
    }
    return supply;
}

int SeasonSimulator::field_target(const RaceConditions& race, const CourseProfile& course) {
    // Graded races aim for 13–18 runners and jumps override to 8–14; the course maximum caps every
    // target.
    int target = race.graded() ? fields_.integer(13, 18) : draw_field_size(fields_);
    if (race.jump()) {
        target = fields_.integer(8, 14);
    }
    return std::min(target, course.max_field);
}

std::vector<Horse*> SeasonSimulator::choose_runners(const RaceConditions& race,
                                                    const CourseProfile& course, CalendarDate date,
                                                    long today, int target) {
    struct Candidate {
        double key;
        Horse* horse;
        int tier;  // 0 ready, 1 nearly due, 2 and 3 the same stepping up a class
    };
    std::vector<Candidate> candidates;
    for (Horse* h : available_) {
        // Skips horses already entered in an earlier race today.
        if (h->entered_day == today || !eligible(*h, race, date)) {
            continue;
        }
        const bool ready = h->ready_day <= today;
        // A horse not yet ready may still fill in, but never within 14 days of its last run.
        if (!ready && (h->last_run_day >= 0 && today - h->last_run_day < 14)) {
            continue;
        }
        const double fit = class_fit(*h, race, date);
        double w = 1.0;
        if (!race.jump()) {
            const double off = (race.distance - h->best_distance) / h->distance_width;
            // Distance fit is Gaussian in widths: one width off keeps about 0.61 of the weight.
            w *= std::exp(-0.5 * off * off);
            // Preference 6 gives a turf share of about 0.73, which leaves 0.27 for dirt.
            const double turf = logistic(h->surface_pref / 6.0);
            w *= race.surface == Surface::turf ? turf : 1.0 - turf;
        }
        const bool east = population_.trainers[static_cast<std::size_t>(h->trainer)].east;
        const bool north = course.code == U"SP" || course.code == U"HK";
        // A horse from the other centre keeps 0.3 of its weight, or 0.7 at the courses coded SP
        // and HK.
        w *= east == course.east ? 1.0 : north ? 0.7 : 0.3;
        if (ready) {
            // Ready horses gain 0.1 per day waited, up to four times the weight after 30 days.
            w *= 1.0 + std::min(3.0, (today - h->ready_day) / 10.0);
        }
        // Gumbel noise added to the log weight makes the top keys a weighted draw without
        // replacement. The uniform is kept off 0 and 1 so both logs stay finite.
        const double gumbel = -std::log(-std::log(fields_.uniform() * 0.999999 + 0.0000005));
        // Tier gains 2 when class_fit is below 1 (stepping up) and 1 when the horse is not yet
        // ready.
        const int tier = (fit < 1.0 ? 2 : 0) + (ready ? 0 : 1);
        candidates.push_back({std::log(std::max(w, 1e-9)) + gumbel, h, tier});
    }
    // Horses of the class that are ready first; then those not quite due (a fortnight since
    // their last run), then horses stepping up a class, to make up the field.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         if (a.tier != b.tier) {
                             return a.tier < b.tier;
                         }
                         return a.key > b.key;
                     });
    std::vector<Horse*> runners;
    for (const Candidate& c : candidates) {
        // Horses stepping up only fill a field to 12, or to the target if it is lower.
        const int room = c.tier >= 2 ? std::min(target, 12) : target;
        if (static_cast<int>(runners.size()) >= room) {
            break;
        }
        runners.push_back(c.horse);
    }
    return runners;
}

std::vector<Entry> SeasonSimulator::make_entries(const std::vector<Horse*>& runners,
                                                 const RaceConditions& race,
                                                 const std::vector<const Person*>& jockeys,
                                                 CalendarDate date) {
    const int n = static_cast<int>(runners.size());
    std::vector<int> numbers(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        numbers[static_cast<std::size_t>(i)] = i + 1;
    }
    // Horse numbers are a random permutation of 1..n, independent of the order of choice.
    fields_.shuffle(numbers);

    // The better horses get the better jockeys of the course.
    std::vector<double> view(static_cast<std::size_t>(n));
    double mean = 0;
    for (int i = 0; i < n; ++i) {
        view[static_cast<std::size_t>(i)] =
            expected_ability(*runners[static_cast<std::size_t>(i)], race, date) +
            fields_.normal(0, 6);
        mean += view[static_cast<std::size_t>(i)] / n;
    }
    double spread = 0;
    for (const double v : view) {
        spread += (v - mean) * (v - mean) / n;
    }
    // This is the standard deviation of the views, at least 1 so strength never divides by zero.
    spread = std::sqrt(std::max(spread, 1.0));
    std::vector<int> by_view(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        by_view[static_cast<std::size_t>(i)] = i;
    }
    std::stable_sort(by_view.begin(), by_view.end(), [&](int a, int b) {
        return view[static_cast<std::size_t>(a)] > view[static_cast<std::size_t>(b)];
    });
    std::vector<std::pair<double, const Person*>> riders;
    for (const Person* j : jockeys) {
        // Jockeys are ranked by noisy skill. The r-th best-viewed horse gets the r-th jockey,
        // wrapping round when there are fewer jockeys than runners.
        riders.emplace_back(j->skill + fields_.normal(0, 4), j);
    }
    std::stable_sort(riders.begin(), riders.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    std::vector<Entry> entries(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        const int i = by_view[static_cast<std::size_t>(r)];
        Entry& e = entries[static_cast<std::size_t>(i)];
        e.horse = runners[static_cast<std::size_t>(i)];
        e.jockey = riders[static_cast<std::size_t>(r) % riders.size()].second;
        e.horse_number = numbers[static_cast<std::size_t>(i)];
        e.frame = frame_number(e.horse_number, n);
        // Strength is the view in standard deviations from the field mean, and it sets the weight
        // carried.
        const double strength = (view[static_cast<std::size_t>(i)] - mean) / spread;
        e.weight = weight_carried(*e.horse, race, date, strength);
        // The jockey's allowance comes off in tenths of a kilogram, only in unnamed flat races up
        // to win2: an allowance of 3 takes off 30.
        if (!race.named() && !race.jump() && race.level <= Level::win2) {
            e.weight -= 10 * e.jockey->allowance;
        }
    }
    // The card lists the runners by horse number.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.horse_number < b.horse_number;
    });
    return entries;
}

void SeasonSimulator::after_run(Horse& h, const RaceConditions& race, const RunOutcome& run,
                                CalendarDate date, long today) {
    ++h.starts;
    h.last_run_day = today;
    if (run.finished && run.position == 1) {
        if (race.jump()) {
            ++h.jump_wins;
        } else {
            ++h.wins;
        }
    }
    // Form keeps 0.7 of itself each run, so it drifts back toward 0 while taking fresh noise.
    h.form = 0.7 * h.form + races_.normal(0, 3.5);
    h.body_weight += races_.normal(0, 2.0);
    int weeks = 2;
    // Rest is 2 weeks plus one per success at 0.3, up to 12: two successes then a failure give 4.
    while (races_.chance(0.3) && weeks < 12) {
        ++weeks;
    }
    // Non-finishers take a long break half the time and finishers 4% of the time.
    if (races_.chance(run.finished ? 0.04 : 0.5)) {
        weeks += races_.integer(6, 26);  // a break: a knock, a summer at the farm
    }
    h.ready_day = today + 7L * weeks;
    const int age = racing_age(h, date);
    // Retirement odds rise by 0.008 per year of age beyond 3, plus 0.01 for jumpers: a 6-year-old
    // jumper has 0.034.
    const double retire = 0.008 * std::max(0, age - 3) + (h.jumper ? 0.01 : 0.0);
    if (races_.chance(retire)) {
        h.retired = true;
    }
}

MeetingDay SeasonSimulator::make_day(CalendarDate date, bool run) {
    turn_years_until(date);
    const long today = base::days_from_civil(date);
    MeetingDay day;
    day.date = date;
    day.courses = courses_on(date);
    // Only the first courses_a_day_ courses run; course 0 counts as the main course for jockeys
    // and the plan.
    if (day.courses.size() > courses_a_day_) {
        day.courses.resize(courses_a_day_);
    }
    Supply supply = count_supply(date, today);

    // Each jockey rides at one course: mostly near home, the best at the main course.
    std::vector<std::vector<const Person*>> course_jockeys(day.courses.size());
    for (const Person& j : population_.jockeys) {
        std::vector<double> weights;
        for (std::size_t c = 0; c < day.courses.size(); ++c) {
            const CourseProfile& course = course_profile(day.courses[c]);
            // Jockeys weigh 3 to 1 toward their own side, and those with skill above 3 weigh
            // double toward course 0.
            double w = j.east == course.east ? 3.0 : 1.0;
            if (c == 0 && j.skill > 3) {
                w *= 2.0;
            }
            weights.push_back(w);
        }
        if (!weights.empty()) {
            course_jockeys[fields_.weighted(weights)].push_back(&j);
        }
    }

    for (std::size_t c = 0; c < day.courses.size(); ++c) {
        const CourseProfile& course = course_profile(day.courses[c]);
        const DayTrack track = draw_day_track(tracks_, date);
        // The rail digit steps by week of the month: days 1–7 give '0' and 8–14 give '1', and the
        // 29th to 31st wrap back to '0'.
        const char rail = static_cast<char>('0' + ((date.day - 1) / 7) % 4);
        CourseTruth truth;
        truth.course = course.code;
        std::vector<const Person*> jockeys = course_jockeys[c];
        // Too few at one course: the others lend theirs.
        for (const Person& j : population_.jockeys) {
            // Borrowing stops at 24 jockeys. A borrowed jockey also stays on their own course's
            // list.
            if (jockeys.size() >= 24) {
                break;
            }
            if (std::find(jockeys.begin(), jockeys.end(), &j) == jockeys.end()) {
                jockeys.push_back(&j);
            }
        }
        // plan_day draws down the shared supply, so later courses see fewer horses.
        const std::vector<RaceConditions> plan =
            program_.plan_day(date, course, static_cast<int>(c), supply);
        for (std::size_t r = 0; r < plan.size(); ++r) {
            RaceConditions race = plan[r];
            const int race_no = static_cast<int>(r) + 1;
            const int target = field_target(race, course);
            std::vector<Horse*> runners = choose_runners(race, course, date, today, target);
            // Too few for the class planned: the class that has the horses.
            for (const Level level : {Level::win1, Level::win2, Level::win3, Level::open}) {
                if (runners.size() >= 5 || race.jump() || race.graded()) {
                    break;
                }
                RaceConditions other = race;
                other.level = level;
                std::vector<Horse*> more = choose_runners(other, course, date, today, target);
                if (more.size() > runners.size()) {
                    race = other;
                    runners = std::move(more);
                }
            }
            if (runners.empty()) {
                continue;
            }
            for (Horse* h : runners) {
                // Marking the day here stops these horses being chosen for a later race today.
                h->entered_day = today;
            }
            std::vector<Entry> entries = make_entries(runners, race, jockeys, date);
            ProviderRace listed = provider_race(race, course, date, race_no, rail, tracks_);
            for (const Entry& e : entries) {
                listed.runners.push_back(provider_runner(e, population_, date, texts_));
            }
            if (run) {
                const RaceRun outcome = run_race(race, course, track, entries, date, races_);
                listed.outcome = RaceOutcome{outcome.pace, static_cast<char>('0' + outcome.going)};
                const Text& winner = entries[static_cast<std::size_t>(outcome.winner)].horse->name;
                const Text second =
                    outcome.second >= 0
                        ? entries[static_cast<std::size_t>(outcome.second)].horse->name
                        : Text();
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    const RunOutcome& ran = outcome.runs[i];
                    Horse& h = *entries[i].horse;
                    listed.runners[i].result = runner_result(ran);
                    // The winner's rival is the second; every other runner's rival is the winner.
                    const Text& rival = static_cast<int>(i) == outcome.winner ? second : winner;
                    HorseRun block =
                        horse_run(listed, race, entries[i], ran, outcome, track, rival,
                                  static_cast<int>(entries.size()), population_, texts_);
                    // Newest run first, keeping at most five.
                    h.recent.insert(h.recent.begin(), std::move(block));
                    if (h.recent.size() > 5) {
                        h.recent.pop_back();
                    }
                    // Only finished flat runs feed the truth, with the program index both with and
                    // without the surface preference.
                    if (ran.finished && !race.jump()) {
                        const double ability = true_ability(h, date);
                        const double surface_ability =
                            ability + (race.surface == Surface::turf ? 0.5 : -0.5) * h.surface_pref;
                        truth.runs.push_back({race.surface, race.distance, ran.time,
                                              program_scale(surface_ability, race.surface),
                                              program_scale(ability, race.surface)});
                    }
                    // after_run comes after the block and the truth are built, so its changes to
                    // starts, form and readiness only affect later races.
                    after_run(h, race, ran, date, today);
                }
            }
            // On card-only days each race is still listed, without an outcome.
            day.races.push_back(std::move(listed));
        }
        day.truth.push_back(std::move(truth));
    }
    return day;
}

}  // namespace turvane::demo
