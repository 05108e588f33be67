#include "engine/core/Scene.h"

#include "engine/core/Log.h"

#include <algorithm>

// One class in one file (Scene.h says why), in sections: the tree and its type scans; destruction
// requests, building and waking; the frame loop; removal; loading.

namespace engine
{

namespace
{
Scene*& LoadedSlot()
{
    static Scene* s_Loaded = nullptr;
    return s_Loaded;
}
} // namespace

Scene::Scene(bool _BecomesLoaded) : m_PreviousLoaded(LoadedSlot()), m_Registered(_BecomesLoaded)
{
    if (m_Registered)
        LoadedSlot() = this;
}

Scene::~Scene()
{
    // Runs while all members still exist and the slot still names this scene, as destruction
    // call-backs may use both.
    Unload();
    // The predecessor returns only if this scene still holds the slot, so a scene registered later
    // is not pushed out.
    if (m_Registered && LoadedSlot() == this)
        LoadedSlot() = m_PreviousLoaded;
}

Scene* Scene::Loaded()
{
    return LoadedSlot();
}

// ---------------------------------------------------------------------------------------------------
// The tree and its type scans

Entity& Scene::CreateEntity(std::string _Name, Entity* _Parent)
{
    // The constructor is private and open to Scene as a friend, which std::make_unique is not.
    std::unique_ptr<Entity> entity(new Entity(*this, std::move(_Name)));
    Entity& created = *entity;
    created.m_Parent = _Parent;
    created.m_ActiveInHierarchy = !_Parent || _Parent->m_ActiveInHierarchy;
    (_Parent ? _Parent->m_Children : m_Roots).push_back(std::move(entity));
    MarkEntityAdded();
    return created;
}

// Finds active entities only. For "A/B" the head is "A" and "B" is looked up below it; when one
// root named "A" has no active match, the next root of that name is tried.
Entity* Scene::Find(std::string_view _Path) const
{
    const std::size_t slash = _Path.find('/');
    const std::string_view head = _Path.substr(0, slash);
    for (const auto& root : m_Roots)
    {
        if (root->GetName() != head || !root->IsActiveInHierarchy())
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        Entity* found = root->FindChild(_Path.substr(slash + 1));
        if (found && found->IsActiveInHierarchy())
            return found;
    }
    return nullptr;
}

Entity* Scene::FindById(const std::string& _Id) const
{
    auto it = m_Ids.find(_Id);
    return it == m_Ids.end() ? nullptr : it->second.Get();
}

std::size_t Scene::CountEntities() const
{
    std::size_t count = 0;
    ForEachEntity([&count](Entity&) { ++count; });
    return count;
}

// Rebuilds the lists only when the generation has moved on. The two vectors run in parallel: the
// type number at an index belongs to the component at the same index. The result is a reference to
// the cache, so a later call may change it under a caller that kept it.
const Scene::LiveComponents& Scene::GetLiveComponents() const
{
    if (m_Live.m_Generation == m_TreeGeneration)
        return m_Live;
    m_Live.m_Components.clear();
    m_Live.m_Types.clear();
    for (const auto& root : m_Roots)
        CollectLive(*root);
    m_Live.m_Generation = m_TreeGeneration;
    return m_Live;
}

// The broad form, for changes not tied to particular components: every watched scan is dropped,
// whatever types it takes.
void Scene::MarkTreeChanged()
{
    ++m_TreeGeneration;
    for (TypeScan* scan : m_WatchedScans)
    {
        Forget(*scan);
        scan->m_Watched = false;
    }
    m_WatchedScans.clear();
}

// Callers raise the generation first, so the stamp is newer than any the scan was given here
// before.
void Scene::Forget(TypeScan& _Scan) const
{
    _Scan.m_Version = m_TreeGeneration;
}

// The narrow form: only scans that take a type found in this subtree are dropped. The generation
// must rise before the types are noted, because noting compares against it to skip repeats.
void Scene::MarkSubtreeChanged(const Entity& _Root)
{
    ++m_TreeGeneration;
    NoteChangedTypes(_Root);
    ForgetNotedScans();
}

void Scene::MarkComponentChanged(const Component& _Component)
{
    ++m_TreeGeneration;
    NoteChangedType(_Component);
    ForgetNotedScans();
}

// Numbers the concrete types in the order they are first met: the map's size before insertion is
// the next free number, so the third distinct type gets 2. The answer is kept in the component,
// which spares later map lookups.
std::size_t Scene::TypeIndexOf(const Component& _Component) const
{
    if (_Component.m_TypeIndex == Component::c_NoTypeIndex)
        _Component.m_TypeIndex =
            m_TypeIndices.try_emplace(&typeid(_Component), m_TypeIndices.size()).first->second;
    return _Component.m_TypeIndex;
}

void Scene::NoteChangedTypes(const Entity& _Entity)
{
    for (const auto& component : _Entity.m_Components)
        NoteChangedType(*component);
    for (const auto& child : _Entity.m_Children)
        NoteChangedTypes(*child);
}

// Notes a type along with one component of it as a sample. A subtree with fifty components of two
// types leaves just two entries for the scans to be tested against.
void Scene::NoteChangedType(const Component& _Component)
{
    const std::size_t type = TypeIndexOf(_Component);
    if (type >= m_TypeNotedAt.size())
        m_TypeNotedAt.resize(type + 1, 0);
    // Each type once per change.
    if (m_TypeNotedAt[type] == m_TreeGeneration)
        return;
    m_TypeNotedAt[type] = m_TreeGeneration;
    m_ChangedTypes.push_back(type);
    m_ChangedSamples.push_back(&_Component);
}

// Tests each watched scan against the noted types and stops at the first match. The samples are
// raw pointers, so this must run before any of those components is freed.
void Scene::ForgetNotedScans()
{
    for (std::size_t at = 0; at < m_WatchedScans.size();)
    {
        TypeScan& scan = *m_WatchedScans[at];
        bool touched = false;
        for (std::size_t i = 0; i < m_ChangedTypes.size() && !touched; ++i)
            touched = scan.Takes(m_ChangedTypes[i], *m_ChangedSamples[i]);
        if (!touched)
        {
            ++at;
            continue;
        }
        Forget(scan);
        scan.m_Watched = false;
        // The last scan fills the gap and the index stays put, so the moved one is tested next.
        // Order in the list is not kept.
        m_WatchedScans[at] = m_WatchedScans.back();
        m_WatchedScans.pop_back();
    }
    m_ChangedTypes.clear();
    m_ChangedSamples.clear();
}

// ---------------------------------------------------------------------------------------------------
// Destruction requests, building and waking

void Scene::QueueDestruction(Entity& _Entity)
{
    if (_Entity.m_DestroyQueued)
        return;
    _Entity.m_DestroyQueued = true;
    // An ancestor already queued had its whole subtree noted then. Without this shortcut,
    // CallOnDestroy, which comes here for every entity on its way down, would walk the remaining
    // tree again at each level.
    for (const Entity* above = _Entity.m_Parent; above; above = above->m_Parent)
        if (above->m_DestroyQueued)
        {
            ++m_TreeGeneration;
            return;
        }
    MarkSubtreeChanged(_Entity);
}

void Scene::CollectLive(const Entity& _Entity) const
{
    // A root's own flag is all its activity; below it only each entity's own flag is left to check.
    if (!_Entity.m_ActiveSelf)
        return;
    for (const auto& component : _Entity.m_Components)
    {
        // A component queued on its own is left out, while a disabled one is still collected.
        if (component->m_DestroyQueued)
            continue;
        m_Live.m_Components.push_back(component.get());
        m_Live.m_Types.push_back(TypeIndexOf(*component));
    }
    for (const auto& child : _Entity.m_Children)
        CollectLive(*child);
}

// Only the top entity enters the queue; CallOnDestroy reaches the descendants. It is held by
// handle because DestroyImmediate may free it before the frame ends.
void Scene::Destroy(Entity& _Entity)
{
    if (_Entity.m_DestroyQueued)
        return;
    QueueDestruction(_Entity);
    m_EntitiesToDestroy.emplace_back(&_Entity);
}

void Scene::Destroy(Component& _Component)
{
    if (_Component.m_DestroyQueued)
        return;
    _Component.m_DestroyQueued = true;
    MarkComponentChanged(_Component);
    m_ComponentsToDestroy.emplace_back(&_Component);
}

void Scene::DiscardBuilt(Entity& _Entity)
{
    // Never awoken, so in no tick list: the pending creation call-backs fall away with the handles.
    _Entity.DetachFromParent().reset();
}

// Builds nest: at depth 2 the first call leaves 1 and returns, the next reaches 0 and wakes
// everything. A call with no build open does nothing.
void Scene::EndBuild()
{
    if (m_BuildDepth == 0 || --m_BuildDepth > 0)
        return;
    std::vector<Handle<Component>> pending;
    // Taken into a local list, since an Awake may run a build of its own and append to the member
    // list during this loop.
    pending.swap(m_PendingAwakes);
    for (const Handle<Component>& component : pending)
        if (Component* alive = component.Get();
            alive && !alive->m_DestroyQueued && alive->GetEntity().IsActiveInHierarchy())
            Awake(*alive);
}

// A component added to an inactive entity outside a build gets no call here; it is awoken when the
// entity is activated.
void Scene::OnComponentAdded(Component& _Component)
{
    if (IsBuilding())
        m_PendingAwakes.emplace_back(&_Component);
    else if (_Component.GetEntity().IsActiveInHierarchy())
        Awake(_Component);
}

void Scene::OnActivated(Entity& _Entity)
{
    if (!IsBuilding())
    {
        AwakeTree(_Entity);
        return;
    }
    // Activated mid-build: wake with the built objects (EndBuild skips what is inactive by then).
    VisitTree(_Entity,
              [this](Entity& _Each)
              {
                  // A component may already be waiting from its own adding. The second entry is
                  // harmless, as Awake returns at once for one already awoken.
                  for (const auto& component : _Each.m_Components)
                      if (!component->m_Awoken)
                          m_PendingAwakes.emplace_back(component.get());
              });
}

void Scene::OnDeactivated(Entity& _Entity)
{
    // Like an engine's inactive objects, a deactivated entity's routines end where they are, after its
    // live components heard that they are being disabled.
    DisableTree(_Entity);
    VisitTree(_Entity,
              [this](Entity& _Each)
              {
                  for (const auto& component : _Each.m_Components)
                      m_Routines.StopAll(component.get());
              });
}

// The top entity's own flag is not checked, because it may be the one just switched off. A child
// switched off by itself is passed over: it was not active before, so nothing below it is being
// disabled now.
void Scene::DisableTree(Entity& _Entity)
{
    for (const auto& component : _Entity.m_Components)
        if (component->m_Awoken && component->m_Enabled && !component->m_DestroyQueued)
            component->OnDisable();
    for (std::size_t i = 0; i < _Entity.GetChildCount(); ++i)
        if (Entity* child = _Entity.GetChild(i); child->IsActiveSelf())
            DisableTree(*child);
}

void Scene::Awake(Component& _Component)
{
    if (_Component.m_Awoken)
        return;
    // Set before the call-back, so that a walk of the same tree started from inside Awake cannot
    // enter the component in the lists twice. The order of waking is the order in the lists, and
    // so the order of the step calls.
    _Component.m_Awoken = true;
    if (_Component.m_TickFlags & TICK_FIXED_UPDATE)
        m_FixedUpdates.push_back(&_Component);
    if (_Component.m_TickFlags & TICK_UPDATE)
        m_Updates.push_back(&_Component);
    if (_Component.m_TickFlags & TICK_LATE_UPDATE)
        m_LateUpdates.push_back(&_Component);
    m_PendingStarts.push_back(&_Component);
    // Counts every queuing and is not lowered here, so RunStarts notices a new entry even if the
    // list's length is the same as before.
    ++m_StartsQueued;
    _Component.Awake();
}

void Scene::AwakeTree(Entity& _Entity)
{
    // Asked again at each level, since an Awake further up may have switched this entity off.
    if (!_Entity.IsActiveInHierarchy())
        return;
    // Awake may add components or children: walk by index, re-reading the sizes.
    for (std::size_t i = 0; i < _Entity.m_Components.size(); ++i)
        Awake(*_Entity.m_Components[i]);
    for (std::size_t i = 0; i < _Entity.m_Children.size(); ++i)
        AwakeTree(*_Entity.m_Children[i]);
}

// ---------------------------------------------------------------------------------------------------
// The frame loop

bool Scene::HasStartsToRun() const
{
    for (const Component* component : m_PendingStarts)
        if (component && !component->m_DestroyQueued && !component->m_Started &&
            component->IsActiveAndEnabled())
            return true;
    return false;
}

void Scene::RunStarts()
{
    // Most frames only components on inactive objects wait: no call-back runs, so none can go away under
    // the walk, and the list is only thinned. Until something they wait on changes, they are not even
    // looked at (a destruction changes the tree, so none is left in the list to thin).
    const StartsState state{m_TreeGeneration, m_EnableChanges, m_StartsQueued};
    if (state == m_IdleStarts)
        return;
    if (!HasStartsToRun())
    {
        std::erase_if(m_PendingStarts, [](const Component* _Component)
                      { return !_Component || _Component->m_DestroyQueued || _Component->m_Started; });
        // No call-back has run since the state was taken, so it still describes the list. The next
        // frame with an equal state returns at once.
        m_IdleStarts = state;
        return;
    }
    std::vector<Component*> pending;
    pending.swap(m_PendingStarts);
    std::vector<Handle<Component>> waiting;
    std::vector<Handle<Component>> toStart;
    // All pointers become handles before the first Start runs, because any Start may free a
    // component further along. An empty entry gives an empty handle and is skipped.
    for (Component* component : pending)
        toStart.emplace_back(component);
    for (const Handle<Component>& handle : toStart)
    {
        Component* component = handle.Get();
        if (!component || component->m_DestroyQueued || component->m_Started)
            continue;
        if (!component->IsActiveAndEnabled())
        {
            // Goes back into the list after those that awoke during this pass, so it also starts
            // after them.
            waiting.push_back(handle);
            continue;
        }
        component->m_Started = true;
        component->Start();
    }
    // Components that awoke during the starts, or are still inactive, start in a later frame.
    for (const Handle<Component>& handle : waiting)
        if (Component* component = handle.Get())
            m_PendingStarts.push_back(component);
}

void Scene::RunStep(std::vector<Component*>& _List, unsigned _Flag)
{
    // Components added during the walk join the next one; destroyed ones stay in place until the sweep
    // (those destroyed at once leave an empty entry).
    const std::size_t count = _List.size();
    // While this is above 0, DropFromLists blanks entries and does not erase them. Erasing index 1
    // while the walk is at index 2 would slide the entry from 3 to 2, where the walk has already
    // been, and leave the count one too high.
    ++m_StepDepth;
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = _List[i];
        // An entity queued for destruction is as good as gone, like a component queued on its own.
        if (!component || component->m_DestroyQueued || component->GetEntity().IsDestroyQueued() ||
            !component->m_Started || !component->IsActiveAndEnabled())
            continue;
        switch (_Flag)
        {
        case TICK_FIXED_UPDATE:
            component->FixedUpdate();
            break;
        case TICK_UPDATE:
            component->Update();
            break;
        case TICK_LATE_UPDATE:
            component->LateUpdate();
            break;
        default:
            break;
        }
    }
    // Steps can nest, so the blanked entries are removed only when the outermost walk is over.
    if (--m_StepDepth == 0 && m_ListsDirty)
        SweepLists();
}

void Scene::Tick(float _Dt)
{
    // While this is set, LoadSceneNow postpones the load. It stays set through DestroyQueued, so a
    // load asked for by a destruction call-back waits too and is picked up below.
    m_Ticking = true;
    m_Input.Sample();
    const int fixedSteps = m_Time.BeginFrame(_Dt);
    // Starts come before the steps because RunStep passes over components that have not started.
    // One that awakes during a step gets its Start, and its first step call, in a later frame.
    RunStarts();
    // The count may be 0, in which case the frame has no fixed update or physics step but still
    // one update. FixedUpdate comes before the physics step, so what it changes counts in that
    // same step.
    for (int step = 0; step < fixedSteps; ++step)
    {
        m_Time.BeginFixedStep();
        RunStep(m_FixedUpdates, TICK_FIXED_UPDATE);
        m_Physics.Step(Time::c_FixedDeltaTime);
    }
    m_Time.EndFixedSteps();
    RunStep(m_Updates, TICK_UPDATE);
    m_Routines.Tick();
    RunStep(m_LateUpdates, TICK_LATE_UPDATE);
    DestroyQueued();
    m_Ticking = false;
    if (!m_PendingLoad.empty())
    {
        // Emptied before the load, as a moved-from string has no specified content and a name left
        // behind would load the scene again next frame.
        const std::string name = std::move(m_PendingLoad);
        m_PendingLoad.clear();
        LoadSceneNow(name);
    }
}

// ---------------------------------------------------------------------------------------------------
// Removal

void Scene::DestroyQueued()
{
    // Destruction call-backs may queue more destructions: run them all first, then sweep the tick lists
    // once, then free the objects.
    std::vector<Handle<Component>> deadComponents;
    std::vector<Handle<Entity>> deadEntities;
    // Each round takes both queues into local lists, so call-backs can queue more without
    // disturbing the loops. It repeats until a round leaves nothing new.
    while (!m_EntitiesToDestroy.empty() || !m_ComponentsToDestroy.empty())
    {
        std::vector<Handle<Component>> components;
        components.swap(m_ComponentsToDestroy);
        for (const Handle<Component>& component : components)
            if (Component* alive = component.Get(); alive && !alive->m_DestroyCalled)
            {
                CallOnDestroy(*alive);
                deadComponents.push_back(component);
            }
        std::vector<Handle<Entity>> entities;
        entities.swap(m_EntitiesToDestroy);
        for (const Handle<Entity>& entity : entities)
            if (Entity* alive = entity.Get())
            {
                CallOnDestroy(*alive);
                deadEntities.push_back(entity);
            }
    }
    if (deadComponents.empty() && deadEntities.empty())
        return;
    // A destruction call-back may have added components to a dying entity: they go with it, so take them
    // off the tick lists and end their routines too.
    for (const Handle<Entity>& entity : deadEntities)
        if (Entity* alive = entity.Get())
            VisitTree(*alive,
                      [this](Entity& _Each)
                      {
                          for (const auto& component : _Each.m_Components)
                              if (!component->m_DestroyCalled)
                              {
                                  component->m_DestroyQueued = true;
                                  MarkComponentChanged(*component);
                                  m_Routines.StopAll(component.get());
                              }
                      });
    // Must come before anything is freed, because the sweep reads a flag inside each listed
    // component.
    SweepLists();
    // Components go before entities, while the entity that owns them can still be reached.
    for (const Handle<Component>& component : deadComponents)
        if (Component* alive = component.Get())
            RemoveComponent(*alive);
    // Freeing an entity frees its descendants. If a parent and its child were both queued and the
    // parent goes first, the child's handle then reads as none and is skipped.
    for (const Handle<Entity>& entity : deadEntities)
        if (Entity* alive = entity.Get())
            alive->DetachFromParent().reset();
}

void Scene::CallOnDestroy(Component& _Component)
{
    if (!_Component.m_DestroyQueued)
    {
        _Component.m_DestroyQueued = true;
        MarkComponentChanged(_Component);
    }
    if (_Component.m_DestroyCalled)
        return;
    _Component.m_DestroyCalled = true;
    _Component.StopListening();
    m_Routines.StopAll(&_Component);
    if (_Component.m_Awoken)
        _Component.OnDestroy();
    m_Routines.StopAll(&_Component); // in case OnDestroy started one
}

void Scene::CallOnDestroy(Entity& _Entity)
{
    QueueDestruction(_Entity);
    _Entity.StopListening();
    std::vector<Handle<Component>> components;
    for (const auto& component : _Entity.m_Components)
        components.emplace_back(component.get());
    for (const Handle<Component>& component : components)
        if (Component* alive = component.Get())
            CallOnDestroy(*alive);
    std::vector<Handle<Entity>> children;
    for (const auto& child : _Entity.m_Children)
        children.emplace_back(child.get());
    for (const Handle<Entity>& child : children)
        if (Entity* alive = child.Get())
            CallOnDestroy(*alive);
}

// Frees the component, so it must already be off the tick lists and its OnDestroy must have run.
// The reference is dead after the erase.
void Scene::RemoveComponent(Component& _Component)
{
    auto& components = _Component.GetEntity().m_Components;
    auto it = std::find_if(components.begin(), components.end(),
                           [&_Component](const auto& _Each) { return _Each.get() == &_Component; });
    // Marked before it goes, while its type can still be asked.
    MarkComponentChanged(_Component);
    if (it != components.end())
        components.erase(it);
}

// Reads a flag in each component, so every entry must be empty or point to a living object.
void Scene::SweepLists()
{
    m_ListsDirty = false;
    const auto dead = [](const Component* _Component) { return !_Component || _Component->m_DestroyQueued; };
    std::erase_if(m_FixedUpdates, dead);
    std::erase_if(m_Updates, dead);
    std::erase_if(m_LateUpdates, dead);
    std::erase_if(m_PendingStarts, dead);
}

// Does not wait for the end of the frame: the subtree is gone on return. The handle is needed
// because a destruction call-back may already have freed the entity.
void Scene::DestroyImmediate(Entity& _Entity)
{
    const Handle<Entity> handle(&_Entity);
    CallOnDestroy(_Entity);
    if (Entity* alive = handle.Get())
    {
        DropFromLists(*alive);
        alive->DetachFromParent().reset();
    }
}

// Gathers the addresses of all components in the subtree and removes them from the lists by
// comparing pointers, whatever their flags say. This must happen before the subtree is freed.
void Scene::DropFromLists(Entity& _Entity)
{
    std::vector<const Component*> dead;
    VisitTree(_Entity,
              [&dead](Entity& _Each)
              {
                  for (const auto& component : _Each.m_Components)
                      dead.push_back(component.get());
              });
    const auto isDead = [&dead](const Component* _Component)
    { return std::find(dead.begin(), dead.end(), _Component) != dead.end(); };
    for (std::vector<Component*>* list : {&m_FixedUpdates, &m_Updates, &m_LateUpdates, &m_PendingStarts})
    {
        if (m_StepDepth > 0)
        {
            // A walk is reading these lists by index: empty the entries, sweep once it is over.
            for (Component*& entry : *list)
                if (entry && isDead(entry))
                {
                    entry = nullptr;
                    m_ListsDirty = true;
                }
        }
        else
            std::erase_if(*list, isDead);
    }
}

// ---------------------------------------------------------------------------------------------------
// Loading

void Scene::Unload()
{
    // Destruction call-backs may make new objects; they go with the rest.
    for (int pass = 0; pass < 8 && !m_Roots.empty(); ++pass)
    {
        for (const auto& root : m_Roots)
            Destroy(*root);
        DestroyQueued();
    }
    m_PendingAwakes.clear();
    m_Ids.clear();
    m_Routines.Clear();
}

// During a tick, true means only that the load was postponed; otherwise it is the builder's own
// answer. The old content is gone before the builder is looked for, so without one the scene is
// left empty under the new name.
bool Scene::LoadSceneNow(const std::string& _Name)
{
    // Inside a frame the caller's own object would be freed under it: wait for the end of the frame.
    if (m_Ticking)
    {
        LoadScene(_Name);
        return true;
    }
    Unload();
    m_Name = _Name;
    ++m_LoadCount;
    if (!m_Builder)
    {
        Log::Error("Scene '" + _Name + "' cannot be loaded: no scene builder was given to the engine.");
        return false;
    }
    BeginBuild();
    const bool built = m_Builder(*this, _Name);
    // Runs even if the builder reported failure: it closes the build opened above, and whatever
    // was made still awakes.
    EndBuild();
    return built;
}

void Scene::Quit()
{
    ForEachEntity(
        [](Entity& _Entity)
        {
            // Walked by index with the count read again, since a call-back may add components.
            // Having awoken is the only condition, so components that are disabled or inactive by
            // now are told as well.
            for (std::size_t i = 0; i < _Entity.GetComponentCount(); ++i)
                if (Component* component = _Entity.GetComponentAt(i); component->HasAwoken())
                    component->OnApplicationQuit();
        });
}

} // namespace engine
