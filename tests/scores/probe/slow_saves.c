/* Preloaded into score savers by the score tests (LD_PRELOAD), it makes their file system behave
 * as a slow or a lockless one:
 *   PLIX_TEST_FSYNC_DELAY_MS=N  every fsync and fdatasync first sleeps N milliseconds;
 *   PLIX_TEST_NO_LOCKS=1        flock fails with ENOLCK, as on a file system without locks;
 *   PLIX_TEST_AT_FSYNC=COMMAND  the first fsync runs the shell command first (once, and not in
 *                               the command's own processes).
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static long delayMilliseconds(void) {
    const char* text = getenv("PLIX_TEST_FSYNC_DELAY_MS");
    return text != NULL ? strtol(text, NULL, 10) : 0;
}

static void beforeSync(void) {
    const char* command = getenv("PLIX_TEST_AT_FSYNC");
    if (command != NULL) {
        char* run = strdup(command);
        unsetenv("PLIX_TEST_AT_FSYNC");
        if (run != NULL && system(run) != 0) {
            /* the test looks at what the command left, not at its status */
        }
        free(run);
    }
    const long delay = delayMilliseconds();
    if (delay > 0) {
        struct timespec pause = {delay / 1000, (delay % 1000) * 1000000L};
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
    }
}

/* The next definition of a libc function, copied out of dlsym's object pointer (ISO C has no
 * conversion between the two kinds of pointer). */
static void nextDefinition(const char* name, void* function, size_t size) {
    void* symbol = dlsym(RTLD_NEXT, name);
    memcpy(function, &symbol, size);
}

int fsync(int fd) {
    beforeSync();
    int (*real)(int) = NULL;
    nextDefinition("fsync", &real, sizeof real);
    return real(fd);
}

int fdatasync(int fd) {
    beforeSync();
    int (*real)(int) = NULL;
    nextDefinition("fdatasync", &real, sizeof real);
    return real(fd);
}

int flock(int fd, int operation) {
    const char* noLocks = getenv("PLIX_TEST_NO_LOCKS");
    if (noLocks != NULL && noLocks[0] == '1') {
        errno = ENOLCK;
        return -1;
    }
    int (*real)(int, int) = NULL;
    nextDefinition("flock", &real, sizeof real);
    return real(fd, operation);
}
