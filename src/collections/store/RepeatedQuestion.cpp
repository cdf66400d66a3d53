/*
 * Asks the same question for each item through UserDialogs, and remembers a Yes To All so that
 * later calls return Yes without showing a dialog.
 */
#include "collections/store/RepeatedQuestion.h"

namespace cl {

RepeatedQuestion::RepeatedQuestion(UserDialogs& dialogs, int itemCount)
    : dialogs_(dialogs),
      buttons_(itemCount < 2 ? QStringList{answer::Yes, answer::No}
                             : QStringList{answer::Yes, answer::YesToAll, answer::No, answer::NoToAll}) {
}

RepeatedQuestion::Decision RepeatedQuestion::ask(const QString& text) {
    // No To All is not remembered: it returns Stop once, and callers end their loop on it.
    if (yesToAll_) return Decision::Yes;
    const QString reply = dialogs_.ask(text, buttons_, Alignment::Center);
    if (reply == answer::YesToAll) yesToAll_ = true;
    if (reply == answer::Yes || reply == answer::YesToAll) return Decision::Yes;
    if (reply == answer::NoToAll) return Decision::Stop;
    return Decision::No;
}

} // namespace cl
