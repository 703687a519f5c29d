/*
 * Keeps a list of image targets and moves it to and from a pair of files. Encode writes the binary
 * records and the XML description in one pass, and Save puts both on disk. Load goes the other
 * way: it reads the whole binary file into memory, checks every record, then lets the XML choose
 * which targets enter the dataset and how large they are in print. Writer and Reader define the
 * byte order, so a change to the field order in Encode needs the same change in ReadTarget and a
 * new version number.
 */
#include "platform/tracking/TargetDataset.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/AtomicFile.h"
#include "platform/tracking/cv/TargetData.h"

namespace Engine::Tracking {

namespace {

// ".dat" layout, little-endian: "QVTD", version, target count; per target: name, picture size,
// stored picture (size and bytes), keypoints (x, y, size, angle, response, octave) and their
// 32-byte descriptors.
constexpr char kMagic[4] = {'Q', 'V', 'T', 'D'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kMaxTargets = 1000;
constexpr std::uint32_t kMaxSide = 8192;
constexpr std::uint32_t kMaxKeypoints = 200000;
constexpr int kDescriptorBytes = 32;

class Writer {
public:
    void U32(std::uint32_t v) {
        // Shifting makes the file little-endian on any host: 258 is stored as the bytes 2, 1, 0,
        // 0.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void F32(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void Raw(const void* data, std::size_t n) {
        auto p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    std::vector<std::uint8_t> bytes;
};

// Walks through a byte buffer that it only refers to, so the buffer must outlive it. Integer and
// raw reads check the remaining length first, and when too little is left they fail without moving
// the position.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& b) : bytes_(b) {}
    bool U32(std::uint32_t& v) {
        if (!Has(4)) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return true;
    }
    bool F32(float& f) {
        std::uint32_t v;
        if (!U32(v)) return false;
        std::memcpy(&f, &v, 4);
        // NaN and infinity count as a failed read, so no later arithmetic on keypoints has to deal
        // with them.
        return std::isfinite(f);
    }
    bool Raw(void* out, std::size_t n) {
        if (!Has(n)) return false;
        std::memcpy(out, bytes_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    // The position never passes the end, so the subtraction cannot wrap. Writing it as pos_ + n <=
    // size could overflow for a huge n.
    bool Has(std::size_t n) const { return n <= bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
};

std::string BaseOf(const std::string& path) {
    std::filesystem::path p(path);
    // Only the two known extensions are removed. "set.xml" becomes "set", while "set.v2" stays
    // whole and later gets ".xml" or ".dat" appended.
    if (p.extension() == ".xml" || p.extension() == ".dat") p.replace_extension();
    return p.string();
}

// Returns false in every case, so that a bool function can log, report and leave in one statement.
// A null error pointer is allowed.
bool Fail(std::string* error, const std::string& text) {
    Log::Error("Dataset: " + text);
    if (error) *error = text;
    return false;
}

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Reads one record in the order Encode writes it. Each count or size is checked against its limit
// and against the bytes left before memory is reserved for it, so a damaged length cannot cause a
// huge allocation. On failure the target may be half filled and must be discarded, as Load does.
bool ReadTarget(Reader& r, TargetData& t) {
    std::uint32_t nameLength = 0, w = 0, h = 0, pw = 0, ph = 0, count = 0;
    if (!r.U32(nameLength) || nameLength == 0 || nameLength > 256 || !r.Has(nameLength)) return false;
    t.info.name.resize(nameLength);
    if (!r.Raw(t.info.name.data(), nameLength)) return false;
    if (!r.U32(w) || !r.U32(h) || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    if (!r.U32(pw) || !r.U32(ph) || pw == 0 || ph == 0 || pw > kMaxSide || ph > kMaxSide) return false;
    if (!r.Has(std::size_t(pw) * ph)) return false;
    t.info.widthPx = int(w);
    t.info.heightPx = int(h);
    t.picture.create(int(ph), int(pw), CV_8UC1);
    if (!r.Raw(t.picture.data, std::size_t(pw) * ph)) return false;
    // The stored picture may be smaller than the size that keypoints refer to. A stored width of
    // 512 for a target 1024 wide gives 0.5, which PrepareTrackingLevels uses as the scale of its
    // first level.
    t.pictureScale = double(pw) / double(w);
    // A keypoint takes 24 bytes, five floats and the octave, plus 32 for its descriptor. So 1000
    // keypoints need 56000 bytes still unread.
    if (!r.U32(count) || count > kMaxKeypoints || !r.Has(std::size_t(count) * (24 + kDescriptorBytes))) return false;
    t.keypoints.resize(count);
    for (auto& k : t.keypoints) {
        std::uint32_t octave = 0;
        if (!r.F32(k.pt.x) || !r.F32(k.pt.y) || !r.F32(k.size) || !r.F32(k.angle) || !r.F32(k.response) ||
            !r.U32(octave))
            return false;
        // Keypoints are measured in the target's full pixel size, not that of the stored picture.
        // One pixel of slack is allowed below zero, and the far edge itself is accepted.
        if (k.pt.x < -1 || k.pt.y < -1 || k.pt.x > float(w) || k.pt.y > float(h)) return false;
        k.octave = int(octave);
    }
    t.descriptors.create(int(count), kDescriptorBytes, CV_8UC1);
    // With no keypoints there are no descriptor bytes, so nothing is read.
    return count == 0 || r.Raw(t.descriptors.data, std::size_t(count) * kDescriptorBytes);
}

}  // namespace

TargetDataset::TargetDataset() = default;
TargetDataset::~TargetDataset() = default;
// Copies share the TargetData objects through their pointers; only the list itself is duplicated.
TargetDataset::TargetDataset(const TargetDataset&) = default;
TargetDataset& TargetDataset::operator=(const TargetDataset&) = default;
TargetDataset::TargetDataset(TargetDataset&&) noexcept = default;
TargetDataset& TargetDataset::operator=(TargetDataset&&) noexcept = default;

int TargetDataset::Count() const { return int(targets_.size()); }

TargetInfo TargetDataset::Info(int index) const {
    // A bad index yields a default TargetInfo with an empty name and zero sizes, not an error.
    if (index < 0 || index >= Count()) return {};
    return targets_[std::size_t(index)]->info;
}

int TargetDataset::Find(const std::string& name) const {
    for (int i = 0; i < Count(); ++i)
        if (targets_[std::size_t(i)]->info.name == name) return i;
    return -1;
}

void TargetDataset::Add(std::shared_ptr<const TargetData> target) {
    // A null pointer is ignored. Names are not compared, so a second target of the same name is
    // appended and Find keeps returning the first.
    if (target) targets_.push_back(std::move(target));
}

void TargetDataset::Encode(std::string& xmlText, std::vector<std::uint8_t>& dat) const {
    Writer w;
    w.Raw(kMagic, 4);
    w.U32(kVersion);
    w.U32(std::uint32_t(targets_.size()));
    pugi::xml_document doc;
    auto root = doc.append_child("ImageTargetDataset");
    root.append_attribute("version") = kVersion;
    for (const auto& t : targets_) {
        w.U32(std::uint32_t(t->info.name.size()));
        w.Raw(t->info.name.data(), t->info.name.size());
        w.U32(std::uint32_t(t->info.widthPx));
        w.U32(std::uint32_t(t->info.heightPx));
        // Raw copies one unbroken run of bytes. A Mat with gaps between its rows is cloned first,
        // which packs it. total() counts elements, which equals bytes for 8-bit single-channel
        // data.
        cv::Mat picture = t->picture.isContinuous() ? t->picture : t->picture.clone();
        w.U32(std::uint32_t(picture.cols));
        w.U32(std::uint32_t(picture.rows));
        w.Raw(picture.data, picture.total());
        w.U32(std::uint32_t(t->keypoints.size()));
        for (const auto& k : t->keypoints) {
            w.F32(k.pt.x);
            w.F32(k.pt.y);
            w.F32(k.size);
            w.F32(k.angle);
            w.F32(k.response);
            w.U32(std::uint32_t(k.octave));
        }
        cv::Mat d = t->descriptors.isContinuous() ? t->descriptors : t->descriptors.clone();
        if (!t->keypoints.empty()) w.Raw(d.data, d.total());

        auto node = root.append_child("ImageTarget");
        node.append_attribute("name") = t->info.name.c_str();
        std::ostringstream size;
        // The classic locale keeps the decimal point a point whatever the user's locale is; Load
        // parses with the same one. Nine digits keep sizes in metres precise: 0.2 by 0.15 is
        // written as "0.2 0.15".
        size.imbue(std::locale::classic());
        size.precision(9);
        size << t->info.widthM << ' ' << t->info.heightM;
        node.append_attribute("size") = size.str().c_str();
        node.append_attribute("pixels") = (std::to_string(t->info.widthPx) + " " + std::to_string(t->info.heightPx)).c_str();
        node.append_attribute("features") = int(t->keypoints.size());
    }
    std::ostringstream xml;
    doc.save(xml, "  ");
    xmlText = xml.str();
    dat = std::move(w.bytes);
}

bool TargetDataset::Save(const std::string& outBase, std::string* error) const {
    const std::string base = BaseOf(outBase);
    std::string xmlText;
    std::vector<std::uint8_t> dat;
    Encode(xmlText, dat);
    std::string why;
    // Each file is replaced only when complete. The data file goes first; when the description
    // then cannot be written, the old data file is put back so that the old pair still matches.
    std::vector<std::uint8_t> previous;
    const bool hadData = ReadFile(base + ".dat", previous);
    if (!WriteFileAtomic(base + ".dat", std::span<const std::uint8_t>(dat), &why))
        return Fail(error, "cannot write " + base + ".dat: " + why);
    if (!WriteFileAtomic(base + ".xml", xmlText, &why)) {
        // The attempt to restore is not checked, since the call reports failure either way.
        // Without an earlier data file, the new one is removed so that it does not stay behind
        // alone.
        if (hadData) WriteFileAtomic(base + ".dat", std::span<const std::uint8_t>(previous));
        else std::filesystem::remove(base + ".dat");
        return Fail(error, "cannot write " + base + ".xml: " + why);
    }
    return true;
}

std::optional<TargetDataset> TargetDataset::Load(const std::string& path, std::string* error) {
    const std::string base = BaseOf(path);
    pugi::xml_document doc;
    auto parsed = doc.load_file((base + ".xml").c_str());
    if (!parsed) {
        Fail(error, "cannot read " + base + ".xml: " + parsed.description());
        return std::nullopt;
    }
    auto root = doc.child("ImageTargetDataset");
    if (!root) {
        Fail(error, base + ".xml is not an image target dataset");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(base + ".dat", bytes)) {
        Fail(error, "cannot read " + base + ".dat");
        return std::nullopt;
    }
    Reader r(bytes);
    char magic[4] = {};
    std::uint32_t version = 0, count = 0;
    if (!r.Raw(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 || !r.U32(version) || version != kVersion ||
        !r.U32(count) || count > kMaxTargets) {
        Fail(error, base + ".dat is not a dataset data file of this version");
        return std::nullopt;
    }
    // Kept non-const until the XML pass below has filled in the printed sizes and the tracking
    // levels. Records the XML does not name are dropped when this list goes.
    std::vector<std::shared_ptr<TargetData>> read;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto t = std::make_shared<TargetData>();
        if (!ReadTarget(r, *t)) {
            Fail(error, base + ".dat is truncated or damaged (target " + std::to_string(i) + ")");
            return std::nullopt;
        }
        read.push_back(std::move(t));
    }
    // The counts in the file must account for every byte, so leftovers mean that the file and its
    // header disagree.
    if (!r.AtEnd()) {
        Fail(error, base + ".dat has trailing bytes");
        return std::nullopt;
    }
    // The description names the targets to use and their printed sizes.
    TargetDataset dataset;
    for (auto node : root.children("ImageTarget")) {
        const std::string name = node.attribute("name").as_string();
        std::istringstream size(node.attribute("size").as_string());
        size.imbue(std::locale::classic());
        double wm = 0, hm = 0;
        size >> wm >> hm;
        std::shared_ptr<TargetData> found;
        for (auto& t : read)
            if (t->info.name == name) found = t;
        // A missing or unreadable size leaves wm at 0 and is refused here. The negated comparison
        // also catches NaN, which a plain wm <= 0 would let through.
        if (!found || !(wm > 0) || !std::isfinite(wm)) {
            Fail(error, base + ".xml: target '" + name + "' has no data or no printed size");
            return std::nullopt;
        }
        found->info.widthM = wm;
        // The height is optional and otherwise follows from the picture's shape: 0.2 m wide at 800
        // by 600 pixels gives 0.15 m.
        found->info.heightM = (hm > 0 && std::isfinite(hm)) ? hm : wm * found->info.heightPx / found->info.widthPx;
        found->info.featureCount = int(found->keypoints.size());
        // The levels are not stored in the file, so they are rebuilt on each load. This needs the
        // picture and its scale from ReadTarget, and must come before the dataset shares the
        // target as read-only.
        PrepareTrackingLevels(*found);
        dataset.Add(found);
    }
    if (dataset.Count() == 0) {
        Fail(error, base + ".xml names no target");
        return std::nullopt;
    }
    return dataset;
}

}  // namespace Engine::Tracking
