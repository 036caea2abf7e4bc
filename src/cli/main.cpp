// turvane-cli: scripted sessions and command-line tasks over the same handlers as the desktop
// program. The commands, their options and help are the table of cli/command_table.cpp.
#include <iostream>
#include <string>
#include <vector>

#include "base/platform.hpp"
#include "cli/command_line.hpp"
#include "cli/command_table.hpp"
#include "cli/exit_status.hpp"

int main(int argc, char** argv) {
    using namespace turvane;
    base::platform::set_up_console();
    // The words as UTF-8 on every system, so that a Japanese folder name reaches the tasks whole.
    std::vector<std::string> words = base::platform::arguments(argc, argv);
    std::vector<char*> word_pointers;
    for (std::string& word : words) {
        word_pointers.push_back(word.data());
    }
    word_pointers.push_back(nullptr);
    const std::string general_help = std::string(cli::kGeneralHelp) + cli::kExitStatusUsage;
    return cli::exit_status(
        cli::run_command_line(cli::command_table(), general_help, static_cast<int>(words.size()),
                              word_pointers.data(), std::cout, std::cerr),
        std::cerr);
}
