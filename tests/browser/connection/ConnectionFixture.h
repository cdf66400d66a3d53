#pragma once
// An InternetConnection over the real nmcli client code talking to the scripted nmcli, with scripted
// answers to its questions, a clock the test moves, and waits that only let the event loop run.

#include "browser/connection/InternetConnection.h"
#include "core/state/AppState.h"
#include "FakeNmcli.h"
#include "platform/NmcliDialUp.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

#include <deque>
#include <map>

namespace cl::test {

class ScriptedDialogs final : public UserDialogs {
public:
    struct Asked {
        QString text;
        QStringList buttons;
        Alignment alignment;
        QString hint; // the "howTo..." key offered with it
    };
    std::vector<Asked> asked;
    std::deque<QString> answers; // "OK" when none is left

    QString ask(const QString& text, const QStringList& buttons, Alignment alignment) override {
        const auto hint = std::exchange(appState().hintOffer, std::nullopt);
        asked.push_back({text, buttons, alignment, hint.value_or(QString())});
        if (answers.empty()) return buttons.contains(answer::OK) ? answer::OK : QString();
        const QString reply = answers.front();
        answers.pop_front();
        return reply;
    }
    QStringList texts() const {
        QStringList all;
        for (const auto& a : asked)
            all << a.text;
        return all;
    }
};

class ConnectionFixture : public ::testing::Test {
protected:
    FakeNmcli fake;
    NmcliDialUp dialUp;
    Settings settings = modemSettings();
    ScriptedDialogs dialogs;
    std::chrono::milliseconds now{100000};
    std::map<std::string, std::string> environment;
    InternetConnection connection{
        ConnectionServices{dialUp, settings, dialogs, [](int) { QCoreApplication::processEvents(); },
                           [this](const char* name) { return QByteArray::fromStdString(environment[name]); },
                           [this] { return now; }}};

    static Settings modemSettings() {
        Settings modem;
        modem.connectionType = "Modem";
        return modem;
    }

    void SetUp() override {
        appState().reset();
        fake.addConnection("Mobile", "gsm");
    }
    void TearDown() override { appState().reset(); }

    // A dial as the dial dialog makes it.
    void dialOwnConnection(const QString& entry = "Mobile") {
        ASSERT_EQ(dialUp.dial(entry, {}).outcome, DialResult::Outcome::Connected);
        connection.takeNewConnection(entry);
        ASSERT_TRUE(connection.hasOwnConnection());
    }
};

} // namespace cl::test
