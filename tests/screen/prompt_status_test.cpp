/*
 * Tests the console prompts and status lines. ScriptedPromptSource answers each request from a
 * queue in the order queued and logs the title, twip position, message and answer on one line,
 * with line breaks shown as ⏎. Tests also cover the request page_prompt builds and the text a
 * StatusLine keeps and logs per window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "screen/prompt.hpp"
#include "screen/status_line.hpp"

namespace turvane::screen {
namespace {

TEST(ScriptedPrompt, CancelIsNoAnswerAndApartFromTheEmptyOne) {
    RecordingEventLog log;
    ScriptedPromptSource prompts(&log);
    // A queued nullopt stands for a cancelled prompt, logged as キャンセル, while an empty Text is a
    // real answer, logged as "".
    prompts.queue(std::nullopt);
    prompts.queue(Text());
    EXPECT_EQ(prompts.ask({U"馬名を入力", U"検索", Text(), 8500, 1800}), std::nullopt);
    EXPECT_EQ(prompts.ask({U"馬名を入力", U"検索", Text(), 8500, 1800}), Text());
    EXPECT_EQ(log.lines, (std::vector<Text>{U"prompt [検索] at 8500,1800: 馬名を入力 => キャンセル",
                                            U"prompt [検索] at 8500,1800: 馬名を入力 => \"\""}));
}

TEST(ScriptedPrompt, AnswersInQueueOrderAndShowsLineBreaksInTheLog) {
    RecordingEventLog log;
    ScriptedPromptSource prompts(&log);
    prompts.queue(U"5");
    prompts.queue(U"");
    // The message's CR LF appears as ⏎ in the log, keeping each prompt on one log line.
    EXPECT_EQ(prompts.ask({U"1:一覧\r\n2:終了", U"選択", Text(), 0, 0}), U"5");
    EXPECT_EQ(prompts.ask({U"?", U"t", Text(), 1, 2}), U"");
    // Both queued answers are used up, one per ask.
    EXPECT_EQ(prompts.queued_count(), 0u);
    EXPECT_EQ(log.lines, (std::vector<Text>{U"prompt [選択] at 0,0: 1:一覧⏎2:終了 => \"5\"",
                                            U"prompt [t] at 1,2: ? => \"\""}));
}

TEST(ScriptedPrompt, AnEmptyQueueAnswersEmptyAndSaysSo) {
    RecordingEventLog log;
    ScriptedPromptSource prompts(&log);
    // With nothing queued, ask returns empty text, counts the prompt as unanswered and logs "no
    // answer queued" instead of an answer.
    EXPECT_EQ(prompts.ask({U"続けますか", U"確認", Text(), 10, 20}), Text());
    EXPECT_EQ(prompts.unanswered_count(), 1u);
    EXPECT_EQ(log.lines,
              std::vector<Text>{U"prompt [確認] at 10,20: 続けますか => no answer queued"});
}

TEST(ScriptedPrompt, WorksWithoutALog) {
    ScriptedPromptSource prompts;
    prompts.queue(U"Y");
    // Without a log, and even for an all-default request, the queued answer is still returned.
    EXPECT_EQ(prompts.ask({}), U"Y");
}

// Records every request it is given and answers "N", so a test can inspect the fields a caller
// fills in.
class CapturingPrompts final : public PromptSource {
  public:
    PromptAnswer ask(const PromptRequest& request) override {
        requests.push_back(request);
        return U"N";
    }
    std::vector<PromptRequest> requests;
};

TEST(PagePrompt, AsksForTheNextPageWithTheListingsTitle) {
    CapturingPrompts prompts;
    // The title and the twip coordinates pass through unchanged. The message is fixed and the
    // default text is left empty.
    page_prompt(prompts, U"CDデータ参照", 7500, 1800);
    ASSERT_EQ(prompts.requests.size(), 1u);
    const PromptRequest& request = prompts.requests[0];
    EXPECT_EQ(request.message, U"NEXT PAGE  (Y==>ENTER) ?");
    EXPECT_EQ(request.title, U"CDデータ参照");
    EXPECT_EQ(request.default_text, Text());
    EXPECT_EQ(request.x_twips, 7500);
    EXPECT_EQ(request.y_twips, 1800);
}

TEST(StatusLine, SetReplacesTheTextAndLogsEachChangeOnOneLine) {
    RecordingEventLog log;
    // Log lines name the window. The stored text keeps its raw CR LF, and only the log shows it as
    // ⏎.
    StatusLine status(WindowId::Form4, &log);
    status.set(U"CDデータ計算中");
    status.set(U"終了しました\r\n件数 12");
    EXPECT_EQ(status.text(), U"終了しました\r\n件数 12");
    EXPECT_EQ(log.lines, (std::vector<Text>{U"status Form4: CDデータ計算中",
                                            U"status Form4: 終了しました⏎件数 12"}));
}

TEST(StatusLine, KeepsItsTextWithoutALog) {
    StatusLine status(WindowId::Form1);
    status.set(U"a");
    EXPECT_EQ(status.text(), U"a");
}

TEST(EventLog, LoneBreaksAreShownToo) {
    // CR alone, LF alone and CR LF each become a single ⏎, so this text gets three marks.
    EXPECT_EQ(with_visible_line_breaks(U"a\nb\rc\r\n"), U"a⏎b⏎c⏎");
}

}  // namespace
}  // namespace turvane::screen
