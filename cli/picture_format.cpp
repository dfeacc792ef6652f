/*
 * Settles whether a picture is SVG or PNG, from an explicit format name or else from the file's
 * extension, both matched by the same case-blind lookup.
 */
#include "cli/picture_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "cli/cli_error.h"

namespace {

std::optional<PictureFormat> Named(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "svg") {
        return PictureFormat::Svg;
    }
    if (name == "png") {
        return PictureFormat::Png;
    }
    return std::nullopt;
}

}  // namespace

PictureFormat ChoosePictureFormat(const std::optional<std::string>& format,
                                  const std::string& output, const std::string& option) {
    // An explicit format decides alone: a wrong one throws even when the file name ends in .svg.
    if (format) {
        if (const auto named = Named(*format)) {
            return *named;
        }
        throw CliError{EXIT_USAGE,
                       "--format '" + *format + "' is not a picture format: use svg or png"};
    }
    const std::string extension = std::filesystem::path(output).extension().string();
    // The extension comes with its dot, so "plot.SVG" gives ".SVG", then "SVG", then svg. An empty
    // one is passed on as it is, because substr(1) would throw on it.
    if (const auto named = Named(extension.empty() ? extension : extension.substr(1))) {
        return *named;
    }
    // Only the output of a picture has a --format of its own to name it.
    throw CliError{EXIT_USAGE, "cannot tell the picture format of '" + output + "': name a " +
                                   option + " file ending in .svg or .png" +
                                   (option == "--output" ? ", or give --format svg or png" : "")};
}
