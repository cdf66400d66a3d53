// Opening cardlinkers in the editor window, against reading the same files' records and decoding
// their banners, in the same process and the same run.
//   open/editor   TmainForm::OpenCardlinker: record, picture, attachment index, fields, password tab,
//                 caption and commands
//   open/floor    ReadCardlinker plus QImage decoding of the banner
// Each workload opens every file once; the ratio is the median of the per-round ratios.

#include "BenchCardlinkers.h"
#include "BenchRounds.h"
#include "document/CardlinkerDocument.h"
#include "document/InstallationKeys.h"
#include "document/PasswordStore.h"
#include "editor/EditorWindow.h"
#include "core/Settings.h"
#include "editor/fields/FieldTabs.h"

#include <QApplication>
#include <QImage>

#include <cstdio>

namespace fs = std::filesystem;
using namespace cl;
using namespace cl::bench;

namespace {

constexpr int kFiles = 100;

// The benchmark never changes a field, so no question is ever asked.
class NoQuestions final : public UserDialogs {
public:
    QString ask(const QString&, const QStringList&, Alignment) override { return answer::No; }
};

// Every other file carries a small attachment, so that the editor reads attachment indexes too.
bool attachNote(const fs::path& file, const fs::path& note, const FieldCipher& cipher) {
    auto document = CardlinkerDocument::open(file, cipher);
    if (!document || !document->attachments.addPending(note)) return false;
    return SaveCardlinkerFile(*document, file, file, {}, cipher) == SaveStatus::Saved;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = parseRounds(argc, argv, 9);
    if (rounds == 0) return 2;
    const InstallationKeys keys = InstallationKeys::loadDefault();
    const FieldCipher cipher(keys.recordKey);

    BenchFolder home("cardlinker-editor-bench");
    const fs::path collections = home.path() / "Cardlinkers" / "Collections";
    const fs::path folder = collections / "Bench";
    std::printf("writing %d cardlinkers ...\n", kFiles);
    const std::vector<BenchFile> files = WriteRealisticCardlinkers(folder, kFiles, cipher);
    cl::writeFile(home.path() / "note.txt", std::string(20000, 'n'));
    for (size_t i = 0; i < files.size(); i += 2)
        if (!attachNote(files[i].path, home.path() / "note.txt", cipher)) {
            std::fprintf(stderr, "cannot attach to %s\n", files[i].path.c_str());
            return 1;
        }

    NoQuestions dialogs;
    PasswordStore passwords(keys, home.path() / "Passwords", {collections});
    EditorDocumentSetup document{dialogs, keys.recordKey, &passwords, QString::fromStdString(collections.string()),
                                 home.path(), {}, {}, {}, {}, {}, {}, {}, {}};
    Settings settings;
    // The real tabs, map included: what a user waits for.
    auto fields = std::make_unique<FieldTabs>(FieldTabsServices{settings, dialogs, [] { return std::nullopt; }, {}, {}});
    TmainForm editor(EditorWindowSetup{std::move(document), std::move(fields), passwords, QString()});

    std::vector<Workload> work = {
        {"open/editor",
         [&] {
             for (const BenchFile& file : files) {
                 editor.OpenCardlinker(QString::fromStdString(file.path.string()));
                 if (editor.document().currentPath().isEmpty() || editor.picture()->pixmap().isNull()) return false;
             }
             return true;
         }},
        {"open/floor",
         [&] {
             for (const BenchFile& file : files) {
                 if (ReadCardlinker(file.path, cipher).status != CardlinkerStatus::Cardlinker) return false;
                 if (QImage(QString::fromStdString(file.path.string()), "GIF").isNull()) return false;
             }
             return true;
         }},
    };
    if (!runRounds(work, rounds)) return 1;
    printTimes(work);
    printRatioHeader();
    printRatio("editor / floor", work[0], work[1], 3.0);
    return 0;
}
