#pragma once
// How many cores this process may run on: its CPU affinity (taskset, cgroups' cpusets), not
// every core of the machine. At least 1.

namespace engine {

unsigned usableCores();

}  // namespace engine
