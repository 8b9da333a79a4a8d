// Prints what screen readers are told of each result and of its caption, one
// tab-separated line each, for tests that listen to the running program:
//   caption <window> <control> <spoken name>
//   result <window> <label> <spoken name>

#include "model/spoken.h"
#include "model/layout.h"

#include <cstdio>

int main() {
    using namespace kvamel::model;
    for (const window_layout* l : layouts())
        for (const result& r : l->results) {
            std::printf("caption\t%s\t%s\t%s\n", l->name, r.named_by, spoken_caption(*l, r.named_by).c_str());
            std::printf("result\t%s\t%s\t%s\n", l->name, r.label, spoken_result_name(*l, r.label).c_str());
        }
}
