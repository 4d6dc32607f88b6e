#pragma once

namespace Vantrel::Firebase {

// Which platform's configuration an editor run would use; read by nothing in this build.
enum class RemoteConfigEditorMode { Disabled = 0, UseAndroidConfiguration = 1, UseWebglConfiguration = 2, UseIosConfiguration = 3 };

} // namespace Vantrel::Firebase
