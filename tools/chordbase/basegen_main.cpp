// The build's chord-base generator: "chordbase generate" and nothing else,
// so that it links only the chord model.
#include "tools/chordbase/commands.h"

#include <QCoreApplication>

namespace chordbase {

const std::vector<Command> &commands()
{
    static const std::vector<Command> table{GenerateCommand};
    return table;
}

} // namespace chordbase

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return chordbase::runGenerate(QCoreApplication::arguments().mid(1));
}
