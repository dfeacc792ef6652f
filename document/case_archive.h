// The archive that case files are read and written through: it stores into a buffer of its own
// or loads from bytes that it is given, little-endian, with length-prefixed strings as the
// class library of the older program writes them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CCaseArchive {
public:
    // An archive that stores.
    CCaseArchive() = default;
    // An archive that loads from `bytes`, which must outlive it.
    explicit CCaseArchive(std::span<const std::uint8_t> bytes) : m_storing(false), m_in(bytes) {}

    // Stores the value or loads it, as the archive does; `what` names it in a message. Loading
    // never reads past the end: the first transfer that would fails the archive, and later
    // transfers leave their values alone.
    void Transfer(std::uint8_t& value, std::string_view what);
    void Transfer(std::uint32_t& value, std::string_view what);
    void Transfer(std::int32_t& value, std::string_view what);
    void Transfer(double& value, std::string_view what);
    // Text: UTF-8 here; in the file Windows-1252, or UTF-16LE behind the mark 0xFF 0xFFFE when
    // Windows-1252 cannot hold it (with a warning). Text that is not valid UTF-8 fails a
    // storing archive rather than be saved garbled.
    void TransferString(std::string& utf8, std::string_view what);

    // A run of fixed bytes. Storing writes it; loading takes it and returns true only when it
    // comes next, and otherwise takes nothing.
    bool TransferTag(std::string_view tag);
    // Bytes as they stand, without a length prefix: storing writes `bytes`; loading takes
    // `size` bytes into it, or fails the archive (and allocates nothing) when fewer are left.
    void TransferBytes(std::string& bytes, std::size_t size, std::string_view what);
    // Loading: passes over `size` bytes, or fails the archive when fewer are left.
    void Skip(std::size_t size, std::string_view what);

    // Fails the archive with a message (the first failure is kept).
    void Fail(std::string message);
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    const std::vector<std::string>& Warnings() const { return m_warnings; }

    // Bytes stored, or bytes loaded and left to load.
    std::size_t Position() const { return m_storing ? m_out.size() : m_at; }
    std::size_t Remaining() const { return m_storing ? 0 : m_in.size() - m_at; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(m_out); }

private:
    template <class T>
    void TransferScalar(T& value, std::string_view what);
    template <class T>
    void StoreScalar(T value);
    template <class T>
    void LoadScalar(T& value, std::string_view what);
    void Store(const void* data, std::size_t size);
    // Whether `size` bytes are left to load; if not, fails the archive because the bytes end
    // inside `what`.
    bool Left(std::size_t size, std::string_view what);
    // Takes `size` bytes, or fails the archive because the bytes end inside `what`.
    bool Load(void* data, std::size_t size, std::string_view what);

    void StoreString(const std::string& utf8, std::string_view what);
    void LoadString(std::string& utf8, std::string_view what);
    void StoreLength(std::uint64_t length, bool utf16);
    bool LoadLength(std::uint64_t& length, bool& utf16, std::string_view what);
    // One length prefix. Given `utf16Mark`, 0xFFFE in its 16-bit place is the mark of UTF-16
    // text, which sets it and returns 0; otherwise it is a length.
    std::uint64_t LoadPrefix(std::string_view what, bool* utf16Mark);

    bool m_storing = true;
    std::vector<std::uint8_t> m_out;
    std::span<const std::uint8_t> m_in;
    std::size_t m_at = 0;
    std::string m_error;
    std::vector<std::string> m_warnings;
};
