// What new elements take from the running engine: the models of its library and the numbers of
// their default names "Object%d". The engine installs its sources at start-up and removes them at
// shutdown; without them an element has no library model and names are numbered by a counter of
// the process.
#pragma once

#include <string_view>

namespace tess {

class MODEL;

class ELEMENT_SOURCES {
public:
    virtual ~ELEMENT_SOURCES() = default;
    // The library model of that name; null when there is none.
    virtual MODEL* find_model(std::string_view name) = 0;
    virtual int next_name_number() = 0;
};

// Makes `sources` those of the running engine; null removes them.
void install_element_sources(ELEMENT_SOURCES* sources);

// From the installed sources, or the fallbacks above.
MODEL* library_model(std::string_view name);
int next_name_number();

}  // namespace tess
