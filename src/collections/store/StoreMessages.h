#pragma once
// The words of the store's questions and notices.

#include <QString>
#include <QStringList>

namespace cl::message {

// Two line breaks between sentences: line feed, carriage return, line feed, carriage return.
inline const QString LineBreaks = QStringLiteral("\n\r\n\r");

QString conflictQuestion(const QString& fileName);
QString deleteQuestion(const QString& fileName);
// Copies whose password entries the target folder could not take; their sources stay.
QString passwordsNotCarried(const QStringList& fileNames, const QString& passwordsFile);

inline const QString ChannelToChannel =
    QStringLiteral("You may only copy or move Cardlinkers from a Channel to a Collection. You may not copy "
                   "or move to another Channel");
inline const QString CollectionToChannel =
    QStringLiteral("You may not copy or move Cardlinkers from a Collection to a Channel!");
inline const QString EditChannelCardlinker = QStringLiteral(
    "Editing a Channel based Cardlinker is not allowed. Please copy or move it to a Collection before "
    "attempting to edit it!");

inline const QString JpegDrop =
    QStringLiteral("Sorry, you cannot drop JPEG files directly on a preview window. You "
                   "have to import them by dropping them on the Browser or Editor instead!");
inline const QString UnsupportedFormat =
    QStringLiteral("Sorry, this file format is currently not supported...");
inline const QString PlainGifToBrowser =
    QStringLiteral("You cannot drop ordinary gif files directly on a preview "
                   "window! Import them by dragging them to the Browser instead!");
inline const QString PlainGifToEditor =
    QStringLiteral("You cannot drop ordinary gif files directly on a preview "
                   "window! Import them by dragging them to the Editor instead!");

} // namespace cl::message
