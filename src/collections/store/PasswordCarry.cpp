/*
 * Copies one file's stored password entry to its copy's entry, or clears the copy's entry when the
 * source has none.
 */
#include "collections/store/PasswordCarry.h"

#include "document/PasswordStore.h"

namespace cl {

bool CarryPasswordEntry(const std::filesystem::path& source, const std::filesystem::path& copy) {
    const std::string stored = PasswordStore::storedValue(source);
    // An empty stored value counts as no entry at all.
    if (stored.empty()) return PasswordStore::removeStoredValue(copy);
    return PasswordStore::storeValue(copy, stored);
}

} // namespace cl
