#pragma once
// A set of image targets: the ".xml" description (names, printed sizes) and the ".dat" data
// file beside it (picture features at several scales and the grey picture itself).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Tracking {

struct TargetInfo {
    std::string name;
    double widthM = 0;   // printed width, metres
    double heightM = 0;  // printed height, metres (width * picture height / picture width)
    int widthPx = 0;     // picture size, pixels
    int heightPx = 0;
    int featureCount = 0;
};

struct TargetData;  // the features, defined beside the implementation

class TargetDataset {
public:
    TargetDataset();
    ~TargetDataset();
    TargetDataset(const TargetDataset&);
    TargetDataset& operator=(const TargetDataset&);
    TargetDataset(TargetDataset&&) noexcept;
    TargetDataset& operator=(TargetDataset&&) noexcept;

    // Reads BASE.xml and BASE.dat (the path of either, or the base without extension). On any
    // fault: an error line, the reason in `error`, and no dataset.
    static std::optional<TargetDataset> Load(const std::string& path, std::string* error = nullptr);
    // Writes OUT_BASE.xml and OUT_BASE.dat, each replacing the old file only when complete.
    bool Save(const std::string& outBase, std::string* error = nullptr) const;
    // The two files' contents, for writers that place them themselves.
    void Encode(std::string& xml, std::vector<std::uint8_t>& dat) const;

    int Count() const;
    TargetInfo Info(int index) const;
    int Find(const std::string& name) const;  // -1 when absent

    // The feature data of every target, shared (read-only) with trackers.
    const std::vector<std::shared_ptr<const TargetData>>& Targets() const { return targets_; }
    void Add(std::shared_ptr<const TargetData> target);

private:
    std::vector<std::shared_ptr<const TargetData>> targets_;
};

}  // namespace Engine::Tracking
