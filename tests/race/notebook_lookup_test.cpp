#include "race/notebook_lookup.hpp"

#include <gtest/gtest.h>

#include "support/program_fixture.hpp"

namespace turvane::race {
namespace {

using base::Text;

// A notebook line: the 9-character key, a blank, the entry.
Text note(const Text& key9, const Text& entry) {
    return key9 + U" " + entry;
}

TEST(NotebookLookup, MarksARunnerByItsFirstNineCharacters) {
    testing::ProgramFixture f;
    f.write("DHDATA.BAS", {note(U"アレ       ", U"0911.29 短い名前"),
                           note(U"ロングネーム１２３", U"0911.29 九文字が同じ長い名前")});
    app::Program& p = *f.program;
    p.settings.marker_mode = 1;
    struct Case {
        const char32_t* name;  // the runner's 12-character name field
        const char32_t* marker;
    };
    const Case cases[] = {
        {U"アレ          ", U" ☆"},          // shorter than 9: the blanks are part of the key
        {U"アレナ         ", U""},           // a longer name is another horse
        {U"ロングネーム１２３４５", U" ☆"},  // shares the 9 characters: marked too
        {U"ロングネーム１２   ", U""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LDLOOK(p, notebook_key(c.name)), c.marker) << base::to_utf8(c.name);
    }
    EXPECT_TRUE(p.form1.surface.dump().empty());  // marker mode prints nothing
}

TEST(NotebookLookup, DisplayPrintsEntriesOrSaysThereAreNone) {
    testing::ProgramFixture f;
    app::Program& p = *f.program;
    p.current_record = horsedb::HorseRecord(U"--------アレ          ");
    LDLOOK(p);  // no notebook file at all reads as an empty notebook
    ASSERT_EQ(p.form1.surface.dump().size(), 1u);
    EXPECT_EQ(p.form1.surface.dump()[0], U"   　特記事項無し");

    f.write("DHDATA.BAS", {note(U"アレ       ", U"  091129 TO good run  ")});
    p.form1.surface.clear();
    LDLOOK(p);
    const auto lines = p.form1.surface.dump();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(base::trim_right(lines[0]), U"   ☆091129 TO good  run");
}

}  // namespace
}  // namespace turvane::race
