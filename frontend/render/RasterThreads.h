#pragma once

namespace cs {

// The software rasteriser Xvfb and machines without a GPU use splits each frame's pixels among
// threads of its own, one for each CPU the process may run on, and waits for the last of them.
// Left to the scheduler, two of them often queue on one CPU while another sits idle through the
// whole frame, which doubles that frame's raster time (on 2 cores, a frame in ten); pinned to a
// CPU each, they cannot. Call once the GL context is made. Returns how many threads it pinned: none
// without such a driver, or when it runs more threads than the process has CPUs, where pinning would
// queue them for sure. A hint to one driver that changes nothing for any other.
int SpreadRasterThreads();

}  // namespace cs
