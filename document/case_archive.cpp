/*
 * Moves values between memory and a little-endian byte image, in the one direction that the
 * constructor sets in m_storing: storing appends to m_out, loading reads m_in from m_at onward.
 * Numbers go through StoreScalar and LoadScalar; strings add a length prefix and a choice of
 * encoding on top of them. The first failure stays in m_error and turns later transfers into
 * no-ops, so a caller can run a whole series and ask Failed() once. Warnings are gathered apart
 * and stop nothing.
 */
#include "document/case_archive.h"

#include <bit>
#include <cstdio>
#include <type_traits>

#include "document/text_encoding.h"

namespace {

// Length prefixes: a byte below 0xFF, else 0xFF and a 16-bit value below 0xFFFF, else 0xFF,
// 0xFFFF and a 32-bit value. 0xFF 0xFFFE marks UTF-16 text, whose own prefix follows.
constexpr std::uint64_t kByteEscape = 0xFF;
constexpr std::uint64_t kWordEscape = 0xFFFF;
constexpr std::uint64_t kUtf16Mark = 0xFFFE;
constexpr std::uint64_t kMaxLength = 0xFFFFFFFE;

// Shifts instead of copying memory, so the bytes come out the same on a host of either byte order:
// 0x1234 gives 34 12.
template <class Bits>
void PutLittleEndian(Bits bits, std::uint8_t* out) {
    for (std::size_t i = 0; i < sizeof(Bits); ++i) {
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

template <class Bits>
Bits GetLittleEndian(const std::uint8_t* in) {
    Bits bits = 0;
    for (std::size_t i = 0; i < sizeof(Bits); ++i) {
        // The inner cast widens the byte before the shift: an int could not take the shifts of up
        // to 56 that a 64-bit value needs.
        bits = static_cast<Bits>(bits | static_cast<Bits>(static_cast<Bits>(in[i]) << (8 * i)));
    }
    return bits;
}

// The unsigned integer of a size, for moving a value's bits.
template <std::size_t Size>
using BitsOf = std::conditional_t<
    Size == 1, std::uint8_t,
    std::conditional_t<Size == 2, std::uint16_t,
                       std::conditional_t<Size == 4, std::uint32_t, std::uint64_t>>>;

std::string HexByte(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

std::string CountOfBytes(std::uint64_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// The first few characters of a text that Windows-1252 lacks, for the warning that says why it
// is saved as UTF-16.
std::string LackingCharacters(std::string_view utf8) {
    constexpr std::size_t kShown = 5;
    // Asks for one more than is shown, so that a sixth entry tells that the list is cut and needs
    // the ellipsis.
    const std::vector<std::string> lacking = CharactersOutsideWindows1252(utf8, kShown + 1);
    std::string list;
    for (std::size_t i = 0; i < lacking.size() && i < kShown; ++i) {
        list += (i > 0 ? ", " : "") + lacking[i];
    }
    return lacking.size() > kShown ? list + ", \u2026" : list;
}

}  // namespace

template <class T>
void CCaseArchive::StoreScalar(T value) {
    std::uint8_t bytes[sizeof(T)];
    // The bit pattern is moved, not the number converted, so a double comes back exactly and an
    // int32 of -1 is stored as FF FF FF FF.
    PutLittleEndian(std::bit_cast<BitsOf<sizeof(T)>>(value), bytes);
    Store(bytes, sizeof bytes);
}

template <class T>
void CCaseArchive::LoadScalar(T& value, std::string_view what) {
    std::uint8_t bytes[sizeof(T)];
    // The value is assigned only after a full read; otherwise the caller's variable keeps what it
    // held.
    if (Load(bytes, sizeof bytes, what)) {
        value = std::bit_cast<T>(GetLittleEndian<BitsOf<sizeof(T)>>(bytes));
    }
}

template <class T>
void CCaseArchive::TransferScalar(T& value, std::string_view what) {
    if (m_storing) {
        StoreScalar(value);
    } else {
        LoadScalar(value, what);
    }
}

void CCaseArchive::Transfer(std::uint8_t& value, std::string_view what) {
    TransferScalar(value, what);
}

void CCaseArchive::Transfer(std::uint32_t& value, std::string_view what) {
    TransferScalar(value, what);
}

void CCaseArchive::Transfer(std::int32_t& value, std::string_view what) {
    TransferScalar(value, what);
}

void CCaseArchive::Transfer(double& value, std::string_view what) {
    TransferScalar(value, what);
}

// The message must not be empty, because Failed() is nothing but a test for text in m_error.
void CCaseArchive::Fail(std::string message) {
    if (m_error.empty()) {
        m_error = std::move(message);
    }
}

void CCaseArchive::Store(const void* data, std::size_t size) {
    if (Failed()) {
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_out.insert(m_out.end(), bytes, bytes + size);
}

// Only checks; the caller moves m_at itself. Comparing with Remaining() avoids the sum m_at +
// size, which could wrap for a huge size.
bool CCaseArchive::Left(std::size_t size, std::string_view what) {
    if (Failed()) {
        return false;
    }
    if (size > Remaining()) {
        Fail("the file ends after " + CountOfBytes(m_in.size()) + ", inside " + std::string(what));
        return false;
    }
    return true;
}

bool CCaseArchive::Load(void* data, std::size_t size, std::string_view what) {
    if (!Left(size, what)) {
        return false;
    }
    auto* out = static_cast<std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        out[i] = m_in[m_at + i];
    }
    m_at += size;
    return true;
}

// A length of 254 is stored as FE, 255 as FF FF 00 and 300 as FF 2C 01. UTF-16 text of 3 units
// gets the mark first: FF FE FF 03.
void CCaseArchive::StoreLength(std::uint64_t length, bool utf16) {
    const auto escape = static_cast<std::uint8_t>(kByteEscape);
    if (utf16) {
        StoreScalar(escape);
        StoreScalar(static_cast<std::uint16_t>(kUtf16Mark));
    }
    if (length < kByteEscape) {
        StoreScalar(static_cast<std::uint8_t>(length));
    } else if (length < kUtf16Mark) {
        // The 16-bit form ends at 0xFFFD. A length of 65534 would read back here as the UTF-16
        // mark, so it takes the 32-bit form: FF FF FF FE FF 00 00.
        StoreScalar(escape);
        StoreScalar(static_cast<std::uint16_t>(length));
    } else {
        StoreScalar(escape);
        StoreScalar(static_cast<std::uint16_t>(kWordEscape));
        StoreScalar(static_cast<std::uint32_t>(length));
    }
}

// A failed read leaves its local at 0, so a cut prefix returns 0 just as an empty string does;
// LoadLength tells the two apart by asking Failed().
std::uint64_t CCaseArchive::LoadPrefix(std::string_view what, bool* utf16Mark) {
    std::uint8_t byte = 0;
    LoadScalar(byte, what);
    if (byte < kByteEscape) {
        return byte;
    }
    std::uint16_t word = 0;
    LoadScalar(word, what);
    if (utf16Mark != nullptr && word == kUtf16Mark) {
        *utf16Mark = true;
        return 0;
    }
    if (word < kWordEscape) {
        return word;
    }
    std::uint32_t dword = 0;
    LoadScalar(dword, what);
    return dword;
}

bool CCaseArchive::LoadLength(std::uint64_t& length, bool& utf16, std::string_view what) {
    utf16 = false;
    length = LoadPrefix(what, &utf16);
    if (utf16) {
        // The text is UTF-16; its own length prefix follows, in which 0xFFFE is a length.
        length = LoadPrefix(what, nullptr);
    }
    return !Failed();
}

void CCaseArchive::TransferString(std::string& utf8, std::string_view what) {
    if (m_storing) {
        StoreString(utf8, what);
    } else {
        LoadString(utf8, what);
    }
}

void CCaseArchive::StoreString(const std::string& utf8, std::string_view what) {
    if (const auto bad = FindInvalidUtf8(utf8)) {
        // The offset found counts from 0, the message from 1.
        Fail(std::string(what) + " is not valid UTF-8 text: byte " + std::to_string(*bad + 1) +
             " (" + HexByte(static_cast<std::uint8_t>(utf8[*bad])) +
             ") does not belong to a character; retype the name");
        return;
    }
    // Windows-1252 is tried first, so UTF-16 is written only for text that it cannot hold.
    if (const auto narrow = EncodeWindows1252(utf8)) {
        if (narrow->size() > kMaxLength) {
            Fail(std::string(what) + " is too long to be saved");
            return;
        }
        StoreLength(narrow->size(), false);
        Store(narrow->data(), narrow->size());
        return;
    }
    const std::u16string units = EncodeUtf16(utf8);
    if (units.size() > kMaxLength) {
        Fail(std::string(what) + " is too long to be saved");
        return;
    }
    // The length counts 16-bit units, not bytes or characters: a character that needs a surrogate
    // pair counts as 2. LoadString doubles it to get the bytes.
    StoreLength(units.size(), true);
    for (char16_t unit : units) {
        StoreScalar(static_cast<std::uint16_t>(unit));
    }
    m_warnings.push_back(std::string(what) +
                         " holds characters that the Windows-1252 code page lacks (" +
                         LackingCharacters(utf8) +
                         "); it is saved whole as Unicode (UTF-16) text, so that none is lost");
}

void CCaseArchive::LoadString(std::string& utf8, std::string_view what) {
    std::uint64_t length = 0;
    bool utf16 = false;
    if (!LoadLength(length, utf16, "the length of " + std::string(what))) {
        return;
    }
    // A prefix holds at most 32 bits, so doubling it cannot overflow 64. The check below comes
    // before any allocation, so a damaged length cannot ask for gigabytes.
    const std::uint64_t size = utf16 ? 2 * length : length;
    if (size > Remaining()) {
        Fail(std::string(what) + " is said to hold " + std::to_string(length) +
             (utf16 ? " UTF-16 characters (" + CountOfBytes(size) + ")" : " characters") +
             ", but only " + CountOfBytes(Remaining()) +
             (Remaining() == 1 ? " follows" : " follow"));
        return;
    }
    // A view into m_in, not a copy; moving m_at does not disturb it.
    const std::span<const std::uint8_t> text = m_in.subspan(m_at, static_cast<std::size_t>(size));
    m_at += text.size();
    if (!utf16) {
        utf8 = DecodeWindows1252(
            std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        return;
    }
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(GetLittleEndian<std::uint16_t>(&text[2 * i]));
    }
    // Broken surrogates do not fail the archive: the text is still loaded, with a warning.
    bool replaced = false;
    utf8 = DecodeUtf16(units, &replaced);
    if (replaced) {
        m_warnings.push_back(std::string(what) +
                             " holds broken UTF-16 characters; each is shown as U+FFFD");
    }
}

// `size` matters only for loading. Storing writes the whole of `bytes`, so a caller that needs the
// length later must store it beforehand, as the extension entries do.
void CCaseArchive::TransferBytes(std::string& bytes, std::size_t size, std::string_view what) {
    if (m_storing) {
        Store(bytes.data(), bytes.size());
        return;
    }
    if (!Left(size, what)) {
        return;
    }
    bytes.assign(reinterpret_cast<const char*>(m_in.data() + m_at), size);
    m_at += size;
}

// For loading archives only: Remaining() is 0 while storing, so a size above 0 would fail the
// archive.
void CCaseArchive::Skip(std::size_t size, std::string_view what) {
    if (Left(size, what)) {
        m_at += size;
    }
}

// Too few bytes or a mismatch is no failure when loading: m_at stays put, so the caller can take
// the tagged block as absent and read on from the same place.
bool CCaseArchive::TransferTag(std::string_view tag) {
    if (m_storing) {
        Store(tag.data(), tag.size());
        return !Failed();
    }
    if (Failed() || tag.size() > Remaining()) {
        return false;
    }
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (m_in[m_at + i] != static_cast<std::uint8_t>(tag[i])) {
            return false;
        }
    }
    m_at += tag.size();
    return true;
}
