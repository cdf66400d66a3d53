/*
 * Builds the two mail messages that need a value or a line break inside them.
 */
#include "MailMessages.h"

#include "collections/store/StoreMessages.h"

namespace cl::message {

QString badSmtpServer(const QString& server) {
    // %1 takes the setting exactly as typed.
    return QStringLiteral(
               "The SMTP server \"%1\" is not a server name. Enter a name or address, with \":\" and "
               "the port when it is not 25.")
        .arg(server);
}

QString connectForMail() {
    return QStringLiteral(
               "Cannot send e-mail, since you have no connection to the Internet active right now.") +
           LineBreaks + QStringLiteral("Would you like to connect?");
}

} // namespace cl::message
