#include "cli/ArgumentParser.h"
#include "cli/Commands.h"
#include "cli/StandardOutput.h"
#include "cli/TableOutput.h"
#include "data/TableFile.h"

#include <cstdio>

namespace quillby::cli {

// dump [--format text|csv|json] FILE: prints any table file.
int runDump(const std::vector<std::string>& args) {
    ArgumentParser parser("dump", args);
    const OutputFormat format = parser.format();
    const std::string file = parser.onePositional("FILE");
    const Table table = readTableFile(file, InputKind::FileOrStream);
    printTable(TableSelection::whole(table), format,
               writeStandardOutput);
    return finishStandardOutput();
}

} // namespace quillby::cli
