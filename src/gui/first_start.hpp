// The first start without a data folder: the program says which folder it looked for and offers
// to make the demo folder there or to choose another folder; the folder chosen is remembered
// for the next start (when neither --data nor $TURVANE_DATA names one).
#pragma once

#include <filesystem>
#include <optional>

class QWidget;

namespace turvane::gui {

// The folder remembered from an earlier first start; nothing when none was, or it is gone.
std::optional<std::filesystem::path> remembered_data_folder();
void remember_data_folder(const std::filesystem::path& folder);

// Asks what to do about the missing folder `looked_for`: the folder to open (the demo made
// there, or another one the user chose), or nothing when the user ends the program.
std::optional<std::filesystem::path> first_start_folder(const std::filesystem::path& looked_for,
                                                        QWidget* parent = nullptr);

}  // namespace turvane::gui
