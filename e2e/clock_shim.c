/* Loaded into a program under test (LD_PRELOAD) to set its clock: the wall clock reads
 * as the test's variable QUORVANE_E2E_CLOCK says, the local time of the run's TZ:
 *   YYYY-MM-DD [HH:MM[:SS]]        from that time on, the clock running (noon when no
 *                                  time is given)
 *   YYYY-MM-DD [HH:MM[:SS]] fixed  standing at that time
 * It answers the wall-clock calls of both the 64-bit and the 32-bit C library
 * (clock_gettime, time, gettimeofday, and the 32-bit library's 64-bit-time forms that
 * Wine's 32-bit loader calls); the other clocks (monotonic, process time) pass through,
 * so that waits and time limits keep their length. Without the variable, or with one it
 * cannot read, the clock is the machine's. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>

/* What the variable asked for, worked out at the first call. */
static int set_up = 0;
static int clock_set = 0;
static int fixed = 0;
static int64_t wanted_seconds = 0;
/* For a running clock: added to the machine's time. */
static int64_t offset_seconds = 0;

/* The machine's wall clock, in seconds and nanoseconds, from the next library. */
#if defined(__i386__)
struct time64 {
  int64_t seconds;
  int32_t nanoseconds;
  int32_t padding;
};
typedef int (*ClockGettime64)(clockid_t, struct time64*);
#endif
typedef int (*ClockGettime)(clockid_t, struct timespec*);

static int real_clock(clockid_t clock, int64_t* seconds, int64_t* nanoseconds) {
#if defined(__i386__)
  static ClockGettime64 real = NULL;
  if (real == NULL) real = (ClockGettime64)dlsym(RTLD_NEXT, "__clock_gettime64");
  if (real != NULL) {
    struct time64 now;
    const int result = real(clock, &now);
    *seconds = now.seconds;
    *nanoseconds = now.nanoseconds;
    return result;
  }
#endif
  static ClockGettime real_32 = NULL;
  if (real_32 == NULL) real_32 = (ClockGettime)dlsym(RTLD_NEXT, "clock_gettime");
  struct timespec now;
  const int result = real_32(clock, &now);
  *seconds = now.tv_sec;
  *nanoseconds = now.tv_nsec;
  return result;
}

static void set_up_clock(void) {
  if (set_up) return;
  set_up = 1;
  const char* value = getenv("QUORVANE_E2E_CLOCK");
  if (value == NULL) return;
  struct tm local;
  memset(&local, 0, sizeof local);
  local.tm_hour = 12;
  const int got = sscanf(value, "%d-%d-%d %d:%d:%d", &local.tm_year, &local.tm_mon,
                         &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec);
  if (got < 3) return;
  fixed = strstr(value, "fixed") != NULL;
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  local.tm_isdst = -1;
  const time_t wanted = mktime(&local);
  if (wanted == (time_t)-1) return;
  int64_t seconds = 0, nanoseconds = 0;
  if (real_clock(CLOCK_REALTIME, &seconds, &nanoseconds) != 0) return;
  wanted_seconds = wanted;
  offset_seconds = wanted_seconds - seconds;
  clock_set = 1;
}

static int is_wall_clock(clockid_t clock) {
  return clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE;
}

/* The clock `clock` as the program is to see it. */
static int clock_now(clockid_t clock, int64_t* seconds, int64_t* nanoseconds) {
  set_up_clock();
  const int result = real_clock(clock, seconds, nanoseconds);
  if (result != 0 || !clock_set || !is_wall_clock(clock)) return result;
  if (fixed) {
    *seconds = wanted_seconds;
    *nanoseconds = 0;
  } else {
    *seconds += offset_seconds;
  }
  return 0;
}

int clock_gettime(clockid_t clock, struct timespec* now) {
  int64_t seconds = 0, nanoseconds = 0;
  const int result = clock_now(clock, &seconds, &nanoseconds);
  now->tv_sec = (time_t)seconds;
  now->tv_nsec = (long)nanoseconds;
  return result;
}

time_t time(time_t* now) {
  int64_t seconds = 0, nanoseconds = 0;
  if (clock_now(CLOCK_REALTIME, &seconds, &nanoseconds) != 0) return (time_t)-1;
  if (now != NULL) *now = (time_t)seconds;
  return (time_t)seconds;
}

int gettimeofday(struct timeval* now, void* zone) {
  (void)zone;
  int64_t seconds = 0, nanoseconds = 0;
  if (clock_now(CLOCK_REALTIME, &seconds, &nanoseconds) != 0) return -1;
  now->tv_sec = (time_t)seconds;
  now->tv_usec = (suseconds_t)(nanoseconds / 1000);
  return 0;
}

#if defined(__i386__)
struct timeval64 {
  int64_t seconds;
  int64_t microseconds;
};

int __clock_gettime64(clockid_t clock, struct time64* now) {
  int64_t seconds = 0, nanoseconds = 0;
  const int result = clock_now(clock, &seconds, &nanoseconds);
  now->seconds = seconds;
  now->nanoseconds = (int32_t)nanoseconds;
  now->padding = 0;
  return result;
}

int64_t __time64(int64_t* now) {
  int64_t seconds = 0, nanoseconds = 0;
  if (clock_now(CLOCK_REALTIME, &seconds, &nanoseconds) != 0) return -1;
  if (now != NULL) *now = seconds;
  return seconds;
}

int __gettimeofday64(struct timeval64* now, void* zone) {
  (void)zone;
  int64_t seconds = 0, nanoseconds = 0;
  if (clock_now(CLOCK_REALTIME, &seconds, &nanoseconds) != 0) return -1;
  if (now != NULL) {
    now->seconds = seconds;
    now->microseconds = nanoseconds / 1000;
  }
  return 0;
}
#endif
