# The framework's modules: identifier, version ("major.minor[.build]" with an optional "/stream") and
# display name. The build writes content/Core/CoreModuleVersions.json from this list, the module
# registry the framework reads at run time; raise a module's version here when it changes.
set(RACER_FRAMEWORK_MODULES
  "kernel|1.0.0/stable|Kernel"
  "data|1.0.0/stable|Data"
  "localization|1.0.0/stable|Localization"
  "ui|1.0.0/stable|UI"
  "effects|1.0.0/stable|Effects"
  "tester|1.0.0/stable|Tester"
  "testplugins|1.0.0/stable|Test Plugins")
