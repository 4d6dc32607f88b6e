/*
 * Builds a GLES 3 program from a shader pass and feeds its uniforms from property sheets. Compile
 * compiles both stages, links them and lists the active uniforms with their property ids, texture
 * units and cache offsets. A draw calls Use first, then ApplyProperties for material-level values
 * and ApplyObject for per-object ones, because glUniform calls act on the program in use. Both
 * pass plain values through Upload, which takes the first sheet that has one, and Changed, which
 * drops values equal to the last upload. GL names count only within the RenderSurface generation
 * they were made in.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/render/RenderSurface.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShaderPropertySheet.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

#include <GLES3/gl3.h>

#include <array>
#include <cstring>

namespace Engine {
namespace {

// Returns 0 on failure, with `error` naming the stage; 0 is never a valid shader name, so callers
// can test it directly. On success the caller owns the shader and must delete it.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminating zero and may be 0, so the buffer holds at
        // least one zero byte and c_str() below cuts the text at the terminator.
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + log.c_str();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A 1×1 depth texture with comparison, bound where a shadow sampler has no shadow map.
GLuint DummyShadowMap() {
    static GLuint texture = 0;
    static std::uint32_t generation = 0;
    // A name made in another generation is not reused: a new texture is made and the old name is
    // simply forgotten.
    if (generation != RenderSurface::Generation() || texture == 0) {
        generation = RenderSurface::Generation();
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // All bits set reads as depth 1.0, the farthest. With GL_LEQUAL a reference depth in 0..1
        // then passes, so sampling gives 1.0, which means no shadow.
        const GLuint one = 0xFFFFFFFFu;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     &one);
        // The default minification filter needs mipmaps; with only level 0 present the texture
        // would be incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    return texture;
}

const std::array<int, 10>& PerObjectIds() {
    // Looked up once, on the first call, then shared by later ones. An id listed here moves its
    // uniform from ApplyProperties to ApplyObject.
    static const std::array<int, 10> ids = {Shader::PropertyToID("_ObjectToWorld"),
                                            Shader::PropertyToID("_WorldToObject"),
                                            Shader::PropertyToID("_SH"),
                                            Shader::PropertyToID("_LightCount"),
                                            Shader::PropertyToID("_LightPosition"),
                                            Shader::PropertyToID("_LightColor"),
                                            Shader::PropertyToID("_LightSpotDirection"),
                                            Shader::PropertyToID("_ProjectorMatrix"),
                                            Shader::PropertyToID("_ProjectorParams"),
                                            Shader::PropertyToID("_ShadowParams")};
    return ids;
}

Texture* DefaultTextureFor(const ShaderPropertySheet& defaults, int id) {
    Texture* texture = nullptr;
    // A slot that exists but holds no texture counts as missing, so the result falls through to
    // white.
    if (defaults.FindTexture(id, texture) && texture) return texture;
    return Texture2D::whiteTexture().get();
}

} // namespace

ShaderProgram::~ShaderProgram() {
    // Deletes only while a surface is current and of the same generation; otherwise the number
    // could belong to an unrelated program, or there would be no context to delete it in.
    if (_program && _generation == RenderSurface::Generation() && RenderSurface::Current())
        glDeleteProgram(_program);
}

bool ShaderProgram::IsPerObjectProperty(int propertyId) {
    for (int id : PerObjectIds())
        if (id == propertyId) return true;
    return false;
}

// Leaves the new program in use, since the sampler units are set here through glUniform1i.
std::unique_ptr<ShaderProgram> ShaderProgram::Compile(const ShaderPass& pass, std::string_view defines,
                                                      std::string& error) {
    if (!RenderSurface::Current()) {
        error = "no graphics context";
        return nullptr;
    }
    // GLSL ES wants the version directive first. The defines come next so that the library text
    // and the pass can both test them.
    std::string head = "#version 300 es\n";
    head += defines;
    head += ShaderLibrary::Common();
    // Restarting the numbering makes line numbers in the compile log count from the start of the
    // pass's own source, not from the joined text.
    const std::string vertexSource = head + std::string(ShaderLibrary::Vertex()) + "#line 1\n" + pass.vertex;
    const std::string fragmentSource =
        head + std::string(ShaderLibrary::Fragment()) + "#line 1\n" + pass.fragment;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return nullptr;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program. This also covers the failed link below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = std::string("link: ") + log.c_str();
        glDeleteProgram(program);
        return nullptr;
    }

    std::unique_ptr<ShaderProgram> result(new ShaderProgram());
    result->_program = program;
    result->_generation = RenderSurface::Generation();
    glUseProgram(program);
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char nameBuffer[128];
        GLsizei nameLength = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof nameBuffer, &nameLength, &size, &type,
                           nameBuffer);
        std::string name(nameBuffer, static_cast<size_t>(nameLength));
        // GL reports an array as "name[0]"; the bare name is what property ids are made from, and
        // glGetUniformLocation accepts it for the first element.
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0) name.resize(name.size() - 3);
        const GLint location = glGetUniformLocation(program, name.c_str());
        // Members of uniform blocks and built-ins are listed as active but have no location, so
        // they cannot be set one by one.
        if (location < 0) continue;
        Uniform u{location, type, size, Shader::PropertyToID(name), -1, -1, Suffix::None, false};
        u.perObject = IsPerObjectProperty(u.id);
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW) {
            // Samplers get units 0, 1, 2 and so on in listing order. The unit never changes
            // afterwards, so a draw only has to bind textures to it.
            u.unit = nextUnit++;
            glUniform1i(location, u.unit);
        }
        auto endsWith = [&](std::string_view suffix) {
            return name.size() > suffix.size() &&
                   name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        };
        // A vector named after a texture is linked to that texture's id: "_MainTex_TexelSize" gets
        // the base id of "_MainTex". The length test in endsWith rejects a name that is nothing
        // but the suffix.
        if (type == GL_FLOAT_VEC4 && endsWith("_ST")) {
            u.suffix = Suffix::ScaleTranslate;
            u.baseId = Shader::PropertyToID(std::string_view(name).substr(0, name.size() - 3));
        } else if (type == GL_FLOAT_VEC4 && endsWith("_TexelSize")) {
            u.suffix = Suffix::TexelSize;
            u.baseId = Shader::PropertyToID(std::string_view(name).substr(0, name.size() - 10));
        }
        result->_uniforms.push_back(u);
    }
    // Gives each uniform its own stretch of one float array. A mat4, a vec4 and a vec4[8] start at
    // 0, 16 and 20, for 52 floats in total.
    size_t floats = 0;
    for (Uniform& u : result->_uniforms) {
        u.cache = static_cast<int>(floats);
        floats += u.type == GL_FLOAT_MAT4 ? 16u : 4u * static_cast<size_t>(u.size > 0 ? u.size : 1);
    }
    result->_cache.assign(floats, 0.0f);
    // The zero-filled cache does not count as uploaded: a uniform's first value goes to GL even
    // when it is zero.
    result->_cached.assign(result->_uniforms.size(), 0);
    return result;
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

// Sees active uniforms only; one that is declared but that the linker dropped as unused gives
// false.
bool ShaderProgram::HasUniform(int propertyId) const {
    for (const Uniform& u : _uniforms)
        if (u.id == propertyId) return true;
    return false;
}

void ShaderProgram::ApplyProperties(const ShaderPropertySheet* block, const ShaderPropertySheet* material,
                                    const ShaderPropertySheet& defaults, const ShaderPropertySheet& globals,
                                    const ShaderPropertySheet* overrides) const {
    // Highest priority first. Null sheets are left out, so two to five remain. The defaults
    // precede the globals, so a global value reaches a uniform only if the shader declares no
    // default for that id.
    const ShaderPropertySheet* sheets[5];
    int count = 0;
    if (overrides) sheets[count++] = overrides;
    if (block) sheets[count++] = block;
    if (material) sheets[count++] = material;
    sheets[count++] = &defaults;
    sheets[count++] = &globals;
    for (const Uniform& u : _uniforms) {
        if (u.perObject) continue;
        if (u.unit >= 0) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
            if (u.type == GL_SAMPLER_2D_SHADOW) {
                Texture* shadow = nullptr;
                // Unlike the search for ordinary textures below, this one continues past a slot
                // that holds no texture, down to the globals.
                for (int i = 0; i < count && !shadow; ++i)
                    sheets[i]->FindTexture(u.id, shadow);
                GLuint name = shadow ? shadow->GetNativeTexture() : 0;
                glBindTexture(GL_TEXTURE_2D, name ? name : DummyShadowMap());
                continue;
            }
            Texture* texture = nullptr;
            bool found = false;
            // The first sheet with a slot ends the search, even if the slot is empty: a material
            // that sets a texture to null gets the shader's default or white, not a global
            // texture.
            for (int i = 0; i < count && !found; ++i)
                found = sheets[i]->FindTexture(u.id, texture);
            if (!texture) texture = DefaultTextureFor(defaults, u.id);
            GLuint name = texture->GetNativeTexture();
            if (!name) name = Texture2D::whiteTexture()->GetNativeTexture();
            // Selected again so that the bind lands on this uniform's unit even if the
            // GetNativeTexture calls above moved the active one.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
            glBindTexture(GL_TEXTURE_2D, name);
            continue;
        }
        Upload(u, sheets, count);
    }
    // Leaves unit 0 active, so later binds do not land on whichever sampler came last.
    glActiveTexture(GL_TEXTURE0);
}

// Handles exactly the uniforms ApplyProperties skips. A value missing from the object sheet is
// taken from the globals.
void ShaderProgram::ApplyObject(const ShaderPropertySheet& object) const {
    const ShaderPropertySheet* sheets[2] = {&object, &Shader::globals()};
    for (const Uniform& u : _uniforms)
        if (u.perObject) Upload(u, sheets, 2);
}

// Returning true already records the values, so the caller must upload them at once or the cache
// no longer matches GL.
bool ShaderProgram::Changed(const Uniform& u, const float* values, int n) const {
    // The index comes from the address, so `u` must refer to an element of _uniforms, not to a
    // copy.
    const size_t index = static_cast<size_t>(&u - _uniforms.data());
    float* cached = _cache.data() + u.cache;
    // Compares bytes: 0.0 and -0.0 differ and cost a spare upload, while a NaN with the same bits
    // counts as unchanged.
    if (_cached[index] && std::memcmp(cached, values, sizeof(float) * static_cast<size_t>(n)) == 0)
        return false;
    std::memcpy(cached, values, sizeof(float) * static_cast<size_t>(n));
    _cached[index] = 1;
    return true;
}

// An earlier sheet wins whichever kind of value it holds; kinds are only ranked within one sheet.
// Types without a case, samplers among them, are ignored.
void ShaderProgram::Upload(const Uniform& u, const ShaderPropertySheet* const* sheets, int count) const {
    switch (u.type) {
    case GL_FLOAT:
    case GL_INT:
    case GL_BOOL: {
        float value = 0.0f;
        for (int i = 0; i < count; ++i) {
            if (const float* f = sheets[i]->FindFloat(u.id)) {
                value = *f;
                break;
            }
            // A scalar can be fed from a vector's x when the sheet has no float for the id.
            if (const Vector4* v = sheets[i]->FindVector(u.id)) {
                value = v->x;
                break;
            }
        }
        if (!Changed(u, &value, 1)) return;
        if (u.type == GL_FLOAT)
            glUniform1f(u.location, value);
        else
            glUniform1i(u.location, static_cast<GLint>(value));
        return;
    }
    case GL_FLOAT_VEC2:
    case GL_FLOAT_VEC3:
    case GL_FLOAT_VEC4: {
        if (u.size > 1) {
            for (int i = 0; i < count; ++i)
                if (const std::vector<Vector4>* values = sheets[i]->FindVectorArray(u.id)) {
                    // Elements beyond the shorter of the two lengths are left alone: 3 values for
                    // an array of 8 update the first 3, and the rest keep what they held.
                    const int n = std::min(u.size, static_cast<int>(values->size()));
                    if (n > 0 && Changed(u, &(*values)[0].x, 4 * n))
                        glUniform4fv(u.location, n, &(*values)[0].x);
                    return;
                }
            return;
        }
        Vector4 value;
        bool found = false;
        for (int i = 0; i < count && !found; ++i) {
            if (const Vector4* v = sheets[i]->FindVector(u.id))
                value = *v, found = true;
            else if (const float* f = sheets[i]->FindFloat(u.id))
                value = {*f, *f, *f, *f}, found = true;
        }
        // Scale 1 and offset 0 leave texture coordinates unchanged when no sheet sets the vector.
        if (!found && u.suffix == Suffix::ScaleTranslate) value = {1, 1, 0, 0};
        if (u.suffix == Suffix::TexelSize) {
            Texture* texture = nullptr;
            bool has = false;
            for (int i = 0; i < count && !has; ++i)
                has = sheets[i]->FindTexture(u.baseId, texture);
            // The size of the texture found replaces a vector set by hand. A 256×128 texture gives
            // (0.00390625, 0.0078125, 256, 128).
            if (texture) {
                const float w = static_cast<float>(texture->width()),
                            h = static_cast<float>(texture->height());
                value = {1.0f / w, 1.0f / h, w, h};
            }
        }
        const float components[4] = {value.x, value.y, value.z, value.w};
        if (!Changed(u, components, 4)) return;
        if (u.type == GL_FLOAT_VEC2)
            glUniform2f(u.location, value.x, value.y);
        else if (u.type == GL_FLOAT_VEC3)
            glUniform3f(u.location, value.x, value.y, value.z);
        else
            glUniform4f(u.location, value.x, value.y, value.z, value.w);
        return;
    }
    case GL_FLOAT_MAT4: {
        for (int i = 0; i < count; ++i)
            if (const Matrix4x4* m = sheets[i]->FindMatrix(u.id)) {
                if (Changed(u, m->m, 16)) glUniformMatrix4fv(u.location, 1, GL_FALSE, m->m);
                return;
            }
        const Matrix4x4 identity;
        if (Changed(u, identity.m, 16)) glUniformMatrix4fv(u.location, 1, GL_FALSE, identity.m);
        return;
    }
    default:
        return;
    }
}

} // namespace Engine
