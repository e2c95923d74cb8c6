#include "Application/Commands.h"

#include <algorithm>

const std::vector<eCommand>& allCommands()
{
    static const std::vector<eCommand> commands = [] {
        std::vector<eCommand> all;
        for (const auto& subject : {logCommands(), projectCommands(), desktopCommands(), toolCommands()})
            all.insert(all.end(), subject.begin(), subject.end());
        return all;
    }();
    return commands;
}

const eCommand* findCommand(int id)
{
    const std::vector<eCommand>& commands = allCommands();
    const auto found =
        std::find_if(commands.begin(), commands.end(), [id](const eCommand& each) { return each.id == id; });
    return found == commands.end() ? nullptr : &*found;
}
