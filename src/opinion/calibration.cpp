/*
 * Sorts every recorded runner chance of the training races into six fixed bands, adding each
 * band's chances and wins, then turns the sums into a mean chance and a win share per band.
 */
#include "opinion/calibration.hpp"

namespace turvane::opinion {

std::vector<CalibrationBand> calibration(const std::vector<TrainingRace>& races) {
    // The top edge is a little above 1, so a chance of exactly 1 falls in the last band, while
    // that band's reported end is held at 1.
    const double edges[] = {0.0, 0.05, 0.10, 0.15, 0.20, 0.30, 1.0 + 1e-9};
    std::vector<CalibrationBand> bands;
    for (std::size_t b = 0; b + 1 < std::size(edges); ++b) {
        bands.push_back(CalibrationBand{edges[b], std::min(edges[b + 1], 1.0), 0, 0, {}});
    }
    std::vector<int> wins(bands.size(), 0);
    for (const TrainingRace& race : races) {
        for (std::size_t r = 0; r < race.recorded_chances.size(); ++r) {
            const double chance = race.recorded_chances[r];
            for (std::size_t b = 0; b < bands.size(); ++b) {
                // A chance below 0 or above the top edge matches no band and is not counted.
                if (chance >= edges[b] && chance < edges[b + 1]) {
                    ++bands[b].runners;
                    bands[b].mean_chance += chance;
                    // The winner is compared with the runner's index in recorded_chances.
                    wins[b] += static_cast<int>(r) == race.winner ? 1 : 0;
                    break;
                }
            }
        }
    }
    for (std::size_t b = 0; b < bands.size(); ++b) {
        // An empty band keeps a mean of 0 rather than dividing by zero.
        if (bands[b].runners > 0) {
            bands[b].mean_chance /= bands[b].runners;
        }
        bands[b].won = scorecard::share_figure(wins[b], bands[b].runners);
    }
    return bands;
}

}  // namespace turvane::opinion
