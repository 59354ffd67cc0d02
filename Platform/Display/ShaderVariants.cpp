/*
 * Caches linked programs by variant key and uniform locations by name, so each is asked of GL once
 * while it succeeds.
 */
#include "Platform/Display/ShaderVariants.h"

#include <epoxy/gl.h>

#include "Platform/Display/DrawBatch.h"
#include "Platform/Display/GlContextLife.h"

namespace Platform::Display {

int ShaderVariants::Program::Location(const char* name) {
    auto found = locations_.find(name);
    if (found != locations_.end()) return found->second;
    const GLint location = glGetUniformLocation(name_, name);
    // A location of -1 is cached too, so absent uniforms aren't looked up again.
    locations_.emplace(name, location);
    return location;
}

ShaderVariants::~ShaderVariants() {
    // The program names mean nothing once their context is gone.
    if (!life_ || !life_->Alive()) return;
    for (auto& [key, program] : programs_) glDeleteProgram(program.name_);
}

ShaderVariants::Program* ShaderVariants::Get(const ShaderVariant& variant, std::string* error) {
    const unsigned key = variant.Key();
    auto found = programs_.find(key);
    if (found != programs_.end()) return &found->second;
    const unsigned name = BuildFixedFunctionProgram(variant, error);
    if (name == 0) return nullptr;
    // Inserted only after a successful build, so a failed variant is tried again next time. Map
    // entries don't move, so pointers handed out earlier stay valid.
    Program& program = programs_[key];
    program.name_ = name;
    // Samplers of different kinds may not share a unit, even while one of them is unused.
    glUseProgram(name);
    glUniform1i(program.Location("uTexture"), 0);
    glUniform1i(program.Location("uLayers"), static_cast<GLint>(DrawBatch::kFirstUnit));
    return &program;
}

}  // namespace Platform::Display
