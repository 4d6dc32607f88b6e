#include "framework/analytics/crashlytics/FirebaseCrashlyticsFoldout.h"

#include "engine/core/Reflect.h"
#include "engine/device/FatalError.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Firebase {

ENGINE_REFLECT_BASES(FirebaseCrashlyticsFoldout, "Vantrel.Firebase.FirebaseCrashlyticsFoldout",
                     BASES(TesterGUI::ITesterGUIFoldout));

void FirebaseCrashlyticsFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    factory.AddButton("Crash", [] {
        Log::Info("FirebaseCrashlyticsFoldout :: CrashTest");
        // Ends the process as an error nothing caught on the main thread does; the crash handlers
        // (crash reporting among them) see it as a crash.
        Engine::FatalError::Raise(TestCrashMessage);
    });
}

} // namespace Vantrel::Firebase
