// The notebook file DHDATA.BAS: one note a line, in the order written. A missing file is an empty
// notebook; the file is made by the first note.
#pragma once

#include <vector>

#include "base/data_folder.hpp"
#include "base/result.hpp"
#include "base/text_number.hpp"

namespace turvane::notebook {

inline constexpr char kNotebookFileName[] = "\\TURVA\\DHDATA.BAS";

// Every line of the notebook; none when the file is missing. A file that is there but cannot be
// read, or is not CP932 lines ended by CR LF, is refused, so that nothing is written over it.
base::Result<std::vector<base::Text>> read_notebook(const base::DataFolder& data);

// Adds the note as the file's last line; a file the reading refuses is left as it is. A last line
// without its line end gets one first, so the note never runs on from it.
base::Outcome append_note(const base::DataFolder& data, base::TextView line);

// Replaces the whole file with the lines.
base::Outcome write_notebook(const base::DataFolder& data, const std::vector<base::Text>& lines);

}  // namespace turvane::notebook
