#include "content/object_reader.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace content::reading {

std::string Child(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string Quoted(std::string_view text) {
    return Json(std::string(text)).dump();
}

bool IsInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() &&
               number <= std::numeric_limits<int>::max();
    }
    return false;
}

ObjectReader::ObjectReader(std::string_view file, const Json& value, std::string path)
    : m_file(file), m_value(value), m_path(std::move(path)) {
    if (!m_value.is_object()) {
        Fail(m_path, "must be a JSON object");
    }
}

void ObjectReader::Fail(const std::string& path, const std::string& what) const {
    throw Invalid{std::string(m_file) + ": " + (path.empty() ? "" : path + ": ") + what};
}

const Json* ObjectReader::Optional(std::string_view key) {
    m_taken.insert(std::string(key));
    const auto found = m_value.find(key);
    return found == m_value.end() ? nullptr : &*found;
}

const Json& ObjectReader::Required(std::string_view key) {
    const Json* value = Optional(key);
    if (value == nullptr) {
        Fail(Child(m_path, key), "missing member");
    }
    return *value;
}

std::string ObjectReader::Text(std::string_view key) {
    const Json& value = Required(key);
    if (!value.is_string()) {
        Fail(Child(m_path, key), "must be a string");
    }
    return value.get<std::string>();
}

std::string ObjectReader::Name(std::string_view key) {
    std::string text = Text(key);
    if (text.empty()) {
        Fail(Child(m_path, key), "must not be empty");
    }
    return text;
}

int ObjectReader::Int(std::string_view key) {
    const Json& value = Required(key);
    if (!IsInt32(value)) {
        Fail(Child(m_path, key), "must be a 32-bit integer");
    }
    return value.get<int>();
}

float ObjectReader::Number(std::string_view key, double min, double max,
                           std::optional<float> fallback) {
    const Json* value = fallback ? Optional(key) : &Required(key);
    if (value == nullptr) {
        return *fallback;
    }
    if (!value->is_number() || !(value->get<double>() >= min && value->get<double>() <= max)) {
        Fail(Child(m_path, key),
             "must be a number from " + Json(min).dump() + " to " + Json(max).dump());
    }
    return value->get<float>();
}

int ObjectReader::IntIn(std::string_view key, int min, int max) {
    const Json& value = Required(key);
    if (!IsInt32(value) || value.get<int>() < min || value.get<int>() > max) {
        Fail(Child(m_path, key),
             "must be an integer from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return value.get<int>();
}

int ObjectReader::Id(std::size_t position) {
    const int id = Int("Id");
    if (id < 0 || static_cast<std::size_t>(id) != position) {
        Fail(Child(m_path, "Id"),
             "is " + std::to_string(id) + ", must equal its position " + std::to_string(position));
    }
    return id;
}

bool ObjectReader::Flag(std::string_view key) {
    const Json* value = Optional(key);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_boolean()) {
        Fail(Child(m_path, key), "must be true or false");
    }
    return value->get<bool>();
}

void ObjectReader::Finish() const {
    for (const auto& [key, value] : m_value.items()) {
        if (!m_taken.contains(key)) {
            Fail(Child(m_path, key), "unknown member");
        }
    }
}

}  // namespace content::reading
