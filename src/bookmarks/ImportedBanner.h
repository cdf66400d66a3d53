#pragma once
// The banner of an imported bookmark: the create wizard's titled layout (title and host name in
// the preferences' capture fonts), with the site's icon at the left when the bookmark carried one.

#include <QImage>
#include <QString>

#include <string>

namespace cl {

struct Settings;

// GIF data; empty when the banner could not be encoded.
std::string ImportedBannerGif(const QString& title, const QString& hostName, const QImage& icon,
                              const Settings& settings);

} // namespace cl
