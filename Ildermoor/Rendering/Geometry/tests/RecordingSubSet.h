// A mesh subset without GL objects that writes what happens to it into a
// shared journal: "render <label>" when drawn, "delete <label>" when
// destroyed. Made empty or filled on request.
#pragma once

#include "Ildermoor/Rendering/Geometry/MeshSubSet.h"

#include <string>
#include <utility>
#include <vector>

class RecordingSubSet final : public MeshSubSet
{
public:
    RecordingSubSet(std::vector<std::string>& journal, std::string label, bool filled = true)
        : journal(journal), label(std::move(label))
    {
        empty = !filled;
    }

    ~RecordingSubSet() override { journal.push_back("delete " + label); }

    void render() const override { journal.push_back("render " + label); }

private:
    std::vector<std::string>& journal;
    std::string label;
};
