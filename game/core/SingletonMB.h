#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

// Base of every manager and screen: T exists once in the loaded scene and is reached through Instance.
// The per-type state is static and outlives scene loads: after a reload the cached object reads as
// destroyed and the next lookup finds the new scene's one. It takes no lock: the game runs on the one
// thread of the frame loop, so nothing else can look up or replace the cached object meanwhile.
template <class T> class SingletonMB : public engine::Component
{
public:
    // The one live T of the loaded scene, or none; a missing instance is never created.
    static T* Instance()
    {
        if (!Cached())
        {
            engine::Scene* scene = engine::Scene::Loaded();
            Cached() = scene ? scene->FindObjectOfType<T>() : nullptr;
            if (scene && scene->FindObjectsOfType<T>().size() > 1)
            {
                engine::Log::Warning("There is more than one manager of this type in this scene : " +
                                     engine::TypeNameOf<T>());
                return Cached().Get();
            }
        }
        return Cached().Get();
    }

    static void SetActive(bool _Active)
    {
        if (T* instance = Instance())
            instance->GetEntity().SetActive(_Active);
    }

    static bool IsQuitting() { return QuittingFlag(); }

    void OnApplicationQuit() override { QuittingFlag() = true; }
    void OnDestroy() override { OnDestroySpecific(); }
    // Clean-up for classes that leave their destruction step to this base.
    virtual void OnDestroySpecific() {}

private:
    static engine::Handle<T>& Cached()
    {
        static engine::Handle<T> s_Instance;
        return s_Instance;
    }
    static bool& QuittingFlag()
    {
        static bool s_IsQuitting = false;
        return s_IsQuitting;
    }
};
