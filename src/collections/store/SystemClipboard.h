#pragma once
// The desktop clipboard; needs a running QGuiApplication.

#include "collections/store/StoreServices.h"

namespace cl {

class SystemClipboard final : public PictureClipboard {
public:
    void setPicture(const QImage& picture) override;
};

} // namespace cl
