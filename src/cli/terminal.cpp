#include "cli/terminal.h"

#include <iostream>
#include <memory>

#include "cli/output_status.h"

namespace kvorn {

// The standard output through a buffer that keeps the reason of a failed write.
struct Terminal::Streams {
    ReasonKeepingBuffer keeping{std::cout.rdbuf(), stdout};
    std::ostream out{&keeping};
};

Terminal::Terminal(std::vector<std::string> args)
    : args_(std::move(args)),
      streams_(std::make_unique<Streams>()),
      out_(&streams_->out),
      err_(&std::cerr),
      file_(stdout) {
    // The table comes out before each message, as it did from std::cout; and a flush that
    // fails there keeps its reason too.
    std::cerr.tie(out_);
}

Terminal::~Terminal() { std::cerr.tie(&std::cout); }

}  // namespace kvorn
