#include "geometry/Domains.h"

#include <algorithm>

#include "geometry/SerializableDomains.h"
#include "platform/core/Log.h"

namespace Configuration {

namespace {

constexpr const char* kMergedReference = "Merged";

std::string ReferenceOf(const Domains::DomainPtr& domain) { return domain ? domain->reference : std::string(); }

void LogMergeAttempt(const Domains::DomainPtr& current, const std::string& identifier) {
    Engine::Log::Info("DOMAIN MERGE - Merging domains " + ReferenceOf(current) + " and " + identifier);
}

}  // namespace

void Domains::Add(const DomainPtr& domain) {
    if (!domain) return;
    if (const DomainPtr stored = Get(domain->reference)) {
        if (stored != domain) stored->contourElements = domain->contourElements;
        return;
    }
    list.push_back(domain);
}

void Domains::Add(const std::vector<DomainPtr>& domains) {
    for (const DomainPtr& domain : domains) Add(domain);
}

void Domains::Add(const std::string& reference, const std::string& left, const std::string& right, const std::string& upper,
                  const std::string& lower) {
    auto domain = std::make_shared<Domain>(reference);
    domain->AddDomainElement(Domain::kExterior, left);
    domain->AddDomainElement(Domain::kInterior, right);
    domain->AddDomainElement(Domain::kTop, upper);
    domain->AddDomainElement(Domain::kBottom, lower);
    const auto stored = std::find_if(list.begin(), list.end(), [&](const DomainPtr& d) { return d && d->reference == reference; });
    if (stored != list.end())
        *stored = std::move(domain);
    else
        list.push_back(std::move(domain));
}

Domains::DomainPtr Domains::Get(const std::string& reference) const {
    for (const DomainPtr& domain : list)
        if (domain && domain->reference == reference) return domain;
    return nullptr;
}

std::vector<Domains::DomainPtr> Domains::GetAllWithContourElement(const std::string& elementID) const {
    std::vector<DomainPtr> found;
    for (const DomainPtr& domain : list)
        if (domain && domain->HasContourElement(elementID)) found.push_back(domain);
    return found;
}

Domains::DomainPtr Domains::GetMultiDomain(const std::vector<DomainPtr>& domains) const {
    if (domains.size() == 1) return domains.front();
    std::vector<std::string> references;
    references.reserve(domains.size());
    for (const DomainPtr& domain : domains) references.push_back(ReferenceOf(domain));
    std::string ignored;
    return GetMultiDomain(references, ignored);
}

Domains::DomainPtr Domains::GetMultiDomain(const std::vector<std::string>& domainIDs, std::string& errorLog) const {
    errorLog.clear();
    if (domainIDs.empty()) return nullptr;
    if (domainIDs.size() == 1) return Get(domainIDs.front());

    DomainPtr current = Get(domainIDs.front());
    bool anyMerged = false;
    std::vector<std::string> failed;
    for (std::size_t i = 1; i < domainIDs.size(); ++i) {
        const std::string& identifier = domainIDs[i];
        LogMergeAttempt(current, identifier);
        if (TryMergeDomains(current, Get(identifier))) {
            Engine::Log::Info("DOMAIN MERGE - Merging succeeded");
            anyMerged = true;
        } else {
            Engine::Log::Warning("DOMAIN MERGE - Merging failed - moving to next domain if available");
            failed.push_back(identifier);
        }
    }

    if (!failed.empty()) Engine::Log::Info("DOMAIN MERGE - Moving on to try and merge domains that failed");
    // A domain that failed may fit once the others have widened the opening; retry from the start
    // of the failed list after every success, and stop after a walk without one.
    bool retry = anyMerged;
    while (!failed.empty() && retry) {
        retry = false;
        for (auto it = failed.begin(); it != failed.end(); ++it) {
            LogMergeAttempt(current, *it);
            if (TryMergeDomains(current, Get(*it))) {
                Engine::Log::Info("DOMAIN MERGE - Merging succeeded");
                failed.erase(it);
                retry = true;
                break;
            }
        }
    }

    if (failed.empty()) {
        Engine::Log::Info("DOMAIN MERGE - All domains were merged");
        return current;
    }
    std::string remaining;
    for (const std::string& identifier : failed) remaining += identifier + " ";
    errorLog = "DOMAIN MERGE - No common seperation found for " + std::to_string(failed.size()) + " domain(s) : " + remaining;
    Engine::Log::Error(errorLog);
    return current;
}

bool Domains::TryMergeDomains(DomainPtr& baseDomain, const DomainPtr& domainToAdd) {
    if (!baseDomain || !domainToAdd) return false;
    const Domain& base = *baseDomain;
    auto candidate = std::make_shared<Domain>(kMergedReference);
    bool separationFound = false;
    const auto& sides = domainToAdd->contourElements.GetIDList();
    const auto& elements = domainToAdd->contourElements.GetValuesList();
    const auto& baseSides = base.contourElements.GetIDList();
    const auto& baseElements = base.contourElements.GetValuesList();
    for (std::size_t i = 0; i < sides.size() && i < elements.size(); ++i) {
        const std::string& side = sides[i];
        const std::string& element = elements[i];
        if (!base.HasContourElement(element)) {
            candidate->AddDomainElement(side, element);
            continue;
        }
        const std::string baseElement = base.GetDomainElement(side);
        if (baseElement != element) {
            // The element bounds the base in another role: the member both openings share. The
            // base's own member on this side is the outer one.
            candidate->AddDomainElement(side, baseElement);
            separationFound = true;
        } else if (i < baseSides.size() && i < baseElements.size()) {
            candidate->AddDomainElement(baseSides[i], baseElements[i]);
        } else {
            candidate->AddDomainElement(side, element);
        }
    }
    if (!separationFound) return false;
    baseDomain = std::move(candidate);
    return true;
}

SerializableDomains Domains::ConvertToSerializableClass() const {
    SerializableDomains stored;
    for (const DomainPtr& domain : list)
        if (domain) stored.list.push_back(domain->ConvertToSerializableClass());
    return stored;
}

}  // namespace Configuration
