#pragma once
// The domains of one product, in their order, and the merge of several domains into the opening
// they form together. Domains are held by shared handle: a caller holding a stored domain sees
// the sides that a later Add of the same reference gives it.
#include <memory>
#include <string>
#include <vector>

#include "geometry/Domain.h"

namespace Configuration {

struct SerializableDomains;

class Domains {
public:
    using DomainPtr = std::shared_ptr<Domain>;

    std::vector<DomainPtr> list;

    // A domain of a reference already listed gives its sides to the stored domain, which keeps
    // its place; otherwise the domain is appended.
    void Add(const DomainPtr& domain);
    void Add(const std::vector<DomainPtr>& domains);
    // A new domain with these sides ("exterior", "interior", "top", "bottom" in that order)
    // takes the place of the stored domain of the same reference, or is appended.
    void Add(const std::string& reference, const std::string& left, const std::string& right, const std::string& upper,
             const std::string& lower);

    // The first domain with that reference (exact); none otherwise.
    DomainPtr Get(const std::string& reference) const;
    // Every domain, in order, that has elementID on any side.
    std::vector<DomainPtr> GetAllWithContourElement(const std::string& elementID) const;

    // One domain gives that domain; otherwise the merge of their references (GetMultiDomain below,
    // the error text dropped).
    DomainPtr GetMultiDomain(const std::vector<DomainPtr>& domains) const;
    // Merges the named domains into the opening over all of them, in a first pass in the given
    // order and then retrying those that found no common member, as long as merges succeed.
    // errorLog names the identifiers left over ("DOMAIN MERGE - No common seperation found for
    // ..."); the result is then the partial merge. An identifier that names no domain cannot be
    // merged and is left over; when the first one names none, nothing can be merged into it and
    // the result is none. No identifier: none.
    DomainPtr GetMultiDomain(const std::vector<std::string>& domainIDs, std::string& errorLog) const;
    // One merge step: when domainToAdd shares a member with baseDomain in another role (the
    // common separation), baseDomain becomes a new domain "Merged" whose sides are the outer
    // members of both, and the result is true; otherwise baseDomain is unchanged.
    static bool TryMergeDomains(DomainPtr& baseDomain, const DomainPtr& domainToAdd);

    void Clear() { list.clear(); }

    SerializableDomains ConvertToSerializableClass() const;
};

}  // namespace Configuration
