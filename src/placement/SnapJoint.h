#pragma once
// The joints that decide which sockets may mate. A joint is shared data: one instance serves
// every socket that names it. A plain joint and a self-matching joint mate with joints of exactly
// their own kind, a universal joint with every joint, a side joint with side joints that list its
// id among their `connectsToIDs` (ids joined by ";"). The connection notifications do nothing in
// these kinds.
#include <string>

namespace Snaploom {

class SnapSocket;

class SnapJoint {
public:
    virtual ~SnapJoint() = default;
    std::string name;

    virtual std::string description() const { return "Default joint: Only connects to itself"; }
    virtual bool CanConnectTo(const SnapJoint& other, const SnapSocket* moving, const SnapSocket* stationary) const;
    virtual void DidConnectTo(const SnapJoint& other, const SnapSocket* moving, const SnapSocket* stationary) {
        (void)other, (void)moving, (void)stationary;
    }
    virtual void DidDisconnectFrom(const SnapJoint& other, const SnapSocket* moving, const SnapSocket* stationary) {
        (void)other, (void)moving, (void)stationary;
    }
};

class SelfMatchingJoint : public SnapJoint {};

class UniversalJoint : public SnapJoint {
public:
    std::string description() const override { return "Connects to EVERY other joint, ignores all rules"; }
    bool CanConnectTo(const SnapJoint&, const SnapSocket*, const SnapSocket*) const override { return true; }
};

class SideJoint : public SnapJoint {
public:
    std::string id;
    std::string connectsToIDs;

    std::string description() const override { return "Connects to other side joints"; }
    bool CanConnectTo(const SnapJoint& other, const SnapSocket* moving, const SnapSocket* stationary) const override;
};

}  // namespace Snaploom
