/* A library that announces itself when a program loads it: it adds a line
   naming the process to "$HOME/module-loaded". Archives made by the tests
   carry it under the names of the game's own modules and library. */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

__attribute__((constructor)) static void Announce(void)
{
    const char* home = getenv("HOME");
    char path[4096];
    if (!home || snprintf(path, sizeof path, "%s/module-loaded", home) >= (int)sizeof path)
        return;
    FILE* file = fopen(path, "a");
    if (!file)
        return;
    fprintf(file, "loaded into pid %ld\n", (long)getpid());
    fclose(file);
}
