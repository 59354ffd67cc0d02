#pragma once
// The device's fixed-function programs, one per variant (see FixedFunctionShader.h), each
// compiled when first asked for and kept while the context lives, with the locations of its
// uniforms.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Platform/Display/FixedFunctionShader.h"

namespace Platform::Display {

class GlContextLife;

class ShaderVariants {
public:
    class Program {
    public:
        unsigned Name() const { return name_; }
        // -1 for a uniform the variant does without.
        int Location(const char* name);

    private:
        friend class ShaderVariants;
        unsigned name_ = 0;
        std::map<std::string, int> locations_;
    };

    explicit ShaderVariants(std::shared_ptr<GlContextLife> life) : life_(std::move(life)) {}
    ~ShaderVariants();
    ShaderVariants(const ShaderVariants&) = delete;
    ShaderVariants& operator=(const ShaderVariants&) = delete;

    // The program of `variant`, compiled now if need be (which leaves it in use); nullptr
    // with *error set when it does not build.
    Program* Get(const ShaderVariant& variant, std::string* error);
    std::size_t Compiled() const { return programs_.size(); }

private:
    std::shared_ptr<GlContextLife> life_;
    std::map<unsigned, Program> programs_;
};

}  // namespace Platform::Display
