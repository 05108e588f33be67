#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/UIRaycaster.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine
{

class IKeyValueStore;
class IAnalytics;
class IResources;

// The loaded scene: its entity tree, its clock, random source, input, routines and the services the
// game reaches through it. One Scene object lives for the whole run; loading a scene by name replaces
// its entities.
// It is one class on purpose, though it holds the frame loop, the tree, destruction and loading: all
// four read and write the same per-step lists, pending queues and tree generation, and every change to
// the tree must tell the type scans kept here in the same call. Split apart, each part would reach into
// the others' state on every step; the source keeps them in sections instead.
class Scene
{
public:
    // Builds the named scene's entities into the (empty) scene; false when it cannot.
    using Builder = std::function<bool(Scene&, const std::string& _Name)>;

    // A scratch scene (_BecomesLoaded false) never becomes the one that one-instance lookups search.
    explicit Scene(bool _BecomesLoaded = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that the one-instance lookup searches: the most recently made one still alive.
    static Scene* Loaded();

    Time& GetTime() { return m_Time; }
    const Time& GetTime() const { return m_Time; }
    Random& GetRandom() { return m_Random; }
    Input& GetInput() { return m_Input; }
    RoutineScheduler& GetRoutines() { return m_Routines; }
    Physics& GetPhysics() { return m_Physics; }
    // The pointer raycast over this scene's canvases. The scene owns it so that the walk it keeps lives
    // and dies with the objects it points at, and is told of every tree change through the generation.
    UIRaycaster& GetUIRaycaster() const { return m_UIRaycaster; }
    IKeyValueStore* GetStore() const { return m_Store; }
    void SetStore(IKeyValueStore* _Store) { m_Store = _Store; }
    IAnalytics* GetAnalytics() const { return m_Analytics; }
    void SetAnalytics(IAnalytics* _Analytics) { m_Analytics = _Analytics; }
    // The data records that game code loads by folder; none when the scene was set up without them.
    IResources* GetResources() const { return m_Resources; }
    void SetResources(IResources* _Resources) { m_Resources = _Resources; }

    // Objects.
    // A new entity, active, at the origin, last among the roots or _Parent's children. Components added
    // to it awake at once unless a build is under way.
    Entity& CreateEntity(std::string _Name, Entity* _Parent = nullptr);
    std::size_t GetRootCount() const { return m_Roots.size(); }
    Entity* GetRoot(std::size_t _Index) const { return m_Roots[_Index].get(); }
    // Every entity, depth first in scene order.
    template <class F> void ForEachEntity(F&& _Visit) const
    {
        for (const auto& root : m_Roots)
            VisitTree(*root, _Visit);
    }
    // The first component of type T on an active entity, in scene order.
    template <class T> T* FindObjectOfType() const
    {
        const std::vector<void*>& found = ScanFor<T>();
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    template <class T> std::vector<T*> FindObjectsOfType() const
    {
        const std::vector<void*>& scanned = ScanFor<T>();
        std::vector<T*> found;
        found.reserve(scanned.size());
        for (void* each : scanned)
            found.push_back(static_cast<T*>(each));
        return found;
    }
    // An active entity by name (or path of names from a root).
    Entity* Find(std::string_view _Path) const;
    // An entity of the loaded scene file by its content id path ("player/hands"); none once destroyed.
    Entity* FindById(const std::string& _Id) const;
    void SetIds(std::unordered_map<std::string, Handle<Entity>> _Ids) { m_Ids = std::move(_Ids); }
    std::size_t CountEntities() const;

    void Destroy(Entity& _Entity);
    void Destroy(Component& _Component);
    // Whether the component waits for its removal at the end of the frame (lookups by type skip it).
    static bool IsDestroyQueued(const Component& _Component) { return _Component.m_DestroyQueued; }
    // Removes an entity and its descendants now: their destruction call-backs run, they leave the
    // per-step lists (safely, even during a walk of them) and are freed before this returns. For trees
    // rebuilt within one call, such as UI lists; never for an entity whose call-back is running.
    void DestroyImmediate(Entity& _Entity);
    // Frees at once a tree built in the current build that must not come to life (a failed load).
    void DiscardBuilt(Entity& _Entity);

    // Building: between BeginBuild and EndBuild nothing awakes; EndBuild awakes what was built, in the
    // order it was added (so that references are filled before the creation call-backs run).
    void BeginBuild() { ++m_BuildDepth; }
    void EndBuild();
    bool IsBuilding() const { return m_BuildDepth > 0; }

    // One frame of _Dt seconds.
    void Tick(float _Dt);

    // Scenes by name.
    void SetBuilder(Builder _Builder) { m_Builder = std::move(_Builder); }
    // Applied at the end of the current frame (or of the next one, outside a frame).
    void LoadScene(std::string _Name) { m_PendingLoad = std::move(_Name); }
    // Unloads the current entities and builds the named scene now (at the end of the frame when called
    // during one).
    bool LoadSceneNow(const std::string& _Name);
    const std::string& GetName() const { return m_Name; }
    int GetLoadCount() const { return m_LoadCount; }
    // Destroys every entity now, with their destruction call-backs.
    void Unload();
    // Tells every component that the application quits.
    void Quit();

    // Engine side, called by entities.
    void OnComponentAdded(Component& _Component);
    void OnActivated(Entity& _Entity);
    void OnDeactivated(Entity& _Entity);
    void DisableTree(Entity& _Entity);
    std::vector<std::unique_ptr<Entity>>& RootList() { return m_Roots; }
    // A change to what the type scans and kept walks see (tree, order, activity, components, objects
    // queued for destruction). The generation moves with every one; a type's scan is forgotten only when
    // the change touched a component of that type, so that moving a suitcase keeps the interface's.
    // Anything at all may have changed: every scan is forgotten.
    void MarkTreeChanged();
    // _Root and everything below it moved, (de)activated or is queued for destruction.
    void MarkSubtreeChanged(const Entity& _Root);
    // One component came, goes or was queued for destruction.
    void MarkComponentChanged(const Component& _Component);
    // Only entities without components are involved (a new empty entity): no scan changes.
    void MarkEntityAdded() { ++m_TreeGeneration; }
    // A component was enabled or disabled: a start that waited for it may run now.
    void OnEnabledChanged() { ++m_EnableChanges; }
    // Moves with every component enabled or disabled.
    unsigned long long GetEnableChanges() const { return m_EnableChanges; }
    unsigned long long GetTreeGeneration() const { return m_TreeGeneration; }
    // Moves whenever a change touched a component that is a T (what a scan of T finds may differ); for
    // walks of one's own over the components of a few types.
    template <class T> unsigned long long GetTypeVersion() const
    {
        TypeScan& scan = ScanRecord<T>();
        Watch(scan);
        return scan.m_Version;
    }
    // The latest of the types' versions: it moves when any of them does.
    template <class... T> unsigned long long GetTypesVersion() const
    {
        return std::max({GetTypeVersion<T>()...});
    }

private:
    // Every live component of an active entity, in scene order, with the index of its exact type: one
    // walk after a tree change serves every type scan asked before the next one.
    struct LiveComponents
    {
        unsigned long long m_Generation = 0;
        std::vector<Component*> m_Components;
        std::vector<std::size_t> m_Types;
    };
    // A type scan's result, kept until the tree changes: the game asks for the same types every frame.
    struct TypeScan
    {
        enum Answer : unsigned char
        {
            UNKNOWN,
            IS_T,
            IS_NOT_T
        };
        // The generation of the last change that touched a T, and the one m_Found was gathered at.
        unsigned long long m_Version = 0;
        unsigned long long m_FoundAt = 0;
        bool m_HasFound = false;
        // In the list of scans that a change must look at: those found since the last change that touched
        // them, or whose version was read since. The others are stale already and nobody waits on their
        // version, so a change leaves them be: tearing down a scene then costs one look per scan.
        bool m_Watched = false;
        bool (*m_Is)(const Component&) = nullptr;
        std::vector<void*> m_Found;
        // By exact type index, whether that type is a T: types never change, so each is cast once.
        std::vector<Answer> m_Answers;

        bool Takes(std::size_t _Type, const Component& _Sample)
        {
            if (_Type >= m_Answers.size())
                m_Answers.resize(_Type + 1, UNKNOWN);
            if (m_Answers[_Type] == UNKNOWN)
                m_Answers[_Type] = m_Is(_Sample) ? IS_T : IS_NOT_T;
            return m_Answers[_Type] == IS_T;
        }
    };
    template <class T> TypeScan& ScanRecord() const
    {
        const std::type_info* type = &typeid(T);
        ScanSlot& slot = m_ScanSlots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % m_ScanSlots.size()];
        if (slot.m_Type == type)
            return *slot.m_Scan;
        TypeScan& scan = m_TypeScans[type];
        slot = {type, &scan};
        if (!scan.m_Is)
        {
            scan.m_Is = [](const Component& _Component)
            {
                if constexpr (std::is_base_of_v<T, Component>)
                    return true;
                else
                    return dynamic_cast<const T*>(&_Component) != nullptr;
            };
            scan.m_Version = m_TreeGeneration;
        }
        return scan;
    }
    template <class T> const std::vector<void*>& ScanFor() const
    {
        TypeScan& scan = ScanRecord<T>();
        if (scan.m_HasFound && scan.m_FoundAt >= scan.m_Version)
            return scan.m_Found;
        const LiveComponents& live = GetLiveComponents();
        scan.m_Answers.resize(m_TypeIndices.size(), TypeScan::UNKNOWN);
        scan.m_Found.clear();
        for (std::size_t i = 0; i < live.m_Components.size(); ++i)
        {
            Component* component = live.m_Components[i];
            TypeScan::Answer& answer = scan.m_Answers[live.m_Types[i]];
            if (answer == TypeScan::UNKNOWN)
                answer = dynamic_cast<T*>(component) ? TypeScan::IS_T : TypeScan::IS_NOT_T;
            if (answer == TypeScan::IS_T)
                scan.m_Found.push_back(static_cast<void*>(CastKnown<T>(component)));
        }
        scan.m_FoundAt = m_TreeGeneration;
        scan.m_HasFound = true;
        Watch(scan);
        return scan.m_Found;
    }
    void Watch(TypeScan& _Scan) const
    {
        if (_Scan.m_Watched)
            return;
        _Scan.m_Watched = true;
        m_WatchedScans.push_back(&_Scan);
    }
    // The scan's result and version are out of date from now on.
    void Forget(TypeScan& _Scan) const;
    // A destruction queued for the entity: its subtree leaves the kept walks unless an ancestor's did.
    void QueueDestruction(Entity& _Entity);
    std::size_t TypeIndexOf(const Component& _Component) const;
    void NoteChangedTypes(const Entity& _Entity);
    void NoteChangedType(const Component& _Component);
    // Forgets the scans of the types noted since the last call.
    void ForgetNotedScans();
    // A component known to be a T as a T.
    template <class T> static T* CastKnown(Component* _Component)
    {
        if constexpr (requires(Component * _Each) { static_cast<T*>(_Each); })
            return static_cast<T*>(_Component);
        else
            return dynamic_cast<T*>(_Component);
    }
    const LiveComponents& GetLiveComponents() const;
    void CollectLive(const Entity& _Entity) const;

    template <class F> static void VisitTree(Entity& _Entity, F&& _Visit)
    {
        _Visit(_Entity);
        for (std::size_t i = 0; i < _Entity.GetChildCount(); ++i)
            VisitTree(*_Entity.GetChild(i), _Visit);
    }

    void Awake(Component& _Component);
    void AwakeTree(Entity& _Entity);
    // What a waiting start depends on: activity (the tree generation), enabled flags and new arrivals.
    // While none of them changed since a frame found nothing to start, nothing can start.
    struct StartsState
    {
        unsigned long long m_TreeGeneration = 0;
        unsigned long long m_EnableChanges = 0;
        unsigned long long m_StartsQueued = 0;
        bool operator==(const StartsState&) const = default;
    };
    bool HasStartsToRun() const;
    void RunStarts();
    void RunStep(std::vector<Component*>& _List, unsigned _Flag);
    void DestroyQueued();
    void CallOnDestroy(Entity& _Entity);
    void CallOnDestroy(Component& _Component);
    void RemoveComponent(Component& _Component);
    void SweepLists();
    void DropFromLists(Entity& _Entity);

    Time m_Time;
    Random m_Random;
    Input m_Input;
    RoutineScheduler m_Routines{m_Time};
    Physics m_Physics{*this};
    IKeyValueStore* m_Store = nullptr;
    IAnalytics* m_Analytics = nullptr;
    IResources* m_Resources = nullptr;

    std::vector<std::unique_ptr<Entity>> m_Roots;
    std::unordered_map<std::string, Handle<Entity>> m_Ids;
    std::vector<Component*> m_FixedUpdates;
    std::vector<Component*> m_Updates;
    std::vector<Component*> m_LateUpdates;
    std::vector<Component*> m_PendingStarts;
    std::vector<Handle<Entity>> m_EntitiesToDestroy;
    std::vector<Handle<Component>> m_ComponentsToDestroy;
    std::vector<Handle<Component>> m_PendingAwakes;
    bool m_ListsDirty = false; // entries of the per-step lists were emptied during a walk
    int m_StepDepth = 0;
    int m_BuildDepth = 0;
    bool m_Ticking = false;

    Builder m_Builder;
    std::string m_Name;
    std::string m_PendingLoad;
    int m_LoadCount = 0;
    Scene* m_PreviousLoaded = nullptr;
    bool m_Registered = true;
    unsigned long long m_TreeGeneration = 1;
    unsigned long long m_EnableChanges = 0;
    unsigned long long m_StartsQueued = 0;
    StartsState m_IdleStarts;
    // Keyed by address: hashing and comparing type names at every ask would cost more than a kept scan
    // saves.
    mutable std::unordered_map<const std::type_info*, TypeScan> m_TypeScans;
    // In front of the map, which is asked many times a frame: its records never move or go.
    struct ScanSlot
    {
        const std::type_info* m_Type = nullptr;
        TypeScan* m_Scan = nullptr;
    };
    mutable std::array<ScanSlot, 64> m_ScanSlots{};
    mutable std::unordered_map<const std::type_info*, std::size_t> m_TypeIndices;
    mutable LiveComponents m_Live;
    // The exact types a change touched, each once, with a component of the type to ask.
    std::vector<std::size_t> m_ChangedTypes;
    std::vector<const Component*> m_ChangedSamples;
    std::vector<unsigned long long> m_TypeNotedAt;
    mutable std::vector<TypeScan*> m_WatchedScans;
    mutable UIRaycaster m_UIRaycaster{*this};
};

} // namespace engine
