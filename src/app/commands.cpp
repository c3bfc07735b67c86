// The three button commands, the name completion they use, and the operations a hosting
// program drives the window with.

#include "app/event_guard.h"
#include "app/quorvane.h"
#include "completion/library_completion.h"
#include "toolkit/TextField.h"

namespace qv {

void quorvane::actionPerformed(const std::string& command)
{
    // The command string decides, never the label: " SEARCH " answers to " Search ".
    guardEvent("the command", [&] {
        if (command == " Search ")
            searchCommand();
        if (command == "Doc Path")
            docPathCommand();
        if (command == "Clear")
            clearCommand();
    });
}

void quorvane::searchCommand()
{
    const std::string typed = name->text8();
    if (loadTxt(typed))
        name->setText8(library_ ? searchedClassName(startAt, typed, *library_) : startAt);
    else if (const auto completed = completeThroughLibrary(typed))
        name->setText8(*completed);
    search();
}

std::optional<std::string> quorvane::completeThroughLibrary(const std::string& typed)
{
    return library_ ? completeFromLibrary(*library_, typed) : std::nullopt;
}

void quorvane::docPathCommand()
{
    docpath = name->text8();
    name->setText8("");
    name->setFocus();
}

void quorvane::clearCommand()
{
    name->setText8("");
    searchFor->setText8("");
    name->setFocus();
}

bool quorvane::loadTxt(const std::string& s)
{
    std::optional<std::string> completed = completeClassName(*pathsData, s);
    if (!completed)
        return false;
    startAt = std::move(*completed);
    return true;
}

void quorvane::autoStart(const std::string& text)
{
    guardEvent("the look-up asked for by the host", [&] {
        startAt.clear();
        // The table's name as it stands (no Swing rewrite here), unless the library lacks it.
        std::string className;
        if (loadTxt(text))
            className = library_ ? presentOrLibraryClass(startAt, text, *library_) : startAt;
        else
            className = completeThroughLibrary(text).value_or(std::string());
        searchFor->setText8("");
        name->setText8(className);
        if (!className.empty())
            search();
    });
}

std::string quorvane::getSelection() const
{
    return {};
}

void quorvane::showIt()
{
    setVisible(true);
}

void quorvane::hideIt()
{
    setVisible(false);
}

}  // namespace qv
