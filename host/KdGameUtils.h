#pragma once

#include <string>

// Time services of the host's io.dinoland.app.KdGameUtils. Times are seconds since
// 1970-01-01 00:00 UTC; the host decides the formats of the formatted times. When
// the bridge fails each operation returns its failure value: 0, 0.0 or "".
//
// Process-wide singleton, created on first sharedInstance() and never destroyed.
// Use on the engine thread.
class KdGameUtils {
public:
    static KdGameUtils* sharedInstance();
    virtual ~KdGameUtils() = default;

    KdGameUtils(const KdGameUtils&) = delete;
    KdGameUtils& operator=(const KdGameUtils&) = delete;

    [[nodiscard]] int getTimeZoneOffsetInSec();
    [[nodiscard]] double timeFrom1970();
    [[nodiscard]] std::string getLocalTimeWithDelta(int delta);
    [[nodiscard]] std::string convertTimeFrom1970Time(double time);
    [[nodiscard]] std::string getTimeWithDelta(const std::string& time, int delta);

private:
    KdGameUtils() = default;
};
