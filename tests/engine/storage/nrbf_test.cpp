/*
 * Checks a binary stream that carries one string in three records: a header, the string with its
 * length prefix, and an end byte. The writer is compared with bytes assembled from the constants
 * below, and the reader must give back the same text. The refusal test then damages a good stream
 * one place at a time and expects no value and one exact message. Offsets are computed from the
 * sizes of the constants, so the tests follow if those change.
 */
#include "engine/storage/nrbf.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::storage {
namespace {

using namespace std::string_literals;

// 17 bytes: record type 0, then four little-endian 32-bit integers, namely root id 1, header id
// -1, major version 1 and minor version 0. The `s` suffix keeps the zero bytes; without it the
// string would end at the first one and be empty.
const std::string kHeader = "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"s;
// Record type 6 and object id 1, which has to match the header's root id. The length prefix and
// the text come next.
const std::string kStringStart = "\x06\x01\x00\x00\x00"s;
const std::string kEnd = "\x0B"s;

TEST(Nrbf, WritesTheThreeRecordsExactly) {
    EXPECT_EQ(WriteNrbfString("{\"a\":1}"), kHeader + kStringStart + "\x07" + "{\"a\":1}" + kEnd);
    // The prefix of an empty string is one zero byte. It needs the `s` suffix, since appending a
    // plain "\x00" would add nothing.
    EXPECT_EQ(WriteNrbfString(""), kHeader + kStringStart + "\x00"s + kEnd);
}

TEST(Nrbf, RoundTripsAtEveryLengthPrefixBoundary) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    // The prefix stores seven bits per byte, lowest group first, with the high bit set while more
    // bytes follow. 127 fits one byte; 128 has seven zero low bits and then a 1, giving 80 01.
    // 16383 is the last length that fits two bytes, and 16384 needs three.
    for (const Case& c : {Case{0, "\x00"s}, Case{127, "\x7F"}, Case{128, "\x80\x01"},
                          Case{16383, "\xFF\x7F"}, Case{16384, "\x80\x80\x01"}}) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        if (c.length > 2) {
            // Three bytes replace three, so the length holds. They form two characters, which
            // shows that the prefix counts bytes, not characters.
            text.replace(0, 3, "\xC3\xA9z");  // non-ASCII passes through as UTF-8 bytes
        }
        std::string bytes = WriteNrbfString(text);
        EXPECT_EQ(bytes.substr(kHeader.size() + kStringStart.size(), c.prefix.size()), c.prefix);
        EXPECT_EQ(bytes.size(),
                  kHeader.size() + kStringStart.size() + c.prefix.size() + c.length + kEnd.size());
        std::string error;
        EXPECT_EQ(ReadNrbfString(bytes, &error), text) << error;
    }
}

TEST(Nrbf, RefusesEverythingButTheThreeRecords) {
    const std::string good = WriteNrbfString("abc");
    // Works on a copy, so `good` stays intact for the other cases.
    auto withByte = [&](std::size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const std::size_t stringRecord = kHeader.size();
    const std::size_t lengthAt = stringRecord + kStringStart.size();
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // Clearing the low byte of header id FFFFFFFF leaves FFFFFF00, which is -256. The prefix FF FF
    // FF FF 0F encodes 4294967295, too much for 31 bits, while 07 in the last place gives
    // 2147483647, which is a legal length but runs past the end. The "4 bytes left" are "abc" and
    // the end byte. The overlong slash and the surrogate are byte patterns that UTF-8 forbids even
    // though their lead and continuation bytes are shaped correctly.
    const Case cases[] = {
        {"empty", "", "the stream is empty"},
        {"other first record", withByte(0, 0x11),
         "record type 17 where the serialization header (0) should be"},
        {"header cut short", good.substr(0, 9), "the stream ends inside the serialization header"},
        {"root id", withByte(1, 2), "serialization header root id is 2, expected 1"},
        {"header id", withByte(5, 0), "serialization header header id is -256, expected -1"},
        {"major version", withByte(9, 2), "serialization header major version is 2, expected 1"},
        {"minor version", withByte(13, 1), "serialization header minor version is 1, expected 0"},
        {"header only", kHeader, "the stream ends before the string record"},
        {"class record instead of string", withByte(stringRecord, 0x05),
         "record type 5 where the string record (6) should be"},
        {"object id", withByte(stringRecord + 1, 3),
         "the string record's object id is 3, expected the root id 1"},
        {"object id cut short", good.substr(0, stringRecord + 3),
         "the stream ends inside the string record's object id"},
        {"no length", good.substr(0, lengthAt), "the stream ends inside the string length prefix"},
        {"length never ends", kHeader + kStringStart + "\x80\x80"s,
         "the stream ends inside the string length prefix"},
        {"six-byte length", kHeader + kStringStart + "\x80\x80\x80\x80\x80\x00"s + kEnd,
         "the string length prefix is longer than 5 bytes"},
        {"length past 31 bits", kHeader + kStringStart + "\xFF\xFF\xFF\xFF\x0F"s + kEnd,
         "the string length does not fit 31 bits"},
        {"length past the end", withByte(lengthAt, 0x05),
         "the string length 5 reaches past the end of the stream (4 bytes left)"},
        {"huge length", kHeader + kStringStart + "\xFF\xFF\xFF\xFF\x07"s + "abc" + kEnd,
         "the string length 2147483647 reaches past the end of the stream (4 bytes left)"},
        {"stray continuation byte", kHeader + kStringStart + "\x01\x80"s + kEnd,
         "the string is not valid UTF-8"},
        {"overlong slash", kHeader + kStringStart + "\x02\xC0\xAF"s + kEnd,
         "the string is not valid UTF-8"},
        {"surrogate", kHeader + kStringStart + "\x03\xED\xA0\x80"s + kEnd,
         "the string is not valid UTF-8"},
        {"no end record", good.substr(0, good.size() - 1),
         "the stream ends before the message end record"},
        {"other end record", withByte(good.size() - 1, 0x0C),
         "record type 12 where the message end (11) should be"},
        {"trailing bytes", good + "\x00\x0B"s, "2 bytes follow the message end record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(ReadNrbfString(c.bytes, &error), std::nullopt);
        // The whole message is compared, so any change of wording in the reader has to be made
        // here too.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace engine::storage
