// The notebook marker: LDLOOK in marker mode tells whether a horse has remarks in the notebook
// DHDATA.BAS, by the first 9 characters of its name. The notebook is read once for a whole table
// of runners; a missing notebook reads as an empty one.
#pragma once

#include <vector>

#include "base/data_folder.hpp"
#include "base/text_number.hpp"

namespace turvane::race {

using base::Text;
using base::TextView;

inline constexpr char32_t kNotebookFileName[] = U"DHDATA.BAS";
inline constexpr char32_t kNotebookMarker[] = U" ☆";

// Every line of the notebook; none when the file is missing or cannot be read.
std::vector<Text> read_notebook(const base::DataFolder& data);

// LDLOOK in marker mode: " ☆" when a notebook line's first 9 characters equal the marker key,
// else empty.
Text LDLOOK_marker(const std::vector<Text>& notebook, TextView marker_key);

}  // namespace turvane::race
