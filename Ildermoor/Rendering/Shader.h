// Shader programs: the source text of a stage file, the process-wide program
// and uniform-location caches, and the memo of the current program.
//
// A shader is a pair of stage files below data/shaders, a ".vert" and a
// ".frag" file. Their text is put together by loadSource: the define lines in
// front (the global lines of the shader level, the shader's own lines, the
// stage line), then the file's text with every include directive replaced by
// the named file's text. Programs are built once per vertex path, fragment
// path and define lines, and kept in programCache until clearCaches; the
// cache owns them. Every attribute name of VertexAttributeLocations.h is bound
// to its number before a program is linked.
//
// Errors: every failure is a std::runtime_error, and nothing that failed is
// cached, so the next request tries again:
// - a missing stage or included file, or more than 100 include directives in
//   one source (loadSource);
// - "<path>: <log>" for a stage that does not compile, "<vertex path> +
//   <fragment path>: <log>" for a program that does not link; the quoted
//   path(s), the log and (for a stage) the source go to the console first.
//   A failed build releases the GL objects it made.
// Progress and uniform look-ups are traced on the gl channel.
//
// Threads: the thread of the GL context only; nothing is locked (the resource
// manager that reads the files locks itself).
#pragma once

#include "GLTypes.h"

#include <boost/filesystem/path.hpp>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class ProgramAccessCache;

class Shader
{
public:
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
    // All bits set, which no caller passes: the first call always reaches GL,
    // also for program 0.
    inline static GLuint currentProgram = ~GLuint(0);

    static std::vector<std::string> globalDefines;
    static std::unordered_map<std::string, GLuint> programCache;
    // A node-based map: the address of an entry stays valid while others come and go.
    static std::map<GLuint, ProgramAccessCache> accessCaches;
};
