// turvane-cli: scripted sessions and command-line tasks over the same handlers as the desktop
// program. The commands, their options and help are the table of cli/command_table.cpp.
#include <iostream>
#include <string>
#include <vector>

#include "base/memory_pages.hpp"
#include "base/platform.hpp"
#include "cli/command_line.hpp"
#include "cli/command_table.hpp"

int main(int argc, char** argv) {
    using namespace turvane;
    base::use_large_memory_pages(argv);
    base::platform::set_up_console();
    // The words as UTF-8 on every system, so that a Japanese folder name reaches the tasks whole.
    std::vector<std::string> words = base::platform::arguments(argc, argv);
    std::vector<char*> word_pointers;
    for (std::string& word : words) {
        word_pointers.push_back(word.data());
    }
    word_pointers.push_back(nullptr);
    return cli::run_command_line(cli::command_table(), cli::kGeneralHelp,
                                 static_cast<int>(words.size()), word_pointers.data(), std::cout,
                                 std::cerr);
}
