// What the licence list needs to know of an installed Debian package: its
// version (dpkg-query) and the licence of its files, the "License:" field of
// the first paragraph with "Files: *" in its machine-readable copyright file.
// Throws std::runtime_error when the package is not installed.
#pragma once

#include <string>

class DebianPackage
{
public:
    explicit DebianPackage(const std::string& name);

    const std::string& name() const { return packageName; }
    const std::string& version() const { return packageVersion; }
    // "unknown" when the copyright file has no such field.
    const std::string& license() const { return licenseName; }

private:
    std::string packageName;
    std::string packageVersion;
    std::string licenseName;
};
