#pragma once
// What the preview windows plug into the collection store: the program's message dialog for its
// questions, the listener that passes its news on to the hooks of the program, and the thumbnail
// renderer of the window that is working with the store at the moment.

#include "collections/store/StoreServices.h"
#include "collections/preview/ThumbnailRendering.h"
#include "collections/store/UserDialogs.h"

#include <functional>
#include <optional>

namespace cl {

// Questions and notices through ShowInfoDialog and ShowInfoDialog4.
class InfoDialogQuestions final : public UserDialogs {
public:
    QString ask(const QString& text, const QStringList& buttons, Alignment alignment) override;
};

// Passes what the store reports to whoever the program connected.
class HookedStoreListener final : public StoreListener {
public:
    std::function<void(const QString& folder, const QStringList& displayNames)> onNameOrder;
    std::function<void(const QString& folder)> onFolderFiles;
    std::function<void(const QString& path)> onDeleted;
    std::function<void(const QString& path)> onNewest;

    void nameOrderChanged(const QString& folder, const QStringList& displayNames) override;
    void folderFilesChanged(const QString& folder) override;
    void cardlinkerDeleted(const QString& path) override;
    void newestAddition(const QString& path) override;
};

// Each window draws its thumbnails in the size and mode it was opened with; the store has one
// renderer, so a window names its own for as long as it works with the store.
class WindowThumbnails final : public ThumbnailRenderer {
public:
    struct Look {
        PreviewSize size;
        PreviewMode mode;
        bool smartFill;
    };

    explicit WindowThumbnails(std::function<Look()> defaultLook) : defaultLook_(std::move(defaultLook)) {}

    QImage render(const QString& path, const CardlinkerFacts& facts) override;

    // Sets the look for its lifetime and restores the previous one afterwards.
    class Scope {
    public:
        Scope(WindowThumbnails& owner, Look look) : owner_(owner), previous_(owner.current_) {
            owner.current_ = look;
        }
        ~Scope() { owner_.current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        WindowThumbnails& owner_;
        std::optional<Look> previous_;
    };

private:
    std::function<Look()> defaultLook_;
    std::optional<Look> current_;
};

} // namespace cl
