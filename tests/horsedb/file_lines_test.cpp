#include "horsedb/file_lines.hpp"

#include <gtest/gtest.h>

#include "base/text_file.hpp"
#include "support/temp_folder.hpp"

namespace turvane::horsedb {
namespace {

std::vector<std::string> lines_of(const FileLines& file) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < file.lines.size(); ++i)
        lines.emplace_back(file.line(i));
    return lines;
}

// The horse files find their lines as every other file of the program does.
TEST(FileLines, LinesEndAsTheOtherFilesHaveThem) {
    test_support::TempFolder folder;
    const std::vector<std::string> files = {
        "",
        "a",
        "a\r\n",
        "a\r\nb",
        "a\nb\r\nc\n",
        "\r\n\r\n",
        "\r\na\r\n\r\n\r\nb\r\n\r\n",
        "a\rb\r\n",        // a CR inside a line stays
        "a\r",             // and so does one at the very end
        "\x82\r\n\x81\n",  // lead bytes before the line end
        std::string(3'000'000, 'x') + "\r\n" + std::string(10, 'y'),  // lines across read chunks
    };
    for (const std::string& bytes : files) {
        folder.write("FILE.BAS", bytes);
        const auto expected = base::split_lines(bytes);
        auto kept = read_file_lines(folder / "FILE.BAS", true);
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(lines_of(*kept), expected) << ::testing::PrintToString(bytes.substr(0, 40));

        std::vector<std::string> non_empty;
        for (const auto& line : expected) {
            if (!line.empty())
                non_empty.push_back(line);
        }
        auto dropped = read_file_lines(folder / "FILE.BAS", false);
        ASSERT_TRUE(dropped.has_value());
        EXPECT_EQ(lines_of(*dropped), non_empty) << ::testing::PrintToString(bytes.substr(0, 40));
    }
}

TEST(FileLines, AMissingFileOrAFolderIsNotRead) {
    test_support::TempFolder folder;
    EXPECT_FALSE(read_file_lines(folder / "MISSING.BAS", false).has_value());
    EXPECT_FALSE(read_file_lines(folder.path(), false).has_value());
}

}  // namespace
}  // namespace turvane::horsedb
