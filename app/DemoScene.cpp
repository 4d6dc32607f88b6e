#include "app/DemoScene.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/Effect.h"
#include "framework/effects/effectorsdata/AlphaEffectorData.h"
#include "framework/effects/effectorsdata/ScaleEffectorData.h"
#include "framework/kernel/Core.h"
#include "framework/ui/Button.h"
#include "framework/ui/Label.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace App {
namespace {

// Turns its object slowly about the vertical axis.
class Turntable final : public Engine::Component {
public:
    float degreesPerSecond = 25.0f;

protected:
    void Update() override { transform()->Rotate({0, degreesPerSecond * Engine::Time::deltaTime(), 0}); }
};

Engine::GameObject* Box(const char* name, const Engine::Vector3& position, const Engine::Vector3& size,
                        const Engine::Color& color) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(size);
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
        Engine::Mesh::GetPrimitive(Engine::PrimitiveType::Cube));
    auto material = Engine::Material::Create("Engine/Lit");
    material->SetColor(color);
    go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// The overlay's font: the CJK face draws the Latin and Japanese texts; a language it cannot show (Arabic)
// makes its labels fall back to the default font, which can. Without it installed the default font
// does all.
std::shared_ptr<Engine::Font> OverlayFont() {
    static const std::shared_ptr<Engine::Font> font = [] {
        const std::filesystem::path cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
        std::error_code error;
        if (std::filesystem::exists(cjk, error))
            if (auto loaded = Engine::Font::CreateFromFile(cjk)) return loaded;
        return Engine::Font::GetDefault();
    }();
    return font;
}

// A label filling `parent` that shows the translation of `key`.
Vantrel::UI::Label* TranslatedLabel(const char* name, Engine::Transform* parent, const std::string& key,
                                    int fontSize, Engine::TextAnchor alignment) {
    using namespace Engine;
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    // Set up while inactive, so that the label starts with its font and size.
    rect->gameObject()->SetActive(false);
    auto* label = rect->gameObject()->AddComponent<Vantrel::UI::Label>();
    label->SetFont(OverlayFont());
    label->SetDefaultFontSize(fontSize);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor({1, 1, 1, 1});
    label->SetText(key);
    rect->gameObject()->SetActive(true);
    return label;
}

// Labels wait for the framework to start before they translate; this refreshes the overlay's labels
// once it has. Language changes later reach them through the localization service.
class RefreshLabelsOnStart final : public Engine::Component {
protected:
    void Awake() override {
        started = Engine::Event<>::Handler(this, &RefreshLabelsOnStart::Refresh);
        Vantrel::Core::InitializationSucceeded().Add(started);
    }
    void OnDestroy() override { Vantrel::Core::InitializationSucceeded().Remove(started); }

private:
    void Refresh() {
        std::vector<Vantrel::UI::Label*> labels;
        GetComponentsInChildren(labels, true);
        for (Vantrel::UI::Label* label : labels)
            label->LabelController().MarkDirty();
    }

    Engine::Event<>::Handler started;
};

// Plays `entry` on `go` when the scene starts: once, or over and over when `loop`.
void PlayOnStart(Engine::GameObject* go, const Vantrel::Effects::Internal::EffectorData& entry, float seconds,
                 bool loop) {
    using namespace Vantrel::Effects;
    Effect* effect = go->AddComponent<Effect>();
    effect->durationTime = seconds;
    effect->data.effectorData.push_back(entry);
    Internal::BehaviourData behaviour;
    behaviour.behaviour = loop ? BehaviourType::Loop : BehaviourType::Play;
    effect->data.behaviour.push_back(behaviour);
    effect->playAutomatically = true;
}

// The overlay: a title in the top-left corner and a button in the bottom-right one that drops
// another box each time it is tapped.
void BuildOverlay() {
    using namespace Engine;
    // Taps reach the overlay through the event system the framework's input service creates.
    GameObject* root = GameObject::Create("Overlay");
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    CanvasScaler* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    scaler->SetMatchWidthOrHeight(0.5f);
    root->AddComponent<GraphicRaycaster>();

    RectTransform* title = RectTransform::Create("Title", root->transform());
    title->SetAnchorMin({0, 1});
    title->SetAnchorMax({0, 1});
    title->SetPivot({0, 1});
    title->SetSizeDelta({480, 60});
    title->SetAnchoredPosition({24, -16});
    Vantrel::UI::Label* titleText =
        TranslatedLabel("Text", title->transform(), "demo_title", 40, TextAnchor::UpperLeft);
    // The title fades in over the first seconds.
    Vantrel::Effects::Internal::AlphaEffectorData fadeIn;
    fadeIn.SetStartAlpha(0.0f);
    fadeIn.SetEndAlpha(1.0f);
    PlayOnStart(titleText->gameObject(), fadeIn, 2.0f, false);

    RectTransform* drop = RectTransform::Create("Drop Button", root->transform());
    drop->SetAnchorMin({1, 0});
    drop->SetAnchorMax({1, 0});
    drop->SetPivot({1, 0});
    drop->SetSizeDelta({240, 72});
    drop->SetAnchoredPosition({-24, 24});
    drop->gameObject()->AddComponent<Image>()->SetColor({0.12f, 0.14f, 0.2f, 0.85f});
    TranslatedLabel("Text", drop->transform(), "demo_drop_box", 28, TextAnchor::MiddleCenter);
    // The button breathes to invite a tap.
    Vantrel::Effects::Internal::ScaleEffectorData breathe;
    breathe.SetUseUnifiedScale(true);
    breathe.SetUseRelativeScale(true);
    breathe.SetUnifiedFrom(1.0f);
    breathe.SetUnifiedTo(1.06f);
    PlayOnStart(drop->gameObject(), breathe, 1.2f, true);
    drop->gameObject()->AddComponent<Vantrel::UI::Button>()->Click += [dropped =
                                                                           0](Vantrel::UI::Button*) mutable {
        ++dropped;
        GameObject* box = Box("Dropped Box", {-1.5f + 0.6f * static_cast<float>(dropped % 6), 6.0f, -1.0f},
                              {0.8f, 0.8f, 0.8f}, {0.95f, 0.45f, 0.15f, 1});
        box->AddComponent<BoxCollider>();
        box->AddComponent<Rigidbody>()->SetMass(10.0f);
        std::printf("Dropped box %d\n", dropped);
    };
    root->AddComponent<RefreshLabelsOnStart>();
}

} // namespace

void DemoScene::Build() {
    using namespace Engine;
    RenderSettings::SetSkybox(Material::Create("Engine/Skybox"));
    RenderSettings::SetAmbientLight({0.35f, 0.38f, 0.45f, 1.0f});
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor({0.75f, 0.85f, 0.95f, 1.0f});
    RenderSettings::SetFogStartDistance(30.0f);
    RenderSettings::SetFogEndDistance(120.0f);

    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({0, 5, -12});
    eye->transform()->LookAt(Vector3{0, 1, 0});
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetFieldOfView(55.0f);
    camera->SetFarClipPlane(300.0f);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    Light* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetColor({1.0f, 0.96f, 0.88f, 1.0f});
    light->SetIntensity(1.1f);
    light->SetShadows(LightShadows::Soft);
    light->SetShadowStrength(0.8f);

    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetLocalScale({40, 1, 40});
    ground->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(PrimitiveType::Plane));
    auto groundMaterial = Material::Create("Engine/Lit");
    groundMaterial->SetColor({0.42f, 0.55f, 0.36f, 1.0f});
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(groundMaterial);
    auto* groundCollider = ground->AddComponent<BoxCollider>();
    groundCollider->SetSize({1.0f, 0.1f, 1.0f});
    groundCollider->SetCenter({0.0f, -0.05f, 0.0f});

    Box("Red Box", {-3.0f, 1.0f, 1.0f}, {2, 2, 2}, {0.85f, 0.18f, 0.15f, 1})->AddComponent<Turntable>();
    Box("Blue Box", {2.5f, 0.75f, 2.5f}, {1.5f, 1.5f, 1.5f}, {0.2f, 0.35f, 0.85f, 1});
    // Dropped onto the ground when the scene starts.
    GameObject* falling = Box("Yellow Box", {0.5f, 4.0f, -2.0f}, {1, 1, 1}, {0.95f, 0.8f, 0.2f, 1});
    falling->AddComponent<BoxCollider>();
    falling->AddComponent<Rigidbody>()->SetMass(20.0f);
    Box("Tower", {5.5f, 2.0f, 7.0f}, {1.2f, 4.0f, 1.2f}, {0.8f, 0.8f, 0.82f, 1});

    // The circuit runs past the boxes; its meshes, colliders and scenery are generated as it loads.
    if (auto circuit = Resources::Load<Prefab>("tracks/Circuit"))
        Instantiate(*circuit, {-16.0f, 0.05f, -60.0f}, Quaternion::identity());
    else
        std::printf("No track tracks/Circuit to show\n");

    BuildOverlay();
}

} // namespace App
