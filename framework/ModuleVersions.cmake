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
  "testplugins|1.0.0/stable|Test Plugins"
  "consent|1.0.0|Consent"
  "usercentrics|1.0.0|Usercentrics"
  "advertising_id|1.0.0|Advertising ID"
  "native_permissions|1.0.0|Native Permissions"
  "firebase_sdk|1.0.0|Firebase SDK"
  "firebase_remote_config|1.0.0|Firebase Remote Config"
  "firebase_crashlytics|1.0.0|Firebase Crashlytics"
  "firebase_cloud_messaging|1.0.0|Firebase Cloud Messaging"
  "appsflyer_sdk|1.0.0|AppsFlyer SDK"
  "facebook_sdk|1.0.0|Facebook SDK"
  "business_logic|1.0.0|Business Logic"
  "advertisements|1.0.0|Advertisements"
  "ironsource|1.0.0|LevelPlay Advertisements Provider"
  "levelplay_user_journey|1.0.0|LevelPlay User Journey"
  "plexo_selector|1.0.0|PLEXO Selector"
  "plexo_facade|1.0.0|PLEXO Facade")
