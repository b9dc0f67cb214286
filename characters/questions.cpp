/*
 * Puts questions to the player through kelNotices, with the plain text form built on the one that
 * keeps the cancel flag, and translates mode words both ways over one table.
 */
#include "characters/questions.h"

#include <array>
#include <utility>

namespace keldar {

namespace {

constexpr std::array<std::pair<QuestionMode, const char*>, 14> kModeWords{{
    {QuestionMode::Password, "PASSWORD"},
    {QuestionMode::CompanionName, "COMPNAME"},
    {QuestionMode::Inquiry, "INQUERY"},
    {QuestionMode::Teleport, "TELEPORT"},
    {QuestionMode::Displacement, "DISPLACEMENT"},
    {QuestionMode::Companion, "COMP"},
    {QuestionMode::Spell, "SPELL"},
    {QuestionMode::SpellHeal, "SPELLHEAL"},
    {QuestionMode::SpellRaise, "SPELLRAISE"},
    {QuestionMode::PickUp, "PICKUP"},
    {QuestionMode::Join, "JOIN"},
    {QuestionMode::Locate, "LOCATE"},
    {QuestionMode::Fetch, "FETCH"},
    {QuestionMode::LoadCharacter, "LOADCHAR"},
}};

}  // namespace

// The match is exact, case included, and takes the whole word, so "COMP" does not find "COMPNAME".
std::optional<QuestionMode> kelQuestionMode(const std::string& word) {
    for (const auto& [mode, w] : kModeWords)
        if (word == w) return mode;
    return std::nullopt;
}

std::string kelQuestionModeWord(QuestionMode mode) {
    for (const auto& [m, w] : kModeWords)
        if (m == mode) return w;
    return {};
}

QuestionAnswer kelAsk(const std::string& caption, const std::string& question, const std::string& defaultText,
                      QuestionMode mode) {
    return kelNotices().ask({caption, question, defaultText, mode});
}

std::string kelAskQuestion(const std::string& caption, const std::string& question, const std::string& defaultText,
                           QuestionMode mode) {
    QuestionAnswer a = kelAsk(caption, question, defaultText, mode);
    // An Inquiry answer left empty and a cancelled one look alike here; in the other modes a typed
    // "-1" reads as a cancel, so a caller that must tell them apart needs kelAsk.
    if (a.cancelled) return mode == QuestionMode::Inquiry ? "" : "-1";
    return a.text;
}

}  // namespace keldar
