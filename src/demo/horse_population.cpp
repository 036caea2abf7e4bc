/*
 * Generates the simulated horse population: sires, dam sires, trainers and jockeys first, then
 * foal crops made one horse at a time. Everything draws from the one random_ stream in a fixed
 * order, so the same seed yields the same population. make_horse builds a horse from its sire's
 * and dam's traits. add_crop schedules the yearly crop's debuts. populate sets up the starting
 * field with its earlier starts and wins. year_end retires horses or turns them to jumping. The
 * free functions derive a horse's age, its true ability on a date and its race level.
 */
#include "demo/horse_population.hpp"

#include <algorithm>
#include <cmath>

namespace turvane::demo {

namespace {

double clamp(double v, double low, double high) {
    return std::max(low, std::min(high, v));
}

long day_number(CalendarDate date) {
    return base::days_from_civil(date);
}

// Coat codes with their share of the foal crop: bay most, then dark bay and chestnut.
int draw_coat(RandomSource& random) {
    static const std::vector<double> weights = {18, 4, 40, 20, 8, 2, 7, 0.3, 0.3, 0.2, 0.1, 0.1};
    // weighted returns an index into the twelve weights, so coat codes run from 1 to 12.
    return static_cast<int>(random.weighted(weights)) + 1;
}

}  // namespace

Population::Population(RandomSource random, int active_target)
    : random_(std::move(random)), crop_size_(std::max(40, active_target * 45 / 100)) {
    make_stallions();
    make_people();
}

void Population::make_stallions() {
    // One sire per 22 foals, with at least 12; a crop of 1350 gets 61 sires.
    const int sire_count = std::max(12, crop_size_ / 22);
    for (int i = 0; i < sire_count; ++i) {
        Stallion s;
        s.name = unique_name(names_, random_, make_horse_name);
        s.ability = random_.normal(0, 7);
        s.surface = random_.normal(0, 10);
        s.distance = clamp(random_.normal(17, 3), 11, 26);
        s.heavy = random_.normal(0, 4);
        // Shorter-distance sires get more early speed: a distance of 11 adds 0.125 and one of 26
        // takes off 0.25, before the value is clamped to 0.15..0.85.
        s.speed = clamp(random_.normal(0.5, 0.12) + (16 - s.distance) / 40.0, 0.15, 0.85);
        // A few popular sires cover most mares.
        s.popularity = 1.0 / (1.0 + i * 0.35) * (1.0 + std::max(0.0, s.ability) / 10.0);
        sires.push_back(s);
    }
    // Dam sires carry only a name and an ability; a mare inherits the ability.
    for (int i = 0; i < 40; ++i) {
        Stallion s;
        s.name = unique_name(names_, random_, make_horse_name);
        s.ability = random_.normal(0, 4);
        dam_sires.push_back(s);
    }
}

void Population::make_people() {
    const int trainer_count = std::max(20, crop_size_ / 6);
    for (int i = 0; i < trainer_count; ++i) {
        Person p;
        // Trainers claim their names in the same registry as the jockeys' full names, so no
        // trainer shares a full name with a jockey.
        p.name = unique_name(jockey_shorts_, random_, [](RandomSource& r) {
            return make_family_name(r) + make_given_name(r, r.chance(0.03));
        });
        // Trainers with even indices are eastern; for jockeys the odd ones are, which splits both
        // groups about in half.
        p.east = i % 2 == 0;
        p.skill = random_.normal(0, 3);
        trainers.push_back(p);
    }
    const int jockey_count = std::max(60, crop_size_ / 9);
    // Jockeys are told apart by the first three characters of their names, as the race card
    // keeps them.
    NameRegistry shorts;
    for (int i = 0; i < jockey_count; ++i) {
        Person p;
        for (;;) {
            // The given name is drawn first: the operands of + have no order of their own, and
            // the season must come out alike from every compiler.
            const Text given = make_given_name(random_, random_.chance(0.06));
            p.name = make_family_name(random_) + given;
            // A drawn name is rejected, and drawn again, if it is shorter than three characters,
            // its first three characters are already held by another jockey, or the full name is
            // already taken.
            if (p.name.size() >= 3 && shorts.claim(p.name.substr(0, 3)) &&
                jockey_shorts_.claim(p.name)) {
                break;
            }
        }
        p.east = i % 2 == 1;
        // The first tenth of the jockeys get four extra points of skill; with 150 jockeys that is
        // the first 15.
        p.skill = random_.normal(0, 3) + (i < jockey_count / 10 ? 4 : 0);
        // The last ninth are apprentices, 16 of 150; their skill is drawn again around −4. Marks 0
        // and 1 give an allowance of 3, mark 2 gives 2 and mark 3 gives 1.
        if (i >= jockey_count - jockey_count / 9) {  // apprentices
            static const char32_t* const marks[] = {U"▲", U"▲", U"△", U"☆"};
            const int k = random_.integer(0, 3);
            p.mark = marks[k];
            p.allowance = k < 2 ? 3 : k == 2 ? 2 : 1;
            p.skill = random_.normal(-4, 3);
        }
        jockeys.push_back(p);
    }
}

int Population::pick_sire() {
    std::vector<double> weights;
    weights.reserve(sires.size());
    for (const Stallion& s : sires) {
        weights.push_back(s.popularity);
    }
    return static_cast<int>(random_.weighted(weights));
}

Horse Population::make_horse(int birth_year) {
    Horse h;
    // The id is the horse's future index in horses, which holds when the horse is appended at
    // once; populate sets it again for older horses made in a crop of their own.
    h.id = static_cast<int>(horses.size());
    h.name = unique_name(names_, random_, make_horse_name);
    const double sex_draw = random_.uniform();
    h.sex = sex_draw < 0.52 ? '0' : '1';
    h.birth = {birth_year, random_.integer(2, 5), 1};
    h.birth.day = random_.integer(1, base::days_in_month(birth_year, h.birth.month));
    h.coat = draw_coat(random_);
    h.sire = pick_sire();
    // A foal gets a new mare 72% of the time, and always when there is none yet; otherwise it goes
    // to a random existing mare, so mares can have several foals.
    if (mares.empty() || random_.chance(0.72)) {
        Mare m;
        m.name = unique_name(names_, random_, make_horse_name);
        m.sire = random_.integer(0, static_cast<int>(dam_sires.size()) - 1);
        m.ability = random_.normal(0, 5) + dam_sires[static_cast<std::size_t>(m.sire)].ability;
        mares.push_back(m);
        h.dam = static_cast<int>(mares.size()) - 1;
    } else {
        h.dam = random_.integer(0, static_cast<int>(mares.size()) - 1);
    }
    const Stallion& sire = sires[static_cast<std::size_t>(h.sire)];
    const Mare& dam = mares[static_cast<std::size_t>(h.dam)];
    // Peak ability centres on 958 plus the sire's and dam's abilities, with a spread of 17, and is
    // kept within 880..1070.
    h.peak = clamp(958 + sire.ability + dam.ability + random_.normal(0, 17), 880, 1070);
    h.precocity = random_.normal(0, 3);
    h.surface_pref = sire.surface + random_.normal(0, 10);
    h.best_distance = clamp(sire.distance + random_.normal(0, 2.5), 10, 32);
    h.distance_width = 3.0 + std::abs(random_.normal(0, 1.0));
    h.heavy_pref = sire.heavy + random_.normal(0, 4);
    h.early_speed = clamp(sire.speed + random_.normal(0, 0.18), 0.02, 0.98);
    h.body_weight = h.sex == '1' ? random_.normal(460, 22) : random_.normal(485, 24);
    h.trainer = random_.integer(0, static_cast<int>(trainers.size()) - 1);
    h.owner = make_owner_name(random_);
    h.breeder = make_breeder_name(random_);
    h.form = random_.normal(0, 4);
    return h;
}

void Population::add_crop(int year) {
    // The crop turning two in `year` debuts between June and the next spring, most in summer and
    // autumn; a maiden that has not won by early September of the next year leaves.
    const long june = day_number({year, 6, 1});
    for (int i = 0; i < crop_size_; ++i) {
        Horse h = make_horse(year - 2);
        // Weeks until the debut are drawn from an exponential with a mean of 13 weeks, capped at
        // 42. For example, 13 weeks puts the debut 91 days after 1 June, in early September, and
        // each point of precocity brings it five days earlier.
        const double weeks = std::min(42.0, -std::log(1.0 - random_.uniform()) * 13.0);
        h.ready_day = june + static_cast<long>(weeks * 7) - h.precocity * 5;
        // The retirement day is the one named in the comment above, in September of the following
        // year; it is the same for the whole crop.
        h.retire_after = day_number({year + 1, 9, 10});
        horses.push_back(std::move(h));
    }
}

void Population::populate(CalendarDate start) {
    const long today = day_number(start);
    // The youngest crop as it stands: those whose debut has passed have raced a little.
    add_crop(start.year);
    for (Horse& h : horses) {
        if (h.ready_day < today) {
            h.starts = random_.integer(1, 3);
            // The chance of a win rises with peak: a peak of 980 gives 0.5, and the chance is kept
            // within 0.05..0.6. Each such horse comes back within 24 days of the start.
            const double chance_won = clamp((h.peak - 940) / 80.0, 0.05, 0.6);
            h.wins = random_.chance(chance_won) ? 1 : 0;
            h.ready_day = today + random_.integer(0, 24);
        }
    }
    // Older horses: of each crop, the better ones are still racing, and won more the older and
    // better they are.
    const double survivors[] = {0.5, 0.4, 0.3, 0.2, 0.12};
    for (int age = 3; age <= 7; ++age) {
        std::vector<Horse> crop;
        for (int i = 0; i < crop_size_; ++i) {
            crop.push_back(make_horse(start.year - age));
        }
        std::vector<std::pair<double, std::size_t>> order;
        for (std::size_t i = 0; i < crop.size(); ++i) {
            order.emplace_back(crop[i].peak + random_.normal(0, 14), i);
        }
        // Ties in the noisy peak are broken by crop index, so the order does not depend on how the
        // sort handles equal keys.
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return a.first > b.first || (a.first == b.first && a.second < b.second);
        });
        const auto keep = static_cast<std::size_t>(crop.size() * survivors[age - 3]);
        for (std::size_t rank = 0; rank < keep; ++rank) {
            Horse h = crop[order[rank].second];
            const double q = static_cast<double>(rank) / static_cast<double>(keep);  // 0 best
            // The best survivor (q = 0) gets a level of 1.2 at age 3 and 4.0 at age 7. For
            // example, the best five-year-old averages 2.6, which floors to 2, giving 3 wins; the
            // result is kept within 1..6 wins.
            const double level = (1.0 - q) * (1.2 + 0.7 * (age - 3)) + random_.normal(0, 0.6);
            h.wins = std::max(1, std::min(6, 1 + static_cast<int>(std::floor(level))));
            h.starts = h.wins + random_.integer(2, 6 + 4 * (age - 3));
            if (h.sex == '0' && age >= 4 && random_.chance(0.12)) {
                h.sex = '2';
            }
            if (age >= 4 && h.wins <= 2 && random_.chance(0.09)) {
                h.jumper = true;
                h.jump_wins = random_.chance(0.4) ? 1 : 0;
            }
            h.ready_day = today + random_.integer(0, 24);
            h.id = static_cast<int>(horses.size());
            horses.push_back(std::move(h));
        }
    }
}

void Population::year_end(int year) {
    const CalendarDate new_year{year + 1, 1, 1};
    for (Horse& h : horses) {
        if (h.retired || h.starts == 0) {
            continue;
        }
        const int age = racing_age(h, new_year);
        // The age is taken as of 1 January, so it is the age the horse reaches. From age 9
        // retirement is certain; from 4 to 8 the chance rises from 0.06 by 0.05 a year, to 0.26 at
        // 8; below 4 it is zero before the extra below.
        double p = age >= 9 ? 1.0 : age >= 4 ? 0.06 + 0.05 * (age - 4) : 0.0;
        // A flat horse aged 5 or more with at most one win has 0.15 added to its chance of
        // retiring.
        if (!h.jumper && h.wins <= 1 && age >= 5) {
            p += 0.15;
        }
        if (random_.chance(p)) {
            h.retired = true;
            continue;
        }
        // Only horses that stay in training can turn to jumping, 5% of the flat horses aged 4 or
        // more with at most two wins.
        if (!h.jumper && age >= 4 && h.wins <= 2 && random_.chance(0.05)) {
            h.jumper = true;
        }
    }
}

int racing_age(const Horse& horse, CalendarDate date) {
    // Only the years are compared, so every horse gains a year on 1 January whatever its birthday.
    return date.year - horse.birth.year;
}

double true_ability(const Horse& horse, CalendarDate date) {
    const double months =
        (base::days_from_civil(date) - base::days_from_civil(horse.birth)) / 30.44 +
        horse.precocity;
    double growth = 0;
    if (months < 42) {
        // Below 42 months, ability falls short of peak. At 22 months or less the shortfall is the
        // full 45; at 32 months it is 45 × 0.5^1.3, about 18.3.
        growth = -45.0 * std::pow(std::min(1.0, (42.0 - months) / 20.0), 1.3);
    }
    double decline = 0;
    if (months > 62) {
        // After 62 months, ability falls by 0.8 a month; at 74 months that is 9.6 below peak.
        decline = -0.8 * (months - 62);
    }
    return horse.peak + growth + decline;
}

Level level_of(const Horse& horse, CalendarDate date) {
    if (horse.starts == 0) {
        return Level::newcomer;
    }
    const int age = racing_age(horse, date);
    // A horse counts as young at age 2 and at age 3 through May; two or three wins then put it
    // straight into the open level.
    const bool young = age == 2 || (age == 3 && date.month <= 5);
    switch (horse.wins) {
        case 0:
            return Level::maiden;
        case 1:
            return Level::win1;
        case 2:
            return young ? Level::open : Level::win2;
        case 3:
            return young ? Level::open : Level::win3;
        default:
            return Level::open;
    }
}

}  // namespace turvane::demo
