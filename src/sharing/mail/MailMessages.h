/*
 * Fixed texts shown while sending and receiving mail, as inline constants so that every file
 * sharing this header uses the same object. badSmtpServer and connectForMail build the two texts
 * that need a value or line breaks.
 */
#pragma once
// The words of sending mail.

#include <QString>

namespace cl::message {

inline const QString InvalidRecipient =
    QStringLiteral("You need to enter a valid e-mail address before sending!");
inline const QString NoOwnAddress =
    QStringLiteral("You need to enter your e-mail address before you can send an e-mail!");
inline const QString NoSmtpServer =
    QStringLiteral("You need to enter an SMTP server before you can send an e-mail!");
inline const QString MissingSignature =
    QStringLiteral("Could not locate signature file! Would you like to send anyway");
inline const QString ErrorOccurred = QStringLiteral("An Error has occurred!");
inline const QString Pop3Error = QStringLiteral("Error in pop user handling");
inline const QString SmtpError = QStringLiteral(
    "Error in SMTP handling. Does your ISP require user and password logon? Is that information "
    "correctly defined in the preferences?");
inline const QString LoggingIn = QStringLiteral("Logging in to SMTP server...");
inline const QString TransferInProgress = QStringLiteral("Transfer in progress. Please stand by...");
inline const QString SentSuccessfully = QStringLiteral("Message sent successfully to server!");
// Ends in a blank, so that the address can be appended directly.
inline const QString SendingMailTo = QStringLiteral("Sending Mail To: ");
inline const QString MakeSureOfServer =
    QStringLiteral("Make sure you have entered a valid SMTP server and your e-mail address!");

// Puts the server text, as typed, into the message.
QString badSmtpServer(const QString& server);
QString connectForMail();

} // namespace cl::message
