// The document of the templates file ("templates.xml"): a root element
// "templates" with an empty text, inside it one element "template" per
// template, each holding a block plan in the form of BlockPlan::toXml.
// Reading takes every "template" of every "templates" element directly below
// the document's root, in document order; elements of other names are skipped
// at both levels. Loading and saving the file itself are the caller's
// (loadXmlFile, saveXmlFile).
//
// Threads: no state; the caller guards the plans and trees it hands in.
#pragma once

#include "BlockPlan.h"

#include <boost/property_tree/ptree_fwd.hpp>
#include <vector>

class TemplatesDocument
{
public:
    // The plans that read, in document order. A template that cannot be read
    // is skipped with the line "skipped a template that cannot be read: " +
    // the error; anySkipped tells the caller that the file holds more than
    // the plans returned.
    static std::vector<BlockPlan> readPlans(const boost::property_tree::ptree& document, bool& anySkipped);
    static boost::property_tree::ptree makeDocument(const std::vector<const BlockPlan*>& plans);
};
