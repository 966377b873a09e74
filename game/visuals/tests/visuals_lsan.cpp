// Under LeakSanitizer: the font and sound libraries keep a few allocations of
// their own until the process ends; they are not the game's leaks.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libpulse.so\n";
}
