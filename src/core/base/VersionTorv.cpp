/*
 * Returns the build's version text, the TORV_VERSION macro.
 */
#include "base/VersionTorv.h"

namespace torv {

std::string_view VersionTorv() {
    return TORV_VERSION;
}

}  // namespace torv
