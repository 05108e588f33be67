#pragma once

#include "engine/content/Asset.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Prefab.h"

#include <memory>
#include <string>

namespace engine
{
class Entity;
class Random;
} // namespace engine
class UIRule;

// One checkable property of a piece of luggage, in one of two roles with the same data: a rule of the
// day (the value is the rule's parameter) or a characteristic of one piece (the value is what it has).
// The authored object of each kind is a shared, never-changed asset; working objects are copies.
class LuggageChara : public engine::Asset
{
public:
    void Visit(engine::FieldVisitor& _Visitor) override;

    // A working copy: every authored field and a value of its own.
    virtual std::shared_ptr<LuggageChara> Clone() const = 0;

    virtual void SetValue(int _Value) = 0;
    // A value that passes (_Ok) or fails the rule whose value is _OkValue.
    virtual void GenerateSpecificValue(int _OkValue, bool _Ok) = 0;
    // The value of a kind that is not among the day's rules.
    virtual void GenerateDefaultValue() = 0;
    virtual int GetValue() const = 0;
    virtual void GenerateValue(bool _Change) = 0;
    virtual std::string GetStringValue() const = 0;
    // Called on a rule with the luggage's characteristic of the same kind: true when it passes.
    virtual bool Evaluate(const LuggageChara& _Luggage) const = 0;
    virtual void InitUIRule(UIRule& _UIRule) const;
    // Whether a piece of this kind can hold _Value, for authored values; _Expected then says which it can.
    virtual bool CanHold(int /*_Value*/, std::string& /*_Expected*/) const { return true; }

    bool IsUnlocked() const;
    void UnlockChara() const;
    // A copy of the widget template as the last child of the UI container, filled with this rule.
    engine::Entity* CreateUIRule_StartDay(engine::Entity& _Parent) const;
    engine::Entity* CreateUIRule_InGame(engine::Entity& _Parent) const;

    bool m_IsUnlockAtStart = false;
    std::string m_SaveKey;
    engine::Prefab m_UnlockablePrefab;
    engine::Prefab m_UIRule_StartDay;
    engine::Prefab m_UIRule_InGame;

protected:
    // The draws of every kind go through the scene's one random source.
    static engine::Random& Random();

private:
    engine::Entity* CreateUIRule(const engine::Prefab& _Template, engine::Entity& _Parent) const;
};
