/*
 * Runs one backup from the gathered inputs to a written zip, asking for a password only when
 * protection is on, then for a target file. Declining either question returns a default result
 * without writing. An empty input list fails before any question is asked.
 */
#include "BackupRun.h"

namespace cl {
namespace {

// An unset hook is skipped.
void call(const std::function<void()>& f) {
    if (f) f();
}

} // namespace

BackupResult RunBackup(const BackupJob& job, BackupQuestions& questions, const BackupProgress& progress) {
    const std::vector<ZipInput> inputs = BackupInputs(job.entries, job.collectionsRoot);
    if (inputs.empty())
        return {BackupStatus::Failed, {}, QStringLiteral("The chosen collections hold no files to back up.")};

    ZipWriteOptions options;
    options.level = job.level;
    if (job.passwordProtect) {
        const auto password = questions.askPassword();
        if (!password) return {};
        options.password = password->toStdString();
    }
    const auto target = questions.chooseZipFile(ProposedBackupName(job.entries, job.today));
    if (!target) return {};

    // A share of 0.425 becomes 42 percent, because the cast truncates.
    options.progress = [&progress](double share) {
        if (progress.setPercent) progress.setPercent(static_cast<int>(share * 100));
    };
    options.cancelRequested = [&progress] { return progress.cancelRequested && progress.cancelRequested(); };
    call(progress.open);
    const ZipWriteResult written = WriteZip(target->toStdString(), inputs, options);
    call(progress.close);
    // The password copy is overwritten with zero bytes once the zip has been written.
    options.password.assign(options.password.size(), '\0');
    switch (written.status) {
    case ZipWriteStatus::Written:
        return {BackupStatus::Written, *target, {}};
    case ZipWriteStatus::Cancelled:
        return {BackupStatus::Cancelled, *target, {}};
    case ZipWriteStatus::Failed:
        break;
    }
    return {BackupStatus::Failed, *target,
            QStringLiteral("The backup could not be written: ") + QString::fromStdString(written.error)};
}

} // namespace cl
