#pragma once
// Whether this build may start threads: a web build has them only when built for a cross-origin
// isolated page (emscripten's pthreads); there, work that would go to a thread runs on the caller's.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define CURBSIDE_THREADS 0
#else
#define CURBSIDE_THREADS 1
#endif
