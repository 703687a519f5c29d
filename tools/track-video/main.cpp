// track-video: runs the image-target tracker over a video, frame by frame as the app does,
// and writes one CSV row per target found in a frame (or one "none" row), with the corners,
// the pose and the time spent on the frame (decoding not included).
//   track-video --dataset BASE.xml --video FILE --out POSES.csv [--intrinsics fx,fy,cx,cy] [--recognise-only]
// --recognise-only forgets every pose before each frame, so that every frame is recognised from
// scratch (what the first frame and every return into view cost and find).
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/core/AtomicFile.h"
#include "platform/tracking/ImageTracker.h"
#include "platform/tracking/VideoSource.h"

using namespace Engine::Tracking;

namespace {

// Returns 2 so that a caller can write `return Usage();`. Bad arguments thus exit with 2, while
// load, open and write failures in main exit with 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: track-video --dataset BASE.xml --video FILE --out POSES.csv [--intrinsics fx,fy,cx,cy]\n"
                 "                   [--recognise-only]\n"
                 "  without --intrinsics: a 60 degree horizontal field of view, centred\n");
    return 2;
}

// Reads four numbers separated by single commas, such as "800,800,320,240". k is assigned only
// after every check has passed, so on false the caller's value is unchanged.
bool ParseIntrinsics(const std::string& text, CameraIntrinsics& k) {
    double v[4];
    std::istringstream in(text);
    // The classic locale makes '.' the decimal point and keeps a comma from being taken as a digit
    // group separator, which would run two values together.
    in.imbue(std::locale::classic());
    for (int i = 0; i < 4; ++i) {
        if (!(in >> v[i])) return false;
        if (i < 3 && in.get() != ',') return false;
    }
    // Reading the last number normally reaches the end of the text. Anything left over, even a
    // space or a fifth value, is rejected.
    if (!in.eof() && in.peek() != EOF) return false;
    // Written as !(x > 0) so that a NaN would fail too. The centre, v[2] and v[3], may have any
    // value.
    if (!(v[0] > 0) || !(v[1] > 0)) return false;
    k = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string datasetPath, videoPath, outPath, intrinsicsText;
    bool recogniseOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--recognise-only") {
            recogniseOnly = true;
            continue;
        }
        // Every option from here on takes a value, so one in last place is a usage error.
        if (i + 1 >= argc) return Usage();
        if (a == "--dataset") datasetPath = argv[++i];
        else if (a == "--video") videoPath = argv[++i];
        else if (a == "--out") outPath = argv[++i];
        else if (a == "--intrinsics") intrinsicsText = argv[++i];
        else return Usage();
    }
    if (datasetPath.empty() || videoPath.empty() || outPath.empty()) return Usage();

    std::string error;
    auto dataset = TargetDataset::Load(datasetPath, &error);
    if (!dataset) {
        std::fprintf(stderr, "track-video: %s\n", error.c_str());
        return 1;
    }
    VideoSource video;
    if (!video.Open(videoPath, &error)) {
        std::fprintf(stderr, "track-video: %s\n", error.c_str());
        return 1;
    }
    VideoFrame frame;
    // The first frame is read ahead of the loop because its size sets the default intrinsics. The
    // loop then processes this same frame as index 0. If nothing can be read, 640x480 stands in,
    // the loop is skipped and the CSV holds only its header.
    bool haveFirst = video.Read(frame, false);
    CameraIntrinsics k = DefaultIntrinsics(haveFirst ? frame.width : 640, haveFirst ? frame.height : 480);
    if (!intrinsicsText.empty() && !ParseIntrinsics(intrinsicsText, k)) {
        std::fprintf(stderr, "track-video: '%s' is not fx,fy,cx,cy\n", intrinsicsText.c_str());
        return 2;
    }
    ImageTracker tracker(k);
    tracker.Activate(*dataset);

    // Rows collect in memory and are written once after the loop, so an earlier exit leaves the
    // output path untouched.
    std::ostringstream csv;
    csv.imbue(std::locale::classic());
    csv << "frame,target,status,c0x,c0y,c1x,c1y,c2x,c2y,c3x,c3y,rvec_x,rvec_y,rvec_z,tvec_x,tvec_y,tvec_z,"
           "t_total_ms,t_detect_ms,t_match_ms,t_pose_ms,t_track_ms\n";
    char buffer[512];
    int frames = 0, withPose = 0;
    for (int index = 0; haveFirst; ++index, haveFirst = video.Read(frame, false)) {
        // Must come before ProcessFrame, so that no pose from the previous frame is carried into
        // this one.
        if (recogniseOnly) tracker.Reset();
        const auto& poses = tracker.ProcessFrame(frame.View());
        const FrameTimes& t = tracker.LastTimes();
        // Copied out of buffer, which the pose rows below overwrite. Each row of a frame repeats
        // the same times. Without detection the three middle fields stay empty rather than 0, as
        // in "4.100,,,,3.900".
        std::string times;
        if (t.detectionRan)
            std::snprintf(buffer, sizeof buffer, "%.3f,%.3f,%.3f,%.3f,%.3f", t.totalMs, t.detectMs, t.matchMs, t.poseMs,
                          t.trackMs);
        else
            std::snprintf(buffer, sizeof buffer, "%.3f,,,,%.3f", t.totalMs, t.trackMs);
        times = buffer;
        ++frames;
        // The corner and pose fields are left empty, keeping the times at the end of the row.
        if (poses.empty()) csv << index << ",none,LOST,,,,,,,,,,,,,,," << times << '\n';
        for (const auto& p : poses) {
            std::snprintf(buffer, sizeof buffer,
                          "%d,%s,%s,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f,", index,
                          p.target.c_str(), StatusName(p.status), p.corners[0], p.corners[1], p.corners[2],
                          p.corners[3], p.corners[4], p.corners[5], p.corners[6], p.corners[7], p.rvec[0], p.rvec[1],
                          p.rvec[2], p.tvec[0], p.tvec[1], p.tvec[2]);
            csv << buffer << times << '\n';
        }
        // Counts frames, not targets: a frame with two poses writes two rows but adds 1.
        withPose += poses.empty() ? 0 : 1;
    }
    if (!Engine::WriteFileAtomic(outPath, csv.str(), &error)) {
        std::fprintf(stderr, "track-video: cannot write %s: %s\n", outPath.c_str(), error.c_str());
        return 1;
    }
    std::printf("track-video: %d frames, %d with a pose, written to %s\n", frames, withPose, outPath.c_str());
    return 0;
}
