# Writes a C++ source that holds the bytes of a text file, so that a program carries the file
# built in and needs no file system to read it:
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DHEADER=HEADER.h -DFUNCTION=NAME -P embed-text.cmake
# The source defines `std::string_view NAME()`, declared in HEADER.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE ${OUTPUT}.new "// Written by resources/embed-text.cmake from ${INPUT}.
#include \"${HEADER}\"

namespace {
constexpr char kText[] = {${bytes}};
}  // namespace

std::string_view ${FUNCTION}() { return {kText, sizeof kText}; }
")
# Only a change of the text makes the library build again.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
