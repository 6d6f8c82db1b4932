#include "engine/storage/fingerprint.h"

#include <cstdio>

namespace engine::storage {

Fingerprint& Fingerprint::Add(std::string_view bytes) {
    for (unsigned char byte : bytes) {
        m_value = (m_value ^ byte) * 0x100000001b3ull;
    }
    return *this;
}

Fingerprint& Fingerprint::AddPart(std::string_view bytes) {
    const std::string length = std::to_string(bytes.size()) + ":";
    return Add(length).Add(bytes);
}

std::string Fingerprint::hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_value));
    return text;
}

}  // namespace engine::storage
