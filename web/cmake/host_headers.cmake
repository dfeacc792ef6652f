# Header-only libraries for the browser's build of the core: Boost.Math and nlohmann-json are
# the same for every target, so they are taken from the host, alone, without the host's C
# library beside them (which would stand in for the WASI one). Boost::headers stands for the
# target that find_package(Boost) gives a native build.
find_path(TETHRA_BOOST_INCLUDE boost/math/tools/toms748_solve.hpp
    PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(TETHRA_JSON_INCLUDE nlohmann/json.hpp
    PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(TETHRA_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${TETHRA_HOST_HEADERS})
file(CREATE_LINK ${TETHRA_BOOST_INCLUDE}/boost ${TETHRA_HOST_HEADERS}/boost SYMBOLIC)
file(CREATE_LINK ${TETHRA_JSON_INCLUDE}/nlohmann ${TETHRA_HOST_HEADERS}/nlohmann SYMBOLIC)

add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers SYSTEM INTERFACE ${TETHRA_HOST_HEADERS})
add_library(host_json INTERFACE)
target_include_directories(host_json SYSTEM INTERFACE ${TETHRA_HOST_HEADERS})
# libc++ for WASI comes without std::filesystem, which nlohmann-json would otherwise support.
target_compile_definitions(host_json INTERFACE JSON_HAS_FILESYSTEM=0
    JSON_HAS_EXPERIMENTAL_FILESYSTEM=0)
