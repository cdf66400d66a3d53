#pragma once
// The Internet connection as the program runs it: NetworkManager's dial-up, the program's own message
// dialogs for its questions, and the dial dialog. The hub owns one and wires connection() as
// InternetConnection.h describes.

#include "browser/connection/InternetConnection.h"
#include "collections/preview/PreviewServices.h"
#include "platform/NmcliDialUp.h"

namespace cl {

class ProgramConnection {
public:
    explicit ProgramConnection(Settings& settings);
    ProgramConnection(const ProgramConnection&) = delete;
    ProgramConnection& operator=(const ProgramConnection&) = delete;

    InternetConnection& connection() { return connection_; }

private:
    NmcliDialUp dialUp_;
    InfoDialogQuestions dialogs_;
    InternetConnection connection_;
};

} // namespace cl
