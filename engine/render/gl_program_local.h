#pragma once
// GL programs and the GLSL pieces the GL device's shaders share. Only the GL
// device's own files include this; they need the device's context current.

#include <epoxy/gl.h>

#include <cstddef>
#include <initializer_list>
#include <string>

namespace engine::render::gl_program {

// Each stage's source is its parts joined (the device's header first); the
// program is compiled and linked, or 0 with *error saying why.
GLuint Link(std::initializer_list<const char*> vertex, std::initializer_list<const char*> fragment,
            std::string* error);

// A byte offset into the bound buffer, as the attribute calls take it.
inline const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Points the instance attributes (5..8 the placement's columns, 9 the tint,
// 10 the pose) at the run of the bound instance buffer that begins at its
// `first` instance: GL 3.3 and GLES 3 have no base-instance draws.
void PointInstances(std::size_t first);

// The sun's shadow at a fragment: the uniforms uShadows, uShadowTexel and
// uShadowMap, and lit(light) for a light-space position.
extern const char* const kShadowLookup;
// faded(opacity): whether a fading body leaves this pixel out. It is drawn in
// fewer and fewer of its pixels, in a fixed scatter, so it needs no sorting and
// stays in the opaque pass.
extern const char* const kFadeScatter;

// swayed(world, local): a foliage vertex (Surface::Foliage) moved by the wind, its bend growing
// with the square of its height above the height it bends from and scaled by how easily it
// bends; the uniforms uWind (direction on the ground, strength) and uTime. Needs the vertex
// input aSurface (MeshVertex's surface, suppleness, bendHeight, hollow).
extern const char* const kWindSway;
// wetted(colour, world, normal, ground): a surface darkened by the rain, and on the ground
// (ground.y 1, ground.x how low it lies) puddles that mirror the sky; the uniforms uWetness
// and uPuddleSky.
// Value noise over the plane: hash(cell) 0..1 and noise(point) smooth between cells.
extern const char* const kValueNoise;
// Needs kValueNoise before it.
extern const char* const kWetGround;

}  // namespace engine::render::gl_program
