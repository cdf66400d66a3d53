#include "collections/store/StoreMessages.h"

namespace cl::message {

QString conflictQuestion(const QString& fileName) {
    return QStringLiteral("File ") + fileName + QStringLiteral(" already exists.") + LineBreaks +
           QStringLiteral("Do you want to replace it?");
}

QString deleteQuestion(const QString& fileName) {
    return QStringLiteral("Are you sure you want to delete ") + LineBreaks + fileName + QStringLiteral(" ?");
}

} // namespace cl::message
