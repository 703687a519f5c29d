#pragma once
// A typeface for measuring interface texts: advance widths with kerning at any pixel size, line
// metrics, and word wrapping. Glyph images for drawing come with the renderer.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Font {
public:
    // The font file at `path`, or none (logged as an error) when it cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The interface's font (DejaVu Sans), loaded once; none when it is not installed.
    static std::shared_ptr<Font> Default();
    static const char* DefaultPath();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& GetPath() const { return path_; }
    std::string GetFamilyName() const;

    // Width of one line of text (UTF-8) at `pixelSize`: the sum of the advances plus kerning.
    float MeasureWidth(std::string_view text, float pixelSize) const;
    // Distance between the baselines of two lines at `pixelSize`.
    float GetLineHeight(float pixelSize) const;
    float GetAscent(float pixelSize) const;
    // Below the baseline, positive.
    float GetDescent(float pixelSize) const;

    // The lines of `text` when broken at spaces to fit `maxWidth` (explicit "\n" always break;
    // a word wider than the line stands alone on its line). A negative maxWidth breaks only at "\n".
    std::vector<std::string> WrapLines(std::string_view text, float pixelSize, float maxWidth) const;

private:
    struct Face;
    Font(std::string path, std::unique_ptr<Face> face);

    std::string path_;
    std::unique_ptr<Face> face_;
};

}  // namespace Engine
