// Every benchmark of the library in one run, printed as one table: each measurement
// beside the native control or a plain Win32 dialog doing the same job.
//
//   --quick      fewer rounds, to check that it runs (the figures are rougher)
//   --plain-all  also time the native tree's plain insertion of 10 000 and 100 000 rows
//                (it updates its scroll bar on every row: about 20 minutes more)
//   --only NAME  only one part: msgbox, progress or proptree
//   --max-rows N the property tree's largest size (default 1 000 000; the native tree
//                takes about two minutes to fill that many), measured beside a tenth of it
#include "bench_table.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    bench::Options options;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quick") {
            options.quick = true;
        } else if (arg == "--plain-all") {
            options.plainAll = true;
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--max-rows" && i + 1 < argc) {
            options.maxRows = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: mfc_utils_bench [--quick] [--plain-all] [--max-rows N] [--only msgbox|progress|proptree]\n");
            return 2;
        }
    }
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);

    bench::Table table;
    const struct {
        const char* name;
        void (*run)(bench::Table&, const bench::Options&);
    } parts[] = {{"msgbox", run_msgbox_bench}, {"progress", run_progress_bench}, {"proptree", run_proptree_bench}};
    for (const auto& part : parts) {
        if (only.empty() || only == part.name)
            part.run(table, options);
    }
    table.print();
    return 0;
}
