/*
 * Builds the refusal text, its limit cut to whole MiB: 16777216 bytes give 16.
 */
#include "document/file_size.h"

std::string TooLargeReason(std::size_t maxBytes, std::optional<std::uintmax_t> size) {
    std::string reason = "it is larger than " + std::to_string(maxBytes >> 20) + " MiB";
    if (size) {
        reason += " (" + std::to_string(*size) + " bytes)";
    }
    return reason;
}
