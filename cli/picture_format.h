// The format of a picture that a command writes: named, or told by the file's extension.
#pragma once

#include <optional>
#include <string>

#include "charts/picture_format.h"

// The format named by --format, else that of the output file's extension (.svg or .png, in
// any case). Throws CliError (EXIT_USAGE) for a format that is not one of them, or when
// neither says.
PictureFormat ChoosePictureFormat(const std::optional<std::string>& format,
                                  const std::string& output,
                                  const std::string& option = "--output");
