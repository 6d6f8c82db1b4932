/*
 * Wraps one text in a fixed binary envelope and unwraps it again. The reader goes through the
 * bytes once, front to back, with a bounds-checked cursor, and compares each field with the
 * constant the writer puts there, so the two functions must change together. The first mismatch
 * ends the read with its own error text. Lengths and numbers from the stream are checked before
 * they are used to reach into it.
 */
#include "engine/storage/nrbf.h"

#include <cstdint>

#include "engine/core/assert.h"
#include "engine/storage/utf8.h"

namespace engine::storage {

namespace {

constexpr std::uint8_t kSerializationHeader = 0;
constexpr std::uint8_t kBinaryObjectString = 6;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr int kMaxLengthBytes = 5;  // a 31-bit length in 7-bit groups

// Lowest byte first, whatever the machine's own order: 1 becomes 01 00 00 00 and -1 becomes FF FF
// FF FF.
void PutInt32(std::string& out, std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
}

// A cursor over bytes it does not own, so they must outlive it. A read that would pass the end
// returns nullopt and leaves the offset where it was, which lets error texts count the bytes that
// remain.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t offset() const { return m_offset; }
    bool atEnd() const { return m_offset == m_bytes.size(); }

    std::optional<std::uint8_t> Byte() {
        if (atEnd()) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(m_bytes[m_offset++]);
    }

    std::optional<std::int32_t> Int32() {
        // The offset never passes the size, so the subtraction cannot wrap, while adding a large
        // count to the offset could. Bytes relies on the same form.
        if (m_bytes.size() - m_offset < 4) {
            return std::nullopt;
        }
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            // The inner cast stops sign extension: as a signed char, 0xFF would widen to FFFFFFFF
            // and overwrite the higher bytes.
            bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(m_bytes[m_offset++]))
                    << (8 * i);
        }
        return static_cast<std::int32_t>(bits);
    }

    std::optional<std::string_view> Bytes(std::size_t count) {
        if (m_bytes.size() - m_offset < count) {
            return std::nullopt;
        }
        std::string_view part = m_bytes.substr(m_offset, count);
        m_offset += count;
        return part;
    }

private:
    std::string_view m_bytes;
    std::size_t m_offset = 0;
};

// The return type is that of ReadNrbfString, so a check can set the error and leave in one
// statement.
std::optional<std::string> Fail(std::string* error, std::string text) {
    *error = std::move(text);
    return std::nullopt;
}

}  // namespace

// The text is written as given. To be readable again it must be valid UTF-8 and shorter than 2^31
// bytes, as ReadNrbfString refuses anything else.
std::string WriteNrbfString(std::string_view text) {
    std::string out;
    // The envelope takes at most 28 bytes for a readable text: 17 for the header, 5 for the record
    // type and id, up to 5 for the length and 1 for the end.
    out.reserve(text.size() + 32);
    out += static_cast<char>(kSerializationHeader);
    PutInt32(out, kRootId);
    PutInt32(out, kHeaderId);
    PutInt32(out, kMajorVersion);
    PutInt32(out, kMinorVersion);
    out += static_cast<char>(kBinaryObjectString);
    PutInt32(out, kRootId);
    std::size_t length = text.size();
    // 300 is written as AC 02: its low seven bits are 2C, marked with 80 because 2 remains, and
    // then 02. The test comes last so that an empty text still gets its one length byte, 00.
    do {
        auto group = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        out += static_cast<char>(length != 0 ? (group | 0x80) : group);
    } while (length != 0);
    out += text;
    out += static_cast<char>(kMessageEnd);
    return out;
}

std::optional<std::string> ReadNrbfString(std::string_view bytes, std::string* error) {
    KESTROVA_ASSERT(error != nullptr, "ReadNrbfString needs somewhere to put its error");
    Reader in(bytes);
    auto truncated = [&](std::string_view where) {
        return Fail(error, "the stream ends " + std::string(where));
    };

    auto type = in.Byte();
    if (!type) {
        return Fail(error, "the stream is empty");
    }
    if (*type != kSerializationHeader) {
        return Fail(error, "record type " + std::to_string(*type) +
                               " where the serialization header (0) should be");
    }
    struct HeaderField {
        const char* name;
        std::int32_t expected;
    };
    // The list is in stream order, as each round reads the next four bytes.
    for (HeaderField field : {HeaderField{"root id", kRootId}, HeaderField{"header id", kHeaderId},
                              HeaderField{"major version", kMajorVersion},
                              HeaderField{"minor version", kMinorVersion}}) {
        auto value = in.Int32();
        if (!value) {
            return truncated("inside the serialization header");
        }
        if (*value != field.expected) {
            return Fail(error, "serialization header " + std::string(field.name) + " is " +
                                   std::to_string(*value) + ", expected " +
                                   std::to_string(field.expected));
        }
    }

    type = in.Byte();
    if (!type) {
        return truncated("before the string record");
    }
    if (*type != kBinaryObjectString) {
        return Fail(error, "record type " + std::to_string(*type) +
                               " where the string record (6) should be");
    }
    auto objectId = in.Int32();
    if (!objectId) {
        return truncated("inside the string record's object id");
    }
    if (*objectId != kRootId) {
        return Fail(error, "the string record's object id is " + std::to_string(*objectId) +
                               ", expected the root id 1");
    }
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        // Reached when the fifth byte still has its high bit set, before a sixth is read.
        if (i == kMaxLengthBytes) {
            return Fail(error, "the string length prefix is longer than 5 bytes");
        }
        auto group = in.Byte();
        if (!group) {
            return truncated("inside the string length prefix");
        }
        // AC 02 gives 44, then 2 << 7 = 256, together 300. The fifth byte is shifted by 28, so 07
        // is the largest that keeps the length within 7FFFFFFF; higher bits would reach bit 31 or
        // be shifted out.
        length |= static_cast<std::uint32_t>(*group & 0x7F) << (7 * i);
        if ((*group & 0x80) == 0) {
            // The fifth group holds only bit 31 and above of a 32-bit value;
            // a length must fit a signed 32-bit integer.
            if (i == kMaxLengthBytes - 1 && *group > 0x07) {
                return Fail(error, "the string length does not fit 31 bits");
            }
            break;
        }
    }
    auto text = in.Bytes(length);
    if (!text) {
        return Fail(error, "the string length " + std::to_string(length) +
                               " reaches past the end of the stream (" +
                               std::to_string(bytes.size() - in.offset()) + " bytes left)");
    }
    if (!utf8::IsValid(*text)) {
        return Fail(error, "the string is not valid UTF-8");
    }

    type = in.Byte();
    if (!type) {
        return truncated("before the message end record");
    }
    if (*type != kMessageEnd) {
        return Fail(error, "record type " + std::to_string(*type) +
                               " where the message end (11) should be");
    }
    if (!in.atEnd()) {
        return Fail(error, std::to_string(bytes.size() - in.offset()) +
                               " bytes follow the message end record");
    }
    // Copied, because the view points into the caller's bytes.
    return std::string(*text);
}

}  // namespace engine::storage
