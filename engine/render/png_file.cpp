/*
 * Encodes an RGBA picture as PNG in memory, then hands the finished bytes to the atomic file
 * writer, so a failed encoding never reaches the file.
 */
#include <string>

#include "engine/core/log.h"
#include "engine/render/render_module.h"
#include "engine/storage/atomic_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC  // other parts of the engine may carry their own copy
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::render {

bool WritePng(const std::filesystem::path& file, glm::ivec2 size,
              const std::vector<std::uint8_t>& rgba) {
    // The encoder reads width times height times 4 bytes without knowing the buffer's length, so
    // the size must match exactly. Widening before multiplying keeps a large picture from
    // overflowing int.
    if (size.x <= 0 || size.y <= 0 ||
        rgba.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
        Debug::LogError("Cannot save " + file.string() + ": the picture is empty");
        return false;
    }
    std::string bytes;
    // Adds to the string on each call, so output arriving in several pieces stays in order.
    const auto append = [](void* context, void* data, int count) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(count));
    };
    if (stbi_write_png_to_func(append, &bytes, size.x, size.y, 4, rgba.data(), size.x * 4) == 0) {
        Debug::LogError("Cannot save " + file.string() + ": PNG encoding failed");
        return false;
    }
    return storage::WriteFileAtomically(file, bytes);
}

}  // namespace engine::render
