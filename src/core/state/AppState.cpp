/*
 * One lazily built AppState serves the whole process; reset puts a default-built one in its place.
 */
#include "AppState.h"

namespace cl {

AppState& AppState::instance() {
    static AppState state;
    return state;
}

void AppState::reset() { *this = AppState(); }

} // namespace cl
