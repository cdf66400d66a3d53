/*
 * Decides, from the mail mode and a cardlinker record, the texts the mail window shows and the
 * fields it starts with. Record fields go through decodeText and are trimmed before use, and an
 * address is kept only when it contains an at sign. The functions keep no state and depend only on
 * their arguments.
 */
#include "MailWindowMode.h"

#include "base/Text.h"
#include "collections/store/StoreMessages.h"
#include "sharing/mail/SendMail.h"

namespace cl {

namespace {

// Decoded first, then trimmed, so spaces that come from decoding are also removed.
QString fieldText(const std::string& field) {
    return QString::fromStdString(decodeText(field)).trimmed();
}

QString addressOf(const std::string& field) {
    const QString text = fieldText(field);
    // Example: "x@y" is kept, while "x at y" becomes an empty string.
    return text.contains(u'@') ? text : QString();
}

} // namespace

MailWindowTexts MailTextsFor(MailMode mode, qint64 packageSize, bool withoutAddress, const QLocale& locale) {
    static const QString plainTop = QStringLiteral("Generate an e-mail and send...");
    static const QString message = QStringLiteral("Message:");
    switch (mode) {
    case MailMode::Package:
        // Fields follow MailWindowTexts: Send caption, top text, message label, then whether the
        // address label is shown, which is true only in this mode.
        return {QStringLiteral("Mail Collection"),
                QStringLiteral("This will automatically mail the selected collection to the e-mail address "
                               "specified below. Message will be around ") +
                    PackageMailKilobytes(packageSize, locale) + QStringLiteral(" KByte in size"),
                QStringLiteral("Enter the message you would like to accompany the collection:"), true};
    case MailMode::Plain:
        return {QStringLiteral("Send"), plainTop, message, false};
    case MailMode::Response:
        return {QStringLiteral("Mail Response"),
                withoutAddress ? plainTop
                               : QStringLiteral("This response e-mail will automatically be sent to the "
                                                "recipient indicated in the 'To:' field below. Please add "
                                                "any relevant information that you wish to communicate!"),
                message, false};
    }
    // Reached only for a value outside the enum; all texts are then empty.
    return {};
}

MailPrefill PrefillFor(MailMode mode, const CardlinkerRecord& record) {
    switch (mode) {
    case MailMode::Package:
        // Package mode starts with every field empty.
        return {};
    case MailMode::Plain:
        return {addressOf(record.emailAddress), {}, {}};
    case MailMode::Response:
        // The subject is trimmed, but the message is only decoded, so its leading and trailing
        // lines stay.
        return {addressOf(record.respondAddress), fieldText(record.respondSubject),
                QString::fromStdString(decodeText(record.respondMessage))};
    }
    return {};
}

bool LacksResponseAddress(const CardlinkerRecord& record) {
    // Tests only for non-empty decoded text, so a field without an at sign counts as present here
    // even though PrefillFor leaves To empty.
    return fieldText(record.respondAddress).isEmpty() && fieldText(record.emailAddress).isEmpty();
}

namespace message {
QString noResponseAddress() {
    // The two sentences are joined by LineBreaks so the question stands on its own line.
    return QStringLiteral("This Cardlinker does not contain a valid response e-mail address!") + LineBreaks +
           QStringLiteral("Would you like to proceed anyway?");
}
} // namespace message

} // namespace cl
