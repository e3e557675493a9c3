// The handle through which a renderer draws with a GLSL program, and the
// process-wide program machinery behind it.
//
// A Shader is built where it is used, once per draw, from a vertex and a
// fragment name ("basic2D", "texturedcolor"): the stage files are
// data/shaders/<vertex name>.vert and data/shaders/<fragment name>.frag. The
// caller sets uniforms and sampler textures by name, binds, draws, unbinds and
// lets the object go. Building is cheap: the program and its uniform
// locations come from the process-wide caches below, so only the first
// Shader of a name pair and define lines reads files and compiles.
//
// A shader's source is put together by loadSource: the define lines in front
// (the global lines of the shader level, the shader's own lines, the stage
// line), then the file's text with every include directive replaced by the
// named file's text. Programs are built once per vertex path, fragment path
// and define lines, and kept in programCache until clearCaches; the cache
// owns them. Every attribute name of VertexAttributeLocations.h is bound to
// its number before a program is linked.
//
// Errors: every build failure is a std::runtime_error, and nothing that
// failed is cached, so the next request tries again:
// - a missing stage or included file, an included file that is no regular
//   file of the data folder or larger than 16 MiB, or more than 100 include
//   directives in one source (loadSource);
// - "<path>: <log>" for a stage that does not compile, "<vertex path> +
//   <fragment path>: <log>" for a program that does not link; the quoted
//   path(s), the log and (for a stage) the source go to the console first.
//   A failed build releases the GL objects it made.
// A Shader hands such a failure to the process-wide error handler, which may
// ask for another attempt; without a handler the failure is dropped and the
// Shader stays without a program. A Shader without a uniform cache (empty, or
// its first load given up) makes no GL call and changes nothing in its
// setters, setTexture and bind. Progress and uniform look-ups are
// traced on the gl channel.
//
// Lifetime: no Shader may outlive clearCaches, which deletes the programs and
// uniform caches it points to. The uniform cache of a program that Shaders
// only wrap lives while one of its wrappers does, unless the program belongs
// to the program cache, which keeps it until clearCaches.
//
// Threads: the thread of the GL context only; nothing is locked (the resource
// manager that reads the files locks itself).
#pragma once

#include "Ildermoor/Rendering/GL/GLTypes.h"

#include <boost/filesystem/path.hpp>
#include <exception>
#include <functional>
#include <glm/fwd.hpp>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class BaseTexture;
class ProgramAccessCache;

class Shader
{
public:
    // The process-wide handler of build failures: given the failure, the two
    // stage paths and the shader's own define lines; true asks for another
    // attempt.
    using ErrorHandler =
        std::function<bool(std::exception& error, const boost::filesystem::path& vertexPath,
                           const boost::filesystem::path& fragmentPath, const std::vector<std::string>& defines)>;

    // The shader's own define lines, whole preprocessor lines that load puts
    // after the global lines; the shader itself never changes them.
    std::vector<std::string> defines;

    // Program 0, no uniform cache, not loaded from files.
    Shader();
    // Wraps a program made elsewhere, which stays its maker's: it is never
    // deleted here. Shares the program's uniform cache, made if there is none.
    explicit Shader(GLuint program);
    // Loads the two stage files at once (load).
    Shader(const std::string& vertexName, const std::string& fragmentName);
    // A wrapper lets its program's uniform cache go with the last wrapper
    // (never one of a program of the program cache); no GL call.
    virtual ~Shader();
    // A copy is one more wrapper of a wrapped program.
    Shader(const Shader& other);
    Shader& operator=(const Shader& other);
    // The source is left as an empty Shader.
    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&& other) noexcept;

    // Builds or fetches the program of data/shaders/<vertexName>.vert and
    // data/shaders/<fragmentName>.frag with a copy of the global lines, taken
    // at each attempt, followed by the own lines. A std::runtime_error goes to
    // the error handler, and the build is tried again while it returns true;
    // without a handler it is dropped. A failure given up leaves program and
    // uniform cache as they were. Other exceptions, and those that the handler
    // throws, reach the caller.
    virtual void load(const std::string& vertexName, const std::string& fragmentName);
    // Replaces the process-wide handler (an empty one for none).
    static void setErrorHandler(const ErrorHandler& handler);

    // The GL program, 0 while none was loaded.
    GLuint getName() const { return program; }

    // The uniform's location (-1 as GLuint for one the program lacks, and
    // without a uniform cache), asked of GL once per name and program.
    GLuint getVariableId(const std::string& name);

    // Each setter makes the program current, then sets the uniform at once,
    // where it stays until set again; matrices in glm's column-major layout,
    // not transposed. A uniform the program lacks is not set.
    void setFloat(const std::string& name, float value);
    void setInt(const std::string& name, int value);
    void setIntArray(const std::string& name, const int* data, int count);
    void setVector(const std::string& name, const glm::vec2& value);
    void setVector(const std::string& name, const glm::vec3& value);
    void setVector(const std::string& name, const glm::vec4& value);
    void setMatrix(const std::string& name, const glm::mat4& value);
    void setMatrixArray(const std::string& name, const glm::mat4* data, int count);
    void setVectorArray(const std::string& name, const glm::vec4* data, int count);
    void setVectorArray(const std::string& name, const glm::vec3* data, int count);
    void setVectorArray(const std::string& name, const glm::vec2* data, int count);

    // Keeps the texture (not owned; it must live until the next bind) for the
    // sampler uniform, replacing an earlier one of that uniform; no other GL
    // call than the location's look-up.
    void setTexture(const std::string& name, const BaseTexture* texture);
    // Makes the program current and binds the kept textures in ascending
    // order of their uniform locations (a lacking uniform's -1 last) to the
    // units 0, 1, 2 ...: each to its unit, with its sampler set to the unit's
    // number. A null texture takes its number and leaves its unit as it was.
    void bind();
    // Nothing to undo; drawing code calls it after the draw all the same.
    void unbind();
    // What bind does for one kept texture: selects the unit (slot), binds the
    // texture there and sets the sampler at location id to the unit's number;
    // nothing for a null texture.
    void internalSetTexture(GLuint id, const BaseTexture* texture, int slot);

    // Makes the program current (0 for none); no GL call when it already is.
    static void useProgram(GLuint program);

    // "data" / "shaders" / fileName; the name carries its ending and may hold
    // subfolders ("PostProcessing/blurX.frag").
    static boost::filesystem::path getShaderPath(const std::string& fileName);
    // The complete text of a stage: the define lines joined by "\n" with one
    // "\n" after them (nothing for an empty list), then the file's text, with
    // include directives expanded. An included name is looked for in the
    // folder of this stage file, also when the directive stands in a pasted
    // file. Throws std::runtime_error:
    // - the resource manager's error for an unreadable file;
    // - "File <included path> included in file <stage path> not found.", the
    //   paths quoted, also written to the console;
    // - the same with " refused: <reason>." in place of " not found." for an
    //   included file that is no regular file ("/dev/zero", a FIFO), lies
    //   outside the data folder (its real path, links followed) or is larger
    //   than 16 MiB; nothing of it is read;
    // - "Too many #include statements in shader, maybe you have a circular
    //   dependency?" past 100 directives.
    static std::string loadSource(const boost::filesystem::path& path, const std::vector<std::string>& defines);
    // Replaces the global define lines, which lead the define list of every
    // program built from now on; cached programs keep the lines they were built with.
    static void setGlobalDefines(const std::vector<std::string>& defines);
    static const std::vector<std::string>& getGlobalDefines() { return globalDefines; }
    // The highest GLSL version of the context as major * 100 + minor; 0 when
    // the driver gives no version text.
    static int getMaxShaderVersion();
    // A version text read as stream extraction reads it: an integer, one
    // character, an integer; a number that cannot be read counts 0, and
    // what follows the minor number is ignored ("4.50 vendor" gives 450).
    static int parseShaderVersion(const std::string& versionText);

    // Compiles both stages (the define list, then "#define VERTEX_SHADER" or
    // "#define FRAGMENT_SHADER"), binds the attribute names and links a new
    // program, which the caller owns.
    static GLuint createProgram(const boost::filesystem::path& vertexPath, const boost::filesystem::path& fragmentPath,
                                const std::vector<std::string>& defines);
    // The cached program of the two paths and the define lines, built on a
    // miss. The key is the three texts concatenated, so define lists that
    // concatenate to the same text share a program.
    static GLuint getProgram(const boost::filesystem::path& vertexPath, const boost::filesystem::path& fragmentPath,
                             const std::vector<std::string>& defines);
    // Deletes every cached program, drops every uniform-location cache and
    // the resource manager's file contents, so that the next build reads its
    // files from disk. The global define lines stay. Program numbers and
    // access caches held elsewhere become invalid.
    static void clearCaches();
    // glDeleteProgram; touches no cache.
    static void deleteProgram(GLuint program);

private:
    GLuint program = 0;
    // The entry of program in accessCaches; not owned.
    ProgramAccessCache* accessCache = nullptr;
    bool loadedFromFiles = false;
    boost::filesystem::path vertexPath;
    boost::filesystem::path fragmentPath;
    // By location as an unsigned number, so a lacking uniform (-1) sorts last.
    std::map<GLuint, const BaseTexture*> textures;
    // Counted among the wrappers of program, whose uniform cache it shares.
    bool countedWrapper = false;

    inline static ErrorHandler errorHandler;

    // All bits set, which no caller passes: the first call always reaches GL,
    // also for program 0.
    inline static GLuint currentProgram = ~GLuint(0);

    static std::vector<std::string> globalDefines;
    static std::unordered_map<std::string, GLuint> programCache;
    // A node-based map: the address of an entry stays valid while others come and go.
    static std::map<GLuint, ProgramAccessCache> accessCaches;
    // The live wrappers of each wrapped program.
    static std::map<GLuint, int> wrapperCounts;

    // The program's entry in accessCaches, made empty when there is none.
    static ProgramAccessCache* findAccessCache(GLuint program);
    static bool isCachedProgram(GLuint program);
    // Counts this object among the wrappers of its program, or stops counting it.
    void addWrapper();
    void releaseWrapper();
    // Takes over the program and its uniform cache after a build.
    void useBuiltProgram(GLuint builtProgram);
    void takeFrom(Shader& other);
};
