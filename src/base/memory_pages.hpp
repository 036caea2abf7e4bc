// Large memory pages for the decoded database.
#pragma once

namespace turvane::base {

// The database decodes into some 70 MB of records at start-up; on a machine where every fresh
// 4 KB page costs a fault, that alone takes longer than the user should wait. When the C
// library has not been told already, this asks it for large pages (GLIBC_TUNABLES
// glibc.malloc.hugetlb=1) by starting the program once more with the setting; it returns
// only when that is not possible, and the program then runs as it is. Call it first in main.
// TURVANE_SMALL_PAGES=1 (or a hugetlb setting of the user's own) leaves the process alone.
void use_large_memory_pages(char** argv);

}  // namespace turvane::base
