# Build speed: precompiled headers and unity builds. Neither changes what is compiled, only how many
# times the compiler reads the same headers: a layer's or test program's sources still compile with the
# same flags, definitions and include roots.
#
#   racer_build_speed(<target>)       precompiled standard and third-party headers, and for a layer a
#                                     unity build (batches of its sources compiled as one file)
#   racer_test_build_speed(<target>)  for a test program: GoogleTest in the precompiled header of the
#                                     sanitizer build, none in the optimised ones (see below); test
#                                     programs are compiled one file at a time (their helpers in
#                                     anonymous namespaces share names across files)
#
# RACER_PRECOMPILE_HEADERS=OFF and RACER_UNITY_BUILD=OFF build every file on its own with no forced
# header, as a check that each file includes what it uses.

option(RACER_PRECOMPILE_HEADERS "Precompile the standard and third-party headers of each target" ON)
option(RACER_UNITY_BUILD "Compile each layer's sources in batches, as unity files" ON)
# Sources per unity file: large enough that the common headers are read a few times only, small enough
# that a parallel sanitizer build keeps every core busy and within memory.
set(RACER_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity file of a layer")

# The headers most sources of every layer read; nlohmann/json.hpp comes with engine/core/Reflect.h
# into nearly every source and is by far the heaviest.
set(RACER_PRECOMPILED_HEADERS
    <algorithm> <any> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstring> <exception>
    <filesystem> <functional> <map> <memory> <mutex> <optional> <span> <stdexcept> <string>
    <string_view> <type_traits> <typeindex> <typeinfo> <unordered_map> <utility> <vector>
    <nlohmann/json.hpp>)

# Layer sources, by file name, that cannot share a unity file with others and are compiled on their
# own: helpers in anonymous namespaces named as another file's (Shared, Find, Lerp, kNames...), using
# declarations that make a later file's names ambiguous, and types of the anonymous namespace (or
# coroutine frames) that GCC reports under -Wsubobject-linkage once the file is no longer the main one.
set(RACER_UNITY_EXCLUDED_SOURCES
    AdvertisementsExtensions.cpp AdvertisementsService.cpp AndroidFirebase.cpp
    AndroidFirebaseCrashlyticsService.cpp AndroidFirebaseMessagingService.cpp AnimationBindings.cpp
    Application.cpp AppsFlyerService.cpp BasicAnalyticsTracking.cpp BloomEffect.cpp BuildInfo.cpp
    BusinessLogicFoldout.cpp Checkpoint.cpp ClickTargetAndroid.cpp CollectibleCoin.cpp
    CollectibleStar.cpp ConsentService.cpp ConsoleWindow.cpp ContactReporter.cpp Core.cpp
    CoreModuleInfo.cpp CoreSeam.cpp CoreServiceInitializer.cpp CrossPromoService.cpp
    CrossPromoTesterGUIFoldout.cpp Dashboard.cpp DataCommands.cpp DataContainerController.cpp
    DataContainerControllers.cpp DataSaveController.cpp DataService.cpp DebugLine.cpp
    DesktopAppsFlyer.cpp DesktopPackageManager.cpp DesktopWebViews.cpp Device.cpp Digest.cpp
    DynamicWallGround.cpp EffectorDataKinds.cpp EmbeddedSquare.cpp EngineHostService.cpp Exceptions.cpp
    FastMotionBlur.cpp FatalError.cpp FirebaseRemoteConfigWrapper.cpp FirebaseWrapper.cpp Font.cpp
    FPSCounter.cpp FpsCounterFoldout.cpp GameControls.cpp GameRecorder.cpp Graphic.cpp
    GraphicManager.cpp Graphics.cpp GraphicsCaps.cpp Ground.cpp Haptics.cpp HeadlessSurface.cpp
    Highlighter.cpp HttpClient.cpp HUD.cpp IapRevenueTracking.cpp IconDisplay.cpp Image.cpp
    ImmediateGUI.cpp InGameTutorial.cpp InputEvent.cpp InputMethod.cpp InteractiveIconsUiOverlay.cpp
    InteractiveIconsUiSingleDisplay.cpp JavaActivity.cpp JavaBridge.cpp JavaValue.cpp
    JsonDeserializer.cpp JsonHelper.cpp KeyCode.cpp KTAnalytics.cpp LayoutTemplate.cpp
    LevelPlayRewardedProvider.cpp LevelPlayUtils.cpp LevelSystem.cpp LevelUpPopup.cpp
    LocalizationCommands.cpp LocalizationConfigNodeController.cpp LocalizedLabelController.cpp
    MapManager.cpp MatchSystem.cpp Material.cpp Mesh.cpp MoreGames.cpp MoreGamesWaterfallSource.cpp
    NetworkHandler.cpp NitroBottle.cpp Panel.cpp ParticleSystemRenderer.cpp Permissions.cpp Physics.cpp
    PhysicsWorld.cpp PhysicsWorldQueries.cpp PlaybackSystem.cpp PlayerCar.cpp PlayerCarDamage.cpp
    PlayerCarDrift.cpp PLEXO.cpp PlexoSelector.cpp PLEXOTesterGUI.cpp PostProcessLayer.cpp
    PredefinedWindows.cpp PrefsParam.cpp PropertyTreeReader.cpp QualitySettings.cpp RaceManager.cpp
    RaceSummaryWindow.cpp ReflectMethods.cpp RenderSettings.cpp RenderTexture.cpp Resources.cpp
    RevenueText.cpp RsaOaep.cpp RsaPublicKey.cpp ScreenshotController.cpp Shader.cpp SoundManager.cpp
    SpriteRenderer.cpp Storage.cpp StoreVariants.cpp StoryPopup.cpp Style.cpp StyleSheet.cpp
    SystemLanguage.cpp SystemLocaleProvider.cpp TesterGUILauncherService.cpp TestEvent.cpp TextMesh.cpp
    Texture2D.cpp TextUtility.cpp ThreadUtility.cpp TimeZone.cpp TouchController.cpp
    TrackingEventsAndroid.cpp TutorialTrigger.cpp TypeRegistry.cpp UICommands.cpp UIManager.cpp
    UIShaders.cpp UISystem.cpp UsercentricsConsentView.cpp Utils.cpp VocalManager.cpp
    WaitForWindowHide.cpp WaitForWindowShow.cpp WebViewAd.cpp World.cpp WorldRenderer.cpp
    # Users of Boost.Asio, each as costly to compile as a whole batch: on their own they compile side
    # by side instead of one after another in one unity file.
    NetIoContext.cpp UdpClient.cpp WebSocket.cpp)

# A precompiled header costs about as much as compiling one source: programs of a few sources go without.
set(RACER_PRECOMPILE_MIN_SOURCES 4)

function(_racer_source_count target out)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  set(${out} ${count} PARENT_SCOPE)
endfunction()

function(racer_build_speed target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  _racer_source_count(${target} count)
  if(RACER_PRECOMPILE_HEADERS AND count GREATER_EQUAL RACER_PRECOMPILE_MIN_SOURCES)
    target_precompile_headers(${target} PRIVATE ${RACER_PRECOMPILED_HEADERS})
  endif()
  if(RACER_UNITY_BUILD AND type STREQUAL "OBJECT_LIBRARY")
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${RACER_UNITY_BATCH_SIZE})
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      foreach(excluded IN LISTS RACER_UNITY_EXCLUDED_SOURCES)
        get_filename_component(name ${source} NAME)
        if(name STREQUAL excluded)
          set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endforeach()
  endif()
endfunction()

# Test programs: in the sanitizer build GoogleTest joins the precompiled headers. The optimised builds
# compile them without any: after the precompiled headers GCC 12 at -O3 reports false -Warray-bounds
# warnings in copies of std::string in some test files, and so each test file is also checked to
# include what it uses.
function(racer_test_build_speed target)
  _racer_source_count(${target} count)
  if(RACER_PRECOMPILE_HEADERS AND RACER_SANITIZE AND count GREATER_EQUAL RACER_PRECOMPILE_MIN_SOURCES)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
  else()
    set_target_properties(${target} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
