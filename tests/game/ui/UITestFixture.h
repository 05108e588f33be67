#pragma once

// The game's screens as authored (content/prefabs/ui/Screens.json), built into a scene of their own,
// with test rules whose widgets show their value.

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/FSMManager.h"
#include "game/core/SaveManager.h"
#include "game/luggage/LuggageChara.h"
#include "game/luggage/RuleMap.h"
#include "game/ui/UIRule_Size.h"
#include "game/ui/UITypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bagcheck_test
{

// A kind whose value is one number: a piece passes when it has the rule's number. Its widgets are the
// size widgets, which show the number.
class NumberRule : public LuggageChara
{
public:
    std::shared_ptr<LuggageChara> Clone() const override { return std::make_shared<NumberRule>(*this); }
    void SetValue(int _Value) override { m_Value = _Value; }
    void GenerateSpecificValue(int _OkValue, bool _Ok) override { m_Value = _Ok ? _OkValue : _OkValue + 1; }
    void GenerateDefaultValue() override { m_Value = 0; }
    int GetValue() const override { return m_Value; }
    void GenerateValue(bool) override {}
    std::string GetStringValue() const override { return std::to_string(m_Value); }
    bool Evaluate(const LuggageChara& _Luggage) const override { return _Luggage.GetValue() == m_Value; }
    void InitUIRule(UIRule& _UIRule) const override
    {
        if (auto* widget = dynamic_cast<UIRule_Size*>(&_UIRule))
            widget->SetSize(m_Value);
    }

    int m_Value = 0;
};

// Records the three events of one screen type while it lives.
template <class T> class ViewEvents
{
public:
    ViewEvents()
        : m_Show(T::OnShow.Subscribe([this] { m_Log.push_back("OnShow"); })),
          m_Hide(T::OnHide.Subscribe([this] { m_Log.push_back("OnHide"); })),
          m_Finished(T::OnTransitionFinished.Subscribe([this] { m_Log.push_back("OnTransitionFinished"); }))
    {
    }
    ~ViewEvents()
    {
        T::OnShow.Unsubscribe(m_Show);
        T::OnHide.Unsubscribe(m_Hide);
        T::OnTransitionFinished.Unsubscribe(m_Finished);
    }
    ViewEvents(const ViewEvents&) = delete;
    ViewEvents& operator=(const ViewEvents&) = delete;

    int Count(const std::string& _Event) const
    {
        int count = 0;
        for (const std::string& entry : m_Log)
            count += entry == _Event ? 1 : 0;
        return count;
    }

    std::vector<std::string> m_Log;

private:
    engine::SubscriptionId m_Show;
    engine::SubscriptionId m_Hide;
    engine::SubscriptionId m_Finished;
};

class UITestFixture : public testing::Test
{
protected:
    static constexpr float c_Frame = 0.02f;

    UITestFixture()
    {
        // The authored screens hold components of every subsystem.
        RegisterGameTypes(m_Types);
        m_Library = std::make_unique<engine::ContentLibrary>(BAGCHECK_CONTENT_DIR, m_Types);
        m_Scene.SetStore(&m_Store);
        m_Scene.GetInput().SetScreenSize({1080.f, 1920.f});
    }

    engine::Prefab Template(const std::string& _Path)
    {
        engine::ContentError error;
        engine::Prefab prefab = m_Library->LoadTemplate(_Path, error);
        EXPECT_TRUE(prefab) << error.ToString();
        return prefab;
    }

    // The authored screens; with the managers, the phase machine starts the day at the first frame.
    engine::Entity& BuildScreens(bool _WithManagers = false)
    {
        if (_WithManagers)
        {
            engine::Entity& managers = m_Scene.CreateEntity("Managers");
            managers.AddComponent<SaveManager>();
            managers.AddComponent<FSMManager>();
        }
        engine::Entity* ui = Template("prefabs/ui/Screens").Instantiate(m_Scene);
        EXPECT_NE(ui, nullptr);
        return *ui;
    }

    std::shared_ptr<NumberRule> MakeRule(const std::string& _Key, int _Value)
    {
        auto rule = std::make_shared<NumberRule>();
        rule->m_SaveKey = _Key;
        rule->m_Value = _Value;
        rule->m_UIRule_StartDay = Template("prefabs/ui/rules/SizeStartDay");
        rule->m_UIRule_InGame = Template("prefabs/ui/rules/SizeInGame");
        return rule;
    }

    // Rules "A", "B", "C"... with the given values.
    RuleMap MakeRules(const std::vector<int>& _Values)
    {
        RuleMap rules;
        for (std::size_t i = 0; i < _Values.size(); ++i)
        {
            const std::string key(1, static_cast<char>('A' + i));
            rules.Add(key, MakeRule(key, _Values[i]));
        }
        return rules;
    }

    void Frames(int _Count)
    {
        for (int i = 0; i < _Count; ++i)
            m_Scene.Tick(c_Frame);
    }

    // A press and release at the middle of an element, in two frames.
    void TapOn(const engine::Entity& _Element)
    {
        const engine::Vec2 point =
            _Element.GetComponent<engine::RectTransform>()->GetCanvasRect().GetCenter();
        TapAt(point);
    }
    void TapAt(engine::Vec2 _Point)
    {
        m_Scene.GetInput().PressPrimary(_Point);
        m_Scene.Tick(c_Frame);
        m_Scene.GetInput().ReleasePrimary(_Point);
        m_Scene.Tick(c_Frame);
    }

    // The value shown by a size widget, or the entity's name when it is not one.
    static std::string Describe(const engine::Entity& _Entity)
    {
        if (const auto* widget = _Entity.GetComponent<UIRule_Size>())
            return widget->m_SizeText ? widget->m_SizeText->m_Text : "?";
        return _Entity.GetName();
    }
    static std::vector<std::string> DescribeChildren(const engine::Entity& _Parent)
    {
        std::vector<std::string> children;
        for (std::size_t i = 0; i < _Parent.GetChildCount(); ++i)
            children.push_back(Describe(*_Parent.GetChild(i)));
        return children;
    }

    engine::MemoryKeyValueStore m_Store;
    engine::TypeRegistry m_Types;
    std::unique_ptr<engine::ContentLibrary> m_Library;
    engine::Scene m_Scene;
};

} // namespace bagcheck_test
