// Arbitrary bytes as a cardlinker file: read its attachment index, extract every entry whose name
// may leave the container, and rebuild the container from it. Nothing may crash, an extraction
// gives exactly the bytes the entry points at (or fails and leaves no file), and nothing is ever
// written outside the workspace folder.

#include "base/Text.h"
#include "document/AttachmentContainer.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace cl;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// One folder per process. It also becomes the working folder and holds a file named like the
// placeholder disk path "x", so that an entry wrongly taken as pending would show up as a copy of it.
struct Workspace {
    fs::path root;
    fs::path input;
    fs::path extractDir;
    fs::path output;
    std::set<fs::path> expected;

    Workspace() {
        std::string pattern = (fs::temp_directory_path() / "cardlinker-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root = pattern;
        input = root / "input.gif";
        extractDir = root / "extract";
        output = root / "output.gif";
        fs::create_directory(extractDir);
        std::ofstream(root / std::string(kStoredPlaceholder)) << "decoy: not part of any cardlinker";
        fs::current_path(root);
        expected = {input, extractDir, output, root / std::string(kStoredPlaceholder)};
    }
    ~Workspace() {
        std::error_code ec;
        fs::current_path(root.parent_path(), ec);
        fs::remove_all(root, ec);
    }
};

Workspace& workspace() {
    static Workspace w;
    return w;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    check(static_cast<bool>(out));
}

// Only the files the harness itself made: nothing escaped into the workspace root.
void checkNothingOutside(const Workspace& w) {
    for (const auto& item : fs::directory_iterator(w.root))
        check(w.expected.count(item.path()) == 1);
}

// The `size` bytes at `offset` of `file`, when they lie inside it.
bool rangeOf(std::string_view file, long long offset, long long size, std::string& out) {
    if (offset < 0 || size < 0 || offset > static_cast<long long>(file.size()) ||
        size > static_cast<long long>(file.size()) - offset)
        return false;
    out.assign(file.substr(static_cast<size_t>(offset), static_cast<size_t>(size)));
    return true;
}

void extractAll(const Workspace& w, const fs::path& file, std::string_view content,
                const AttachmentIndex& index) {
    for (size_t i = 0; i < index.size(); ++i) {
        const AttachmentEntry entry = index.entry(i);
        if (!IsSafeAttachmentName(entry.name)) continue;
        const fs::path target = w.extractDir / entry.name;
        check(target.parent_path() == w.extractDir);
        fs::remove_all(w.extractDir);
        fs::create_directory(w.extractDir);

        const bool ok = ExtractAttachment(file, index, i, target);
        std::error_code ec;
        if (!ok) {
            check(!fs::exists(target, ec));
            continue;
        }
        // An entry read from a file is stored in it: its bytes come from the file, never from the
        // decoy in the working folder.
        check(!index.isPending(i));
        std::string wanted;
        check(rangeOf(content, entry.offsetValue(), entry.sizeValue(), wanted));
        check(readFile(target) == wanted);
        check(std::distance(fs::directory_iterator(w.extractDir), fs::directory_iterator()) == 1);
    }
    checkNothingOutside(w);
}

// Rebuilds the container behind the GIF part (the whole input when it holds no complete GIF),
// taking the stored data from the fuzzed file; a rebuilt container must read back with the same
// entries and the same bytes.
void rebuild(const Workspace& w, std::string_view content, const AttachmentIndex& index) {
    const auto gifEnd = FindGifEnd(w.input);
    const std::string_view gif = content.substr(0, gifEnd ? static_cast<size_t>(*gifEnd) : content.size());

    const int fd = ::open(w.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    check(fd >= 0);
    check(::write(fd, gif.data(), gif.size()) == static_cast<ssize_t>(gif.size()));
    AttachmentIndex rebuilt = index;
    const bool ok = WriteAttachmentContainer(fd, static_cast<long long>(gif.size()), w.input, rebuilt);
    ::close(fd);
    checkNothingOutside(w);
    if (!ok) return;

    check(rebuilt.size() == index.size());
    const std::string result = readFile(w.output);
    for (size_t i = 0; i < rebuilt.size(); ++i) {
        const AttachmentEntry before = index.entry(i);
        const AttachmentEntry after = rebuilt.entry(i);
        check(!rebuilt.isPending(i) && after.storage == "S");
        check(after.offset == after.offsetCopy && after.name == before.name);
        std::string moved, original, originalCopy;
        check(rangeOf(result, after.offsetValue(), after.sizeValue(), moved));
        // Field 3 and field 7 agree in every file this system writes; either is a sound source.
        const bool fromOffset = rangeOf(content, before.offsetValue(), after.sizeValue(), original);
        const bool fromCopy =
            rangeOf(content, parseInteger(before.offsetCopy).value_or(-1), after.sizeValue(), originalCopy);
        // An empty attachment needs no bytes of the old file, wherever its offset points.
        check(moved.empty() || (fromOffset && moved == original) || (fromCopy && moved == originalCopy));
    }
    // Behind a complete GIF the new container always reads back, whatever the GIF part holds,
    // unless it starts before offset 95.
    if (gifEnd && gif.size() >= 95) check(ReadAttachmentIndex(w.output).lines() == rebuilt.lines());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Workspace& w = workspace();
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    writeFile(w.input, content);

    const AttachmentIndex index = ReadAttachmentIndex(w.input);
    // A container is only ever found behind a complete GIF.
    check(index.empty() || FindGifEnd(w.input).has_value());
    for (size_t i = 0; i < index.size(); ++i) {
        check(index.diskPath(i) == kStoredPlaceholder);
        check(index.line(i).find_first_of("\r\n") == std::string::npos);
    }
    extractAll(w, w.input, content, index);
    rebuild(w, content, index);
    return 0;
}
