/*
 * Looks for Intel and Mesa in an OpenGL driver's vendor and renderer texts and returns a matching
 * warning, or an empty string when neither name occurs.
 */
#include "DriverWarning.h"

#include "Utilities/StringUtilities.h"

namespace
{

const char* const intelDriverText = "Intel onboard graphics detected.These devices' OpenGL drivers can cause trouble "
                                    "with Vantrel, since it's still in an early stage.\n";
const char* const mesaDriverText =
    "Mesa open-source drivers detected.These drivers can cause trouble with Vantrel, since it's still in an early "
    "stage.\n";
const char* const mesaAndIntelDriverText =
    "Mesa open-source drivers and Intel OnBoard Graphics detected.These drivers and devices can cause trouble with "
    "Vantrel, since it's still in an early stage.\n";
// Each driver text ends with a line break, so this part starts on a line of its own.
const char* const commonDriverText = "If you run into graphics issues, please report them as a bug so we can fix "
                                     "them.\nVantrel will still try to run and do its best.";

} // namespace

std::string problematicDriverMessage(const std::string& vendor, const std::string& renderer)
{
    const std::string driver = toLower(vendor + renderer);
    const bool intel = contains(driver, "intel");
    const bool mesa = contains(driver, "mesa");
    // The combined case must come first, as either single test would also match it. Vendor "Intel"
    // with renderer "Mesa Intel(R) UHD" becomes "intelmesa intel(r) uhd", which contains both
    // names.
    if (intel && mesa)
        return std::string(mesaAndIntelDriverText) + commonDriverText;
    if (mesa)
        return std::string(mesaDriverText) + commonDriverText;
    if (intel)
        return std::string(intelDriverText) + commonDriverText;
    return "";
}
