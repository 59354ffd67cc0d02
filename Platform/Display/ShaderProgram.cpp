/*
 * Turns a pair of shader sources into a linked GL program. Each stage is compiled in turn, and the
 * first failure puts the driver's log into the error text, deletes the objects made so far and
 * returns 0. A GL context must be current, and the caller owns the returned program.
 */
#include "Platform/Display/ShaderProgram.h"

#include <epoxy/gl.h>

#include <vector>

#include "Platform/Display/GlCheck.h"

namespace Platform::Display {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length counts the closing zero and is 0 when there is no log; one zeroed byte then
    // still gives a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    }
    return log.data();
}

GLuint Compile(GLenum kind, const char* source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be read before the shader is deleted.
        Fail(error, std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                        " shader: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned BuildProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) return 0;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion, so the program keeps both until it is deleted
    // itself.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Fail(error, "shader link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace Platform::Display
