/*
 * Replaces message boxes for tests: each of the four calls appends its kind, title and text to
 * shown, in call order. Only question() returns anything, and it returns the preset answer.
 */
#pragma once

#include "core/system/MessageBoxes.h"

#include <QString>

#include <vector>

namespace lumeko::testing {

// Records every message box instead of showing it; question() answers with `answer`.
class FakeMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        enum class Kind { Critical, Information, Warning, Question } kind;
        QString title;
        QString text;
    };

    void critical(const QString& title, const QString& text) override {
        shown.push_back({Shown::Kind::Critical, title, text});
    }
    void information(const QString& title, const QString& text) override {
        shown.push_back({Shown::Kind::Information, title, text});
    }
    void warning(const QString& title, const QString& text) override {
        shown.push_back({Shown::Kind::Warning, title, text});
    }
    // The question is recorded before the answer is returned, so shown holds it whatever the
    // answer.
    Answer question(const QString& title, const QString& text) override {
        shown.push_back({Shown::Kind::Question, title, text});
        return answer;
    }

    std::vector<Shown> shown;
    // Yes by default, so a question goes ahead unless the test sets another answer.
    Answer answer = Answer::Yes;
};

} // namespace lumeko::testing
