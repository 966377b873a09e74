// A module for the loader's test: one entry point.
extern "C" __attribute__((visibility("default"))) int BrikavoTestModuleAnswer()
{
    return 42;
}
