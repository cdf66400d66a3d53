#pragma once
// Real peers for the mail tests, started on 127.0.0.1 and stopped with the test: the aiosmtpd server
// and the POP3 responder of peers/, and fakes for the mail window's dialogs and progress window.

#include "SharingFixture.h"

#include "sharing/mail/SendMail.h"

#include <QJsonObject>
#include <QProcess>

#include <memory>

namespace cl::test {

// A Python peer that prints "READY <port>" once it listens.
class Peer {
public:
    Peer(const std::string& script, const QStringList& arguments);
    ~Peer();
    int port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

class ScriptedMailDialogs final : public MailDialogs {
public:
    QString ask(const QString& text, const QStringList& buttons, Alignment alignment) override {
        return questions.ask(text, buttons, alignment);
    }
    void openUserPreferences() override { ++preferencesOpened; }
    ScriptedDialogs questions;
    int preferencesOpened = 0;
};

class RecordingMailProgress final : public MailProgress {
public:
    void open(const QString& toLine) override {
        opened.append(toLine);
        isOpen = true;
    }
    void setStatus(const QString& text) override { statuses.append(text); }
    void setPercent(int percent) override { percents.push_back(percent); }
    void close() override { isOpen = false; }
    QStringList opened;
    QStringList statuses;
    std::vector<int> percents;
    bool isOpen = false;
};

// A received message as Python's email package reads it (peers/read_mail.py).
QJsonObject readMail(const std::filesystem::path& eml);
// The decoded bytes of a part of readMail's result.
std::string partData(const QJsonObject& part);

} // namespace cl::test
