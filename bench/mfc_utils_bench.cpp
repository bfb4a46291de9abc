// Every benchmark of the library in one run, printed as one table: each measurement
// beside the native control or a plain Win32 dialog doing the same job.
//
//   --quick      fewer rounds, to check that it runs (the figures are rougher)
//   --plain-all  also time the native tree's plain insertion of 10 000 and 100 000 rows
//                (it updates its scroll bar on every row: about 20 minutes more)
#include "bench_table.h"

#include <commctrl.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    bench::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quick") {
            options.quick = true;
        } else if (arg == "--plain-all") {
            options.plainAll = true;
        } else {
            std::fprintf(stderr, "usage: mfc_utils_bench [--quick] [--plain-all]\n");
            return 2;
        }
    }
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);

    bench::Table table;
    run_msgbox_bench(table, options);
    run_progress_bench(table, options);
    run_proptree_bench(table, options);
    table.print();
    return 0;
}
