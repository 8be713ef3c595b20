/*
 * Fixed Japanese wording of the prompt: a title, a message with its line breaks written in, and
 * the three answers review, later and never.
 */
#pragma once

// The texts of the in-game store-review prompt.
class ReviewMessages {
public:
    static constexpr const char* Title = "☆レビューのお願い☆";
    static constexpr const char* Message =
        "いつも本アプリで遊んでいただき\nありがとうございます。\n\nこれからも楽しいゲームを\n提供していきたいので\n"
        "レビューで応援して頂けると幸いです。\n☆5つで評価していただけると\nより励みになりますm(_ _)m";
    static constexpr const char* OkText = "レビューで応援";
    static constexpr const char* LaterText = "後で";
    static constexpr const char* NeverText = "絶対にしない";
};
