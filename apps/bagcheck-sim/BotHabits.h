#pragma once

// How carelessly the bot plays, beside its accuracy: a careful bot walks only where it means to go
// and pays the airport before it shops; a careless one does what a new player might do first.
struct BotHabits
{
    // In the upgrade phase, buy whatever can be bought before anything else.
    bool m_SpendFirst = false;
    // At the start of the day and of the upgrade phase, walk through every zone shown in random order,
    // stepping out again at once (also out of a paid zone mid-payment); on a tutorial day whatever is in
    // hand, on another day until a piece is.
    bool m_Wander = false;

    static BotHabits Careless() { return {true, true}; }
};
