// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "Background.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Background {

namespace {

int reportTo = -1;

[[noreturn]] void waitForStatus(int from, pid_t child)
{
    unsigned char status = 1;
    ssize_t got = 0;
    do
        got = read(from, &status, 1);
    while (got < 0 && errno == EINTR);
    if (got == 1)
        _exit(status);
    int ended = 0;
    while (waitpid(child, &ended, 0) < 0 && errno == EINTR)
        ;
    _exit(WIFEXITED(ended) ? WEXITSTATUS(ended) : 1);
}

} // namespace

bool Prepare()
{
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (child > 0) {
        close(ends[1]);
        waitForStatus(ends[0], child);
    }
    close(ends[0]);
    // Away from the terminal's session: closing it must not end the clipboard's owner.
    setsid();
    reportTo = ends[1];
    return true;
}

void ReportStatus(int status)
{
    if (reportTo < 0)
        return;
    fflush(stdout);
    fflush(stderr);
    const unsigned char byte = static_cast<unsigned char>(status);
    while (write(reportTo, &byte, 1) < 0 && errno == EINTR)
        ;
    close(reportTo);
    reportTo = -1;
    // Whoever reads our output must not wait for the background's end.
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere >= 0) {
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
}

} // namespace Background
