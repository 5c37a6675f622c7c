#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/check_probes.h"
#include "platform/files/host_file.h"

namespace engine {

// Decoding every picture is most of the checker's work, and each picture
// stands alone: helper threads decode them while the checker goes on reading
// the game. The findings keep the place in the report that they would have
// had if each picture had been decoded where the checker met it.
class PictureProbeQueue {
 public:
  struct Fault {
    size_t position = 0;  // the number of findings before it
    std::string name;     // as the game names the picture
    ProbeFault fault;
  };

  // The probes' PictureFault must allow several calls at once.
  PictureProbeQueue(CheckProbes& probes, unsigned helpers);
  ~PictureProbeQueue();
  PictureProbeQueue(const PictureProbeQueue&) = delete;
  PictureProbeQueue& operator=(const PictureProbeQueue&) = delete;

  void Add(std::string name, platform::HostFile file, size_t position);
  // Waits until every picture added is decoded (the calling thread helps),
  // then gives the faults in the order the pictures were added.
  std::vector<Fault> Finish();

 private:
  struct Job {
    std::string name;
    platform::HostFile file;
    size_t position = 0;
    std::optional<ProbeFault> fault;
  };
  void Work();
  // Decodes the next job not yet taken; false when there is none.
  bool DoOne(std::unique_lock<std::mutex>& lock);

  CheckProbes& probes_;
  std::mutex mutex_;
  std::condition_variable added_;
  std::condition_variable done_;
  std::vector<Job> jobs_;
  size_t next_ = 0;
  size_t finished_ = 0;
  bool closed_ = false;
  int waiting_ = 0;  // helpers asleep: only they need waking
  std::vector<std::thread> helpers_;
};

}  // namespace engine
