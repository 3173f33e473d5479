/*
 * Defines the dump command. It reads one table file, given as a file or a stream, and prints the
 * whole table in the text, csv or json format chosen with --format. The exit status comes from
 * finishStandardOutput.
 */
#include "cli/ArgumentParser.h"
#include "cli/Commands.h"
#include "cli/StandardOutput.h"
#include "data/TableFile.h"
#include "data/TableOutput.h"

#include <cstdio>

namespace quillby::cli {

namespace {

constexpr Option kDumpOptions[] = {
    {"--format", "text|csv|json", "text: an aligned table; csv: RFC 4180 in UTF-8; json"},
};

int runDump(const ArgumentParser& parser, const Environment&) {
    const OutputFormat format = parser.format();
    const std::string file = parser.onePositional("FILE");
    const Table table = readTableFile(file, InputKind::FileOrStream);
    printTable(TableSelection::whole(table), format, writeStandardOutput);
    return finishStandardOutput();
}

} // namespace

const Command kDumpCommand{
    "dump", "FILE", "Prints any table file: Quillby's own, an \"Airport.cds\", binary or XML",
    kDumpOptions, runDump};

} // namespace quillby::cli
