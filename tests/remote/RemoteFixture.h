/*
 * Sets up remote tests: SetUp writes channel 1 named News and channel 3 named Sport, saves a
 * one-colour 161 by 339 JPEG as the default skin, and builds a RemoteControl over the settings
 * folder. That control runs the fake Auto Surf and has a hint hook that collects every hint into
 * hints. Tests then call openWindow, click and onlyLampLit, and TearDown deletes the window if it
 * still exists.
 */
#pragma once
// A temporary program folder with named channels and a remote skin picture, the remote's decisions
// over them with an Auto Surf fake, and the remote window when a test asks for it.

#include "core/Settings.h"
#include "FakeAutoSurf.h"
#include "prefs/autosurf/ChannelDefinitions.h"
#include "remote/window/RemoteControl.h"
#include "remote/window/RemoteWindow.h"
#include "support/ModalWindows.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace cl::test {


class RemoteFixture : public ::testing::Test {
protected:
    TempDir home;
    std::filesystem::path settingsFolder = home / "Settings";
    std::filesystem::path skinsFolder = home / "Skins";
    Settings settings;
    FakeAutoSurf autoSurf;
    std::unique_ptr<RemoteControl> control;
    // A QPointer turns null when the window deletes itself, as it does for a missing skin;
    // TearDown then deletes null, which does nothing.
    QPointer<TremoteForm> window;
    QStringList hints;

    void SetUp() override {
        std::filesystem::create_directories(settingsFolder);
        std::filesystem::create_directories(skinsFolder);
        ChannelDefinitions channels;
        channels[channelIndex(1)].name = "News";
        channels[channelIndex(3)].name = "Sport";
        ASSERT_TRUE(WriteChannelDefinitions(settingsFolder, channels));
        writeRemoteSkin("Metal non-slip-remote.jpg", Qt::darkCyan);
        makeControl();
    }
    void TearDown() override { delete window.data(); }

    // Replaces any earlier control; the Auto Surf and the hint hook are set on each new object,
    // since they belong to it.
    void makeControl() {
        control = std::make_unique<RemoteControl>(settings, settingsFolder);
        control->setAutoSurf(&autoSurf);
        control->hooks.showHint = [this](const QString& text) { hints << text; };
    }
    void writeRemoteSkin(const std::string& name, const QColor& color) {
        QImage picture(161, 339, QImage::Format_RGB32);
        picture.fill(color);
        ASSERT_TRUE(picture.save(QString::fromStdString((skinsFolder / name).string()), "JPG"));
    }
    TremoteForm* openWindow(const std::string& skin = "Metal non-slip-remote.jpg") {
        const QImage picture(QString::fromStdString((skinsFolder / skin).string()));
        window = new TremoteForm(*control, picture, QString::fromStdString(skin));
        // Shown(false) is used, not the Shown(true) that presses channel 1 on a first run, so
        // tests begin with no start recorded.
        control->Shown(false);
        window->show();
        return window;
    }
    void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(widget, button, {}, widget->rect().center());
    }
    // True only when the lamp for number is lit and the lamps of all other channels are off.
    bool onlyLampLit(int number) const {
        for (int index = 0; index < kChannelCount; ++index)
            if (control->lampLit(channelNumber(index)) != (channelNumber(index) == number)) return false;
        return true;
    }
};

} // namespace cl::test
