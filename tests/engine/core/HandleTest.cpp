/*
 * Checks when a handle stops reading as its object. Handles to entities and components are taken,
 * the objects are destroyed, unloaded or lose their scene, and the handles are asked again.
 * Destroy alone changes nothing; the handles read as none once EndFrame has ticked the scene. The
 * remaining tests cover conversion to base types and comparison.
 */
#include "engine/core/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using engine::Component;
using engine::Entity;
using engine::Handle;
using engine::Scene;

namespace
{

class Marker : public Component
{
public:
    int m_Value = 7;
};

class SpecialMarker : public Marker
{
};

// Puts the Component part at a non-zero offset, so a handle that forgot to adjust the address shows.
class Interest
{
public:
    virtual ~Interest() = default;
    virtual int Weight() const { return m_Weight; }
    int m_Weight = 3;
};

// The order of the bases matters: with Interest first, its data lies ahead of the Marker part.
// With Marker first, an unadjusted address could pass unnoticed.
class Mixed : public Interest, public Marker
{
};

class HandleTest : public testing::Test
{
protected:
    void EndFrame() { m_Scene.Tick(0.02f); }

    Scene m_Scene;
};

TEST_F(HandleTest, ReadsAsNoneOnlyAfterTheEndOfFrameDestruction)
{
    Entity& entity = m_Scene.CreateEntity("bag");
    Marker& marker = entity.AddComponent<Marker>();
    const Handle<Entity> entityHandle(&entity);
    const Handle<Marker> markerHandle(&marker);

    entity.Destroy();
    // Destruction is only queued so far, so both handles still give the live object.
    EXPECT_EQ(entityHandle.Get(), &entity);
    EXPECT_EQ(markerHandle.Get(), &marker);
    EXPECT_TRUE(markerHandle);

    EndFrame();
    EXPECT_FALSE(entityHandle);
    EXPECT_FALSE(markerHandle);
    EXPECT_EQ(markerHandle.Get(), nullptr);
    // Called by name to look at the bare pointer; on a dead handle it is null, so using a member
    // through it would be undefined behaviour.
    EXPECT_EQ(markerHandle.operator->(), nullptr);
    EXPECT_TRUE(markerHandle == nullptr);
}

TEST_F(HandleTest, ReadsAsNoneWhenAnAncestorIsDestroyed)
{
    Entity& grandparent = m_Scene.CreateEntity("grandparent");
    Entity& parent = m_Scene.CreateEntity("parent", &grandparent);
    Entity& child = m_Scene.CreateEntity("child", &parent);
    const Handle<Entity> childHandle(&child);
    const Handle<Marker> markerHandle(&child.AddComponent<Marker>());
    const Handle<Entity> grandparentHandle(&grandparent);

    // The middle of the chain is destroyed: child and its marker go with it, while grandparent
    // stays and loses its only child.
    parent.Destroy();
    EndFrame();
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(markerHandle);
    EXPECT_TRUE(grandparentHandle);
    EXPECT_EQ(grandparent.GetChildCount(), 0u);
}

TEST_F(HandleTest, ReadsAsNoneAfterUnloadAndAfterTheSceneIsGone)
{
    const Handle<Marker> unloaded(&m_Scene.CreateEntity("a").AddComponent<Marker>());
    m_Scene.Unload();
    EXPECT_FALSE(unloaded);

    // Declared outside the block so that it is still there to be asked after the scene has been
    // destroyed.
    Handle<Entity> outlived;
    {
        Scene scene;
        outlived = &scene.CreateEntity("b");
        EXPECT_TRUE(outlived);
    }
    EXPECT_FALSE(outlived);
}

TEST_F(HandleTest, WorksThroughDerivedTypesAtAnyOffset)
{
    Entity& entity = m_Scene.CreateEntity("entity");
    SpecialMarker& special = entity.AddComponent<SpecialMarker>();
    Mixed& mixed = entity.AddComponent<Mixed>();

    const Handle<SpecialMarker> specialHandle(&special);
    const Handle<Marker> asBase = specialHandle;
    const Handle<Component> asComponent = specialHandle;
    EXPECT_EQ(asBase.Get(), &special);
    EXPECT_EQ(asComponent.Get(), &special);

    const Handle<Mixed> mixedHandle(&mixed);
    const Handle<Marker> mixedAsMarker = mixedHandle;
    EXPECT_EQ(mixedHandle.Get(), &mixed);
    // The cast moves the address to the Marker part, so this fails if the conversion between
    // handles merely copied the address of the Mixed object.
    EXPECT_EQ(mixedAsMarker.Get(), static_cast<Marker*>(&mixed));
    EXPECT_EQ(mixedHandle->Weight(), 3);
    EXPECT_EQ(mixedAsMarker->m_Value, 7);

    entity.Destroy();
    EndFrame();
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(asComponent);
    EXPECT_FALSE(mixedHandle);
    EXPECT_FALSE(mixedAsMarker);
    // Taken from a dead handle, a handle is none from the start.
    const Handle<Marker> late = specialHandle;
    EXPECT_FALSE(late);
}

TEST_F(HandleTest, ComparesByTheObjectItReadsAs)
{
    Entity& a = m_Scene.CreateEntity("a");
    Entity& b = m_Scene.CreateEntity("b");
    Handle<Entity> first(&a);
    const Handle<Entity> again(&a);
    const Handle<Entity> other(&b);
    const Handle<Entity> none;

    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first == other);
    EXPECT_TRUE(first == &a);
    EXPECT_FALSE(none);

    b.Destroy();
    EndFrame();
    EXPECT_TRUE(other == none); // a destroyed object counts as none

    // Reset empties this one handle and leaves the entity alone, so again still reads as a.
    first.Reset();
    EXPECT_FALSE(first);
    EXPECT_TRUE(again);
}

} // namespace
