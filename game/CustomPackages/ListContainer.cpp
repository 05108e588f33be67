/*
 * Joins the strings as they are, without quoting or escaping, into one bracketed line for
 * printing.
 */
#include "game/CustomPackages/ListContainer.h"

std::string ListContainer::ToString() const
{
    std::string text = "[";
    if (dataList)
    {
        for (std::size_t i = 0; i < dataList->size(); ++i)
        {
            if (i > 0)
                text += ", ";
            text += (*dataList)[i];
        }
    }
    text += "]";
    return text;
}
