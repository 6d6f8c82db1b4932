#pragma once
// What the running game holds of the machine at one moment: a long run whose figures grow from
// one mission to the next leaks. Cheap enough to take once a mission, not once a frame.

#include <cstddef>
#include <string>

namespace engine {

struct ResourceUsage {
    std::size_t objects = 0;    // live game objects of the current engine, templates included
    std::size_t heapBytes = 0;  // allocated and not yet freed
    std::size_t openFiles = 0;  // file descriptors of the process
};

// Of the current engine (asserts without one) and of the whole process.
ResourceUsage MeasureResourceUsage();

// "objects 1234, heap 5.63 MB, open files 14"
std::string Describe(const ResourceUsage& usage);

}  // namespace engine
