#pragma once

#include "engine/platform/Device.h"

#include <string>
#include <vector>

// The device facts of the host's io.dinoland.engine.EngineHelper, the engine's
// own Java helper, as the engine's device provider. The load hook installs it.
//
//   static int getDPI()                       display density in dots per inch
//   static String getPreferredLanguages()     language tags in preference order,
//                                             comma-separated: "ko-KR,en-US"
//   static String getCurrentLanguage()        the device locale's language: "ko"
//
// When the bridge fails each query logs and answers nothing (0, an empty list,
// ""), so engine::Device falls back to its defaults. Every query asks the host
// again. Use on the engine thread (or any thread the VM may attach).
class EngineHelper : public engine::DeviceInfoProvider {
public:
    [[nodiscard]] int getDPI() const override;
    [[nodiscard]] std::vector<std::string> getPreferredLanguages() const override;
    [[nodiscard]] std::string getLanguageCode() const override;

    // The tags of a comma-separated list, in order; empty pieces and the
    // blanks around a tag are dropped.
    [[nodiscard]] static std::vector<std::string> splitLanguageTags(const std::string& list);
};
