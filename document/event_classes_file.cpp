/*
 * Loads the file's bytes and passes them as text to WithUserClasses; the second member tells a
 * failed read from text refused for its content.
 */
#include "document/event_classes_file.h"

#include "document/file_io.h"

EventClassesFile ReadEventClassesFile(const std::string& path) {
    const FileBytes file = ReadFileBytes(path, CLASS_FILE_MAX_BYTES);
    if (!file.bytes) {
        return {{std::nullopt, path + ": the file of classes cannot be read: " + file.error}, true};
    }
    const std::string_view text(reinterpret_cast<const char*>(file.bytes->data()),
                                file.bytes->size());
    return {WithUserClasses(text, path), false};
}
