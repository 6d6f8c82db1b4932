#pragma once
// A 64-bit digest of bytes (FNV-1a): tells contents that differ apart, for the content's
// identity and a replay's checks. Not for secrets: anyone can make two inputs that collide.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::storage {

class Fingerprint {
public:
    Fingerprint& Add(std::string_view bytes);
    // A length before the bytes, so that "ab"+"c" and "a"+"bc" differ.
    Fingerprint& AddPart(std::string_view bytes);
    std::uint64_t value() const { return m_value; }
    std::string hex() const;  // 16 lower-case digits

private:
    std::uint64_t m_value = 0xcbf29ce484222325ull;
};

}  // namespace engine::storage
