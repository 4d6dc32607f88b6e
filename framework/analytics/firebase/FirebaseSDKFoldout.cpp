/*
 * Adds one tester button that sends a fixed event through the Firebase service, the same way as
 * other callers do.
 */
#include "framework/analytics/firebase/FirebaseSDKFoldout.h"

#include "engine/core/Reflect.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <cstdint>

namespace Vantrel::Firebase {

ENGINE_REFLECT_BASES(FirebaseSDKFoldout, "Vantrel.Firebase.FirebaseSDKFoldout", BASES(TesterGUI::ITesterGUIFoldout));

void FirebaseSDKFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    factory.AddButton("Test Event", [] {
        Log::Info("FirebaseSDKFoldout :: Test Event");
        // Looked up at each press, since the page may outlive a service; without one only the log
        // line appears.
        IFirebaseService* service = CoreSeam::GetService<IFirebaseService>();
        if (service == nullptr) return;
        FirebaseEventParameters parameters;
        // The three values are stored as float, string and 32-bit integer.
        parameters.Set("keyA", 1.0f).Set("keyB", "val2").Set("keyC", std::int32_t{15});
        service->LogEvent("testEvent", parameters);
    });
}

} // namespace Vantrel::Firebase
