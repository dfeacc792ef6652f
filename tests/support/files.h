// Files for tests that write them: a folder of the test's own, and a file's bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A new empty folder under the system's temporary folder, removed with all it holds when the
// object goes. Throws std::runtime_error when no folder can be made.
class CTempFolder {
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The path of `name` inside the folder.
    std::string At(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
