/*
 * Turns JSON trees into live game objects and back, and copies objects by chaining the two.
 * Reading has two passes: BuildNode creates objects and components, records their ids and queues
 * the fields in a PendingTree; only then does ReadFields resolve references, so a field may name
 * an object that stands later in the document. Everything is built under an inactive holder and
 * activated last. Scenes, prefabs and the Instantiate overloads share this path, which needs a
 * current World.
 */
#include "engine/core/SceneFile.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Prefab.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/core/WriteContext.h"
#include "engine/io/Resources.h"

#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// Only names and bases are given, no fields: the pose and the enabled flag have entries of their
// own in a node. The bases let a Transform be taken as a Component or an Object.
ENGINE_REFLECT(Object, "Engine.Object");
ENGINE_REFLECT_BASES(GameObject, "Engine.GameObject", BASES(Object));
ENGINE_REFLECT_BASES(Component, "Engine.Component", BASES(Object));
ENGINE_REFLECT_BASES(Transform, "Engine.Transform", BASES(Component));
ENGINE_REFLECT(Prefab, "Engine.Prefab");

namespace {

// The packaged default font (the one Font::GetDefault prefers).
constexpr std::string_view DefaultFontPath = "fonts/DejaVuSans";

// Null when the object's most derived class is not registered; a registered base does not stand in
// for it.
const TypeInfo* DynamicType(const Object& object) {
    return TypeRegistry::Instance().Get(std::type_index(typeid(object)));
}

// Returns the address of the object's `wanted` part, or null if it has none. The dynamic_cast to
// void* gives the start of the most derived object, which matches the dynamic type that Upcast
// starts from; a plain Object* may point elsewhere in a class with several bases.
void* AsType(Object* object, const TypeInfo& wanted) {
    const TypeInfo* type = DynamicType(*object);
    if (!type || !wanted.IsAssignableFrom(*type)) return nullptr;
    return type->Upcast(dynamic_cast<void*>(object), wanted);
}

// Reads one tree: ids are local to the document; `external` maps ids of objects outside a copied tree.
class TreeReader final : public ReadContext {
public:
    explicit TreeReader(std::string source) : _source(std::move(source)) {}

    // Filled by BuildNode, which must have finished the tree before ReadFields asks for an id.
    std::unordered_map<std::int64_t, Object*> ids;
    const std::unordered_map<std::int64_t, Object*>* external = nullptr;
    // Resources of a copied tree, by the keys its writer gave them.
    const std::unordered_map<std::string, void*>* externalResources = nullptr;

    // Tries the object itself first, then bridges between objects and components: the id of a game
    // object satisfies a field that wants a component through the first match in its list, and the
    // id of a component satisfies a field that wants its game object. An unknown id, a destroyed
    // object or no match gives null.
    void* ResolveObject(std::int64_t id, const TypeInfo& wanted) override {
        Object* object = Find(id);
        if (!object || object->IsDestroyed()) return nullptr;
        if (void* direct = AsType(object, wanted)) return direct;
        if (auto* go = dynamic_cast<GameObject*>(object)) {
            for (const auto& c : go->components())
                if (void* match = AsType(c.get(), wanted)) return match;
        } else if (auto* c = dynamic_cast<Component*>(object)) {
            if (void* owner = AsType(c->gameObject(), wanted)) return owner;
        }
        return nullptr;
    }

    // Keys of a copied tree are tried first, since they stand for live pointers and not for files.
    // Other paths go to the loader of the wanted C++ type.
    void* ResolveResource(std::string_view path, const TypeInfo& wanted) override {
        if (externalResources)
            if (auto it = externalResources->find(std::string(path)); it != externalResources->end())
                return it->second;
        std::shared_ptr<void> resource = Resources::LoadFor(wanted.CppType(), path);
        // A text naming a font that is not packaged still draws: with the default font.
        if (!resource && wanted.FullName() == "Engine.Font" && path != DefaultFontPath) {
            resource = Resources::LoadFor(wanted.CppType(), DefaultFontPath);
            if (resource)
                Debug::LogWarning(_source + ": the font '" + std::string(path) +
                                  "' is not packaged; the default font is used");
        }
        // Still nothing: a missing prefab or animation clip is logged as an error, other types
        // give null without a message from here.
        if (!resource) {
            static const TypeInfo* prefabType = TypeOf<Prefab>();
            if (&wanted == prefabType) Debug::LogError(_source + ": no prefab '" + std::string(path) + "'");
            else if (wanted.FullName() == "Engine.AnimationClip")
                Debug::LogError(_source + ": no animation clip '" + std::string(path) + "'");
            return nullptr;
        }
        // The caller gets a raw pointer, so the reader keeps a share in the resource for as long
        // as it lives itself.
        _held.push_back(resource);
        return resource.get();
    }

protected:
    void OnWarning(std::string_view message) override {
        Debug::LogWarning(_source + ": " + std::string(message));
    }

private:
    Object* Find(std::int64_t id) const {
        if (auto it = ids.find(id); it != ids.end()) return it->second;
        if (external)
            if (auto it = external->find(id); it != external->end()) return it->second;
        return nullptr;
    }
    std::string _source;
    std::vector<std::shared_ptr<void>> _held;
};

// A component whose fields are still to be read. `fields` points into the JSON document, which has
// to outlive the entry; null means the fields have been read already, and later passes skip the
// entry.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const nlohmann::json* fields;
};

// Both hooks are process-wide, null until set, and tested before each call.
SceneFile::UnposedObjectHook g_unposedHook = nullptr;
SceneFile::CopiedObjectHook g_copiedHook = nullptr;

// What a read still owes its objects once every field is set.
struct PendingTree {
    std::vector<PendingFields> fields;
    std::vector<GameObject*> unposed; // nodes without a position, parents first
};

// Runs after ReadFields, so the hook finds components with their values set, and while the tree
// still hangs under the inactive holder.
void PlaceUnposed(const PendingTree& pending) {
    if (!g_unposedHook) return;
    for (GameObject* go : pending.unposed) g_unposedHook(*go);
}

// Returns false both for a missing key and for a malformed value, and leaves `out` alone in either
// case; ApplyPose tells the two apart with contains(). Exactly three numbers are accepted, so [1,
// 2] fails.
bool ReadVector(const nlohmann::json& node, const char* key, Vector3& out) {
    auto it = node.find(key);
    if (it == node.end()) return false;
    if (!it->is_array() || it->size() != 3) return false;
    for (size_t i = 0; i < 3; ++i)
        if (!(*it)[i].is_number()) return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
}

// Takes three numbers as Euler angles or four as x, y, z, w, the order WriteNode uses. `out`
// changes only on success.
bool ReadRotation(const nlohmann::json& node, Quaternion& out) {
    auto it = node.find("rotation");
    if (it == node.end() || !it->is_array()) return false;
    for (const auto& v : *it)
        if (!v.is_number()) return false;
    if (it->size() == 3) {
        out = Quaternion::Euler((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
        return true;
    }
    if (it->size() == 4) {
        // Normalized, so the numbers need not have unit length: [0, 0, 0, 2] gives [0, 0, 0, 1].
        out = Quaternion{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                         (*it)[3].get<float>()}
                  .normalized();
        return true;
    }
    return false;
}

// An absent entry keeps what the transform already has, so a node that places a prefab overrides
// only the parts of the pose it names. A malformed entry also changes nothing, but warns.
void ApplyPose(const nlohmann::json& node, Transform* t, TreeReader& reader) {
    Vector3 v;
    Quaternion q;
    if (ReadVector(node, "position", v))
        t->SetLocalPosition(v);
    else if (node.contains("position"))
        reader.Warn("'position' needs three numbers");
    if (ReadRotation(node, q))
        t->SetLocalRotation(q);
    else if (node.contains("rotation"))
        reader.Warn("'rotation' needs three Euler angles or four quaternion numbers");
    if (ReadVector(node, "scale", v))
        t->SetLocalScale(v);
    else if (node.contains("scale"))
        reader.Warn("'scale' needs three numbers");
}

std::shared_ptr<Prefab> LoadPrefab(std::string_view path) {
    return Resources::Load<Prefab>(path);
}

// Builds a node and its children; components are added now, their fields are read later.
GameObject* BuildNode(const nlohmann::json& node, Transform* parent, Scene scene, TreeReader& reader,
                      PendingTree& tree, int depth) {
    std::vector<PendingFields>& pending = tree.fields;
    if (!node.is_object()) {
        reader.Warn("an object node must be a JSON object");
        return nullptr;
    }
    // Nodes at depth 0 to 64 are built, deeper ones dropped. Entering a prefab adds a level too,
    // so a prefab that contains itself ends here instead of recursing without limit.
    if (depth > 64) {
        reader.Warn("object tree nested too deep");
        return nullptr;
    }
    World& world = World::Current();
    GameObject* go = nullptr;
    const nlohmann::json* base = nullptr;
    // A prefab that cannot be loaded leaves `base` null: after the warning the node goes on as an
    // ordinary object with its own pose, components and children.
    if (auto p = node.find("prefab"); p != node.end()) {
        std::shared_ptr<Prefab> prefab = p->is_string() ? LoadPrefab(p->get<std::string>()) : nullptr;
        if (!prefab) {
            reader.Warn("prefab " + p->dump() + " not found");
        } else {
            base = &prefab->root();
        }
    }
    if (base) {
        // The prefab's own tree, with its own ids; this node then overrides name, pose and activity.
        std::string error;
        // A separate reader keeps the prefab's ids apart from the document's: both may use id 3
        // for different objects.
        TreeReader inner("prefab " + node["prefab"].get<std::string>());
        go = BuildNode(*base, parent, scene, inner, tree, depth + 1);
        if (!go) return nullptr;
        // Resolve the prefab's fields against its own ids right away.
        for (auto& f : pending)
            if (f.component->gameObject()->transform()->IsChildOf(go->transform()) && f.fields) {
                // `pending` may also hold entries queued earlier by the outer document; the
                // subtree test leaves those for the outer reader.
                ReadFields(*f.type, dynamic_cast<void*>(f.component), *f.fields, inner);
                // Marks the entry as done; otherwise the final pass would read it again, against
                // the ids of the outer document.
                f.fields = nullptr;
            }
    } else {
        std::string name = "GameObject";
        if (auto n = node.find("name"); n != node.end() && n->is_string()) name = n->get<std::string>();
        go = world.NewGameObject(std::move(name), scene);
        if (parent) go->transform()->SetParent(parent, false);
    }
    // An instance keeps the name from the prefab unless the node gives one.
    if (base)
        if (auto n = node.find("name"); n != node.end() && n->is_string()) go->SetName(n->get<std::string>());
    // For a prefab instance this id leads to the prefab's root, and through ResolveObject's search
    // to the components on it.
    if (auto id = node.find("id"); id != node.end() && id->is_number_integer())
        reader.ids[id->get<std::int64_t>()] = go;
    if (auto l = node.find("layer"); l != node.end() && l->is_number_integer()) go->SetLayer(l->get<int>());
    if (auto t = node.find("tag"); t != node.end() && t->is_string()) go->SetTag(t->get<std::string>());
    ApplyPose(node, go->transform(), reader);
    // With a position here, a prefab's root leaves the list; without one, it stays listed only if
    // the prefab gave no position either.
    if (node.contains("position"))
        std::erase(tree.unposed, go); // a prefab's own root, posed by the node that places it
    else if (!base)
        tree.unposed.push_back(go);
    // For a root this is provisional: BuildTree and ReadScene switch it off, take it out of the
    // holder and then apply "active" again.
    if (auto a = node.find("active"); a != node.end() && a->is_boolean() && parent)
        go->SetActive(a->get<bool>());

    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
        // A bad entry is skipped with a warning and the rest of the list is still read.
        for (const auto& entry : *comps) {
            auto typeName = entry.is_object() ? entry.find("type") : entry.end();
            if (typeName == entry.end() || !typeName->is_string()) {
                reader.Warn("a component needs a \"type\"");
                continue;
            }
            const std::string& tn = typeName->get_ref<const std::string&>();
            const TypeInfo* type = TypeRegistry::Instance().Find(tn);
            static const TypeInfo* componentType = TypeOf<Component>();
            if (!type || !componentType->IsAssignableFrom(*type)) {
                reader.Warn("unknown component type '" + tn + "'");
                continue;
            }
            // The game object already has its transform, so an entry of that type supplies data
            // for the existing one instead of adding a second.
            Component* c = type == TypeOf<Transform>() ? go->transform() : go->AddComponent(*type);
            if (!c) {
                reader.Warn("component type '" + tn + "' cannot be created");
                continue;
            }
            if (auto id = entry.find("id"); id != entry.end() && id->is_number_integer())
                reader.ids[id->get<std::int64_t>()] = c;
            if (auto en = entry.find("enabled"); en != entry.end() && en->is_boolean())
                c->SetEnabled(en->get<bool>());
            if (auto fields = entry.find("fields"); fields != entry.end())
                pending.push_back({c, type, &*fields});
        }
    }
    // The result is ignored: a child that cannot be built is left out and its siblings go on.
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const auto& child : *children)
            BuildNode(child, go->transform(), scene, reader, tree, depth + 1);
    return go;
}

// A world pose given to Instantiate.
struct Placement {
    Vector3 position;
    Quaternion rotation;
};

// Builds a tree hidden under an inactive holder so that no object wakes before every field is set,
// then moves it into place (under `parent`, at `place` when given) and lets it wake, so Awake,
// OnEnable and the physics registration see the final pose.
GameObject* BuildTree(const nlohmann::json& node, Transform* parent, Scene scene, TreeReader& reader,
                      const Placement* place = nullptr) {
    World& world = World::Current();
    GameObject* holder = world.NewGameObject("(loading)", scene);
    holder->SetActive(false);
    PendingTree pending;
    GameObject* go = BuildNode(node, holder->transform(), scene, reader, pending, 0);
    for (auto& f : pending.fields)
        if (f.fields) ReadFields(*f.type, dynamic_cast<void*>(f.component), *f.fields, reader);
    PlaceUnposed(pending);
    if (go) {
        bool active = true;
        if (auto a = node.find("active"); a != node.end() && a->is_boolean()) active = a->get<bool>();
        // Switched off before it leaves the holder: an active object taken from under an inactive
        // parent would wake at once, before its final pose is set.
        go->SetActive(false);
        // `false` keeps the local pose read from the node.
        go->transform()->SetParent(parent, false);
        if (!parent && !(go->scene() == scene)) world.MoveToScene(go, scene);
        // This is a world pose, so it can be set only once the real parent is in place. It also
        // replaces the position and rotation the unposed hook may have given the root.
        if (place) go->transform()->SetPositionAndRotation(place->position, place->rotation);
        go->SetActive(active);
    }
    // `go` has left the holder by now and is not destroyed with it.
    Object::DestroyImmediate(holder);
    return go;
}

// Writes one tree: every object and component gets an id; references outside the tree go to `external`.
class TreeWriter final : public WriteContext {
public:
    // AssignIds has to fill this for the whole tree before WriteNode starts, so that ObjectId can
    // name objects that are written later.
    std::unordered_map<const Object*, std::int64_t> ids;
    std::unordered_map<std::int64_t, Object*>* external = nullptr;
    // Counts down from -1 while AssignIds counts up from 1, so the two kinds of id never collide.
    std::int64_t nextExternal = -1;

    // Without an `external` map, as in WriteObject, a target outside the tree gets no id. With one
    // it gets a negative id that is also remembered in `ids`, so a second reference to the same
    // target yields the same number.
    std::optional<std::int64_t> ObjectId(const void* object, const TypeInfo& type) override {
        static const TypeInfo* objectType = TypeOf<Object>();
        const void* base = type.Upcast(object, *objectType);
        if (!base) return std::nullopt;
        const auto* o = static_cast<const Object*>(base);
        if (auto it = ids.find(o); it != ids.end()) return it->second;
        if (!external) return std::nullopt;
        std::int64_t id = nextExternal--;
        (*external)[id] = const_cast<Object*>(o);
        ids[o] = id;
        return id;
    }

    // A copy refers to the original's resources by keys no resource path can take (they hold a NUL).
    std::unordered_map<std::string, void*>* externalResources = nullptr;

    std::optional<std::string> ResourcePath(const void* resource, const TypeInfo&) override {
        if (!externalResources) return std::nullopt;
        // The map's size serves as a counter: entries are only added, so the keys end in copy:0,
        // copy:1 and so on without repeats. The value is the live pointer, which ResolveResource
        // hands back unchanged.
        std::string key = std::string(1, '\0') + "copy:" + std::to_string(externalResources->size());
        (*externalResources)[key] = const_cast<void*>(resource);
        return key;
    }
};

// Numbers the tree depth first. An object with a transform, two other components and one child
// gives 1 to itself and its transform, 2 and 3 to the components and 4 to the child; `next` is
// then 5 or higher, depending on the child's components.
void AssignIds(const GameObject& go, TreeWriter& writer, std::int64_t& next) {
    const std::int64_t own = next++;
    writer.ids[&go] = own;
    const Transform* t = go.transform();
    // The transform is written as the node's pose, with no entry of its own: a reference to it names
    // its object, which the reader resolves to the copy's transform.
    for (const auto& c : go.components())
        writer.ids[c.get()] = c.get() == t ? own : next++;
    for (int i = 0; i < t->childCount(); ++i)
        AssignIds(*t->GetChild(i)->gameObject(), writer, next);
}

// Needs the ids AssignIds gave to this same tree. The position is written for each node, so a tree
// read back from the result never counts as unposed.
nlohmann::json WriteNode(const GameObject& go, TreeWriter& writer) {
    // Called before the object's state is read, for WriteObject as well as for copies.
    if (g_copiedHook) g_copiedHook(go);
    nlohmann::json node;
    node["id"] = writer.ids[&go];
    node["name"] = go.name();
    node["active"] = go.activeSelf();
    node["layer"] = go.layer();
    node["tag"] = go.tag();
    const Transform* t = go.transform();
    const Vector3& p = t->localPosition();
    const Quaternion& r = t->localRotation();
    const Vector3& s = t->localScale();
    node["position"] = {p.x, p.y, p.z};
    node["rotation"] = {r.x, r.y, r.z, r.w};
    node["scale"] = {s.x, s.y, s.z};
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : go.components()) {
        // A skipped component keeps the id it was given, but no entry carries that id, so a
        // reference to it finds no object when the tree is read.
        if (c.get() == t || c->IsDestroyed()) continue;
        const TypeInfo* type = DynamicType(*c);
        if (!type) {
            Debug::LogWarning("'" + go.name() + "' has a component that is not reflected; it is not copied");
            continue;
        }
        nlohmann::json entry;
        entry["type"] = type->FullName();
        entry["id"] = writer.ids[c.get()];
        entry["enabled"] = c->enabled();
        entry["fields"] = WriteFields(*type, dynamic_cast<const void*>(c.get()), writer);
        comps.push_back(std::move(entry));
    }
    node["components"] = std::move(comps);
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < t->childCount(); ++i)
        children.push_back(WriteNode(*t->GetChild(i)->gameObject(), writer));
    node["children"] = std::move(children);
    return node;
}

// Writes the original to JSON and reads it back at once. `external` and `resources` carry live
// pointers from the writer to the reader: a reference inside the tree leads to the copy, one
// outside it still leads to the original target. Both maps must live until BuildTree returns, as
// the JSON holds only their keys.
GameObject* CopyTree(const GameObject* original, Transform* parent, Scene scene,
                     const Placement* place = nullptr) {
    if (!original || original->IsDestroyed()) return nullptr;
    std::unordered_map<std::int64_t, Object*> external;
    std::unordered_map<std::string, void*> resources;
    TreeWriter writer;
    writer.external = &external;
    writer.externalResources = &resources;
    std::int64_t next = 1;
    AssignIds(*original, writer, next);
    nlohmann::json node = WriteNode(*original, writer);
    // Only the root is renamed; its children keep their names.
    node["name"] = original->name() + "(Clone)";
    TreeReader reader("copy of " + original->name());
    reader.external = &external;
    reader.externalResources = &resources;
    return BuildTree(node, parent, scene, reader, place);
}

// A new object goes to its parent's scene, or to the active scene when it has no parent.
Scene TargetScene(Transform* parent) {
    return parent ? parent->gameObject()->scene() : World::Current().activeScene();
}

} // namespace

// Fails only when the "objects" array is missing or not an array; a root that cannot be read is
// dropped with a warning and the scene still loads. The steps are those of BuildTree, taken for
// all roots together, so references between roots are resolved before any of them wakes.
bool SceneFile::ReadScene(const nlohmann::json& document, Scene scene, std::string& error) {
    auto objects = document.is_object() ? document.find("objects") : document.end();
    if (objects == document.end() || !objects->is_array()) {
        error = "a scene file needs an \"objects\" array";
        return false;
    }
    TreeReader reader("scene " + scene.name());
    // All roots share one id space, so objects of the scene may refer to each other.
    World& world = World::Current();
    GameObject* holder = world.NewGameObject("(loading)", scene);
    holder->SetActive(false);
    PendingTree pending;
    std::vector<std::pair<GameObject*, bool>> roots;
    for (const auto& node : *objects) {
        GameObject* go = BuildNode(node, holder->transform(), scene, reader, pending, 0);
        if (!go) continue;
        bool active = true;
        if (auto a = node.find("active"); a != node.end() && a->is_boolean()) active = a->get<bool>();
        roots.emplace_back(go, active);
    }
    for (auto& f : pending.fields)
        if (f.fields) ReadFields(*f.type, dynamic_cast<void*>(f.component), *f.fields, reader);
    PlaceUnposed(pending);
    // Two loops on purpose: first every root leaves the holder switched off, then they are
    // activated in file order. The first one to wake therefore finds the others already built and
    // at the top level.
    for (auto& [go, active] : roots) {
        go->SetActive(false);
        go->transform()->SetParent(nullptr, false);
    }
    Object::DestroyImmediate(holder);
    for (auto& [go, active] : roots)
        go->SetActive(active);
    return true;
}

// Replaces the earlier hook; null turns it off.
void SceneFile::SetUnposedObjectHook(UnposedObjectHook hook) {
    g_unposedHook = hook;
}

void SceneFile::SetCopiedObjectHook(CopiedObjectHook hook) {
    g_copiedHook = hook;
}

// `error` is set only when no object was made; problems deeper in the tree show up as warnings.
GameObject* SceneFile::ReadObject(const nlohmann::json& node, Transform* parent, Scene scene,
                                  std::string& error) {
    TreeReader reader("object");
    GameObject* go = BuildTree(node, parent, scene, reader);
    if (!go) error = "the node could not be read";
    return go;
}

// No external maps are set, so the writer gives no id to objects outside the tree and no path to
// resources.
nlohmann::json SceneFile::WriteObject(const GameObject& root) {
    TreeWriter writer;
    std::int64_t next = 1;
    AssignIds(root, writer, next);
    return WriteNode(root, writer);
}

void SceneFile::RegisterLoaders() {
    static std::once_flag once;
    std::call_once(once, [] {
        Resources::RegisterLoader<Prefab>(
            ResourceKind::Prefab, [](const ResourceFile& file) -> std::shared_ptr<Prefab> {
                // With exceptions turned off, the parser reports bad JSON as a discarded value,
                // which has to be tested before use.
                nlohmann::json root =
                    nlohmann::json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
                if (root.is_discarded()) {
                    Debug::LogError("Prefab '" + file.path + "' is not valid JSON");
                    return nullptr;
                }
                return std::make_shared<Prefab>(file.path, std::move(root));
            });
        SceneManager::SetFileReader([](const std::string& name, Scene scene, std::string& error) {
            std::optional<std::string> text = Resources::LoadText("scenes/" + name);
            if (!text) {
                error = "no scene file scenes/" + name;
                return false;
            }
            nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
            if (doc.is_discarded()) {
                error = "scenes/" + name + " is not valid JSON";
                return false;
            }
            return ReadScene(doc, scene, error);
        });
        // The list is optional. Entries that are not strings are skipped, and a document that is
        // not an array sets an empty list.
        if (std::optional<std::string> list = Resources::LoadText("scenes/BuildScenes")) {
            nlohmann::json doc = nlohmann::json::parse(*list, nullptr, false);
            std::vector<std::string> names;
            if (doc.is_array())
                for (const auto& n : doc)
                    if (n.is_string()) names.push_back(n.get<std::string>());
            SceneManager::SetBuildScenes(std::move(names));
        }
    });
}

// With worldPositionStays the original's world pose is applied after parenting. Otherwise the
// local numbers are kept: local position (1, 0, 0) under an unrotated, unscaled parent at (5, 0,
// 0) ends at (6, 0, 0) in the world.
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    if (!worldPositionStays) return CopyTree(original, parent, TargetScene(parent));
    const Placement place{original->transform()->position(), original->transform()->rotation()};
    return CopyTree(original, parent, TargetScene(parent), &place);
}

// The pose is a world pose even with a parent; the scale stays the original's local one.
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    const Placement place{position, rotation};
    return CopyTree(original, parent, TargetScene(parent), &place);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    TreeReader reader("prefab " + prefab.path());
    // Without a parent the local pose is already the world pose, so no placement is needed.
    if (!parent || !worldPositionStays) return BuildTree(prefab.root(), parent, TargetScene(parent), reader);
    // The prefab's pose was meant as a world pose.
    Placement place{Vector3::zero(), Quaternion::identity()};
    // A missing or malformed entry leaves the origin or the identity rotation set above.
    ReadVector(prefab.root(), "position", place.position);
    ReadRotation(prefab.root(), place.rotation);
    return BuildTree(prefab.root(), parent, TargetScene(parent), reader, &place);
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    TreeReader reader("prefab " + prefab.path());
    const Placement place{position, rotation};
    return BuildTree(prefab.root(), parent, TargetScene(parent), reader, &place);
}

// An empty pointer gives null, as a null original does.
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent, bool worldPositionStays) {
    return prefab ? Instantiate(*prefab, parent, worldPositionStays) : nullptr;
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    return prefab ? Instantiate(*prefab, position, rotation, parent) : nullptr;
}

// Copies the whole game object, children included, and returns the component of the copy that
// corresponds to `original`.
Component* InstantiateComponent(const Component* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    const GameObject* go = original->gameObject();
    GameObject* copy = Instantiate(go, parent, worldPositionStays);
    if (!copy) return nullptr;
    const auto& a = go->components();
    const auto& b = copy->components();
    // Components that were not copied (not reflected) shift the order: match by type and rank.
    const std::type_info& wanted = typeid(*original);
    // Counts the components of exactly the same type that stand before the original: for the
    // second Light in [Light, Body, Light] it is 1.
    int rank = 0;
    for (const auto& c : a) {
        if (c.get() == original) break;
        if (typeid(*c) == wanted) ++rank;
    }
    // The decrement runs only for components of the wanted type: with rank 1 the first match
    // lowers it to 0 and the second is returned.
    for (const auto& c : b)
        if (typeid(*c) == wanted && rank-- == 0) return c.get();
    return nullptr;
}

} // namespace Engine
