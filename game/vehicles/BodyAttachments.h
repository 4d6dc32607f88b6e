#pragma once
// The part models a car body carries: armour, a melee weapon, a ranged weapon, a shield and a bull bar.
// Each model is a BodyAttachment instantiated from its item's template at each mounting point the first
// time the item is installed, then only shown and hidden until its slot is released.
//
// Content errors (an item index outside the slot, an empty weapon list, an item without a template)
// are logged when the body loads and the entry is skipped at run time.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/PartType.h"

#include <memory>
#include <vector>

namespace Engine {
class Collider;
class MeshRenderer;
class Prefab;
class Rigidbody;
class Transform;
} // namespace Engine

namespace Game {

class Body;
class Weapon;

class BodyAttachment : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::MeshRenderer>> renderers;

    bool Active() const { return _active; }
    Engine::Transform* Trans() const { return _trans.get(); }
    Engine::GameObject* GameObj() const { return _gameObj.get(); }

    virtual void Init(Body* body);
    virtual void Show();
    virtual void Hide();
    virtual void Release();
    virtual void SetStage(int stage);

protected:
    bool _active = true;
    Engine::Ref<Engine::Transform> _trans;
    Engine::Ref<Engine::GameObject> _gameObj;
};

// Breaks off the car when the player's shield is used up, and disappears 3 s later.
class BullBar final : public BodyAttachment {
public:
    Engine::Ref<Engine::Transform> model;
    Engine::Ref<Engine::Rigidbody> rigid;
    Engine::Ref<Engine::Collider> collider;

    void Show() override;
    void Hide() override;

protected:
    void OnEnable() override { _active = true; }
    void OnDisable() override { _active = false; }
    void Update() override;

private:
    void ResetModel();
};

// Carries one weapon per stage; the installed stage's weapon is the active one.
class MeleeAttachment : public BodyAttachment {
public:
    std::vector<Engine::Ref<Weapon>> weapons;

    Weapon* ActiveWeapon() const { return _weapon.get(); }
    void SetStage(int stage) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    void OnCountdownStart();
    void OnGameStart();
    Engine::Ref<Weapon> _weapon;
};

// A melee attachment that keeps its gun level with the road.
class RangedAttachment final : public MeleeAttachment {
protected:
    bool ReceivesFrameCallbacks() const override { return true; }
    void Update() override;
};

// Shows one plate per half of the player's maximum health in shield points, spinning.
class Shield final : public BodyAttachment {
public:
    std::vector<Engine::Ref<Engine::Transform>> transforms;
    std::vector<Engine::Ref<Engine::MeshRenderer>> models;

    int Count() const { return _count; }

protected:
    void Update() override;

private:
    int _count = 0;
};

class BodyAttachments final : public Engine::Component {
public:
    struct Item {
        std::shared_ptr<Engine::Prefab> template_; // "template" in content
        std::vector<Engine::Ref<Engine::Transform>> transforms;
        // The created models; empty until the first install.
        std::vector<Engine::Ref<BodyAttachment>> Attachments;
        bool created = false;

        virtual ~Item() = default;
        virtual void Install(Body* body);
        virtual void Hide();
        virtual void Release();
    };
    struct PartAttachment {
        std::vector<Item> items;
        int activeItem = -1;
        int Stage = 0;

        Item* ActiveItem() { return activeItem >= 0 && activeItem < static_cast<int>(items.size()) ? &items[static_cast<size_t>(activeItem)] : nullptr; }
        void Install(Body* body, int subType, int stage);
        void SetStage(int stage);
        void Release();
    };

    PartAttachment armor;
    PartAttachment meleeWeapon;
    PartAttachment rangedWeapon;
    Item shield;
    Item bullBar;

    void Init(Body* body);
    PartAttachment* GetPartAttachment(PartType type);
    void InstallPart(PartType type, int subType, int stage);
    void InstallRandomPart(PartType type, int stage);
    void UninstallPart(PartType type);
    int GetPartStage(PartType type);
    void ResetParts();
    void AddShield(float value);
    // Logs every content error of the slots once (bad indices are skipped at run time).
    void Validate() const;

protected:
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    Engine::Ref<Body> _body;
};

} // namespace Game
