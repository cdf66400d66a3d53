#pragma once
// One question asked item by item (replace this file? delete this one?). With fewer than two items
// concerned it offers "Yes" and "No"; with more, also "Yes To All" and "No To All".

#include "collections/store/UserDialogs.h"

namespace cl {

class RepeatedQuestion {
public:
    enum class Decision { Yes, No, Stop };

    RepeatedQuestion(UserDialogs& dialogs, int itemCount);

    // "Yes To All" answers this and every later question with Yes without asking; "No To All"
    // stops; any other answer, a closed dialog included, is No.
    Decision ask(const QString& text);
    bool answeredYesToAll() const { return yesToAll_; }
    UserDialogs& dialogs() const { return dialogs_; }

private:
    UserDialogs& dialogs_;
    QStringList buttons_;
    bool yesToAll_ = false;
};

} // namespace cl
