#include "product/ElementCodes.h"

namespace Configuration {

namespace {

bool StartsWithAny(std::string_view prefix, std::initializer_list<std::string_view> starts) {
    for (std::string_view start : starts)
        if (prefix.starts_with(start)) return true;
    return false;
}

std::string Code(std::string_view prefix, std::string_view suffix) { return std::string(prefix) + std::string(suffix); }

// "Odd" is a remainder of exactly 1: negative counts are never odd.
bool IsOdd(int count) { return count % 2 == 1; }

}  // namespace

std::vector<std::string> ElementCodes::GetConfigPrefixes(std::string_view productType, bool hasSharedSlidingStile) {
    if (productType == "Portillon") return {"P"};
    if (productType == "GardeCorps") return {"GC"};
    if (productType == "Volet") return {"VBg", "VBd"};
    if (productType == "PortailCoulissant") {
        if (hasSharedSlidingStile) return {"Cg", "Cd"};
        return {"C"};
    }
    if (productType == "BriseVue") return {"BV"};
    if (productType == "Cloture") return {"CL"};
    return {"Vg", "Vd"};
}

std::vector<std::string> ElementCodes::GetHorizontalMembers(std::string_view prefix, int intermediateCount) {
    std::vector<std::string> members;
    members.push_back(StartsWithAny(prefix, {"V", "P", "CL", "B"}) ? Code(prefix, "Tb") : "CTb");
    if (intermediateCount >= 2) members.push_back(Code(prefix, "Tib"));
    if (IsOdd(intermediateCount)) members.push_back(Code(prefix, "Ti"));
    if (intermediateCount >= 2) members.push_back(Code(prefix, "Tih"));
    members.push_back(StartsWithAny(prefix, {"V", "P", "CL", "BV"}) ? Code(prefix, "Th") : "CTh");
    return members;
}

std::vector<std::string> ElementCodes::GetVerticalMembers(std::string_view prefix, int intermediateCount,
                                                          bool hasSharedSlidingStile) {
    const bool leaf = StartsWithAny(prefix, {"V", "P"});
    const bool panel = StartsWithAny(prefix, {"CL", "BV"});
    std::vector<std::string> members;

    // Outer stile.
    if (leaf) {
        members.push_back(Code(prefix, "Mp"));
    } else if (panel) {
        members.push_back(Code(prefix, "Mg"));
    } else if (prefix.starts_with("Cd")) {
        members.push_back(std::string(kSharedSlidingStile));
    } else {
        members.push_back("CMs");
    }

    // First of two or more intermediate stiles.
    if (intermediateCount >= 2) {
        if (prefix.starts_with("V")) {
            members.push_back(Code(prefix, "Mip"));
        } else if (prefix.starts_with("Cd")) {
            members.push_back(Code(prefix, "Mih"));
        } else if (panel) {
            members.push_back(Code(prefix, "Mig"));
        } else {
            members.push_back(Code(prefix, "Mis"));
        }
    }

    if (IsOdd(intermediateCount)) members.push_back(Code(prefix, "Mi"));

    // Last of two or more intermediate stiles. Only the left gate leaf takes "Mib" here, while the
    // closing stile below also gives the left shutter leaf "Mb": shutter templates rely on VBgMic.
    if (intermediateCount >= 2) {
        if (prefix.starts_with("V")) {
            members.push_back(Code(prefix, prefix == "Vg" ? "Mib" : "Mic"));
        } else if (hasSharedSlidingStile) {
            members.push_back(Code(prefix, prefix.starts_with("Cd") ? "Mir" : "Mih"));
        } else if (panel) {
            members.push_back(Code(prefix, "Mid"));
        } else {
            members.push_back(Code(prefix, "Mir"));
        }
    }

    // Closing stile.
    if (leaf) {
        members.push_back(Code(prefix, prefix == "Vg" || prefix == "VBg" ? "Mb" : "Mc"));
    } else if (prefix.starts_with("CL")) {
        members.push_back("CLMd");
    } else if (prefix.starts_with("BV")) {
        members.push_back("BVMd");
    } else if (prefix.starts_with("Cg")) {
        members.push_back(std::string(kSharedSlidingStile));
    } else {
        members.push_back("CMr");
    }
    return members;
}

std::vector<std::string> ElementCodes::GetPeripheralMembers(std::string_view productType) {
    if (productType == "Portail") return {"Ggs", "VgGs", "VgGi", "Ggi", "Gds", "VdGs", "VdGi", "Gdi"};
    if (productType == "PortailCoulissant") return {"CRg", "CRd", "SCRail"};
    if (productType == "Portillon") return {"Gs", "PGs", "PGi", "Gi"};
    if (productType == "Volet") return {"Ggs", "VBgGs", "VBgGi", "Ggi", "Gds", "VBdGs", "VBdGi", "Gdi", "Ag", "Ad"};
    return {};
}

}  // namespace Configuration
