#include "game/game_job.h"

#include <exception>
#include <utility>

namespace kvorn {

GameJob::GameJob(Work work, QObject* parent) : QObject(parent) {
    thread_ = std::thread([this, work = std::move(work)] {
        // The work reports its own failures; anything else still ends the job.
        try {
            work(*this);
        } catch (const std::exception&) {
        }
        emit Finished();
    });
}

GameJob::~GameJob() {
    Cancel();
    if (thread_.joinable()) thread_.join();
}

}  // namespace kvorn
