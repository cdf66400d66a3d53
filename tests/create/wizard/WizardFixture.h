/*
 * PlannedDialogs answers UserDialogs prompts in tests: plan queues replies in order, each ask
 * records its text and takes the next reply, and allAnswersUsed tells whether the whole plan was
 * consumed.
 */
#pragma once
// Answers the wizard's questions from a plan and keeps what was asked.

#include "collections/store/UserDialogs.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <deque>

namespace cl::test {

class PlannedDialogs final : public UserDialogs {
public:
    void plan(const QStringList& answers) { planned_.insert(planned_.end(), answers.begin(), answers.end()); }
    QString ask(const QString& text, const QStringList& buttons, Alignment) override {
        asked.append(text);
        // A notice offering only OK is answered without using a planned reply, so plans hold only
        // real choices.
        if (buttons == QStringList{answer::OK}) return answer::OK;
        if (planned_.empty()) {
            ADD_FAILURE() << "unplanned question: " << text.toStdString();
            return {};
        }
        const QString reply = planned_.front();
        planned_.pop_front();
        return reply;
    }
    bool allAnswersUsed() const { return planned_.empty(); }

    QStringList asked;

private:
    std::deque<QString> planned_;
};

} // namespace cl::test
